#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_receiver.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

using Events = std::vector<std::string>;

// Records the pointer notifications of its object as "label.enter", "label.click",
// "label.selected".
class Recorder : public Behaviour, public UiPointerReceiver {
 public:
  Recorder(Events& events, std::string label) : events_(events), label_(std::move(label)) {}
  void OnPointerEnter() override { events_.push_back(label_ + ".enter"); }
  void OnPointerClick() override { events_.push_back(label_ + ".click"); }
  void OnSelected() override { events_.push_back(label_ + ".selected"); }

 private:
  Events& events_;
  std::string label_;
};

// A world with Input and UiSystem provided, one scene, frames stepped by hand in the frame
// loop's order (input, UI, start, frame, timers, destructions), and drawing collected the way
// the frame renderer collects it: every active, enabled Drawable in hierarchy order.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    world.Provide<Input>(&input);
    world.Provide<UiSystem>(&ui);
  }

  Scene& Load(SceneBuilder builder) {
    world.RegisterScene("Test", std::move(builder));
    world.LoadScene("Test");
    world.ApplyPendingLoad();
    Frame();
    return scene();
  }
  Scene& scene() { return *world.ActiveScene(); }

  void Frame() {
    input.BeginFrame(screenWidth, screenHeight);
    world.GetTime().BeginFrame(Time::kFixedStep);
    Scene& s = scene();
    ui.Update(s);
    s.StartPending();
    s.CallFrame();
    s.AdvanceTimers();
    s.FlushDestroyed();
  }

  void Finger(TouchPhase phase, Vec2 at, int id = 0) {
    input.Push(InputEvent::Touch(id, phase, at));
    Frame();
  }
  // A finger down at one point in one frame and up in the next, as the automation's tap.
  void Tap(Vec2 at) {
    Finger(TouchPhase::Began, at);
    Finger(TouchPhase::Ended, at);
  }

  std::vector<DrawItem> Draw() {
    DrawList list;
    DrawContext context{screenWidth, screenHeight};
    scene().ForEachObject([&](SceneObject& o) {
      if (!o.ActiveInHierarchy()) return;
      for (const auto& c : o.Components()) {
        auto* drawable = dynamic_cast<Drawable*>(c.get());
        if (drawable && c->IsActiveAndEnabled()) drawable->Submit(list, context);
      }
    });
    return list.Items();
  }

  // A screen canvas at the root (1080 x 1920 canvas units).
  static SceneObject& AddCanvas(Scene& s, const std::string& name = "Canvas", int sortOrder = 0) {
    SceneObject& o = s.CreateObject(name);
    o.AddComponent<Canvas>().SetSortOrder(sortOrder);
    o.AddComponent<UiRect>();
    return o;
  }
  // An object with a UiRect of size placed around an anchor point of its parent.
  static SceneObject& AddRect(Scene& s, const std::string& name, SceneObject& parent, Vec2 size,
                              Vec2 position = {}, Vec2 anchor = {0.5f, 0.5f}) {
    SceneObject& o = s.CreateObject(name, &parent);
    o.AddComponent<UiRect>().Place(anchor, size, position);
    return o;
  }
  static Image& AddImage(Scene& s, const std::string& name, SceneObject& parent, Vec2 size,
                         Vec2 position = {}) {
    return AddRect(s, name, parent, size, position).AddComponent<Image>();
  }
  // A button with an image face; its clicks are recorded as "name.onClick".
  Button& AddButton(Scene& s, const std::string& name, SceneObject& parent, Vec2 size,
                    Vec2 position = {}) {
    SceneObject& o = AddRect(s, name, parent, size, position);
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    b.onClick.AddAuthoredListener([this, name] { events.push_back(name + ".onClick"); });
    return b;
  }

  // Canvas units to pixels on the default 540 x 960 screen.
  static Vec2 Px(Vec2 canvasUnits) { return canvasUnits * 0.5f; }
  static constexpr Vec2 kCenter{270, 480};

  int screenWidth = 540;
  int screenHeight = 960;
  Events events;
  MemorySink sink;
  Input input;
  UiSystem ui;
  World world;  // declared last: unloads its scene before the services above go
};

}  // namespace engine::test
