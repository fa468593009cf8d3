// Every screen reads in one language: after a switch in the settings each label the start
// menu draws (its shop's rows and their next-level lines too) is English, a run in English
// shows no Chinese on a card (an owned item's included), and the owned-items card keeps its
// title and its hint apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/utf8.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/ui/text.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/LanguageChoice.h"
#include "game/Scripts/UI/LevelUpOption.h"
#include "game/Scripts/UI/LocalizedText.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

// Whether text holds a Chinese character (or a full-width sign).
bool HasChinese(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const size_t length = engine::DecodeUtf8(std::string_view(text).substr(i), code);
    if (length == 0) {  // not UTF-8 here: on to the next byte
      ++i;
      continue;
    }
    if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
    i += length;
  }
  return false;
}

class LanguageScreensTest : public SceneTest {
 protected:
  void TearDown() override {
    // The switch saved the choice in the binary's data folder: the next test starts afresh.
    std::filesystem::remove(engine::PathJoin(engine::DataFolder(), LanguageChoice::kFileName));
    GameTexts::Shared().SetCurrent(Language::Chinese);
  }

  void Show(const std::string& path, bool active = true) {
    engine::SceneObject* object = Scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->SetActive(active);
  }

  // Every label shown now that reads in Chinese, but the Chinese button's own name and the
  // logo, which read the same in both languages.
  std::vector<std::string> ChineseLabels() {
    std::vector<std::string> out;
    const std::string same[] = {Tr("language.zh"), "水果箱"};
    Scene().ForEachObject([&](engine::SceneObject& object) {
      if (!object.ActiveInHierarchy()) return;
      for (const auto& component : object.Components()) {
        auto* label = dynamic_cast<engine::Text*>(component.get());
        if (!label || !label->Enabled() || !HasChinese(label->GetText())) continue;
        if (std::find(std::begin(same), std::end(same), label->GetText()) != std::end(same))
          continue;
        out.push_back(object.Path() + " \"" + label->GetText() + "\"");
      }
    });
    return out;
  }

  // An offer in a run begun in English whose first card is an item the player owns.
  void OfferOfAnOwnedItem() {
    GameTexts::Shared().SetCurrent(Language::English);
    Load("GameScene");
    Frames(2);
    Game().AddScore(Game().MaxExperience);
    Frames(1);
    Press(engine::Key::Return);  // takes the first card
    ASSERT_FALSE(Game().PlayerItems.empty());
    const int id = Game().PlayerItems.front()->Id;
    UIManager::Instance->UpdateLevelUpMenu({context->data.FindItem(id)});
    UIManager::Instance->LevelUpMenu->SetActive(true);
    Frames(1);
    const LevelUpOption& card = *UIManager::Instance->LevelUpOptions().front();
    EXPECT_TRUE(card.OwnedTag->ActiveSelf());
    EXPECT_EQ(card.NameText->GetText(), Tr("item." + std::to_string(id) + ".name"));
  }

  // The start menu built in Chinese with its shop open, switched to English in the settings.
  void StartMenuSwitched() {
    context->data.settings->firstTime = false;
    Load("GameStart");
    Show("Canvas/Frame/ShopPanel");
    Frames(1);
    Show("Canvas/Frame/SettingsPanel");
    Frames(1);
    Tap("Canvas/Frame/SettingsPanel/Panel/LanguageRow/EnglishButton");
    ASSERT_EQ(GameTexts::Shared().Current(), Language::English);
  }
};

TEST_F(LanguageScreensTest, NoScreenShownInEnglishReadsInChinese) {
  const struct {
    const char* screen;
    std::function<void()> reach;
  } screens[] = {
      {"the start menu and its shop after a switch", [this] { StartMenuSwitched(); }},
      {"an offer of an owned item", [this] { OfferOfAnOwnedItem(); }},
  };
  for (const auto& row : screens) {
    SCOPED_TRACE(row.screen);
    GameTexts::Shared().SetCurrent(Language::Chinese);
    row.reach();
    EXPECT_EQ(ChineseLabels(), std::vector<std::string>{});
  }
}

// The card has two labels on one object: each keeps its own text, in either language.
TEST_F(LanguageScreensTest, TheOwnedItemsCardKeepsItsTitleAndItsHint) {
  Load("GameScene");
  Frames(2);
  engine::SceneObject& menu = *Scene().Find("Canvas/HUD/PlayerItemsMenu");
  for (Language language : {Language::Chinese, Language::English}) {
    SCOPED_TRACE(LanguageCode(language));
    GameTexts::Shared().SetCurrent(language);
    RelabelScene(Scene());
    std::vector<std::string> texts;
    for (const auto& component : menu.Components()) {
      if (auto* label = dynamic_cast<engine::Text*>(component.get()))
        texts.push_back(label->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{Tr("hud.items"), Tr("hud.itemsHint")}));
  }
}

}  // namespace
}  // namespace scenes_test
