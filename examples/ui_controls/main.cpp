// A button, a slider and a label: a screen canvas, controls and their listeners.
//
//   example_ui_controls                       a window: click the button, drag the slider
//   example_ui_controls --headless --screenshot ui.png   (plays two taps and a slide itself)

#include <memory>
#include <string>
#include <string_view>

#include "common/example_app.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

using namespace engine;

constexpr Color kInk{0.36f, 0.2f, 0.11f, 1};

// A UI object of a fixed size (canvas units) at position from its parent's centre.
SceneObject& Place(SceneObject& parent, std::string name, Vec2 size, Vec2 position = {}) {
  SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  object.AddComponent<UiRect>().Place({0.5f, 0.5f}, size, position);
  return object;
}

Image& AddImage(SceneObject& object, std::string_view sprite) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(object.GetScene().GetWorld().Get<SpriteLibrary>().Get(sprite));
  return image;
}

Text& AddText(SceneObject& object, std::string text, float fontSize, Color color) {
  auto& label = object.AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);  // taps go through to the control under it
  return label;
}

void BuildControls(Scene& scene) {
  // Screen canvases need no camera, but the camera clears the screen to its colour.
  scene.CreateObject("Camera").AddComponent<Camera>().SetBackgroundColor({1, 0.95f, 0.86f, 1});

  // A screen canvas laid out in 1080 x 1920 units, scaled to fit the window.
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();

  SceneObject& card = Place(canvas, "Card", {900, 1000});
  AddImage(card, "panel");
  Text& label = AddText(Place(card, "Label", {760, 260}, {0, 280}), "", 64, kInk);
  label.SetWrap(true);

  // The slider: a track, a fill whose right edge follows the value and a round handle.
  SceneObject& sliderObject = Place(card, "Slider", {700, 70}, {0, 20});
  AddImage(sliderObject, "bar_back");
  auto& slider = sliderObject.AddComponent<Slider>();
  SceneObject& fill = scene.CreateObject("Fill", &sliderObject);
  fill.AddComponent<UiRect>().Stretch();
  AddImage(fill, "bar_fill").SetRaycastTarget(false);
  SceneObject& handle = Place(sliderObject, "Handle", {100, 100});
  AddImage(handle, "button_round").SetRaycastTarget(false);
  slider.SetFillRect(fill.GetComponent<UiRect>());
  slider.SetHandleRect(handle.GetComponent<UiRect>());
  slider.SetRange(0, 100);
  slider.SetWholeNumbers(true);
  slider.SetValue(50);

  SceneObject& buttonObject = Place(card, "Button", {480, 187}, {0, -260});
  AddImage(buttonObject, "button");
  auto& button = buttonObject.AddComponent<Button>();
  AddText(Place(buttonObject, "Caption", {400, 120}, {0, 8}), "Click me", 64, {1, 1, 1, 1});

  // Both listeners rewrite the label. It dies with the controls (at the scene's end), so the
  // listeners may hold it by reference.
  auto clicks = std::make_shared<int>(0);
  auto show = [&label, &slider, clicks] {
    label.SetText("Clicks: " + std::to_string(*clicks) +
                  "\nSlider: " + std::to_string(static_cast<int>(slider.Value())));
  };
  button.onClick.AddListener([clicks, show] {
    ++*clicks;
    show();
  });
  slider.onValueChanged.AddListener([show](float) { show(); });
  show();
}

// Two taps on the button, then a press at three quarters of the slider.
void PlayTaps(Engine& engine, long frame) {
  auto centreOf = [&engine](const char* path, float across) {
    SceneObject* object = engine.GetWorld().ActiveScene()->Find(path);
    FloatRect rect = engine.GetUi().FindScreenRect(*object).value();
    return Vec2{rect.x + rect.w * across, rect.y + rect.h / 2};
  };
  Input& input = engine.GetInput();
  if (frame == 10 || frame == 20) {
    input.Push(InputEvent::Touch(0, TouchPhase::Began, centreOf("Canvas/Card/Button", 0.5f)));
  } else if (frame == 12 || frame == 22) {
    input.Push(InputEvent::Touch(0, TouchPhase::Ended, centreOf("Canvas/Card/Button", 0.5f)));
  } else if (frame == 30) {
    input.Push(InputEvent::Touch(0, TouchPhase::Began, centreOf("Canvas/Card/Slider", 0.75f)));
  } else if (frame == 32) {
    input.Push(InputEvent::Touch(0, TouchPhase::Ended, centreOf("Canvas/Card/Slider", 0.75f)));
  }
}

int main(int argc, char** argv) {
  return examples::Run({.title = "UI controls", .build = BuildControls, .headlessInput = PlayTaps},
                       argc, argv);
}
