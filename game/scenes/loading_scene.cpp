/*
 * Builds the loading screen: the view and a LoadingManager object first, then a canvas whose frame
 * holds the logo, its subtitle, a row of fruit pictures and the caption.
 */
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

namespace game {

void BuildLoadingScene(engine::Scene& scene) {
  using ui::Palette;
  MakeView(scene);
  scene.CreateObject("LoadingManager").AddComponent<LoadingManager>();

  engine::SceneObject& canvas = ui::MakeScreenCanvas(scene, "Canvas");
  engine::SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  ui::Label(scene, "Title", frame,
            {.key = "logo", .fontSize = 150, .color = Palette::kTitle, .shadow = true},
            {.size = {900, 200}, .position = {0, 260}});
  ui::Label(scene, "Subtitle", frame,
            {.key = "logo.latin", .fontSize = 56, .color = Palette::kInkSoft},
            {.size = {600, 80}, .position = {0, 130}});
  // Three fruits in a row, growing as a merge does.
  const char* fruits[] = {"fruit_02", "fruit_04", "fruit_06"};
  // Sizes and centres go together so that the gaps stay even: the fruits span -215 to -125, -100
  // to 20 and 45 to 205, leaving 25 units between neighbours. Changing one size means moving the
  // centres too.
  const float sizes[] = {90, 120, 160};
  const float xs[] = {-170, -40, 125};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& fruit =
        ui::Place(scene, "Fruit", frame, {.size = {sizes[i], sizes[i]}, .position = {xs[i], -40}});
    ui::AddImage(fruit, fruits[i]).SetPreserveAspect(true);
  }
  ui::Label(scene, "Caption", frame, {.key = "loading.caption", .fontSize = 48},
            {.size = {600, 80}, .position = {0, -200}});
}

}  // namespace game
