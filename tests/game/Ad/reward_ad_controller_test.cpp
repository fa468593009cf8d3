/*
 * Drives the reward-ad controller through a fake SDK and checks, step by step, the calls the SDK
 * receives, the lines logged and the state of the panel. A press initialises the SDK if needed,
 * waits for it frame by frame, then creates and loads an ad; the tests play the SDK's part by
 * calling that ad's load and interaction listeners themselves. Fake::Take and InfoLines hand over
 * what was recorded since the last read, so the order of reads within a test matters. The reward
 * tests also follow the money into the saved settings.
 */
#include <nlohmann/json.hpp>

#include "ad_fixture.h"
#include "game/Scripts/Model/GameTexts.h"

namespace ad_test {
namespace {

using Lines = std::vector<std::string>;

// Each test starts with a freshly loaded panel and an empty sink, so lines written while the scene
// was loading never show up in its expectations.
class Controller : public AdTest {
 protected:
  void SetUp() override {
    AdTest::SetUp();
    fake = &UseFake();
    panel = LoadPanel();
    sink.Clear();
  }

  // Pressed and loaded with the SDK ready: the first ad's listeners are attached.
  engine::RewardVideoAd& LoadedAd() {
    // Readiness has to be set before the press: with the SDK not ready the press would only start
    // initialising, and there would be no ad to take from the list.
    fake->initialized = true;
    panel.adButton->onClick.Invoke();
    // The newest ad is taken, so the helper can be called again in one test; each further call
    // also makes the controller dispose the ad before it.
    engine::RewardVideoAd& ad = *fake->ads.back();
    ad.LoadListener()->OnRewardVideoAdLoad(ad);
    // The create, load and show calls and the load's status line are thrown away here, so a test
    // sees only what happens after the ad was shown.
    fake->Take();
    sink.Clear();
    return ad;
  }

