// The reward-ad panel in the run, as a person uses it: opened from the pause menu or the
// shop, the house video watched to the end or skipped, and the SDK's failures.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace e2e {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kLayout = "Canvas/AdLayout";
constexpr const char* kAdButton = "Canvas/AdLayout/Panel/AdButton";
constexpr const char* kVideo = "HouseVideo";

const Json& Controller(const Json& dump) {
  static const Json none = Json::object();
  for (const Json& o : dump.at("objects")) {
    if (o.at("components").contains("RewardAdController"))
      return o.at("components").at("RewardAdController");
  }
  ADD_FAILURE() << "no RewardAdController in the dump";
  return none;
}

bool Active(const Json& dump, const std::string& path) {
  return Object(dump, path).value("activeInHierarchy", false);
}

bool Exists(const Json& dump, const std::string& path) {
  for (const Json& o : dump.at("objects")) {
    if (o.at("path") == path) return true;
  }
  return false;
}

std::string TextOf(const Json& dump, const std::string& path) {
  return Object(dump, path)["components"]["Text"].value("text", "");
}

// Pauses the run and opens the ad panel through the pause menu's "领金币".
std::string OpenFromPause() {
  return "frames 30\n"
         "click Canvas/HUD/PauseButton\nframes 2\n"
         "click Canvas/PauseMenu/AdButton\nframes 2\n";
}

class AdTest : public E2eTest {
 protected:
  // Plays the script in the run with the SDK of mode; the binary must end well.
  void PlayRun(const std::string& script, const std::string& mode = "house") {
    Outcome outcome = Play(script + "quit\n", {"--scene", "GameScene", "--ads", mode});
    ASSERT_EQ(outcome.status, 0) << outcome.stderrText;
  }
  std::string DumpTo(const std::string& name) { return "dump " + Path(name) + "\n"; }
  int SavedMoney() const { return Json::parse(ReadFile(data / "settings.json")).at("Money"); }
};

TEST_F(AdTest, AWatchedVideoPaysFiveHundredCoinsEverywhereAtOnce) {
  PlayRun(OpenFromPause() + DumpTo("open.json") + "click " + kAdButton + "\nwait 2\n" +
          DumpTo("early.json") + "wait 1\n" + DumpTo("later.json") + "wait 14\n" +
          DumpTo("finished.json") + "click " + kVideo + "/Frame/CloseButton\nframes 2\n" +
          DumpTo("thanks.json") + "click Canvas/AdLayout/ThanksPanel/ThankButton\nframes 2\n" +
          DumpTo("closed.json"));

  Json open = Dump("open.json");
  EXPECT_TRUE(Active(open, kLayout));
  EXPECT_FALSE(Active(open, "Canvas/AdLayout/ThanksPanel"));
  EXPECT_EQ(TextOf(open, "Canvas/AdLayout/Panel/MoneyText"), "100");

  // The video counts down, with no skip in its first five seconds; the game stays paused.
  Json early = Dump("early.json");
  Json later = Dump("later.json");
  const Json video = Object(early, kVideo)["components"]["HouseVideo"];
  EXPECT_FALSE(Active(early, video.value("SkipButton", "")));
  EXPECT_TRUE(Active(early, video.value("CountdownBadge", "")));
  const int left = video.value("secondsLeft", 0);
  EXPECT_GT(left, 10);
  EXPECT_EQ(TextOf(early, video.value("Countdown", "")), std::to_string(left));
  EXPECT_EQ(Object(later, kVideo)["components"]["HouseVideo"].value("secondsLeft", 0), left - 1);
  EXPECT_EQ(early["timeScale"], 0);
  EXPECT_EQ(early["settings"]["Money"], 100);

  // At the end the reward is in: every coin label shows it before the video is even closed.
  Json finished = Dump("finished.json");
  EXPECT_TRUE(Object(finished, kVideo)["components"]["HouseVideo"].value("finished", false));
  EXPECT_EQ(finished["settings"]["Money"], 600);
  EXPECT_EQ(TextOf(finished, "Canvas/AdLayout/Panel/MoneyText"), "600");
  EXPECT_EQ(TextOf(finished, "Canvas/PauseMenu/PauseMoneyText"), "600");

  Json thanks = Dump("thanks.json");
  EXPECT_FALSE(Exists(thanks, kVideo));
  EXPECT_TRUE(Active(thanks, "Canvas/AdLayout/ThanksPanel"));
  EXPECT_EQ(TextOf(thanks, "Canvas/AdLayout/ThanksPanel/Card/ThanksMoneyText"), "600");
  EXPECT_THAT(TextOf(thanks, Controller(thanks).value("infoText", "")),
              HasSubstr("RewardVideoAd OnAdClose"));

  // The thank button closes both, back to the pause menu; the coins are saved.
  Json closed = Dump("closed.json");
  EXPECT_FALSE(Active(closed, kLayout));
  EXPECT_FALSE(Object(closed, "Canvas/AdLayout/ThanksPanel").value("active", true));
  EXPECT_TRUE(Active(closed, "Canvas/PauseMenu"));
  EXPECT_EQ(SavedMoney(), 600);

  std::vector<std::string> lines = LogLines();
  EXPECT_THAT(lines, Contains(HasSubstr("I [App:AdSdk] [App::AD] RewardVideoAd OnRewardVerify "
                                        "rewardVerify: True rewardAmount: 500 rewardName: 金币奖励 "
                                        "code: 0 msg:  | Time: ")));
  EXPECT_TRUE(ErrorLines().empty());
}

