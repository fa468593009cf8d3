/*
 * Drives the built game through taps, key presses and frames, then checks which objects show, what
 * is selected, how time runs and what reaches the settings file and the log. A test usually sets
 * the player record first, since the menu reads it while loading, then calls Enter, acts, and
 * looks objects up by scene path. The record, the static TargetSceneName and
 * AudioManager::Instance are reached from outside the scene, so tests set the values they depend
 * on before acting. Many tests end by requiring an empty error log, which also catches trouble
 * that no direct check covers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/Scripts/Manager/StartSence/MenuNavigation.h"
#include "game/Scripts/Manager/StartSence/StartGameManager.h"
#include "game/Scripts/UI/SettingsMenu.h"
#include "game/scenes/house_video.h"
#include "scenes_fixture.h"
#include "support/audio_events.h"

namespace scenes_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Reads the whole file on each call, so two calls around an action show whether it wrote. A path
// that cannot be opened gives an empty string, not a failure.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The start menu, entered as a returning player (the guide already dismissed) unless the
// test asks for a first start.
class StartMenuTest : public SceneTest {
 protected:
  // The flag is set before the load because the guide's visibility is decided as the scene comes
  // up; the one frame lets the new scene start. A second call in the same test loads the scene
  // anew and so resets the menu's selection.
  void Enter(bool firstStart = false) {
    Record().SetFirstTime(firstStart);
    Load("GameStart");
    Frames(1);
  }
  Settings& Record() { return *context->data.settings; }
  // Looked up afresh on each call because a load replaces the scene; a reference kept across Load
  // or Enter would dangle.
  StartGameManager& Manager() {
    return *Scene().Find("StartGameManager")->GetComponent<StartGameManager>();
  }
  // The path must exist, as the result is dereferenced at once. Tests that expect an object to be
  // absent call Scene().Find and compare with nullptr.
  engine::SceneObject& Object(const char* path) { return *Scene().Find(path); }
  // Asks for the state in the hierarchy, so an active panel under a hidden parent counts as not
  // shown.
  bool Shown(const char* path) { return Object(path).ActiveInHierarchy(); }
  engine::SceneObject* Selected() { return app->GetUi().Selected(); }
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> out;
    for (const auto& line : sink.Lines()) {
      if (line.level == engine::LogLevel::Info) out.push_back(line.text);
    }
    return out;
  }
};

// Tools and outside tests find the menu's parts by these names: each reference of the menu,
// its settings, its shop (rows included), its ad panel and the house video points at the
// object of its field's name, but for the few named otherwise here.
TEST_F(StartMenuTest, EveryReferenceOfTheMenuPointsAtTheObjectOfItsName) {
  // Installed before the menu is entered, so that the ad button tapped below has a house video to
  // open.
  InstallHouseAdSdk(app->GetWorld(), engine::HouseAdMode::House);
  Enter();
  Tap("Canvas/Frame/ShopButton");  // the rows are built when the shop first shows
  Tap("Canvas/Frame/ShopPanel/Panel/AdButton");
  Tap("Canvas/AdLayout/Panel/AdButton");
  Seconds(1.5f);
  ASSERT_NE(Scene().Find("HouseVideo"), nullptr);

  // Keys are the behaviour's type and field; values are the last part of the object's path. Only
  // the path and the default name pass through capital(), so a value here must already begin with
  // a capital.
  const std::map<std::string, std::string> otherNames = {
      {"FirstGuide.guidePanel", "FirstGuide"},
      {"SettingsController.bmgVolumeSlider", "BgmVolumeSlider"},
      {"ProductController.self", "ShopPanel"},
      {"ProductController.backButton", "CloseButton"},
      {"RewardAdController.Panel", "AdLayout"},
      {"ShopItemUI.ItemBuyName", "Label"},
      {"ShopItemUI.soldOutImage", "SoldOut"},
      {"ShopItemUI.flashImage", "Flash"},
  };
  // Serves as the filter for the walk and as the checklist compared with the types seen at its
  // end.
  const std::set<std::string> behaviours = {"StartGameManager",  "FirstGuide", "SettingsController",
                                            "ProductController", "ShopItemUI", "RewardAdController",
                                            "HouseVideo"};
  // Raises the first letter only, so shopButton matches ShopButton. The cast matters because
  // toupper is undefined for negative char values.
  auto capital = [](std::string name) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
  };
  std::set<std::string> seen;
  Scene().ForEachObject([&](engine::SceneObject& object) {
    for (const auto& component : object.Components()) {
      const std::string& type = component->TypeName();
      if (!behaviours.count(type)) continue;
      seen.insert(type);
      for (const engine::ReferenceView& field : component->ReferenceFields()) {
        if (field.kind != engine::ReferenceKind::Object &&
            field.kind != engine::ReferenceKind::Component)
          continue;
        const std::string key = type + "." + std::string(field.name);
        SCOPED_TRACE(object.Path() + " " + key);
        // An unset reference stops here, before get<std::string> could throw. ASSERT returns from
        // the lambda only, so the walk goes on with the next object.
        ASSERT_TRUE(field.value.is_string()) << field.value;
        const std::string path = field.value.get<std::string>();
        auto other = otherNames.find(key);
        // For "Canvas/Frame/ShopButton" the last slash is at 12, so substr(13) gives "ShopButton".
        // For a root object rfind gives npos, and npos + 1 is 0, which keeps the whole path.
        EXPECT_EQ(capital(path.substr(path.rfind('/') + 1)),
                  other != otherNames.end() ? other->second : capital(std::string(field.name)));
      }
    }
  });
  // Without this a behaviour missing from the scene would pass unnoticed, as none of its fields
  // would be checked.
  EXPECT_EQ(seen, behaviours);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(StartMenuTest, StartEntersTheRunThroughTheLoadingSceneWithTimeRunning) {
  // The target is static and may hold a name from an earlier test; cleared, it can equal
  // "GameScene" below only if the tap set it. The frame rate of 30 makes the later 60 meaningful
  // in the same way.
  LoadingManager::TargetSceneName.clear();
  app->GetWorld().GetTime().SetTargetFrameRate(30);
  Enter();
  std::vector<std::string> seen;
  Tap("Canvas/Frame/StartButton");
  // The name is sampled before each frame and repeats are dropped, so it does not matter how many
  // frames a scene lasts, as long as all three appear within the five samples.
  for (int i = 0; i < 5; ++i) {
    if (seen.empty() || seen.back() != SceneName()) seen.push_back(SceneName());
    Frames(1);
  }
  EXPECT_THAT(seen, ElementsAre("GameStart", "LoadingScene", "GameScene"));
  EXPECT_EQ(LoadingManager::TargetSceneName, "GameScene");
  EXPECT_EQ(app->GetWorld().GetTime().TargetFrameRate(), 60);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(StartMenuTest, TheGuideShowsOnTheFirstStartOnlyAndHoldsTimeUntilItsButton) {
  Enter(true);
  EXPECT_TRUE(Shown("Canvas/FirstGuide"));
  EXPECT_EQ(TimeScale(), 0);
  // Neither a finger nor the keys reach the start button behind the guide.
  Tap("Canvas/Frame/StartButton");
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/FirstGuide/Frame/Panel/KnowButton"));
  // Gives a scene change time to happen, had the tap got through to the start button.
  Frames(3);
  EXPECT_EQ(SceneName(), "GameStart");

  Press(engine::Key::Return);
  EXPECT_FALSE(Shown("Canvas/FirstGuide"));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(Record().firstTime);
  EXPECT_THAT(FileText(Record().FilePath()), HasSubstr("\"firstTime\":false"));

  // Load is used instead of Enter because Enter would write the flag itself and hide whether the
  // guide's button had cleared it.
  Load("GameStart");
  Frames(1);
  EXPECT_FALSE(Shown("Canvas/FirstGuide"));
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// A run must never start from the guide's stopped clock, however the menu is left.
TEST_F(StartMenuTest, LeavingTheMenuWithTheGuideUpLeavesTimeRunning) {
  struct Case {
    const char* how;
    bool byStart;
  };
  for (Case c : {Case{"start", true}, Case{"another scene", false}}) {
    SCOPED_TRACE(c.how);
    Enter(true);
    ASSERT_EQ(TimeScale(), 0);
    if (c.byStart) {
      // The handler is invoked directly because the guide keeps a tap from reaching the start
      // button.
      Manager().startButton->onClick.Invoke();
    } else {
      app->GetWorld().LoadScene("LoadingScene");
    }
    Frames(3);
    EXPECT_EQ(TimeScale(), 1);
    // Leaving is not dismissing: the flag stays set, so the guide will show again.
    EXPECT_TRUE(Record().firstTime);
  }
}

TEST_F(StartMenuTest, ShopAndSettingsToggleOnTheirOwnAndEscapeClosesTheTopmostFirst) {
  Enter();
  Tap("Canvas/Frame/ShopButton");
  EXPECT_TRUE(Shown("Canvas/Frame/ShopPanel"));
  Tap("Canvas/Frame/ShopButton");
  EXPECT_FALSE(Shown("Canvas/Frame/ShopPanel"));

  Tap("Canvas/Frame/ShopButton");
  Tap("Canvas/Frame/SettingsButton");
  EXPECT_TRUE(Shown("Canvas/Frame/ShopPanel"));
  EXPECT_TRUE(Shown("Canvas/Frame/SettingsPanel"));

  Press(engine::Key::Escape);
  EXPECT_FALSE(Shown("Canvas/Frame/SettingsPanel"));
  EXPECT_TRUE(Shown("Canvas/Frame/ShopPanel"));
  Tap("Canvas/Frame/ShopPanel/CloseButton");
  EXPECT_FALSE(Shown("Canvas/Frame/ShopPanel"));
  // Checked before the last Escape, so the quit request can only come from pressing it with both
  // panels closed.
  EXPECT_FALSE(app->GetWorld().QuitRequested());
  Press(engine::Key::Escape);
  EXPECT_TRUE(app->GetWorld().QuitRequested());
}

TEST_F(StartMenuTest, ArrowsWalkStartAndQuitAndReturnQuitsWithTheClickSound) {
  Enter();
  // Down from the fresh state selects the second button, a second Down wraps to the first.
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/Frame/QuitButton"));
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/Frame/StartButton"));
  // Loading again puts the navigation back on its first button, from which Up wraps to the last.
  Enter();
  Press(engine::Key::Up);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/Frame/QuitButton"));

  // Drains the events so far, so the click found below belongs to Return.
  TakeAudioEventLines(app->GetWorld().Get<engine::Mixer>());
  EXPECT_FALSE(app->GetWorld().QuitRequested());
  Press(engine::Key::Return);
  EXPECT_TRUE(app->GetWorld().QuitRequested());
  EXPECT_THAT(TakeAudioEventLines(app->GetWorld().Get<engine::Mixer>()),
              Contains(HasSubstr("sfxSource click oneshot")));
}

// A button a panel covers is out of the keys' reach as it is out of a finger's: the arrows pass
// over it, and Return on it (selected before the panel opened) presses nothing.
TEST_F(StartMenuTest, TheKeysDoNotReachAButtonUnderAPanel) {
  Enter();
  Press(engine::Key::Down);
  Press(engine::Key::Down);
  ASSERT_EQ(Selected(), Scene().Find("Canvas/Frame/StartButton"));
  // Opened by a direct call with no tap in between, so the start button is still the last one
  // selected when Return is pressed.
  Manager().ToggleShopPanel();
  Frames(1);
  ASSERT_TRUE(Shown("Canvas/Frame/ShopPanel"));
  Press(engine::Key::Return);
  Frames(2);
  EXPECT_EQ(SceneName(), "GameStart");
  // The start button is under the shop; the quit button in the row below is not.
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/Frame/QuitButton"));
  // The next button would be the covered start button; it is passed over and the walk comes back
  // to quit.
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/Frame/QuitButton"));

  // In a run the shop covers the whole pause menu: nothing behind it moves or is pressed.
  Load("GameScene");
  Frames(5);
  Tap("Canvas/HUD/PauseButton");
  Tap("Canvas/PauseMenu/ShopButton");
  ASSERT_TRUE(Shown("Canvas/ShopLayout"));
  engine::SceneObject* before = Selected();
  Press(engine::Key::Up);
  EXPECT_EQ(Selected(), before);
  Press(engine::Key::Return);
  EXPECT_TRUE(Shown("Canvas/ShopLayout"));
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// A browser page cannot close itself: no quit button, and back stops at the bare menu.
TEST_F(StartMenuTest, WhereTheAppCannotQuitTheMenuHasNoQuitAndBackStopsAtTheBareMenu) {
  // Must precede Enter, since it decides whether the quit button is built at all.
  context->canQuit = false;
  Enter();
  EXPECT_EQ(Scene().Find("Canvas/Frame/QuitButton"), nullptr);
  EXPECT_TRUE(Shown("Canvas/Frame/ShopButton"));
  EXPECT_TRUE(Shown("Canvas/Frame/SettingsButton"));
  // The two left stand apart, centred under the start button.
  auto rect = [&](const char* path) { return *app->GetUi().FindScreenRect(*Scene().Find(path)); };
  engine::FloatRect shop = rect("Canvas/Frame/ShopButton");
  engine::FloatRect settings = rect("Canvas/Frame/SettingsButton");
  // The two centres add up to twice the start button's centre when their midpoint lies on it: 170
  // + 370 = 2 * 270.
  EXPECT_NEAR(shop.Center().x + settings.Center().x,
              2 * rect("Canvas/Frame/StartButton").Center().x, 1);
  EXPECT_LT(shop.Right(), settings.x);
  Tap("Canvas/Frame/ShopButton");
  Press(engine::Key::Escape);
  EXPECT_FALSE(Shown("Canvas/Frame/ShopPanel"));
  Press(engine::Key::Escape);
  EXPECT_FALSE(app->GetWorld().QuitRequested());
  // The arrows walk the start button alone.
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/Frame/StartButton"));
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(StartMenuTest, ANavigationWithoutButtonsIgnoresTheArrows) {
  Enter();
  auto& empty = Scene().CreateObject("EmptyNavigation").AddComponent<MenuNavigation>();
  Frames(1);
  Press(engine::Key::Up);
  Press(engine::Key::Down);
  EXPECT_EQ(empty.ButtonCount(), 0);
  EXPECT_EQ(empty.CurrentButtonIndex(), 0);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(StartMenuTest, TheLoadingSceneWithoutATargetSaysSoAndStays) {
  // A target left by an earlier test would send the loading scene onwards.
  LoadingManager::TargetSceneName.clear();
  Load("LoadingScene");
  Frames(10);
  EXPECT_EQ(SceneName(), "LoadingScene");
  EXPECT_THAT(ErrorLines(), ElementsAre("TargetSceneName is not set."));
}

TEST_F(StartMenuTest, TheSettingsPanelWritesOnlyWhatASliderChanges) {
  Record().SetIsMuted(false);
  Record().SetVolume(0.8f);
  Enter();
  // Read after Enter, so that opening the panel is all that happens between the two readings.
  // Filling the slider from the record must not count as a change.
  std::string before = FileText(Record().FilePath());
  Tap("Canvas/Frame/SettingsButton");
  Frames(1);
  EXPECT_EQ(FileText(Record().FilePath()), before);
  auto& slider = *Scene()
                      .Find("Canvas/Frame/SettingsPanel/Panel/VolumeSliderRow/VolumeSlider")
                      ->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider.Value(), 0.8f);

  AudioManager& audio = *AudioManager::Instance;
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    if (Record().isMuted != muted) audio.ToggleMute();
    // The second round begins with the slider already at 0.25, so 0.5 comes first to make 0.25 a
    // real change again.
    slider.SetValue(0.5f);
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(Record().volume, 0.25f);
    EXPECT_THAT(FileText(Record().FilePath()), HasSubstr("\"volume\":0.25"));
    EXPECT_THAT(InfoLines(), Contains("Volume: 0.25"));
    // While muted the record still takes the new volume, but the source stays at 0.
    EXPECT_FLOAT_EQ(audio.sfxSource->Volume(), muted ? 0 : 0.25f);
  }
  audio.ToggleMute();
  Frames(1);
  EXPECT_EQ(Scene()
                .Find("Canvas/Frame/SettingsPanel/Panel/VolumeSliderRow/Value")
                ->GetComponent<engine::Text>()
                ->GetText(),
            "25%");
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(StartMenuTest, ANewBestShowsTheNextTimeTheSettingsPanelOpens) {
  Enter();
  engine::Text& high = *Scene()
                            .Find("Canvas/Frame/SettingsPanel/Panel/BestRow/HighScoreText")
                            ->GetComponent<engine::Text>();
  Tap("Canvas/Frame/SettingsButton");
  // Adding to the current best makes a new one whatever the record held. The open panel keeps its
  // old text until it is opened again.
  Record().SetHistoryHigh(Record().HistoryHigh + 900);
  std::string best = std::to_string(Record().HistoryHigh);
  EXPECT_NE(high.GetText(), best);
  Tap("Canvas/Frame/SettingsPanel/Panel/CloseButton");
  Tap("Canvas/Frame/SettingsButton");
  EXPECT_EQ(high.GetText(), best);
}

TEST_F(StartMenuTest, ThePauseAndGameOverMenusAnswerTheArrowsAndReturn) {
  Load("GameScene");
  Frames(5);
  Tap("Canvas/HUD/PauseButton");
  // Resume, restart, quit: the pause menu's order is quit, restart, continue.
  Press(engine::Key::Up);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/PauseMenu/ResumeButton"));
  Press(engine::Key::Return);
  EXPECT_FALSE(Scene().Find("Canvas/PauseMenu")->ActiveSelf());
  EXPECT_EQ(TimeScale(), 1);

  Game().GameOver();
  Frames(1);
  Press(engine::Key::Down);
  EXPECT_EQ(Selected(), Scene().Find("Canvas/GameOverMenu/RestartButton"));
  Press(engine::Key::Return);
  Frames(3);
  // The name is the same before and after a restart; the cleared game-over state is what shows
  // that a new run began.
  EXPECT_EQ(SceneName(), "GameScene");
  EXPECT_FALSE(IsOver());
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

// A hand-edited file can hold any number: what is heard stays within 0 ... 1, and the record
// keeps what it read until a slider writes a new value.
TEST_F(StartMenuTest, VolumesOutsideTheRangeAreHeardClampedAndKeptAsRead) {
  Record().SetIsMuted(false);
  // The fields are assigned directly, as if read from a file, without going through the setters.
  Record().volume = 2;
  Record().bgmVolume = -1;
  Enter();
  AudioManager& audio = *AudioManager::Instance;
  EXPECT_FLOAT_EQ(audio.sfxSource->Volume(), 1);
  EXPECT_FLOAT_EQ(audio.bgmSource->Volume(), 0);
  EXPECT_FLOAT_EQ(Record().volume, 2);
  EXPECT_FLOAT_EQ(Record().bgmVolume, -1);
  // Leaves values within the range in the record.
  Record().SetVolume(1);
  Record().SetBgmVolume(0.8f);
}

TEST_F(StartMenuTest, TheSimplerPanelStartsFromTheMusicAndFlipsTheMuteFlag) {
  Record().SetIsMuted(false);
  Record().SetBgmVolume(0.6f);
  Enter();
  engine::SceneObject& panel = Scene().CreateObject("SimplePanel");
  auto& slider = panel.AddComponent<engine::Slider>();
  auto& toggle = Scene().CreateObject("Mute", &panel).AddComponent<engine::Toggle>();
  auto& menu = panel.AddComponent<SettingsMenu>();
  // Both references must be set before the next frame, in which the menu fills the slider and
  // toggle from the record.
  menu.volumeSlider = slider;
  menu.muteToggle = toggle;
  Frames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 0.6f);
  EXPECT_FALSE(toggle.IsOn());
  toggle.SetIsOn(true);
  EXPECT_TRUE(Record().isMuted);
  toggle.SetIsOn(false);
  EXPECT_FALSE(Record().isMuted);
  // The slider starts from bgmVolume, but moving it writes volume.
  slider.SetValue(0.3f);
  EXPECT_FLOAT_EQ(Record().volume, 0.3f);
  Record().SetVolume(1);
  Record().SetBgmVolume(0.8f);
}

}  // namespace
}  // namespace scenes_test
