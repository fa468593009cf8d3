#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

namespace engine {

inline void PrintTo(Vec3 v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace test {

// Something with a colour, as sprites and labels have.
class Tint : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  Color color{0.2f, 0.4f, 0.6f, 1};
};

// A bare float property, as a group's opacity is.
class Dial : public Component {
 public:
  float value = 10;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A world with an empty scene and a tween runner, stepped by hand in the frame loop's order.
struct Rig {
  Rig() {
    world.Provide<TweenRunner>(&runner);
    world.RegisterScene("Test", [](Scene&) {});
    world.LoadScene("Test");
    world.ApplyPendingLoad();
  }

  Scene& scene() { return *world.ActiveScene(); }

  SceneObject& Make(const std::string& name, Vec3 position = {}) {
    SceneObject& object = scene().CreateObject(name);
    object.SetPosition(position);
    return object;
  }

  void Step(int frames = 1, float dt = Time::kFixedStep) {
    for (int i = 0; i < frames; ++i) {
      world.GetTime().BeginFrame(dt);
      Scene& s = scene();
      s.StartPending();
      s.CallFrame();
      s.AdvanceTimers();
      runner.Advance(world.GetTime().DeltaTime());
      s.FlushDestroyed();
    }
  }

  MemorySink sink;
  World world;
  TweenRunner runner;
};

class TweenTest : public ::testing::Test, protected Rig {};

}  // namespace test
}  // namespace engine
