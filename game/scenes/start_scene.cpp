#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

namespace game {

// The start menu until its controller comes: the title, the best score and the coins, and
// the button that starts a run through the loading scene.
void BuildGameStart(engine::Scene& scene, GameContext& context) {
  using ui::Palette;
  MakeView(scene);
  const Settings& record = *context.data.settings;

  engine::SceneObject& canvas = ui::MakeScreenCanvas(scene, "Canvas");
  engine::SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  ui::Label(scene, "Title", frame,
            {.text = "水果箱", .fontSize = 170, .color = Palette::kTitle, .shadow = true},
            {.size = {900, 220}, .position = {0, 560}});
  ui::Label(scene, "Subtitle", frame,
            {.text = "Fruitbox", .fontSize = 60, .color = Palette::kInkSoft},
            {.size = {600, 80}, .position = {0, 420}});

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
    engine::SceneObject& fruit = ui::Place(
        scene, "Fruit", frame, {.size = {piece.size, piece.size}, .position = {piece.x, piece.y}});
    ui::AddImage(fruit, piece.sprite).SetPreserveAspect(true);
  }

  engine::SceneObject& best =
      ui::Place(scene, "BestPlate", frame, {.size = {560, 90}, .position = {0, -250}});
  ui::AddImage(best, "", Palette::kPaper).SetCornerRadius(40);
  ui::Label(scene, "BestText", best,
            {.text = "最高分  " + std::to_string(record.HistoryHigh), .fontSize = 48},
            {.size = {520, 80}});

  engine::SceneObject& coins =
      ui::Place(scene, "CoinPlate", frame, {.size = {360, 80}, .position = {0, -360}});
  ui::AddImage(coins, "", Palette::kPaper).SetCornerRadius(36);
  engine::SceneObject& coin =
      ui::Place(scene, "Coin", coins, {.anchor = {0, 0.5f}, .size = {64, 64}, .position = {50, 0}});
  ui::AddImage(coin, "icon_coin").SetPreserveAspect(true);
  ui::Label(scene, "MoneyText", coins, {.text = std::to_string(record.Money), .fontSize = 44},
            {.size = {220, 70}, .position = {30, 0}});

  engine::Button& start =
      ui::PillButton(scene, "StartButton", frame, {.text = "开始游戏", .icon = "icon_play"},
                     {.size = {560, 190}, .position = {0, -540}});
  engine::World& world = scene.GetWorld();
  start.onClick.AddAuthoredListener([&world] {
    LoadingManager::TargetSceneName = "GameScene";
    world.LoadScene("LoadingScene");
    world.GetTime().SetTargetFrameRate(60);
  });
}

}  // namespace game
