#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/Settings.h"
#include "game/Scripts/UI/ItemUI.h"
#include "game/scenes/run_wiring.h"
#include "support/audio_events.h"
#include "support/temp_folder.h"

namespace hud_test {

constexpr float kFrame = 1.0f / 60;

// Silent clips of a known length.
inline engine::ClipRef Clip(const char* name, float seconds) {
  return engine::MakeClip(name,
                          std::vector<float>(static_cast<size_t>(seconds * engine::kAudioRate)), 1);
}

// The switch's two faces; never drawn.
inline const engine::Sprite* OnSprite() {
  static const engine::Sprite sprite{"sound_on", "", {1, 1}, {0.5f, 0.5f}, 1};
  return &sprite;
}
inline const engine::Sprite* OffSprite() {
  static const engine::Sprite sprite{"sound_off", "", {1, 1}, {0.5f, 0.5f}, 1};
  return &sprite;
}

// A tile: the icon on its root, the level on a child.
inline const engine::Template* TileTemplate() {
  static const engine::Template templ{
      "Tile", [](engine::SceneObject& root) {
        auto& tile = root.AddComponent<ItemUI>();
        tile.ItemIcon = root.AddComponent<engine::Image>();
        tile.ItemLevel = root.GetScene().CreateObject("Level", &root).AddComponent<engine::Text>();
      }};
  return &templ;
}

inline std::shared_ptr<ItemEntity> Item(int id, const char* icon, int level) {
  auto item = std::make_shared<ItemEntity>();
  item->Id = id;
  item->Icon = icon;
  item->Level = level;
  item->MaxLevel = 5;
  return item;
}

// The HUD's part of a run scene, handed over by the game's own wiring.
struct Hud {
  GameEventMain* hub = nullptr;
  GameManager* game = nullptr;  // never starts a run: only its record is read
  UIManager* ui = nullptr;
  engine::SceneObject* items = nullptr;
  engine::SceneObject* shop = nullptr;
  engine::SceneObject* ad = nullptr;
};

inline Hud BuildHud(engine::Scene& scene, std::shared_ptr<Settings> settings) {
  Hud hud;
  hud.hub = &scene.CreateObject("GameEventMain").AddComponent<GameEventMain>();
  hud.game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
  hud.game->SetEnabled(false);
  hud.game->settings = std::move(settings);

  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto label = [&](const char* name) {
    return &scene.CreateObject(name, &canvas).AddComponent<engine::Text>();
  };
  UIManager& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
  game::RunObjects objects;
  objects.scoreText = label("ScoreText");
  objects.levelText = label("LevelText");
  objects.expText = label("ExpText");
  objects.pauseScoreText = label("PauseScoreText");
  objects.pauseLevelText = label("PauseLevelText");
  objects.gameOverScoreText = label("GameOverScoreText");
  objects.gameOverPauseLevelText = label("GameOverPauseLevelText");
  hud.items = &scene.CreateObject("PlayerItemsMenu", &canvas);
  objects.playerItemsMenu = hud.items;
  hud.shop = &scene.CreateObject("ShopLayout", &canvas);
  hud.ad = &scene.CreateObject("AdLayout", &canvas);
  objects.shopLayout = hud.shop;
  objects.adLayout = hud.ad;
  game::WireUIManager(ui, objects);
  ui.ItemPrefab = TileTemplate();
  hud.ui = &ui;
  return hud;
}

// An audio manager with every source, clip and the switch. The level-up clip is 10 s long,
// the collision clips a quarter and half a second.
inline AudioManager& AddAudio(engine::Scene& scene, std::shared_ptr<Settings> settings,
                              const char* name = "AudioManager") {
  AudioManager& audio = scene.CreateObject(name).AddComponent<AudioManager>();
  engine::Mixer& mixer = scene.GetWorld().Get<engine::Mixer>();
  audio.bgmSource = std::make_unique<engine::AudioSource>(mixer, "bgmSource");
  audio.sfxSource = std::make_unique<engine::AudioSource>(mixer, "sfxSource");
  audio.sfxSource2 = std::make_unique<engine::AudioSource>(mixer, "sfxSource2");
  audio.settings = std::move(settings);
  audio.bgmClips = {Clip("music", 2), Clip("music2", 2)};
  audio.dropFruitClip = Clip("drop", 0.1f);
  audio.combinationClip = Clip("merge", 0.1f);
  audio.levelUpClip = Clip("levelup", 10);
  audio.gameOverClip = Clip("gameover", 0.1f);
  audio.colliderClips = {Clip("collide1", 0.25f), Clip("collide2", 0.5f)};
  engine::SceneObject& button = scene.CreateObject(std::string(name) + "Toggle");
  engine::Image& face = button.AddComponent<engine::Image>();
  engine::Toggle& toggle = button.AddComponent<engine::Toggle>();
  toggle.SetFace(&face);
  audio.soundToggle = toggle;
  audio.soundOnSprite = OnSprite();
  audio.soundOffSprite = OffSprite();
  return audio;
}

// Each test: its own data folder and player record, the log captured, a seeded random source
// and a headless engine whose scenes the test registers.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(data.Path().empty());
    ASSERT_TRUE(engine::SetDataFolder(data.Path()));
    // Started, so that the audio clock runs with the frames.
    ASSERT_TRUE(app.Start());
    settings->Activate();
    engine::Random::Seed(11);
    app.GetWorld().GetTime().SetScale(1);
  }

  engine::World& World() { return app.GetWorld(); }
  engine::Scene& Scene() { return *app.GetWorld().ActiveScene(); }
  engine::Time& Time() { return app.GetWorld().GetTime(); }

  // Registers a scene and runs the frame that builds it and starts its behaviours.
  void Load(const std::string& name, std::function<void(engine::Scene&)> builder) {
    World().RegisterScene(name, std::move(builder));
    World().LoadScene(name);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      app.RunFrame(kFrame, false);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // "source clip kind volume pitch" of every sound since the last call.
  std::vector<std::string> Sounds() { return TakeAudioEventLines(app.GetMixer()); }

  // The settings file as written.
  engine::Json SavedSettings() const {
    auto text = engine::ReadWholeFile(settings->FilePath());
    return text ? engine::Json::parse(*text) : engine::Json();
  }

  engine::MemorySink sink;
  TempFolder data;
  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
  engine::Engine app{engine::EngineSettings{.headless = true,
                                            .width = 540,
                                            .height = 960,
                                            .spriteFolder = FRUITBOX_ASSET_DIR "/sprites"}};
};

}  // namespace hud_test
