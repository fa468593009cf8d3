// The frame loop's fixed order, seen from the callbacks of one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/drawable.h"
#include "engine/runtime/engine.h"

namespace {

std::vector<std::string>* g_events = nullptr;

void Record(const std::string& what) {
  g_events->push_back(what);
}

// Records every call the frame makes to it, and what it sees of input.
class Recorder : public engine::Behaviour {
 protected:
  void OnCreate() override {
    DefineOperation("Tick", [] { Record("invoke"); });
  }
  void OnStart() override {
    Record("start");
    Invoke("Tick", 0);
    GetWorld().Get<engine::TweenRunner>().Scale(Owner(), {1, 1, 1}, 0,
                                                {.onComplete = [] { Record("tween"); }});
    StartRoutine(Tick());
    Record(GetWorld().Get<engine::Input>().GetKeyDown(engine::Key::Space) ? "input seen"
                                                                          : "no input");
  }
  void OnFrame() override {
    if (Owner().IsDestroyPending()) return;
    Record("frame");
    GetScene().Destroy(Owner());
  }
  void OnContact(const engine::Contact&) override { Record("contact"); }
  void OnDestroy() override { Record("destroy"); }

 private:
  engine::Routine Tick() {
    co_await engine::NextFrame{};
    Record("routine");
  }
};

class Painter : public engine::Component, public engine::Drawable {
 public:
  // A warm-up's pass (the scene's second drawn frame) is not a frame's drawing.
  void Submit(engine::DrawList&, const engine::DrawContext& context) const override {
    if (!context.everything) Record("draw");
  }
};

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
  std::vector<std::string> events;
  g_events = &events;
  engine::EngineSettings settings;
  settings.headless = true;
  engine::Engine engine(settings);
  ASSERT_TRUE(engine.Start());
  engine::World& world = engine.GetWorld();
  world.RegisterScene("Order", [](engine::Scene& scene) {
    // A ball resting on the floor so that the first physics step reports a contact.
    auto& floor = scene.CreateObject("Floor");
    floor.AddComponent<engine::BoxCollider>().SetSize({10, 1});
    auto& ball = scene.CreateObject("Ball");
    ball.SetPosition({0, 0.99f, 0});
    ball.AddComponent<engine::RigidBody>();
    ball.AddComponent<engine::CircleCollider>();
    ball.AddComponent<Recorder>();
    scene.CreateObject("Painter").AddComponent<Painter>();
  });
  world.LoadScene("Order");
  engine.GetInput().Push(engine::InputEvent::KeyDown(engine::Key::Space));

  engine.RunFrame(1.0f / 60.0f, true);  // load, input, start, physics, frame, timers, destroy
  ASSERT_EQ(events, (std::vector<std::string>{"start", "input seen", "contact", "frame", "invoke",
                                              "tween", "destroy", "draw"}));
  // The routine waiting for the next frame died with its behaviour.
  engine.RunFrame(1.0f / 60.0f, true);
  EXPECT_EQ(events.back(), "draw");
  EXPECT_EQ(events.size(), 9u);
  g_events = nullptr;
}

}  // namespace
