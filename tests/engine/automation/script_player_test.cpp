// The script player as the runner drives it: which frame each input lands in, how long the
// timed commands run, clicks through the input path, and failing commands.
#include <gmock/gmock.h>

#include "automation_fixture.h"

namespace automation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The scene was built in frame 1, so the script's first frame is frame 2.
TEST_F(AppTest, InputLandsInTheNextFrameAndOnlyTimedCommandsRunFrames) {
  TempFolder folder;
  struct Case {
    std::string script;
    long framesRun;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"press Space\nframes 3\n", 3, {"2:down Space", "3:up Space"}},
      {"frames 2\ndown a\nframes 1\nup A\nframes 1\n", 4, {"4:down A", "5:up A"}},
      // Held through 3 frames (0.05 s), up in the frame after them: 4 frames in all.
      {"hold Right 0.05\n", 4, {"2:down Right", "5:up Right"}},
      {"tap 10 20\nframes 2\n", 2, {"2:began 10,20", "3:ended 10,20"}},
      {"touch 3 began 5 5\nframes 1\ntouch 3 moved 7 9\nframes 1\ntouch 3 ended 7 9\nframes 1\n",
       3,
       {"2:began 5,5", "3:moved 7,9", "4:ended 7,9"}},
      // Begins, one move a frame for 0.05 s (the last on the end point), ends after them.
      {"swipe 0 0 30 60 0.05\n",
       5,
       {"2:began 0,0", "3:moved 10,20", "4:moved 20,40", "5:moved 30,60", "6:ended 30,60"}},
      // Input queued before a swipe keeps its place in the swipe's frames.
      {"press A\nswipe 0 0 30 60 0.05\n",
       5,
       {"2:down A", "2:began 0,0", "3:up A", "3:moved 10,20", "4:moved 20,40", "5:moved 30,60",
        "6:ended 30,60"}},
      {"focus lost\nframes 1\n", 1, {"2:focus lost"}},
      {"log marks a place\ndump " + folder.Path("d.json") + "\nwait 0\n", 0, {}},
  };
  for (const Case& c : cases) {
    seen.clear();
    long before = Frame();
    EXPECT_EQ(Play(c.script), "") << c.script;
    EXPECT_EQ(Frame() - before, c.framesRun) << c.script;
    // Frame numbers in the table count from this case's start.
    std::vector<std::string> expected;
    for (const std::string& s : c.seen) {
      long f = std::stol(s.substr(0, s.find(':'))) + before - 1;
      expected.push_back(std::to_string(f) + s.substr(s.find(':')));
    }
    EXPECT_THAT(seen, ElementsAreArray(expected)) << c.script;
  }
}

TEST_F(AppTest, WaitCountsFrameTimeWhateverTheTimeScale) {
  engine.GetWorld().GetTime().SetScale(0);
  long before = Frame();
  EXPECT_EQ(Play("wait 1\n"), "");
  EXPECT_EQ(Frame() - before, 60);
  EXPECT_EQ(Play("wait 1\n", 0.02f), "");
  EXPECT_EQ(Frame() - before, 110);
  EXPECT_EQ(Play("wait 0.001\n"), "");  // rounded up to a whole frame
  EXPECT_EQ(Frame() - before, 111);
}

TEST_F(AppTest, ClickTapsWhatAFingerWouldReach) {
  EXPECT_EQ(Play("click Canvas/Play\nframes 2\nclick Covered\nframes 2\n"), "");
  // Released on the button in the frame after the press; the covered one never hears it.
  EXPECT_THAT(seen, ElementsAre("2:began 270,480", "3:click Play", "3:ended 270,480",
                                "4:began 270,180", "5:ended 270,180"));
  // A button that is not interactable is tapped but does nothing.
  play->SetInteractable(false);
  seen.clear();
  EXPECT_EQ(Play("click Play\nframes 2\n"), "");
  EXPECT_THAT(seen, ElementsAre("6:began 270,480", "7:ended 270,480"));
}

TEST_F(AppTest, ClickOnAWorldObjectTapsItsSpriteOnScreen) {
  EXPECT_EQ(Play("click Crate\nframes 1\n"), "");
  EXPECT_THAT(seen, ElementsAre("2:began 366,672"));
}

TEST_F(AppTest, AFailingCommandStopsTheScriptNamingItsLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"frames 1\nclick Canvas/Nothing\nframes 5\n",
       "test.txt:2: click: no object 'Canvas/Nothing' in scene 'Test'"},
      {"click Hidden\n", "test.txt:1: click: 'Hidden' is not active"},
      {"click \"Canvas/\x1B[2J\tX\"\n",
       "test.txt:1: click: no object 'Canvas/\\x1B[2J\\tX' in scene 'Test'"},
      {"click Canvas/Hidden\n", "test.txt:1: click: 'Canvas/Hidden' is not active"},
      {"\n# no rect\nclick Probe\n", "test.txt:3: click: 'Probe' has no rectangle on screen"},
      {"dump /nonexistent/folder/d.json\n", "test.txt:1: dump: cannot write"},
      {"screenshot /nonexistent/folder/s.png\n", "test.txt:1: screenshot: cannot write"},
  };
  for (const Case& c : cases) {
    long before = Frame();
    EXPECT_THAT(Play(c.script), HasSubstr(c.error)) << c.script;
    EXPECT_LE(Frame() - before, 1) << "frames ran after the failure: " << c.script;
  }
}

// A script read for another frame time can ask for more frames than a command may run; it
// stops there, rather than holding for a wrapped-around count or for ever.
TEST_F(AppTest, ATimedCommandTooLongForTheFrameTimeFails) {
  for (const char* script : {"hold Left 86400\n", "swipe 0 0 1 1 86400\n", "wait 86400\n"}) {
    long before = Frame();
    EXPECT_THAT(Play(script, 1e-5f), HasSubstr("test.txt:1: ")) << script;
    EXPECT_THAT(Play(script, 1e-5f), HasSubstr("more than 5184000 frames")) << script;
    EXPECT_EQ(Frame(), before) << script;
  }
}

TEST_F(AppTest, QuitEndsTheScriptAtOnce) {
  long before = Frame();
  EXPECT_EQ(Play("frames 2\nquit\nframes 100\n"), "");
  EXPECT_EQ(Frame() - before, 2);
}

}  // namespace
}  // namespace automation_test
