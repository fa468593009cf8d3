#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

// The start menu's daily row: the button of today's challenge, its best and streak beside it,
// and the button that plays back the day's best run.
namespace game {

using engine::SceneObject;
using ui::Palette;
namespace at = hud_layout::start_menu;

void MakeDailyRow(engine::Scene& scene, SceneObject& frame, engine::ReferenceTargets& targets) {
  targets.Add("StartGameManager.dailyButton",
              ui::PillButton(scene, "DailyButton", frame,
                             {.key = "daily.button", .icon = "icon_play"}, at::kDailyButton));
  SceneObject& plate = ui::Place(scene, "DailyPlate", frame, at::kDailyPlate);
  ui::AddImage(plate, "", Palette::kPaper).SetCornerRadius(40);
  targets.Add(
      "StartGameManager.dailyBestText",
      ui::Label(scene, "DailyBestText", plate, {.text = "", .fontSize = 40}, at::kDailyBestText));
  targets.Add(
      "StartGameManager.dailyStreakText",
      ui::Label(scene, "DailyStreakText", plate,
                {.text = "", .fontSize = 32, .color = Palette::kInkSoft}, at::kDailyStreakText));
  targets.Add(
      "StartGameManager.watchButton",
      ui::PillButton(scene, "WatchButton", frame, {.key = "daily.watch"}, at::kWatchButton));
}

}  // namespace game
