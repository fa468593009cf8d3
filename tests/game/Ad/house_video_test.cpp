// The built-in SDK and its video with the panel, in a small scene of their own, paused as the
// run is when the pause menu opens the panel.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ad_fixture.h"
#include "engine/automation/state_dump.h"
#include "engine/core/behaviour.h"
#include "engine/input/input.h"
#include "game/scenes/house_video.h"

namespace ad_test {
namespace {

using Lines = std::vector<std::string>;

// Counts what the game's behaviours see of the keys and fingers.
class InputProbe : public engine::Behaviour {
 public:
  // Running totals since the probe was made: keys counts presses of Escape, touches adds up the
  // fingers present in each frame, so one tap can add more than one.
  int keys = 0;
  int touches = 0;

 protected:
  void OnFrame() override {
    const engine::Input& input = GetWorld().Get<engine::Input>();
    if (input.GetKeyDown(engine::Key::Escape)) ++keys;
    touches += input.TouchCount();
  }
};

class HouseVideoTest : public AdTest {
 protected:
  // The SDK goes in before the scene loads, and the sink is cleared last so that lines from the
  // set-up do not mix with those a test expects.
  void Open(engine::HouseAdMode mode) {
    InstallHouseAdSdk(World(), mode);
    Load([&](engine::Scene& scene) {
      panel = BuildPanel(scene, settings);
      probe = &scene.CreateObject("Probe").AddComponent<InputProbe>();
    });
    // With the scale at 0 the video still has to run its full length, so these tests also show
    // that it does not depend on scaled time.
    World().GetTime().SetScale(0);
    settings->SetHistoryHigh(0);
    sink.Clear();
  }

  // Looks the object up afresh on each call, since the video comes and goes during a test; null
  // means that none is showing.
  HouseVideo* Video() {
    engine::SceneObject* object = Scene().Find("HouseVideo");
    return object ? object->GetComponent<HouseVideo>() : nullptr;
  }

  // A finger's tap at the middle of object's rect, through the UI as a player's would go.
  void Tap(const char* path) {
    // Press and release go into separate frames, so a tap costs two frames, which the timing sums
    // below count. A failed assertion here leaves this helper, not the calling test.
    engine::SceneObject* object = Scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto rect = app.GetUi().FindScreenRect(*object);
    ASSERT_TRUE(rect) << path;
    engine::Vec2 centre{rect->x + rect->w / 2, rect->y + rect->h / 2};
    app.GetInput().Push(engine::InputEvent::Touch(1, engine::TouchPhase::Began, centre));
    Frames(1);
    app.GetInput().Push(engine::InputEvent::Touch(1, engine::TouchPhase::Ended, centre));
    Frames(1);
  }

