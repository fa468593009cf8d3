#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/Scripts/ViewFit.h"
#include "game/scenes/layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/templates.h"
#include "game/scenes/ui_kit.h"

namespace game {

engine::SceneObject& MakeView(engine::Scene& scene) {
  engine::SceneObject& view = scene.CreateObject("MainCamera");
  view.SetPosition({layout::kCameraPosition.x, layout::kCameraPosition.y, 0});
  auto& camera = view.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(layout::kReferenceSize.y / 2);
  // The sky's colour where nothing is drawn: a wide window shows the art's sky down to its
  // pale foot, which stays sky (no warm band that reads as the sky ending).
  camera.SetBackgroundColor({0.75f, 0.9f, 1, 1});

  engine::SceneObject& background = scene.CreateObject("Background");
  auto& art = background.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, "background"));
  art.SetLayer(WorldLayer::kBackground);
  art.SetDrawSize(layout::kReferenceSize);
  background.SetPosition({layout::kCameraPosition.x, layout::kCameraPosition.y, 0});
  auto& fit = view.AddComponent<ViewFit>();
  fit.background = background;
  fit.referenceSize = layout::kReferenceSize;
  return view;
}

}  // namespace game
