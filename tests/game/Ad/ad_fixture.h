#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Ad/RewardAdController.h"
#include "game/Scripts/Model/Settings.h"
#include "game/fixtures/app_fixture.h"
#include "support/temp_folder.h"

namespace ad_test {

using game_test::kFrame;

// The status lines' fixed clock.
inline LocalDateTime FixedTime() {
  return {2024, 5, 7, 9, 5};
}
// Builds the whole expected line, to be compared as text: month, day and hour carry no leading
// zero, the minutes do, so FixedTime's {2024, 5, 7, 9, 5} reads "2024/5/7 9:05". Change the two
// together.
inline std::string Status(const std::string& content) {
  return "[App:AdSdk] " + content + " | Time: 2024/5/7 9:05";
}

// Known secrets of a test build: they must show up nowhere but in the SDK.
constexpr const char* kMediaKey =
    "Zq7ExAmPLEkEy0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJK0042";
constexpr const char* kClientId = "t3stcl1ent0id00042";

inline AdSettings TestAdSettings() {
  AdSettings s;
  s.mediaId = 5207001;
  s.mediaName = "Fruitbox Test";
  s.mediaKey = engine::SecretText(kMediaKey);
  s.channel = "test";
  s.clientId = engine::SecretText(kClientId);
  s.adSpaceId = 7730042;
  return s;
}

// A scripted SDK: writes down every call, and the test plays its callbacks.
class FakeAd : public engine::RewardVideoAd {
 public:
  // Keeps a reference to the list it is given, not a copy, so that list must outlive every load,
  // show or dispose of this ad.
  explicit FakeAd(std::vector<std::string>& calls) : calls_(calls) {}

 protected:
  void DoLoad() override { calls_.push_back("Load " + std::to_string(Serial())); }
  void DoShow() override { calls_.push_back("Show " + std::to_string(Serial())); }
  void DoDispose() override { calls_.push_back("Dispose " + std::to_string(Serial())); }

 private:
  std::vector<std::string>& calls_;
};

class FakeSdk : public engine::AdSdk {
 public:
  void Init(const engine::AdConfig& c, std::shared_ptr<engine::PrivacyController> p) override {
    calls.push_back("Init");
    config = c;
    privacy = std::move(p);
  }
  void RequestPermissionIfNecessary() override { calls.push_back("RequestPermission"); }
  bool IsInitialized() const override { return initialized; }
  std::shared_ptr<engine::RewardVideoAd> CreateRewardVideoAd(
      const engine::RewardRequest& r) override {
    // Only the latest request is kept, while every ad made stays in the ads list.
    request = r;
    ads.push_back(std::make_shared<FakeAd>(calls));
    // The ad has to exist before this line, since its serial comes from the ad itself.
    calls.push_back("Create " + std::to_string(ads.back()->Serial()));
    return ads.back();
  }

  // Runs a callback on a worker thread through the engine's queue, as a network SDK does.
  void FromWorker(std::function<void()> callback) {
    // The join ends the thread before this returns, which is why the lambda may capture the
    // callback by reference.
    std::thread([&] { Deliver(callback); }).join();
  }

  // Hands over the calls so far and leaves the list empty, so each check sees only what happened
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  // The index counts ads in order of creation, from 0; at() throws if no such ad was made.
  std::string Serial(size_t index) const { return std::to_string(ads.at(index)->Serial()); }

  std::vector<std::string> calls;
  // Init leaves this false: a test sets it when the SDK should report itself ready.
  bool initialized = false;
  engine::AdConfig config;
  engine::RewardRequest request;
  std::shared_ptr<engine::PrivacyController> privacy;
  std::vector<std::shared_ptr<FakeAd>> ads;
};

// The panel as a scene might author it: the panel with its ad and cancel buttons and the
// information label, the thanks panel with its button, and the controller.
struct Panel {
  RewardAdController* controller = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* thanks = nullptr;
  engine::Button* adButton = nullptr;
  engine::Button* cancelButton = nullptr;
  engine::Button* thankButton = nullptr;
  engine::Text* info = nullptr;
};

inline engine::Button& AddButton(engine::Scene& scene, const char* name,
                                 engine::SceneObject& parent, engine::Vec2 anchor) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  object.AddComponent<engine::UiRect>().Place(anchor, {300, 120});
  return object.AddComponent<engine::Button>();
}

inline Panel BuildPanel(engine::Scene& scene, std::shared_ptr<Settings> settings,
                        bool withInfo = true) {
  Panel p;
  engine::SceneObject& canvas = game_test::AddCanvas(scene);
  p.panel = &scene.CreateObject("AdPanel", &canvas);
  p.panel->AddComponent<engine::UiRect>().Stretch();
  p.adButton = &AddButton(scene, "AdButton", *p.panel, {0.5f, 0.4f});
  p.cancelButton = &AddButton(scene, "CancelButton", *p.panel, {0.5f, 0.2f});
  p.thanks = &scene.CreateObject("ThanksPanel", &canvas);
  p.thanks->AddComponent<engine::UiRect>().Stretch();
  p.thankButton = &AddButton(scene, "ThankButton", *p.thanks, {0.5f, 0.3f});
  p.thanks->SetActive(false);

  // The controller sits on a root object of its own, so switching either panel off leaves it
  // active.
  RewardAdController& c =
      scene.CreateObject("RewardAdController").AddComponent<RewardAdController>();
  c.AdButton = *p.adButton;
  c.CancelButton = *p.cancelButton;
  c.ThankButton = *p.thankButton;
  c.Panel = *p.panel;
  c.ThanksPanel = *p.thanks;
  if (withInfo) {
    p.info = &scene.CreateObject("InfoText", p.panel).AddComponent<engine::Text>();
    c.infoText = *p.info;
  }
  c.settings = std::move(settings);
  c.adSettings = TestAdSettings();
  c.clock = FixedTime;
  p.controller = &c;
  return p;
}

// The shared fixture, started so that the ad system runs with the frames.
class AdTest : public game_test::StartedAppTest {
 protected:
  AdTest() : StartedAppTest(5) {}

  engine::AdSystem& Ads() { return World().Get<engine::AdSystem>(); }

  // Installs the scripted SDK.
  FakeSdk& UseFake() {
    // The reference is taken before the move: ownership passes to the ad system, but the object
    // stays where it is.
    auto owned = std::make_unique<FakeSdk>();
    FakeSdk& fake = *owned;
    Ads().Install(std::move(owned));
    return fake;
  }

  void Load(std::function<void(engine::Scene&)> builder) {
    // The base must be named here, because this one-argument Load hides its two-argument one.
    AppTest::Load("AdTest", std::move(builder));
  }
  Panel LoadPanel(bool withInfo = true) {
    Panel p;
    // The builder fills p by reference, so it has to run before Load returns.
    Load([&](engine::Scene& scene) { p = BuildPanel(scene, settings, withInfo); });
    return p;
  }
  // Turns seconds into frames at 60 a second, rounded to the nearest: 0.01 s is 0.6 of a frame and
  // runs 1, 0.005 s is 0.3 and runs none.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // The plain lines since the last call.
  std::vector<std::string> InfoLines() {
    std::vector<std::string> lines;
    for (const auto& line : sink.Lines()) {
      if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
    }
    // This drops lines of every level, errors too, so a test that wants both must call ErrorLines
    // first.
    sink.Clear();
    return lines;
  }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> lines;
    for (const auto& line : sink.Lines()) {
      if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
  }
};

}  // namespace ad_test