  void Shot(const std::string& name) {
    ASSERT_TRUE(app.Screenshot(data.Path(name)));
    // Kept for a person to look at when asked.
    if (const char* keep = std::getenv("FRUITBOX_AD_SHOTS")) {
      // The folder named by the variable must already exist; a shot of the same name from an
      // earlier run is replaced.
      std::filesystem::copy_file(data.Path(name), std::string(keep) + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Both point into the loaded scene. After another Load, use just what its builder has assigned
  // again.
  Panel panel;
  InputProbe* probe = nullptr;
};

// Follows one video from the press to the close. The first half second covers initialisation, the
// second loading and showing, so the video's own time counts from about one second after the
// press.
TEST_F(HouseVideoTest, AWatchedVideoPaysFiveHundredAndLeavesThePausedGameAsItWas) {
  Open(engine::HouseAdMode::House);
  panel.adButton->onClick.Invoke();
  Seconds(0.5);
  EXPECT_EQ(InfoLines(), (Lines{Status("AdSdk 没有初始化!将自动初始化"), Status("初始化完毕"),
                                Status("AdSdk 初始化完毕")}));
  EXPECT_EQ(Video(), nullptr);
  Seconds(0.5);
  EXPECT_EQ(
      InfoLines(),
      (Lines{Status("RewardVideoAd素材 Cached 完毕! ad != null: True Thread On MainThread: True"),
             Status("RewardVideoAd素材 Load 完毕! ad != null: True Thread On MainThread: True"),
             Status("[App::AD] RewardVideoAd OnAdShow")}));
  ASSERT_NE(Video(), nullptr);
  const int objects = Scene().CountObjects();

  // The video takes every key and finger; the game's behaviours see none.
  Seconds(2);
  Shot("house_video_2s.png");
  app.GetInput().Push(engine::InputEvent::KeyDown(engine::Key::Escape));
  Frames(1);
  app.GetInput().Push(engine::InputEvent::KeyUp(engine::Key::Escape));
  Tap("HouseVideo/Frame/Stage");
  // The Escape press and the tap were both made over the video, so a count above 0 would mean that
  // input leaked to the paused game.
  EXPECT_EQ(probe->keys, 0);
  EXPECT_EQ(probe->touches, 0);
  EXPECT_FALSE(Scene().Find("HouseVideo/Frame/SkipButton")->ActiveSelf());

  // Stops just short of the end: 120 frames for the two seconds, 3 for the key and the tap, and
  // 774 here make 897 of the 900 in 15 seconds. The 6 frames of the next step reach 903, so the
  // completion must fall between the two.
  Seconds(15 - 2 - 3 / 60.0 - 0.05);
  EXPECT_EQ(InfoLines(), Lines{});
  EXPECT_TRUE(Scene().Find("HouseVideo/Frame/SkipButton")->ActiveSelf());
  Seconds(0.1);
  EXPECT_EQ(InfoLines(), (Lines{Status("[App::AD] RewardVideoAd OnVideoComplete"),
                                Status("[App::AD] RewardVideoAd OnRewardVerify rewardVerify: True "
                                       "rewardAmount: 500 rewardName: 金币奖励 code: 0 msg: ")}));
  // Paid and saved while the video is still open, so the reward does not wait for the close
  // button.
  EXPECT_EQ(settings->Money, 500);
  EXPECT_EQ(SavedSettings()["Money"], 500);
  EXPECT_TRUE(panel.thanks->ActiveSelf());
  Frames(1);
  EXPECT_FALSE(Scene().Find("HouseVideo/Frame/SkipButton")->ActiveSelf());
  EXPECT_TRUE(Scene().Find("HouseVideo/Frame/CloseButton")->ActiveSelf());
  Shot("house_video_end.png");

  Tap("CloseButton");
  EXPECT_EQ(InfoLines(), Lines{Status("[App::AD] RewardVideoAd OnAdClose")});
  EXPECT_EQ(Video(), nullptr);
  // Closing the video must leave the pause alone.
  EXPECT_EQ(World().GetTime().Scale(), 0);
  EXPECT_LT(Scene().CountObjects(), objects);
  // The finger that closes the video must not count as a touch for the game, yet the next Escape
  // must arrive, which shows that the input was given back.
  EXPECT_EQ(probe->touches, 0);
  app.GetInput().Push(engine::InputEvent::KeyDown(engine::Key::Escape));
  Frames(1);
  EXPECT_EQ(probe->keys, 1);
  EXPECT_EQ(sink.CountErrors(), 0);

  std::ifstream early(data.Path("house_video_2s.png"), std::ios::binary);
  std::ifstream late(data.Path("house_video_end.png"), std::ios::binary);
  std::string a((std::istreambuf_iterator<char>(early)), {});
  std::string b((std::istreambuf_iterator<char>(late)), {});
  // A file that cannot be opened reads as an empty string; the size check catches that for the
  // early shot before the two are compared.
  EXPECT_GT(a.size(), 1000u);
  EXPECT_NE(a, b);  // the picture moves
}

TEST_F(HouseVideoTest, SkippingFromFiveSecondsClosesWithoutReward) {
  Open(engine::HouseAdMode::House);
  panel.adButton->onClick.Invoke();
  // One second to initialise, load and show, then five of the video, when the skip button can be
  // tapped.
  Seconds(1 + 5);
  // The result is dropped on purpose: the call empties the sink, so the check below sees the lines
  // of the tap alone.
  InfoLines();
  Tap("SkipButton");
  EXPECT_EQ(InfoLines(), (Lines{Status("[App::AD] RewardVideoAd OnSkippedVideo"),
                                Status("[App::AD] RewardVideoAd OnAdClose")}));
  EXPECT_EQ(Video(), nullptr);
  // Runs past the point where the whole video would have ended, to catch a reward that is paid
  // late.
  Seconds(15);
  EXPECT_EQ(settings->Money, 0);
  EXPECT_FALSE(panel.thanks->ActiveSelf());
  EXPECT_EQ(probe->touches, 0);
}

TEST_F(HouseVideoTest, AVideoThatGoesWithItsSceneLetsTheInputGo) {
  Open(engine::HouseAdMode::House);
  panel.adButton->onClick.Invoke();
  Seconds(1.5);
  // Without this the check after the load would pass even if the video had never taken the input.
  ASSERT_TRUE(Ads().HoldsInput());
  Load([&](engine::Scene& scene) {
    // The old probe went with its scene, so the new one counts from 0.
    probe = &scene.CreateObject("Probe").AddComponent<InputProbe>();
  });
  EXPECT_FALSE(Ads().HoldsInput());
  app.GetInput().Push(engine::InputEvent::KeyDown(engine::Key::Escape));
  Frames(1);
  EXPECT_EQ(probe->keys, 1);
}

// Two ways to end without money: a load that fails and shows no video, and a video that plays
// through but whose reward is not verified. Neither pays, so both cases can share the same
// settings and expect 0.
TEST_F(HouseVideoTest, TheOtherModes) {
  struct Case {
    engine::HouseAdMode mode;
    Lines errors;
    bool video;
    const char* reward;
  };
  const Case cases[] = {
      {engine::HouseAdMode::Fail,
       {"加载激励视频错误! 错误 code: 1001 message: NULL"},
       false,
       nullptr},
      {engine::HouseAdMode::Unverified,
       {},
       true,
       "[App::AD] RewardVideoAd OnRewardVerify rewardVerify: False rewardAmount: 500 rewardName: "
       "金币奖励 code: 0 msg: "},
  };
  for (const Case& c : cases) {
    Open(c.mode);
    panel.adButton->onClick.Invoke();
    Seconds(1);
    // Read before InfoLines, which would clear the errors as well.
    EXPECT_EQ(ErrorLines(), c.errors);
    EXPECT_EQ(Video() != nullptr, c.video);
    Seconds(15);
    Lines lines = InfoLines();
    if (c.reward) {
      // The verification is the last line because nobody has closed the video yet.
      EXPECT_EQ(lines.back(), Status(c.reward));
    }
    EXPECT_EQ(settings->Money, 0);
    EXPECT_FALSE(panel.thanks->ActiveSelf());
  }
}

// Gathers the log, two state dumps and the files of the data folder into one text, then searches
// it for the media key and the client id.
TEST_F(HouseVideoTest, TheBuildsSecretsReachNoLogDumpOrFile) {
  engine::StateDumper dumper(app);
  Open(engine::HouseAdMode::House);
  engine::FileSink logFile(data.Path("log.txt"));
  std::string text;
  panel.adButton->onClick.Invoke();
  Seconds(3);
  // Taken about two seconds into the video, while the ad is live; the later dump comes right after
  // a second press.
  text += dumper.Build().dump();
  Seconds(14);
  Tap("CloseButton");
  panel.adButton->onClick.Invoke();
  text += dumper.Build().dump();
  // Shows that the whole path up to the payment ran, so its output is part of what gets searched.
  ASSERT_EQ(settings->Money, 500);

  for (const auto& line : sink.Lines())
    text += line.text + "\n";
  for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
    std::ifstream in(entry.path(), std::ios::binary);
    text += std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // These two finds prove that the text really holds the controller and the reward line; an empty
  // text would pass the two checks after them.
  EXPECT_NE(text.find("RewardAdController"), std::string::npos);
  EXPECT_NE(text.find("OnRewardVerify"), std::string::npos);
  EXPECT_EQ(text.find(kMediaKey), std::string::npos);
  EXPECT_EQ(text.find(kClientId), std::string::npos);
}

}  // namespace
}  // namespace ad_test