// The controller is wired when the scene loads, and tools find the panel's parts through it.
TEST_F(AdTest, TheControllersReferencesDumpAsThePathsOfThePanelsParts) {
  PlayRun("frames 2\n" + DumpTo("loaded.json"));
  Json dump = Dump("loaded.json");
  const Json& controller = Controller(dump);
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"AdButton", kAdButton},
      {"CancelButton", "Canvas/AdLayout/CancelButton"},
      {"ThankButton", "Canvas/AdLayout/ThanksPanel/ThankButton"},
      {"Panel", kLayout},
      {"ThanksPanel", "Canvas/AdLayout/ThanksPanel"},
      {"infoText", "Canvas/AdLayout/Panel/infoText"},
  };
  for (const auto& [field, path] : fields) {
    EXPECT_EQ(controller.value(field, ""), path) << field;
    EXPECT_TRUE(Exists(dump, path)) << path;
  }
  EXPECT_TRUE(controller.at("_rewardAd").is_null());
  // The shop's ad button opens this same panel.
  EXPECT_EQ(Component(dump, "ProductController").value("adLayout", ""), kLayout);
}

TEST_F(AdTest, ASkippedOrUnverifiedVideoPaysNothingAndThePanelStaysOpen) {
  struct Case {
    const char* name;
    const char* mode;
    const char* play;  // what the player does once the video shows
    const char* status;
  };
  const Case cases[] = {
      {"skipped", "house", "wait 6\nclick HouseVideo/Frame/SkipButton\n", "OnSkippedVideo"},
      {"unverified", "unverified", "wait 16\nclick HouseVideo/Frame/CloseButton\n",
       "OnRewardVerify rewardVerify: False rewardAmount: 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRun(OpenFromPause() + "click " + kAdButton + "\nwait 1.5\n" + c.play + "frames 2\n" +
                DumpTo(std::string(c.name) + ".json"),
            c.mode);
    Json dump = Dump(std::string(c.name) + ".json");
    EXPECT_FALSE(Exists(dump, kVideo));
    EXPECT_EQ(dump["settings"]["Money"], 100);
    EXPECT_EQ(TextOf(dump, "Canvas/AdLayout/Panel/MoneyText"), "100");
    EXPECT_TRUE(Active(dump, kLayout));
    EXPECT_FALSE(Active(dump, "Canvas/AdLayout/ThanksPanel"));
    EXPECT_THAT(LogLines(), Contains(HasSubstr(c.status)));
    EXPECT_THAT(LogLines(), Not(Contains(HasSubstr("rewardVerify: True"))));
    EXPECT_TRUE(ErrorLines().empty());
  }
}

