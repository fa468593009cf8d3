/*
 * Drives the house ad SDK by a clock that the tests step by hand, so that half-second loads and
 * fifteen-second showings take no real time. An ad goes through Init, Load and Show, with the
 * clock advanced after each, and its callbacks land as short strings in a recording listener whose
 * list the tests compare in order. The fixture shares one clock, one SDK and one listener, and
 * tests that need another mode build their own SDK with its own times. Time passes only through
 * Advance, so nothing that is due later is reported until a test moves the clock.
 */
#include "engine/ads/house_sdk.h"

#include <gtest/gtest.h>

#include "recording_listener.h"

namespace {

using ads_test::Listen;
using Events = std::vector<std::string>;

// Steps a house SDK's clock in frames of 1/60 s, as the frame loop does.
class HouseSdk : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      now += 1.0 / 60;
      sdk.Advance(now);
    }
  }
  // Rounds to the nearest whole frame: 0.5 s is 30 frames and 4.9 s is 294. Without the added
  // half, a product just under a whole number would lose a frame and the exact limits below would
  // shift.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Initialised and one ad loaded, its events cleared.
  std::shared_ptr<engine::RewardVideoAd> LoadedAd() {
    // The clock has to move after Init and again after Load, because both finish half a second
    // later. The listener is attached before Load so that Take can drop the cached and loaded
    // events, and a test then sees only what its showing causes.
    sdk.Init({}, nullptr);
    Seconds(0.5);
    auto ad = sdk.CreateRewardVideoAd({});
    listener = Listen(*ad);
    ad->Load();
    Seconds(0.5);
    listener->Take();
    return ad;
  }

  // Absolute time in seconds, carried on across calls. Advance gets this sum and not the length of
  // a frame.
  double now = 0;
  engine::HouseAdSdk sdk{engine::HouseAdMode::House};
  std::shared_ptr<ads_test::RecordingListener> listener;
};

// Ten frames pass before Init, so the half second must be counted from the call and not from time
// zero. It is still pending after 29 frames and done at the 30th.
TEST_F(HouseSdk, InitialisesHalfASecondAfterInit) {
  Frames(10);
  sdk.Init({}, nullptr);
  Frames(29);
  EXPECT_FALSE(sdk.IsInitialized());
  Frames(1);
  EXPECT_TRUE(sdk.IsInitialized());
}

