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
  ui::Label(scene, "Title", frame, "水果箱", 150, Palette::kTitle, {0.5f, 0.5f}, {900, 200},
            {0, 260}, true);
  ui::Label(scene, "Subtitle", frame, "Fruitbox", 56, Palette::kInkSoft, {0.5f, 0.5f}, {600, 80},
            {0, 130});
  // Three fruits in a row, growing as a merge does.
  const char* fruits[] = {"fruit_02", "fruit_04", "fruit_06"};
  const float sizes[] = {90, 120, 160};
  const float xs[] = {-170, -40, 125};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& fruit =
        ui::Place(scene, "Fruit", frame, {0.5f, 0.5f}, {sizes[i], sizes[i]}, {xs[i], -40});
    ui::AddImage(fruit, fruits[i]).SetPreserveAspect(true);
  }
  ui::Label(scene, "Caption", frame, "加载中…", 48, Palette::kInk, {0.5f, 0.5f}, {600, 80},
            {0, -200});
}

}  // namespace game