TEST_F(AdTest, AFailingLoadLogsItsErrorAndLeavesThePanelUsable) {
  PlayRun(OpenFromPause() + "click " + kAdButton + "\nwait 1.5\n" + DumpTo("failed.json") +
              "click " + kAdButton + "\nwait 1.5\n" +
              "click Canvas/AdLayout/CancelButton\nframes 2\n" + DumpTo("cancelled.json"),
          "fail");
  Json failed = Dump("failed.json");
  EXPECT_TRUE(Active(failed, kLayout));
  EXPECT_FALSE(Exists(failed, kVideo));
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>(2, "E 加载激励视频错误! 错误 code: 1001 message: NULL")));
  Json cancelled = Dump("cancelled.json");
  EXPECT_FALSE(Active(cancelled, kLayout));
  EXPECT_TRUE(Active(cancelled, "Canvas/PauseMenu"));
  EXPECT_EQ(cancelled["settings"]["Money"], 100);
}

// From the shop the panel opens over it, and its reward shows on the shop's balance at once.
// A cancel while the ad loads closes the panel but not the load: the video still comes.
TEST_F(AdTest, TheShopsAdButtonOpensThePanelOverTheShop) {
  PlayRun(
      "frames 30\nclick Canvas/HUD/PauseButton\nframes 2\n"
      "click Canvas/PauseMenu/ShopButton\nframes 2\n"
      "click Canvas/ShopLayout/Panel/AdButton\nframes 2\n" +
      DumpTo("open.json") + "click " + kAdButton + "\nframes 2\n" +
      "click Canvas/AdLayout/CancelButton\nwait 1.5\n" + DumpTo("showing.json") +
      "wait 15\nclick HouseVideo/Frame/CloseButton\nframes 2\n" + DumpTo("paid.json"));
  Json open = Dump("open.json");
  EXPECT_TRUE(Active(open, kLayout));
  EXPECT_TRUE(Active(open, "Canvas/ShopLayout"));

  Json showing = Dump("showing.json");
  EXPECT_FALSE(Active(showing, kLayout));
  EXPECT_TRUE(Exists(showing, kVideo));

  Json paid = Dump("paid.json");
  EXPECT_EQ(paid["settings"]["Money"], 600);
  EXPECT_EQ(TextOf(paid, "Canvas/ShopLayout/Panel/MoneyText"), "600");
  EXPECT_TRUE(Active(paid, "Canvas/ShopLayout"));
  EXPECT_EQ(SavedMoney(), 600);
}

// The start menu's shop opens the same panel; a watched video pays there too, and the menu's
// own coin label follows.
TEST_F(AdTest, TheStartMenusShopOpensThePanelAndAWatchedVideoPays) {
  Outcome outcome = Play(
      "frames 5\nclick KnowButton\nframes 2\n"
      "click Canvas/Frame/ShopButton\nframes 2\n"
      "click Canvas/Frame/ShopPanel/Panel/AdButton\nframes 2\n" +
          DumpTo("open.json") + "click " + kAdButton + "\nwait 17\n" + "click " + kVideo +
          "/Frame/CloseButton\nframes 2\n" + DumpTo("paid.json") + "quit\n",
      {"--ads", "house"});
  ASSERT_EQ(outcome.status, 0) << outcome.stderrText;
  EXPECT_TRUE(Active(Dump("open.json"), kLayout));
  Json paid = Dump("paid.json");
  EXPECT_TRUE(Active(paid, "Canvas/AdLayout/ThanksPanel"));
  EXPECT_EQ(TextOf(paid, "Canvas/Frame/CoinPlate/MoneyText"), "600");
  EXPECT_EQ(SavedMoney(), 600);
}

}  // namespace
}  // namespace e2e
