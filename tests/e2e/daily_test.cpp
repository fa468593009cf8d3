/*
 * Plays daily runs through the real binary with scripted input, then checks what they leave in the
 * data folder: records, a best replay and the dumps. A run writes the replay, the test parses it
 * in process to learn its score and frame count, and separate runs of the binary watch or verify
 * that same file. The fixture fills the data folder before each test, and later steps read what
 * earlier ones wrote there, so their order matters. Forged replays are made by parsing the best
 * one, changing a part and formatting it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/replay_file.h"
#include "e2e_fixture.h"

namespace e2e {
namespace {

// The input of a daily run that ends by itself: every drop takes the offer's first card if
// one is open, then steers a little one way or the other and drops.
std::string DailyPlay() {
  // N and M are pressed after start.json is written, so whatever they do to the stocks can show
  // only in final.json.
  std::string script =
      "frames 5\n"
      "click DailyButton\n"
      "wait 1.5\n"
      "dump start.json\n"
      "press N\n"
      "press M\n";
  // The steering repeats every three drops: i = 0 holds Left, i = 1 holds Right, i = 2 drops
  // without steering. 300 rounds is an upper bound meant to outlast the run, since the test
  // expects the game over menu at the end.
  for (int i = 0; i < 300; ++i) {
    script += "press Return\nframes 2\n";
    if (i % 3 == 0) script += "hold Left 0.3\n";
    if (i % 3 == 1) script += "hold Right 0.3\n";
    script += "press Space\nwait 0.55\n";
  }
  return script + "wait 1\ndump final.json\nquit\n";
}

// Builds replay bodies that break a limit. 100 times "frames 5184000" asks for 518400000 frames
// where 648000 are allowed, and 1001 times "up Left" is one event more than the 1000 allowed in
// one frame.
std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i)
    text += line;
  return text;
}

// A dump without the component fails the test inside Component and gives an empty object, so a
// following at() throws instead of reading a made-up value.
Json Manager(const Json& dump) {
  return Component(dump, "GameManager");
}

std::string TextOf(const Json& dump, const std::string& path) {
  return Object(dump, path).at("components").at("Text").at("text");
}

// Every fruit of a dump by name and place, to compare two runs' final piles.
std::vector<std::string> Pile(const Json& dump) {
  // Positions are compared as their JSON text, so there is no tolerance: a fruit that differs in
  // the last printed digit, or stands elsewhere in the hierarchy order, makes two piles unequal.
  std::vector<std::string> pile;
  for (const Json& fruit : Fruits(dump))
    pile.push_back(fruit.at("name").get<std::string>() + fruit.at("position").dump());
  return pile;
}

class DailyTest : public E2eTest {
 protected:
  void SetUp() override {
    // The base goes first because it makes the temporary folder and sets the paths. It only names
    // the data folder, which has to be created before WriteFile can put anything in it.
    E2eTest::SetUp();
    fs::create_directories(data);
    // A player with stocks and bought upgrades: a daily run uses neither.
    WriteFile(data / "settings.json",
              R"({"firstTime":false,"InvincibleFruit":3,"InvincibleFruitCount":2,)"
              R"("Arrow":4,"ArrowCount":2})");
    // These are the ids of the authored table in the first test. 0.77 equals none of the values
    // there, so an offer that took a bought upgrade would stand out.
    for (int id : {101, 102, 104, 105, 106, 8, 9, 10})
      WriteFile(data / (std::to_string(id) + "_item.json"), R"({"BaseValue":0.77})");
  }

  // --verify on file: the exit status, and the one line it printed.
  std::pair<int, std::string> Verify(const fs::path& file) {
    // No data folder is passed: the verdict has to come from the file alone. The output is read at
    // once because the next RunBinary call uses the same stdout.txt.
    Outcome outcome = RunBinary({"--verify", file.string()});
    std::string line = ReadFile(dir / "stdout.txt");
    return {outcome.status, line};
  }

  // A copy of the best replay made again from its parts, with one part changed.
  fs::path Remade(const std::string& name,
                  const std::function<void(fruitbox::ReplayHeader&, std::string&)>& change) {
    // The best replay is read afresh on each call, so changes never add up from one copy to the
    // next. It must still be undamaged when this is called.
    fruitbox::ReplayRead read = fruitbox::ParseReplay(ReadFile(Best()));
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_EQ(read.status, fruitbox::ReplayRead::Status::Ok);
    change(read.header, read.body);
    // Formatting again gives the copy a checksum that fits its changed content, so verification
    // gets past that check and must find the change itself.
    WriteFile(dir / name, fruitbox::FormatReplay(read.header, read.body));
    return dir / name;
  }

  fs::path Best() const { return data / "replays" / "best-2026-12-25.replay"; }
};

// The four parts share one data folder and build on each other: the run leaves the replay, the
// watch and the verification must leave the folder as it was, and only then is the best damaged
// for the refusal.
TEST_F(DailyTest, ADailyRunIsRecordedWatchedBackVerifiedAndRemembered) {
  // 1. The run, through the start menu's button.
  Outcome run = Play(DailyPlay(), {"--date", "2026-12-25"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();

  Json start = Dump("start.json");
  const Json begun = Manager(start);
  EXPECT_EQ(begun.at("dailyDate"), "2026-12-25");
  EXPECT_EQ(begun.at("currentInvincibleFruitCount"), 0) << "no summons in a daily run";
  EXPECT_EQ(begun.at("currentArrowCount"), 0);
  for (const char* summon : {"Canvas/HUD/InvincibleFruitItemButton", "Canvas/HUD/ArrowItemButton"})
    EXPECT_EQ(Object(start, summon).at("components").at("Button").at("interactable"), false);
  EXPECT_EQ(TextOf(start, "Canvas/HUD/DailyPlate/DailyDateText"), "2026-12-25");

  Json final = Dump("final.json");
  const Json over = Manager(final);
  // The score isn't fixed in the test. It is taken from the run once, and the day's record, the
  // replay header, the menu and the watched replay must all agree with it.
  const int score = over.at("Score");
  ASSERT_GT(score, 0);
  EXPECT_TRUE(Object(final, "Canvas/GameOverMenu").at("active")) << "the run ended by itself";
  EXPECT_EQ(final.at("settings").at("InvincibleFruit"), 3) << "the stock is not touched";
  EXPECT_EQ(final.at("settings").at("Arrow"), 4);
  EXPECT_EQ(final.at("settings").at("HistoryHigh"), score) << "the best score as in any run";
  // The offers came from the authored catalogue, not the bought upgrades.
  const std::map<int, double> authored = {{101, 0.03}, {102, 0.02}, {104, 0.01}, {105, 0.01},
                                          {106, 0.1},  {8, 0.05},   {9, 0.05},   {10, 0.05}};
  // Without this an empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(over.at("PlayerItems").empty());
  for (const Json& item : over.at("PlayerItems"))
    EXPECT_FLOAT_EQ(item.at("BaseValue").get<float>(), authored.at(item.at("Id")));

  // The whole file is compared as text, so key order and spacing count too.
  EXPECT_EQ(ReadFile(data / "daily.json"),
            R"({"Days":[{"Date":"2026-12-25","Best":)" + std::to_string(score) + R"(,"Runs":1}]})");
  ASSERT_TRUE(fs::exists(Best()));
  fruitbox::ReplayRead replay = fruitbox::ParseReplay(ReadFile(Best()));
  ASSERT_EQ(replay.status, fruitbox::ReplayRead::Status::Ok) << replay.why;
  EXPECT_EQ(replay.header.score, score);
  // After a single run the newest replay is also the best, so both files must hold the same bytes.
  EXPECT_EQ(ReadFile(data / "replays" / "recent-000001.replay"), ReadFile(Best()));

  // 2. After a restart: today's best and the streak; watching the best back changes nothing.
  // An English player with the music turned down: the watch speaks English at that volume.
  WriteFile(data / "language.json", R"({"language":"en"})");
  // The record is parsed and written back so that only the volume changes and the high score from
  // the run stays.
  Json record = Json::parse(ReadFile(data / "settings.json"));
  record["bgmVolume"] = 0.4;
  WriteFile(data / "settings.json", record.dump());
  // Taken after the test's own edits to the language and volume, so any later difference comes
  // from the binary. It is compared after the watch and again after all verifications.
  const auto before = Snapshot(data);
  // The 30 extra frames carry the watch past the end of the recorded input: a replay of 2000
  // frames is given 2030. A dump taken earlier could catch the pile before its final state.
  const long watchFrames = replay.header.frames + 30;
  // The script gets a name of its own, watch.txt, and that file serves later as an example of
  // something that is no replay.
  Outcome watch = Play(
      "frames 3\n"
      "dump menu.json\n"
      "click WatchButton\n"
      "frames 3\n"
      "dump watching.json\n"
      "frames " +
          std::to_string(watchFrames) +
          "\n"
          "dump watched.json\n"
          "press Escape\n"
          "frames 3\n"
          "dump back.json\n"
          "quit\n",
      {"--date", "2026-12-25"}, "watch.txt");
  ASSERT_EQ(watch.status, 0) << watch.stderrText;
  Json menu = Dump("menu.json");
  EXPECT_EQ(TextOf(menu, "Canvas/Frame/DailyPlate/DailyBestText"),
            "Today " + std::to_string(score));
  EXPECT_EQ(TextOf(menu, "Canvas/Frame/DailyPlate/DailyStreakText"), "1-day streak");
  EXPECT_EQ(
      Object(menu, "Canvas/Frame/WatchButton").at("components").at("Button").at("interactable"),
      true);
  Json watching = Dump("watching.json");
  EXPECT_TRUE(Object(watching, "ReplayCanvas/Frame/ReplayMark").at("activeInHierarchy"));
  EXPECT_EQ(TextOf(watching, "ReplayCanvas/Frame/ReplayMark/ReplayText"), "● Replay");
  EXPECT_FLOAT_EQ(Component(watching, "AudioManager").at("bgmVolume").get<float>(), 0.4f);
  Json watched = Dump("watched.json");
  EXPECT_EQ(Manager(watched).at("Score"), score);
  // Equal scores alone could hide a drift in the physics; equal piles can't.
  EXPECT_EQ(Pile(watched), Pile(final)) << "the replay ends in the run's final state";
  Json back = Dump("back.json");
  EXPECT_EQ(back.at("scene"), "GameStart");
  EXPECT_EQ(TextOf(back, "Canvas/Frame/DailyPlate/DailyStreakText"), "1-day streak")
      << "the player's language after the watch";
  EXPECT_EQ(Snapshot(data), before) << "watching writes none of the player's files";

  // 3. Verification: the best verifies; a tampered copy does not.
  auto [status, line] = Verify(Best());
  EXPECT_EQ(status, 0) << line;
  EXPECT_EQ(line, Best().string() + ": score " + std::to_string(score) + ", frames " +
                      std::to_string(replay.header.frames) + ": match\n");

  // Both strings are 10 characters long, so the file keeps its size and layout and only the
  // checksum gives the change away. These bytes are kept to damage the best replay further down.
  std::string bytes = ReadFile(Best());
  bytes.replace(bytes.rfind("down Space"), 10, "down Right");
  WriteFile(dir / "flipped.replay", bytes);
  // The expected status is 1 for a replay that is judged and found false, and 2 for one that can't
  // be judged here: another build, other data, an unreadable file or a line that is not input.
  struct Case {
    fs::path file;
    int status;
    const char* says;
  };
  // All the copies are written while this array is built, before the first one is verified. They
  // go beside the data folder, not into it, so the snapshot comparison isn't disturbed.
  const Case cases[] = {
      {dir / "flipped.replay", 1, "damaged: its checksum does not match"},
      {Remade("claimed.replay", [](auto& h, auto&) { h.score += 1; }), 1, ": mismatch (the file"},
      {Remade("input.replay",
              [](auto&, std::string& body) {
                // The first drop becomes a steer under a valid checksum, so only playing the input
                // again can show that the claimed result doesn't follow from it.
                body.replace(body.find("down Space"), 10, "down Left");
              }),
       1, ": mismatch"},
      {Remade("version.replay", [](auto& h, auto&) { h.version = "0.0.9"; }), 2,
       "other build: it needs fruitbox 0.0.9, this is fruitbox 0.1.0+"},
      {Remade("plain-version.replay", [](auto& h, auto&) { h.version = "0.1.0"; }), 2,
       "other build: it needs fruitbox 0.1.0,"},
      {Remade("data.replay", [](auto& h, auto&) { h.digest = "0000000000000000"; }), 2,
       "other data"},
      {Remade("dump.replay",
              [&](auto&, std::string& body) { body = "dump " + Path("leak.json") + "\n" + body; }),
       2, "'dump' is not recorded input"},
      // Forged claims: each re-signed, each refused before a frame plays.
      {Remade("seed.replay",
              [](auto& h, auto&) {
                // Seed and date are changed together, and the pair still has to fit: the seed must
                // be the one that belongs to the date in the header.
                h.seed = 12345;
                h.date = *ParseDailyDate("2026-12-24");
              }),
       1, "refused: its seed 12345 is not the seed of 2026-12-24"},
      {Remade("date.replay", [](auto& h, auto&) { h.date = *ParseDailyDate("2000-01-01"); }), 1,
       "is not the seed of 2000-01-01"},
      {Remade("step.replay", [](auto& h, auto&) { h.frameTime = 0.0333f; }), 1,
       "refused: its frame time 0.0333 is not the daily one"},
      {Remade("second.replay", [](auto& h, auto&) { h.frameTime = 1; }), 1,
       "refused: its frame time 1 is not"},
      {Remade("small.replay", [](auto& h, auto&) { h.width = h.height = 64; }), 1,
       "refused: its screen 64x64 is not one a daily run has"},
      {Remade("huge.replay", [](auto& h, auto&) { h.width = h.height = 8192; }), 1,
       "refused: its screen 8192x8192"},
      {Remade("nan.replay", [](auto& h, auto&) { h.swipeSensitivity = std::nanf(""); }), 1,
       "swipe"},
      {Remade("inf.replay",
              [](auto& h, auto&) { h.swipeSensitivity = std::numeric_limits<float>::infinity(); }),
       1, "swipe"},
      {Remade("brisk.replay", [](auto& h, auto&) { h.swipeSensitivity = 1e30f; }), 1,
       "refused: its swipe sensitivity 1e+30 is not one the settings have"},
      {Remade("frames.replay", [](auto& h, auto&) { h.frames += 1; }), 1, "frames, its input runs"},
      {Remade("long.replay",
              [](auto&, std::string& body) { body = Repeated("frames 5184000\n", 100) + body; }),
       1, "refused: its input runs more than 648000 frames"},
      {Remade("crowd.replay",
              [](auto&, std::string& body) { body = Repeated("up Left\n", 1001) + body; }),
       1, "refused: line 1001: more than 1000 input events in one frame"},
      {dir / "missing.replay", 2, "cannot be read"},
      {dir / "watch.txt", 2, "cannot be read: it is not a daily replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    auto [verdict, said] = Verify(c.file);
    EXPECT_EQ(verdict, c.status) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  EXPECT_EQ(Snapshot(data), before) << "verifying writes none of the player's files";
  EXPECT_FALSE(fs::exists(dir / "leak.json")) << "a replay is input only";

  // A damaged best is not played: the menu stays, with one error line.
  WriteFile(Best(), bytes);
  // The data folder differs from the snapshot from here on, so no comparison with it may follow.
  ASSERT_EQ(Play("frames 3\nclick WatchButton\nframes 3\ndump refused.json\nquit\n",
                 {"--date", "2026-12-25"}, "refused.txt")
                .status,
            0);
  EXPECT_EQ(Dump("refused.json").at("scene"), "GameStart");
  // Fatal, because front() below needs at least one line.
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines().front().find("Cannot play the replay"), std::string::npos);

  // 4. The next day: not played yet, the streak goes on from yesterday, nothing to watch.
  ASSERT_EQ(Play("frames 3\ndump next.json\nquit\n", {"--date", "2026-12-26"}, "next.txt").status,
            0);
  // The damaged replay of the day before is still in the folder, and the streak is expected to
  // stand all the same.
  Json next = Dump("next.json");
  EXPECT_EQ(TextOf(next, "Canvas/Frame/DailyPlate/DailyBestText"), "Not played");
  EXPECT_EQ(TextOf(next, "Canvas/Frame/DailyPlate/DailyStreakText"), "1-day streak");
  EXPECT_EQ(
      Object(next, "Canvas/Frame/WatchButton").at("components").at("Button").at("interactable"),
      false);
}

// On the window a daily run steps on the fixed frame time, paced in real time: its replay,
// cut short by the pause menu's quit, verifies headless.
TEST_F(DailyTest, ADailyRunOnTheWindowThatIsQuitVerifiesHeadless) {
  // The script is written by hand and passed to RunBinary because Play would add --headless. The
  // dummy drivers let the window path run on a machine without display or sound.
  WriteFile(dir / "window.txt",
            "frames 3\n"
            "click DailyButton\n"
            "wait 0.5\n"
            "dump a.json\n"
            "hold Left 0.4\n"
            "dump b.json\n"
            "press Space\n"
            "wait 0.6\n"
            "press Space\n"
            "wait 0.6\n"
            "press Escape\n"
            "frames 3\n"
            "click Canvas/PauseMenu/QuitButton\n"
            "frames 5\n"
            "quit\n");
  Outcome window = RunBinary(
      {"--data-dir", data.string(), "--date", "2026-12-25", "--script", Path("window.txt")},
      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(window.status, 0) << window.stderrText;
  ASSERT_TRUE(fs::exists(Best()));
  EXPECT_NE(ReadFile(data / "daily.json").find(R"("Runs":1)"), std::string::npos)
      << "a run left by the quit button counts";
  auto [status, line] = Verify(Best());
  EXPECT_EQ(status, 0) << line;
  const Json a = Dump("a.json");
  const Json b = Dump("b.json");
  // Holding Left for 0.4 seconds at 60 frames a second takes 24 frames, the least expected between
  // the two dumps.
  const long frames = b.at("frame").get<long>() - a.at("frame").get<long>();
  EXPECT_GE(frames, 24);
  // With 24 frames the clock must have moved 0.4 seconds to within 0.0001. Steps measured on the
  // real clock would hardly land that close.
  EXPECT_NEAR(b.at("unscaledTime").get<double>() - a.at("unscaledTime").get<double>(),
              static_cast<double>(frames) / 60, 1e-4)
      << "every frame of the daily run took the fixed frame time";
}

// A daily run at each shape of screen the game plays on, by a player whose record holds a
// sensitivity beyond the settings' range (taken to its end) and who plays muted (a sound
// played or not draws no fruit): every replay verifies.
TEST_F(DailyTest, ADailyRunOfEveryShapeVerifies) {
  // Each round drags a finger 60 pixels to the right, which brings the swipe sensitivity into the
  // recorded run. The run is left through the pause menu, so it needn't last until game over.
  std::string play = "frames 5\nclick DailyButton\nwait 1\n";
  for (int i = 0; i < 6; ++i)
    play +=
        "touch 1 began 100 300\nframes 3\ntouch 1 moved 160 300\nframes 3\n"
        "touch 1 ended 160 300\npress Space\nwait 0.6\n";
  play += "press Escape\nframes 3\nclick Canvas/PauseMenu/QuitButton\nframes 5\nquit\n";
  for (const char* size : {"240x240", "540x960", "1080x2400", "1920x1080", "4096x4096"}) {
    SCOPED_TRACE(size);
    // The best replay has the same name for every size, so the old one is removed: otherwise a run
    // that saved nothing would be checked against the previous size's file.
    fs::remove_all(data / "replays");
    // Written again for each size, so that every run starts from the out-of-range 5 whatever the
    // run before saved.
    WriteFile(data / "settings.json", R"({"firstTime":false,"swipeSensitivity":5,"isMuted":true})");
    Outcome run = Play(play, {"--date", "2026-12-25", "--size", size});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    fruitbox::ReplayRead replay = fruitbox::ParseReplay(ReadFile(Best()));
    ASSERT_EQ(replay.status, fruitbox::ReplayRead::Status::Ok) << replay.why;
    // The header must hold the limited value the run played with, 0.3, and not the 5 from the
    // settings file.
    EXPECT_EQ(replay.header.swipeSensitivity, 0.3f);
    auto [status, line] = Verify(Best());
    EXPECT_EQ(status, 0) << line;
  }
}

}  // namespace
}  // namespace e2e
