#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

// A daily run says so on the HUD, on a plate in the bottom band; a replay of one carries its
// mark there instead.
namespace game {

using engine::SceneObject;
using ui::Palette;
namespace at = hud_layout;

void MakeDailyHud(engine::Scene& scene, SceneObject& hud, const DailyChallenge::Run& run) {
  // A daily run has no summons: what their badges count is not said, and the plate (or the
  // mark) takes the caption's place.
  if (SceneObject* caption = hud.FindChild("SummonCaption")) caption->SetActive(false);
  if (!run.watching) {
    SceneObject& plate = ui::Place(scene, "DailyPlate", hud, at::kDailyPlate);
    // Neither plate nor mark takes a touch: a swipe over them still steers or drops.
    ui::AddImage(plate, "", {1, 0.97f, 0.9f, 1}).SetCornerRadius(36);
    plate.GetComponent<engine::Image>()->SetRaycastTarget(false);
    ui::Label(scene, "DailyText", plate,
              {.key = "daily.hud", .fontSize = 44, .color = Palette::kTitle}, at::kDailyCaption);
    ui::Label(scene, "DailyDateText", plate,
              {.text = DailyDateText(run.date), .fontSize = 32, .color = Palette::kInkSoft},
              at::kDailyDate);
    return;
  }

  SceneObject& canvas = ui::MakeScreenCanvas(scene, "ReplayCanvas", at::kReplayCanvasOrder);
  SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  SceneObject& mark = ui::Place(scene, "ReplayMark", frame, at::kReplayMark);
  ui::AddImage(mark, "", {0.86f, 0.2f, 0.24f, 0.96f}).SetCornerRadius(40);
  mark.GetComponent<engine::Image>()->SetRaycastTarget(false);  // the runner sees its taps
  ui::Label(scene, "ReplayText", mark,
            {.key = "daily.replayMark", .fontSize = 50, .color = Palette::kWhite, .shadow = true},
            at::kReplayMarkText);
  ui::Label(scene, "LeaveText", mark,
            {.key = "daily.replayLeave", .fontSize = 32, .color = Palette::kWhite},
            at::kReplayLeave)
      .SetWrap(true);
}

}  // namespace game