  // Not owned here; null until SetUp has run.
  FakeSdk* fake = nullptr;
  // The parts of the panel loaded in SetUp. Tests that load another scene keep its parts in a
  // Panel of their own.
  Panel panel;
};

// In English the panel's status line is in English; the debug line keeps its words.
TEST_F(Controller, TheStatusOnThePanelIsInTheLanguageShownAndTheLogLineIsNot) {
  GameTexts::Shared().SetCurrent(Language::English);
  fake->initialized = true;
  panel.adButton->onClick.Invoke();
  engine::RewardVideoAd& ad = *fake->ads.back();
  ad.LoadListener()->OnRewardVideoCached(ad);
  // The language is shared by the whole program, so it goes back to Chinese before the checks. The
  // panel's text was written while English was current and must not change with the switch.
  GameTexts::Shared().SetCurrent(Language::Chinese);
  const std::string kind(engine::AdKindName(ad.Kind()));
  EXPECT_EQ(InfoLines(),
            Lines{Status(kind + "素材 Cached 完毕! ad != null: True Thread On MainThread: True")});
  EXPECT_EQ(panel.info->GetText(),
            Status(kind + " material cached! ad != null: True Thread On MainThread: True"));
}

TEST_F(Controller, FirstPressInitialisesWaitsFrameByFrameThenRequests) {
  panel.adButton->onClick.Invoke();
  // Both lines come from the press itself, while the fake still reports that it is not
  // initialised. The second one therefore marks the end of the init calls, not readiness, which
  // has its own line further down.
  EXPECT_EQ(InfoLines(), (Lines{Status("AdSdk 没有初始化!将自动初始化"), Status("初始化完毕")}));
  EXPECT_EQ(fake->Take(), (Lines{"Init", "RequestPermission"}));
  // While the SDK is not ready the waiting frames neither log nor repeat the init calls.
  Frames(5);
  EXPECT_EQ(InfoLines(), Lines{});
  EXPECT_EQ(fake->Take(), Lines{});

  fake->initialized = true;
  // One frame is enough once the SDK is ready: the same frame logs readiness, creates the ad and
  // starts its load.
  Frames(1);
  EXPECT_EQ(InfoLines(), Lines{Status("AdSdk 初始化完毕")});
  EXPECT_EQ(fake->Take(), (Lines{"Create " + fake->Serial(0), "Load " + fake->Serial(0)}));
  EXPECT_EQ(panel.info->GetText(), Status("AdSdk 初始化完毕"));

  // What the SDK was given.
  EXPECT_EQ(fake->config.mediaId, 5207001);
  EXPECT_EQ(fake->config.mediaName, "Fruitbox Test");
  EXPECT_EQ(fake->config.mediaKey.Reveal(), kMediaKey);
  EXPECT_TRUE(fake->config.debugLog);
  EXPECT_EQ(fake->config.mediaVersion, "1");
  EXPECT_EQ(fake->config.channel, "test");
  EXPECT_EQ(fake->config.clientId.Reveal(), kClientId);
  EXPECT_EQ(fake->request.adSpaceId, 7730042);
  EXPECT_EQ(fake->request.rewardName, "金币奖励");
  // This is only the amount asked for. What gets credited is the amount reported back, so a report
  // of 120 credits 120.
  EXPECT_EQ(fake->request.rewardCount, 500);
}

// Presses are not merged while the SDK is starting: each one repeats the init calls and waits on
// its own.
TEST_F(Controller, ASecondPressWhileInitialisingStartsASecondRoutine) {
  panel.adButton->onClick.Invoke();
  Frames(2);
  panel.adButton->onClick.Invoke();
  EXPECT_EQ(InfoLines(), (Lines{Status("AdSdk 没有初始化!将自动初始化"), Status("初始化完毕"),
                                Status("AdSdk 没有初始化!将自动初始化"), Status("初始化完毕")}));
  EXPECT_EQ(fake->Take(), (Lines{"Init", "RequestPermission", "Init", "RequestPermission"}));

  fake->initialized = true;
  // Both waiting routines resume in this one frame, in the order they were started. The second
  // request finds the first one's ad and disposes it before creating its own, which leaves one
  // live ad.
  Frames(1);
  EXPECT_EQ(InfoLines(), (Lines{Status("AdSdk 初始化完毕"), Status("AdSdk 初始化完毕")}));
  const std::string first = fake->Serial(0);
  const std::string second = fake->Serial(1);
  EXPECT_EQ(fake->Take(), (Lines{"Create " + first, "Load " + first, "Dispose " + first,
                                 "Create " + second, "Load " + second}));

  // Only the latest request plays: the first ad, loading late, is not shown.
  engine::RewardVideoAd& old = *fake->ads[0];
  old.LoadListener()->OnRewardVideoAdLoad(old);
  // Nothing at all is asked of the SDK for the old ad: no show, and no second dispose either.
  EXPECT_EQ(fake->Take(), Lines{});
  engine::RewardVideoAd& latest = *fake->ads[1];
  latest.LoadListener()->OnRewardVideoAdLoad(latest);
  EXPECT_EQ(fake->Take(), Lines{"Show " + second});
}

// With the SDK ready a press skips the init path, so it logs nothing and requests at once. The old
// ad must be disposed before the new one is created.
TEST_F(Controller, ALaterPressDisposesThePreviousAdFirst) {
  engine::RewardVideoAd& shown = LoadedAd();
  panel.adButton->onClick.Invoke();
  EXPECT_EQ(InfoLines(), Lines{});
  EXPECT_EQ(fake->Take(), (Lines{"Dispose " + std::to_string(shown.Serial()),
                                 "Create " + fake->Serial(1), "Load " + fake->Serial(1)}));
}

TEST_F(Controller, AnOlderAdThatLoadsAfterANewerRequestIsDisposedNotShown) {
  fake->initialized = true;
  panel.adButton->onClick.Invoke();
  panel.adButton->onClick.Invoke();
  fake->Take();
  // The fake keeps disposed ads in its list, so the first one can still be reached and made to
  // report its load.
  engine::RewardVideoAd& old = *fake->ads[0];
  old.LoadListener()->OnRewardVideoAdLoad(old);
  // The load is reported even for a disposed ad, and the line still says the ad is not null; only
  // the showing is held back.
  EXPECT_EQ(InfoLines().front(),
            Status("RewardVideoAd素材 Load 完毕! ad != null: True Thread On MainThread: True"));
  EXPECT_EQ(fake->Take(), Lines{});
  EXPECT_TRUE(old.IsDisposed());
}

// The callback's line names the thread it really ran on, so it must work both from the frame loop
// and straight from a worker.
TEST_F(Controller, LoadCallbacksReportTheirThread) {
  struct Case {
    const char* name;
    bool throughQueue;
    const char* onMain;
  };
  const Case cases[] = {{"delivered through the queue", true, "True"},
                        {"called on the worker", false, "False"}};
  for (const Case& c : cases) {
    fake->initialized = true;
    panel.adButton->onClick.Invoke();
    fake->Take();
    engine::RewardVideoAd& ad = *fake->ads.back();
    auto cached = [&ad] { ad.LoadListener()->OnRewardVideoCached(ad); };
    if (c.throughQueue) {
      fake->FromWorker(cached);
      EXPECT_EQ(InfoLines(), Lines{}) << c.name;  // not before the next frame
      Frames(1);
    } else {
      // Joining first makes sure the worker has finished writing its line before the sink is read.
      std::thread(cached).join();
    }
    EXPECT_EQ(InfoLines(), Lines{Status(std::string("RewardVideoAd素材 Cached 完毕! ad != null: "
                                                    "True Thread On MainThread: ") +
                                        c.onMain)})
        << c.name;
    // A cached report starts nothing; showing waits for OnRewardVideoAdLoad.
    EXPECT_EQ(fake->Take(), Lines{}) << c.name;
  }
}

// A missing message is printed as NULL, and braces in a message are printed as they came, not
// taken as a placeholder. A failure triggers no retry and leaves the panel open.
TEST_F(Controller, LoadFailureIsOneErrorLineAndChangesNothing) {
  struct Case {
    std::optional<std::string> message;
    const char* line;
  };
  const Case cases[] = {
      {std::nullopt, "加载激励视频错误! 错误 code: 1001 message: NULL"},
      {std::string("no fill {0}"), "加载激励视频错误! 错误 code: 40020 message: no fill {0}"},
  };
  fake->initialized = true;
  for (const Case& c : cases) {
    sink.Clear();
    panel.adButton->onClick.Invoke();
    fake->Take();
    engine::RewardVideoAd& ad = *fake->ads.back();
    ad.LoadListener()->OnError(c.message ? 40020 : 1001, c.message);
    EXPECT_EQ(ErrorLines(), Lines{c.line});
    EXPECT_EQ(InfoLines(), Lines{});
    EXPECT_EQ(fake->Take(), Lines{});
    EXPECT_TRUE(panel.panel->ActiveSelf());
  }
}

TEST_F(Controller, PlaybackEventsAreStatusLines) {
  engine::RewardVideoAd& ad = LoadedAd();
  auto& l = *ad.InteractionListener();
  l.OnAdShow(ad);
  l.OnVideoComplete(ad);
  l.OnVideoError(ad);
  l.OnSkippedVideo(ad);
  l.OnAdClick(ad);
  l.OnAdClose(ad);
  // A click is reported twice, once as an error line and once among the status lines below.
  EXPECT_EQ(ErrorLines(), Lines{"激励视频 点击"});
  EXPECT_EQ(InfoLines(), (Lines{Status("[App::AD] RewardVideoAd OnAdShow"),
                                Status("[App::AD] RewardVideoAd OnVideoComplete"),
                                Status("[App::AD] RewardVideoAd OnVideoError"),
                                Status("[App::AD] RewardVideoAd OnSkippedVideo"),
                                Status("[App::AD] RewardVideoAd OnAdClick"),
                                Status("[App::AD] RewardVideoAd OnAdClose")}));
  // Finishing or closing the video does not open the thanks card; that takes a credited reward.
  EXPECT_FALSE(panel.thanks->ActiveSelf());
}

// The amounts pin the limit: 100000 is still credited and 100001 is refused. A refused amount logs
// an error, while an unverified reward credits nothing without one.
TEST_F(Controller, ARewardCreditsWhatTheSdkReportsOnceAndWithinReason) {
  struct Case {
    const char* name;
    bool verified;
    int amount;
    std::string rewardName;
    std::optional<std::string> message;
    int credited;
    const char* error;
  };
  const Case cases[] = {
      {"verified", true, 500, "金币奖励", std::nullopt, 500, nullptr},
      {"not verified", false, 500, "金币奖励", std::nullopt, 0, nullptr},
      {"a different amount", true, 120, "金币奖励", std::nullopt, 120, nullptr},
      {"braces unchanged", true, 500, "{0}奖励{1}", std::string("{x} ok"), 500, nullptr},
      {"the most", true, 100000, "金币奖励", std::nullopt, 100000, nullptr},
      {"negative", true, -5, "金币奖励", std::nullopt, 0, "[App::AD] 奖励数额无效, 不发放: -5"},
      {"absurd", true, 100001, "金币奖励", std::nullopt, 0,
       "[App::AD] 奖励数额无效, 不发放: 100001"},
  };
  for (const Case& c : cases) {
    settings->SetHistoryHigh(0);  // the file exists and Money is known
    // Money carries over from row to row, so each row checks the change. Starting from 0 the total
    // goes 500, 500, 620, 1120, 101120 and then stays.
    const int before = settings->Money;
    panel.thanks->SetActive(false);
    // Each row needs a new ad, because one ad pays out only once.
    engine::RewardVideoAd& ad = LoadedAd();
    ad.InteractionListener()->OnRewardVerify(ad, c.verified, c.amount, c.rewardName, 0, c.message);
    EXPECT_EQ(settings->Money, before + c.credited) << c.name;
    // The file is read straight after the callback, so the credit has to be saved at once and not
    // at some later save.
    EXPECT_EQ(SavedSettings()["Money"], before + c.credited) << c.name;
    EXPECT_EQ(panel.thanks->ActiveSelf(), c.credited > 0) << c.name;
    EXPECT_EQ(ErrorLines(), c.error ? Lines{c.error} : Lines{}) << c.name;
    // The status line is the same whether the reward was credited or refused, and shows the amount
    // as reported. A missing message is left blank here, unlike the NULL of a load failure.
    std::string status = "[App::AD] RewardVideoAd OnRewardVerify rewardVerify: " +
                         std::string(c.verified ? "True" : "False") +
                         " rewardAmount: " + std::to_string(c.amount) +
                         " rewardName: " + c.rewardName + " code: 0 msg: " + c.message.value_or("");
    EXPECT_EQ(InfoLines(), Lines{Status(status)}) << c.name;
    EXPECT_EQ(panel.info->GetText(), Status(status)) << c.name;
  }
}

TEST_F(Controller, ASecondRewardForOneAdOrOneForADisposedAdCreditsNothing) {
  engine::RewardVideoAd& ad = LoadedAd();
  auto listener = ad.InteractionListener();
  listener->OnRewardVerify(ad, true, 500, "金币奖励", 0, std::nullopt);
  listener->OnRewardVerify(ad, true, 500, "金币奖励", 0, std::nullopt);
  EXPECT_EQ(settings->Money, 500);
  EXPECT_EQ(ErrorLines(), Lines{"[App::AD] RewardVideoAd 的奖励已发放过, 不再发放"});

  // The first reward left its lines and an open thanks card; both are reset so that the checks
  // below speak of the late callback alone.
  sink.Clear();
  panel.thanks->SetActive(false);
  engine::RewardVideoAd& next = LoadedAd();
  // The listener is fetched before the ad is disposed, as a callback already under way would hold
  // it.
  auto late = next.InteractionListener();
  panel.adButton->onClick.Invoke();  // disposes next
  ASSERT_TRUE(next.IsDisposed());
  sink.Clear();
  late->OnRewardVerify(next, true, 500, "金币奖励", 0, std::nullopt);
  EXPECT_EQ(settings->Money, 500);
  EXPECT_FALSE(panel.thanks->ActiveSelf());
  EXPECT_EQ(ErrorLines(), Lines{"[App::AD] RewardVideoAd 已销毁, 奖励不发放"});
}

TEST_F(Controller, ThankClosesBothPanelsCancelOnlyThePanel) {
  struct Case {
    const char* name;
    bool thank;
  };
  for (const Case& c : {Case{"thank", true}, Case{"cancel", false}}) {
    // Both are opened again in each round, since the thank round closes them.
    panel.panel->SetActive(true);
    panel.thanks->SetActive(true);
    (c.thank ? panel.thankButton : panel.cancelButton)->onClick.Invoke();
    EXPECT_FALSE(panel.panel->ActiveSelf()) << c.name;
    EXPECT_EQ(panel.thanks->ActiveSelf(), !c.thank) << c.name;
  }
}

// The ready state is checked again at the moment of showing. Unlike a press, this path does not
// start initialising; it logs one line and makes no SDK call.
TEST_F(Controller, ShowingAskedBeforeTheSdkIsReadyOnlySaysSo) {
  engine::RewardVideoAd& ad = LoadedAd();
  fake->initialized = false;
  ad.LoadListener()->OnRewardVideoAdLoad(ad);
  EXPECT_EQ(InfoLines().back(), Status("AdSdk 需要先初始化!"));
  EXPECT_EQ(fake->Take(), Lines{});
}

TEST_F(Controller, CreationReplacesTheCodeAddedHandlersAndAsksThePrivacyQuestionsNo) {
  int stray = 0;
  Panel other;
  Load([&](engine::Scene& scene) {
    other = BuildPanel(scene, settings);
    other.adButton->onClick.AddListener([&] { ++stray; });
    other.adButton->onClick.AddAuthoredListener([&] { ++stray; });
  });
  // Hooked up before the controller's creation: the code-added one goes, the authored stays.
  EXPECT_EQ(other.adButton->onClick.ListenerCount(), 2);
  fake->initialized = true;
  other.adButton->onClick.Invoke();
  // A count of 2 would mean that the code-added handler had survived.
  EXPECT_EQ(stray, 1);

  // The SDK must be unready here, because the privacy object is handed over by Init, which a press
  // skips when the SDK is ready.
  fake->initialized = false;
  // The id is static and was set by earlier loads; clearing it proves that this creation sets it.
  RewardAdController::mainThreadId = 0;
  Load([&](engine::Scene& scene) { other = BuildPanel(scene, settings); });
  EXPECT_EQ(RewardAdController::mainThreadId, engine::CurrentThreadId());
  other.adButton->onClick.Invoke();
  ASSERT_NE(fake->privacy, nullptr);
  const engine::PrivacyController& p = *fake->privacy;
  EXPECT_FALSE(p.CanUseLocation());
  EXPECT_EQ(p.Location(), std::nullopt);
  EXPECT_FALSE(p.CanUsePhoneState());
  EXPECT_EQ(p.DevImei(), "");
  EXPECT_FALSE(p.CanUseWifiState());
  EXPECT_FALSE(p.CanUseWriteExternal());
  EXPECT_EQ(p.DevOaid(), std::nullopt);
  EXPECT_FALSE(p.CanReadInstalledPackages());
  EXPECT_FALSE(p.CanUseAndroidId());
  EXPECT_EQ(p.CustomUser(), std::nullopt);
}

// The info text is optional: the same first press must run to its end without one and log no
// error.
TEST_F(Controller, WithoutAnInfoTextTheLinesGoToTheLogOnly) {
  Panel bare;
  Load([&](engine::Scene& scene) { bare = BuildPanel(scene, settings, false); });
  sink.Clear();
  bare.adButton->onClick.Invoke();
  EXPECT_EQ(InfoLines(), (Lines{Status("AdSdk 没有初始化!将自动初始化"), Status("初始化完毕")}));
  EXPECT_EQ(sink.CountErrors(), 0);
}

}  // namespace
}  // namespace ad_test
