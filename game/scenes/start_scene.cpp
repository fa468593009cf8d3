#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/data/GameData.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

namespace game {

// The start menu until its controller comes: the title, the best score and the coins, and
// the button that starts a run through the loading scene.
void BuildGameStart(engine::Scene& scene) {
  using ui::Palette;
  MakeView(scene);
  const Settings& record = *SharedGameData().settings;

  engine::SceneObject& canvas = ui::MakeScreenCanvas(scene, "Canvas");
  engine::SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  ui::Label(scene, "Title", frame, "水果箱", 170, Palette::kTitle, {0.5f, 0.5f}, {900, 220},
            {0, 560}, true);
  ui::Label(scene, "Subtitle", frame, "Fruitbox", 60, Palette::kInkSoft, {0.5f, 0.5f}, {600, 80},
            {0, 420});

  // A little pile of the chain's fruits.
  struct Piece {
    const char* sprite;
    float size, x, y;
  };
  const Piece pile[] = {{"fruit_11", 300, -140, 20},        {"fruit_09", 220, 130, -20},
                        {"fruit_07", 160, 40, 170},         {"fruit_05", 120, -260, 195},
                        {"fruit_03", 100, 225, 120},        {"fruit_01", 76, 40, 290},
                        {"fruit_invincible", 100, 300, -90}};
  for (const Piece& piece : pile) {
    engine::SceneObject& fruit = ui::Place(scene, "Fruit", frame, {0.5f, 0.5f},
                                           {piece.size, piece.size}, {piece.x, piece.y});
    ui::AddImage(fruit, piece.sprite).SetPreserveAspect(true);
  }

  engine::SceneObject& best =
      ui::Place(scene, "BestPlate", frame, {0.5f, 0.5f}, {560, 90}, {0, -250});
  ui::AddImage(best, "", Palette::kPaper).SetCornerRadius(40);
  ui::Label(scene, "BestText", best, "最高分  " + std::to_string(record.HistoryHigh), 48,
            Palette::kInk, {0.5f, 0.5f}, {520, 80});

  engine::SceneObject& coins =
      ui::Place(scene, "CoinPlate", frame, {0.5f, 0.5f}, {360, 80}, {0, -360});
  ui::AddImage(coins, "", Palette::kPaper).SetCornerRadius(36);
  engine::SceneObject& coin = ui::Place(scene, "Coin", coins, {0, 0.5f}, {64, 64}, {50, 0});
  ui::AddImage(coin, "icon_coin").SetPreserveAspect(true);
  ui::Label(scene, "MoneyText", coins, std::to_string(record.Money), 44, Palette::kInk,
            {0.5f, 0.5f}, {220, 70}, {30, 0});

  engine::Button& start = ui::PillButton(scene, "StartButton", frame, "开始游戏", "icon_play",
                                         {0.5f, 0.5f}, {560, 190}, {0, -540});
  engine::World& world = scene.GetWorld();
  start.onClick.AddAuthoredListener([&world] {
    LoadingManager::TargetSceneName = "GameScene";
    world.LoadScene("LoadingScene");
    world.GetTime().SetTargetFrameRate(60);
  });
}

}  // namespace game
