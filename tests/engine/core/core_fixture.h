#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine::test {

// What the probes saw, in order: "A.OnCreate", "A.OnFrame", ...
using Events = std::vector<std::string>;

inline int Count(const Events& events, const std::string& event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// A behaviour that records every hook it receives as "label.Hook" and then runs the action
// set for that hook, if any. Its helpers are public so that tests can drive it from outside.
class Probe : public Behaviour {
 public:
  using Action = std::function<void(Probe&)>;

  Probe(Events& events, std::string label) : events_(events), label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  void Record(const std::string& what) { events_.push_back(label_ + "." + what); }

  using Behaviour::DefineOperation;
  using Behaviour::Destroy;
  using Behaviour::GetTime;
  using Behaviour::Instantiate;

  Action onCreate, onEnable, onStart, onFrame, onDisable, onDestroy;

 protected:
  void OnCreate() override { Hook("OnCreate", onCreate); }
  void OnEnable() override { Hook("OnEnable", onEnable); }
  void OnStart() override { Hook("OnStart", onStart); }
  void OnFrame() override { Hook("OnFrame", onFrame); }
  void OnDisable() override { Hook("OnDisable", onDisable); }
  void OnDestroy() override { Hook("OnDestroy", onDestroy); }

 private:
  void Hook(const char* name, const Action& action) {
    Record(name);
    if (action) action(*this);
  }

  Events& events_;
  std::string label_;
};

// Owns a world with one scene loaded and steps frames by hand in the frame loop's order,
// without physics or drawing.
class CoreTest : public ::testing::Test {
 protected:
  // Registers the scene under name and makes it the active one.
  Scene& Load(const std::string& name, SceneBuilder builder) {
    world.RegisterScene(name, std::move(builder));
    world.LoadScene(name);
    world.ApplyPendingLoad();
    return *world.ActiveScene();
  }
  Scene& Load(SceneBuilder builder) { return Load("Test", std::move(builder)); }

  Scene& scene() { return *world.ActiveScene(); }

  // An object named label carrying a probe labelled label.
  Probe& AddProbe(Scene& s, const std::string& label, SceneObject* parent = nullptr) {
    return s.CreateObject(label, parent).AddComponent<Probe>(events, label);
  }

  void Step(int frames = 1, float dt = Time::kFixedStep) {
    for (int i = 0; i < frames; ++i) {
      world.GetTime().BeginFrame(dt);
      Scene& s = scene();
      s.StartPending();
      s.CallFrame();
      s.AdvanceTimers();
      s.FlushDestroyed();
    }
  }

  // Declared before the world, which records into them while it unloads.
  Events events;
  MemorySink sink;
  World world;
};

}  // namespace engine::test
