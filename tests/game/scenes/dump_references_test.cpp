// Every reference field of the game's behaviours dumps as the path of an object of the same
// dump (a template as its name), so that outside tests reach each screen through its owner.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/automation/state_dump.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

struct ReferenceCase {
  const char* scene;
  const char* behaviour;
  std::vector<const char*> paths;      // each a path, or a list of paths
  std::vector<const char*> templates;  // each a template's name, or a list of names
};

const ReferenceCase kCases[] = {
    {"GameStart", "ViewFit", {"background"}, {}},
    {"GameStart", "AudioManager", {"soundToggle"}, {}},
    {"GameStart",
     "StartGameManager",
     {"startButton", "quitButton", "shopButton", "settingsButton", "shopPanel", "settingsPanel"},
     {}},
    {"GameStart", "MenuNavigation", {"startButton", "quitButton", "modalButton", "buttons"}, {}},
    {"GameStart", "FirstGuide", {"guidePanel", "knowButton"}, {}},
    {"GameStart", "MoneyDisplay", {"moneyText"}, {}},
    {"GameStart", "ItemDisplay", {"itemValueText"}, {}},
    {"GameStart", "TextEcho", {"source"}, {}},
    {"GameStart", "CustomFontController", {"textContainer"}, {"letterPrefab"}},
    {"GameStart",
     "ProductController",
     {"self", "backButton", "content", "adLayout"},
     {"productPrefab"}},
    {"GameStart",
     "SettingsController",
     {"volumeSlider", "bmgVolumeSlider", "swipeSensitivitySlider", "highScoreText"},
     {}},
    {"GameStart", "SliderValueText", {"slider", "label"}, {}},
    {"GameStart",
     "RewardAdController",
     {"AdButton", "CancelButton", "ThankButton", "Panel", "ThanksPanel", "infoText"},
     {}},
    {"GameStart", "ToastManager", {"canvasTransform"}, {"toastPrefab"}},
    {"GameScene",
     "GameManager",
     {"MainCamera", "Box", "Stamp", "NextFurite", "NextFurite2", "NextFuriteEquals", "currentFruit",
      "currentFruitRigidbody", "pauseMenu", "gameOverMenu", "gameStart", "levelUpMenu",
      "DownButton", "InvincibleFruitItemButton", "ArrowItemButton"},
     {"FuritePrefabs", "FuriteSpecialPrefabs"}},
    {"GameScene", "LevelManager", {}, {"FuritePrefabs", "ScoreTextPrefab", "ExplosionPrefab"}},
    {"GameScene",
     "UIManager",
     {"ScoreText", "LevelText", "ExpText", "PauseScoreText", "PauseLevelText", "GameOverScoreText",
      "GameOverPauseLevelText", "LevelUpMenu", "LevelUpOptionsContainer", "PlayerItemsMenu",
      "ShopLayout", "adLayout"},
     {"LevelUpOptionPrefab", "ItemPrefab"}},
    {"GameScene", "AudioManager", {"soundToggle"}, {}},
    {"GameScene", "ItemButton", {"image", "Count", "button"}, {}},
    {"GameScene", "MenuNavigation", {"quitButton", "restartButton"}, {}},
    {"GameScene", "MoneyDisplay", {"moneyText"}, {}},
    {"GameScene", "ItemDisplay", {"itemValueText"}, {}},
    {"GameScene", "TextEcho", {"source"}, {}},
    {"GameScene", "ProductController", {"self", "backButton", "content", "adLayout"}, {}},
    {"GameScene", "ViewFit", {"background"}, {}},
    {"LoadingScene", "ViewFit", {"background"}, {}},
    {"LoadingScene", "TextEcho", {"source"}, {}},
};

TEST_F(SceneTest, EveryReferenceFieldDumpsAsAPathOfTheSameDump) {
  for (const char* scene : {"GameStart", "GameScene", "LoadingScene"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    Frames(2);
    engine::Json dump = engine::StateDumper(*app).Build();
    std::set<std::string> paths;
    for (const engine::Json& object : dump.at("objects"))
      paths.insert(object.at("path").get<std::string>());

    for (const ReferenceCase& c : kCases) {
      if (std::string(c.scene) != scene) continue;
      SCOPED_TRACE(c.behaviour);
      int owners = 0;
      for (const engine::Json& object : dump.at("objects")) {
        const engine::Json& components = object.at("components");
        if (!components.contains(c.behaviour)) continue;
        ++owners;
        const engine::Json& state = components.at(c.behaviour);
        auto entries = [&](const char* field) {
          const engine::Json& value = state.value(field, engine::Json());
          return value.is_array() ? value : engine::Json::array({value});
        };
        for (const char* field : c.paths) {
          for (const engine::Json& entry : entries(field)) {
            EXPECT_TRUE(entry.is_string() && paths.count(entry.get<std::string>()))
                << object.at("path") << " " << field << ": " << entry;
          }
        }
        for (const char* field : c.templates) {
          for (const engine::Json& entry : entries(field))
            EXPECT_TRUE(entry.is_string() && !entry.get<std::string>().empty())
                << object.at("path") << " " << field << ": " << entry;
        }
      }
      EXPECT_GT(owners, 0);
    }

    // The back key's layers: each panel an object of the dump, each close control one or null.
    for (const engine::Json& object : dump.at("objects")) {
      for (const auto& [behaviour, state] : object.at("components").items()) {
        if (!state.contains("panelLayers")) continue;
        SCOPED_TRACE(behaviour + ".panelLayers");
        EXPECT_FALSE(state.at("panelLayers").empty());
        for (const engine::Json& layer : state.at("panelLayers")) {
          EXPECT_TRUE(paths.count(layer.at("panel").get<std::string>())) << layer;
          const engine::Json& close = layer.at("close");
          EXPECT_TRUE(close.is_null() || paths.count(close.get<std::string>())) << layer;
        }
      }
    }
  }
}

}  // namespace
}  // namespace scenes_test