// The end comes 30 frames after the first Init, which is only 10 after the second. A restarted
// wait would still be running here.
TEST_F(HouseSdk, ASecondInitDoesNotPutTheEndOff) {
  sdk.Init({}, nullptr);
  Frames(20);
  sdk.Init({}, nullptr);
  Frames(10);
  EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(HouseSdk, LoadReportsCachedThenLoadedHalfASecondLater) {
  sdk.Init({}, nullptr);
  Seconds(0.5);
  auto ad = sdk.CreateRewardVideoAd({});
  auto events = Listen(*ad);
  ad->Load();
  Frames(29);
  EXPECT_EQ(events->Take(), Events{});
  Frames(1);
  EXPECT_EQ(events->Take(), (Events{"cached", "loaded"}));
  EXPECT_EQ(engine::AdKindName(ad->Kind()), "RewardVideoAd");
}

// Each case gets a new SDK and its own clock, with one step of 0.5 s for each wait.
TEST_F(HouseSdk, LoadsThatCannotSucceed) {
  struct Case {
    const char* name;
    engine::HouseAdMode mode;
    bool initialise;
    bool dispose;
    Events events;
  };
  // The dash in the first case stands for an error without a message. The disposed ad expects an
  // empty list: neither a load nor an error is reported.
  const Case cases[] = {
      {"fail mode", engine::HouseAdMode::Fail, true, false, {"error 1001 -"}},
      {"before init", engine::HouseAdMode::House, false, false, {"error 1000 SDK not initialised"}},
      {"disposed while loading", engine::HouseAdMode::House, true, true, {}},
  };
  for (const Case& c : cases) {
    engine::HouseAdSdk house(c.mode);
    double t = 0;
    if (c.initialise) house.Init({}, nullptr);
    house.Advance(t += 0.5);
    auto ad = house.CreateRewardVideoAd({});
    auto events = Listen(*ad);
    ad->Load();
    // Disposed after Load and before the clock moves, so the load is still pending when its ad
    // goes away.
    if (c.dispose) ad->Dispose();
    house.Advance(t += 0.5);
    EXPECT_EQ(events->Take(), c.events) << c.name;
  }
}

// The end of the video does not end the showing: input stays held until Close. The seconds left
// are rounded up, so half a second before the end still reads 1.
TEST_F(HouseSdk, AShowingPlaysFifteenSecondsThenRewardsAndWaitsToBeClosed) {
  auto ad = LoadedAd();
  ad->Show();
  EXPECT_EQ(listener->Take(), Events{"show"});
  auto showing = sdk.CurrentShowing();
  ASSERT_TRUE(showing);
  EXPECT_TRUE(sdk.HoldsInput());
  EXPECT_EQ(showing->SecondsLeft(), 15);

  showing->Close();  // not before the end
  Seconds(14.5);
  EXPECT_EQ(showing->SecondsLeft(), 1);
  EXPECT_EQ(listener->Take(), Events{});
  Seconds(0.5);
  EXPECT_EQ(listener->Take(), (Events{"complete", "reward true 500 金币奖励 0 -"}));
  EXPECT_TRUE(showing->Finished());
  EXPECT_FALSE(showing->CanSkip());
  EXPECT_TRUE(sdk.HoldsInput());

  // Waiting longer does not close the ad by itself. Only the first Close after the end reports an
  // event, and the repeated one adds nothing.
  Seconds(3);
  showing->Close();
  EXPECT_EQ(listener->Take(), Events{"close"});
  EXPECT_TRUE(showing->Over());
  EXPECT_FALSE(sdk.HoldsInput());
  showing->Close();
  EXPECT_EQ(listener->Take(), Events{});
}

// 294 frames are too early and the Skip is ignored; six more make 300, which is five seconds.
TEST_F(HouseSdk, SkipComesAtFiveSecondsAndPaysNothing) {
  auto ad = LoadedAd();
  ad->Show();
  listener->Take();
  auto showing = sdk.CurrentShowing();
  Seconds(4.9);
  showing->Skip();
  EXPECT_FALSE(showing->CanSkip());
  EXPECT_EQ(listener->Take(), Events{});
  Seconds(0.1);
  EXPECT_TRUE(showing->CanSkip());
  showing->Click();
  showing->Skip();
  EXPECT_EQ(listener->Take(), (Events{"click", "skipped", "close"}));
  // Runs past the moment the video would have ended, to show that a skipped ad brings no late
  // completion or reward.
  Seconds(15);
  EXPECT_EQ(listener->Take(), Events{});
  EXPECT_FALSE(sdk.HoldsInput());
  EXPECT_EQ(sdk.CurrentShowing(), nullptr);
}

TEST_F(HouseSdk, UnverifiedModeReportsTheRewardFalse) {
  engine::HouseAdSdk house(engine::HouseAdMode::Unverified);
  house.Init({}, nullptr);
  house.Advance(0.5);
  auto ad = house.CreateRewardVideoAd({});
  auto events = Listen(*ad);
  ad->Load();
  house.Advance(1);
  ad->Show();
  // One step from 1 to 16 covers the whole fifteen seconds, so the completion and the reward come
  // from a single Advance. The events are not taken in between, and the list therefore holds the
  // ad's full course.
  house.Advance(16);
  EXPECT_EQ(events->Take(),
            (Events{"cached", "loaded", "show", "complete", "reward false 500 金币奖励 0 -"}));
}

TEST_F(HouseSdk, AnAdShowsOnceAndNeverOverAnother) {
  auto first = LoadedAd();
  auto firstEvents = listener;
  auto second = sdk.CreateRewardVideoAd({});
  auto secondEvents = Listen(*second);
  second->Load();
  Seconds(0.5);
  secondEvents->Take();

  // The refused ad gets the video error, while the one on screen hears nothing of it. Once closed,
  // the first ad is refused in the same way when it is shown again.
  first->Show();
  second->Show();
  EXPECT_EQ(firstEvents->Take(), Events{"show"});
  EXPECT_EQ(secondEvents->Take(), Events{"video error"});
  Seconds(15);
  sdk.CurrentShowing()->Close();
  first->Show();
  EXPECT_EQ(firstEvents->Take(),
            (Events{"complete", "reward true 500 金币奖励 0 -", "close", "video error"}));
}

// The showing fetched before Dispose can still be asked and says it is over. No close event is
// sent, and passing the fifteen seconds brings no reward.
TEST_F(HouseSdk, DisposingTheAdEndsItsShowingSilently) {
  auto ad = LoadedAd();
  ad->Show();
  listener->Take();
  auto showing = sdk.CurrentShowing();
  ad->Dispose();
  EXPECT_TRUE(showing->Over());
  EXPECT_FALSE(sdk.HoldsInput());
  Seconds(16);
  EXPECT_EQ(listener->Take(), Events{});
}

// The names are matched by exact case, so a capital letter gives no mode, and neither does an
// empty string.
TEST(HouseAdMode, ParsesTheThreeNames) {
  EXPECT_EQ(engine::ParseHouseAdMode("house"), engine::HouseAdMode::House);
  EXPECT_EQ(engine::ParseHouseAdMode("fail"), engine::HouseAdMode::Fail);
  EXPECT_EQ(engine::ParseHouseAdMode("unverified"), engine::HouseAdMode::Unverified);
  EXPECT_EQ(engine::ParseHouseAdMode("House"), std::nullopt);
  EXPECT_EQ(engine::ParseHouseAdMode(""), std::nullopt);
}

}  // namespace
