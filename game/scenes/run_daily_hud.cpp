#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

// A daily run says so on the HUD; a replay of one carries a mark over the box.
namespace game {

using engine::SceneObject;
using ui::Palette;
namespace at = hud_layout;

void MakeDailyHud(engine::Scene& scene, SceneObject& hud, const DailyChallenge::Run& run) {
  SceneObject& plate = ui::Place(scene, "DailyPlate", hud, at::kDailyPlate);
  // Neither plate nor mark takes a touch: a swipe over them still steers or drops.
  ui::AddImage(plate, "", Palette::kPaper).SetCornerRadius(36);
  plate.GetComponent<engine::Image>()->SetRaycastTarget(false);
  ui::Label(scene, "DailyText", plate,
            {.key = "daily.hud", .fontSize = 44, .color = Palette::kTitle}, at::kDailyCaption);
  ui::Label(scene, "DailyDateText", plate,
            {.text = DailyDateText(run.date), .fontSize = 32, .color = Palette::kInkSoft},
            at::kDailyDate);
  if (!run.watching) return;

  SceneObject& canvas = ui::MakeScreenCanvas(scene, "ReplayCanvas", at::kReplayCanvasOrder);
  SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  SceneObject& mark = ui::Place(scene, "ReplayMark", frame, at::kReplayMark);
  ui::AddImage(mark, "", {0.86f, 0.2f, 0.24f, 0.96f}).SetCornerRadius(40);
  mark.GetComponent<engine::Image>()->SetRaycastTarget(false);  // the runner sees its taps
  ui::Label(scene, "ReplayText", mark,
            {.key = "daily.replayMark", .fontSize = 50, .color = Palette::kWhite, .shadow = true},
            at::kReplayMarkText);
  ui::Label(scene, "LeaveText", mark,
            {.key = "daily.replayLeave", .fontSize = 30, .color = Palette::kWhite},
            at::kReplayLeave);
}

}  // namespace game
