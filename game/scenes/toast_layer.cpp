#include "game/scenes/toast_layer.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Manager/ToastManager.h"
#include "game/Scripts/UI/ToastStack.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

constexpr engine::Vec2 kToastSize{860, 112};

// A dark pill with a white message, a little see-through; it takes no taps.
const engine::Template& ToastTemplate() {
  static const engine::Template templ{
      "Toast", [](engine::SceneObject& root) {
        engine::Scene& scene = root.GetScene();
        root.AddComponent<engine::UiRect>().SetSizeDelta(kToastSize);
        auto& group = root.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(0.95f);
        group.SetBlocksRaycasts(false);
        group.SetInteractable(false);
        // A warm rim around a dark plum face.
        ui::AddImage(root, "", {1, 0.78f, 0.42f, 1}).SetCornerRadius(kToastSize.y / 2);
        engine::SceneObject& face =
            ui::Place(scene, "Face", root, {.size = {kToastSize.x - 8, kToastSize.y - 8}});
        engine::Image& dark = ui::AddImage(face, "", {0.3f, 0.14f, 0.22f, 1});
        dark.SetCornerRadius(kToastSize.y / 2 - 4);
        dark.SetRaycastTarget(false);
        engine::Text& message = ui::Label(
            scene, "Message", root, {.text = "", .fontSize = 36, .color = ui::Palette::kWhite},
            {.size = {kToastSize.x - 60, kToastSize.y - 16}});
        message.SetWrap(true);
      }};
  return templ;
}

}  // namespace

ToastManager& MakeToastLayer(engine::Scene& scene) {
  engine::SceneObject& canvas = ui::MakeScreenCanvas(scene, "ToastCanvas", 100);
  engine::SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  // In the band under the menu's row of buttons (the run's HUD buttons there are under the
  // shop's dim while it is open): clear of the coin and stock figures at the top and of every
  // control the player needs. The stack stays one toast high (ToastStack).
  engine::SceneObject& stack = ui::Place(
      scene, "Toasts", frame, {.anchor = {0.5f, 0}, .size = kToastSize, .position = {0, 58}});
  stack.AddComponent<ToastStack>();

  auto& toasts = scene.CreateObject("ToastManager").AddComponent<ToastManager>();
  toasts.toastPrefab = &ToastTemplate();
  toasts.canvasTransform = stack;
  return toasts;
}

}  // namespace game
