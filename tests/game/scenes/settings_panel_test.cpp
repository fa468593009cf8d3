// The settings panel's additions as a player uses them: the chosen language wears a mark that
// is no focus ring, "how to play" shows the guide again without touching the first-run flag,
// and the vibration switch keeps its choice in a record of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/HapticsChoice.h"
#include "game/Scripts/Model/LanguageChoice.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRow = "Canvas/Frame/SettingsPanel/Panel/";

class SettingsPanelTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* file : {Settings::kFileName, HapticsChoice::kFileName})
      fs::remove(engine::PathJoin(engine::DataFolder(), file));
    HapticsChoice::Apply();
    context->data.settings->firstTime = false;
    Load("GameStart");
    Tap("Canvas/Frame/SettingsButton");
  }
  void TearDown() override {
    // What the taps saved in the binary's data folder goes: the next test starts afresh.
    for (const char* file : {LanguageChoice::kFileName, HapticsChoice::kFileName})
      fs::remove(engine::PathJoin(engine::DataFolder(), file));
    GameTexts::Shared().SetCurrent(Language::Chinese);
    HapticsChoice::Set(true);
  }

  std::optional<std::string> Record(const char* file) {
    return engine::ReadWholeFile(engine::PathJoin(engine::DataFolder(), file));
  }
  std::string TextAt(const std::string& path) {
    return Scene().Find(path)->GetComponent<engine::Text>()->GetText();
  }
};

// The mark of the language shown moves with the choice, and it is not drawn with the focus
// ring's picture, nor as a ring round the whole button.
TEST_F(SettingsPanelTest, TheChosenLanguageWearsACheckNotAFocusRing) {
  const std::string row = std::string(kRow) + "LanguageRow/";
  for (Language language : {Language::English, Language::Chinese}) {
    SCOPED_TRACE(LanguageCode(language));
    Tap(row + (language == Language::English ? "EnglishButton" : "ChineseButton"));
    for (const char* button : {"ChineseButton", "EnglishButton"}) {
      engine::SceneObject& mark = *Scene().Find(row + button + "/Chosen");
      const bool chosen =
          (language == Language::English) == (std::string(button) == "EnglishButton");
      EXPECT_EQ(mark.ActiveSelf(), chosen) << button;
      EXPECT_NE(mark.GetComponent<engine::Image>()->GetSprite()->name, "select_ring");
      const engine::FloatRect badge = *app->GetUi().FindScreenRect(mark);
      const engine::FloatRect face = *app->GetUi().FindScreenRect(*Scene().Find(row + button));
      EXPECT_LT(badge.w, face.w / 2) << "a badge on the corner, not a ring round the button";
    }
  }
}

TEST_F(SettingsPanelTest, HowToPlayShowsTheGuideAgainAndLeavesTheFirstRunFlag) {
  const std::optional<std::string> before = Record(Settings::kFileName);
  Tap(std::string(kRow) + "GuideButton");
  EXPECT_TRUE(Scene().Find("Canvas/FirstGuide")->ActiveSelf());
  EXPECT_EQ(TimeScale(), 0);
  Tap("Canvas/FirstGuide/Frame/Panel/KnowButton");
  EXPECT_FALSE(Scene().Find("Canvas/FirstGuide")->ActiveSelf());
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(context->data.settings->firstTime);
  EXPECT_EQ(Record(Settings::kFileName), before) << "the player record is not written";
}

// On by default; each tap flips it, says so on the switch and saves it in haptics.json, and the
// player record keeps its eleven keys, unwritten.
TEST_F(SettingsPanelTest, TheVibrationSwitchKeepsItsChoiceInItsOwnRecord) {
  const std::string button = std::string(kRow) + "HapticsRow/HapticsButton";
  EXPECT_TRUE(HapticsChoice::On());
  EXPECT_EQ(TextAt(button + "/Label"), Tr("settings.on"));
  const std::optional<std::string> before = Record(Settings::kFileName);
  const struct {
    bool on;
    const char* record;
  } taps[] = {{false, R"({"on":false})"}, {true, R"({"on":true})"}};
  for (const auto& tap : taps) {
    Tap(button);
    EXPECT_EQ(HapticsChoice::On(), tap.on);
    EXPECT_EQ(TextAt(button + "/Label"), Tr(tap.on ? "settings.on" : "settings.off"));
    EXPECT_EQ(Record(HapticsChoice::kFileName), tap.record);
    EXPECT_EQ(HapticsChoice::Load(), tap.on);
  }
  EXPECT_EQ(Record(Settings::kFileName), before);
}

}  // namespace
}  // namespace scenes_test
