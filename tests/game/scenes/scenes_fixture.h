#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/io/data_folder.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace scenes_test {

constexpr float kFrame = 1.0f / 60;

// The six screen shapes every layout is checked at: phones tall and short, a tablet, and a
// landscape window.
struct Shape {
  int width, height;
};
inline constexpr Shape kShapes[] = {{720, 1280},  {1080, 1920}, {1080, 2400},
                                    {1440, 3200}, {1536, 2048}, {1920, 1080}};

// "1080x2400".
inline std::string Tag(Shape s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// One data folder for the whole binary; each test reads the game's data into its own context.
class DataFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fruitbox-scenes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    ASSERT_TRUE(engine::SetDataFolder(path_));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
};

// The real engine, headless, with the game's three scenes registered.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(540, 960); }

  void Open(int width, int height) {
    app.reset();
    if (!context) context = std::make_unique<game::GameContext>();
    app = std::make_unique<engine::Engine>(
        engine::EngineSettings{.headless = true,
                               .width = width,
                               .height = height,
                               .spriteFolder = FRUITBOX_ASSET_DIR "/sprites"});
    ASSERT_TRUE(app->Start());
    game::RegisterScenes(app->GetWorld(), *context);
    engine::Random::Seed(7);
  }

  void Load(const std::string& name) {
    app->GetWorld().LoadScene(name);
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      app->RunFrame(kFrame, false);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  void Press(engine::Key key) {
    app->GetInput().Push(engine::InputEvent::KeyDown(key));
    Frames(1);
    app->GetInput().Push(engine::InputEvent::KeyUp(key));
    Frames(1);
  }
  // A finger's tap at the centre of the object's on-screen rectangle, as a player's.
  void Tap(const std::string& path) {
    engine::SceneObject* object = Scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto rect = app->GetUi().FindScreenRect(*object);
    ASSERT_TRUE(rect.has_value()) << path;
    engine::Vec2 centre = rect->Center();
    app->GetInput().Push(engine::InputEvent::Touch(1, engine::TouchPhase::Began, centre));
    Frames(1);
    app->GetInput().Push(engine::InputEvent::Touch(1, engine::TouchPhase::Ended, centre));
    Frames(1);
  }

  engine::Scene& Scene() { return *app->GetWorld().ActiveScene(); }
  const std::string& SceneName() { return app->GetWorld().ActiveSceneName(); }
  GameManager& Game() { return *GameManager::Instance; }
  float TimeScale() { return app->GetWorld().GetTime().Scale(); }
  bool IsOver() {
    return Scene().Find("Canvas/GameOverMenu") && Scene().Find("Canvas/GameOverMenu")->ActiveSelf();
  }

  // Frames until a fruit hangs from the dropper (at most two seconds).
  bool WaitForHangingFruit() {
    for (int i = 0; i < 120; ++i) {
      if (Game().CurrentFruit()) return true;
      Frames(1);
    }
    return false;
  }
  // Moves the dropper to x (clamped to its range) within one frame.
  void SteerTo(float x) {
    float from = Game().Stamp->Position().x;
    Game().MoveStamp((x - from) / (Game().moveSpeed * kFrame));
  }

  // The fruits in play (tagged "Player"), the hanging one included.
  std::vector<engine::SceneObject*> Fruits() {
    std::vector<engine::SceneObject*> out;
    Scene().ForEachObject([&](engine::SceneObject& object) {
      if (object.CompareTag("Player") && !object.IsDestroyPending()) out.push_back(&object);
    });
    return out;
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& line : sink.Lines()) {
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    }
    return out;
  }

  engine::MemorySink sink;
  std::unique_ptr<game::GameContext> context;  // outlives app's scenes
  std::unique_ptr<engine::Engine> app;
};

}  // namespace scenes_test
