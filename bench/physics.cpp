// The physics step with a settled pile of N circles in a box, asleep as it comes to rest and
// with every body woken before each step (the cost right after something lands on the pile).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using namespace engine;

// A box as wide as the pile needs and N circles of radius 0.2 to 0.35, poured in rows and
// stepped until every body sleeps (or 60 s have passed).
class Pile {
 public:
  explicit Pile(int count) {
    world_.RegisterScene("Bench", [](Scene&) {});
    world_.LoadScene("Bench");
    world_.ApplyPendingLoad();
    scene_ = world_.ActiveScene();
    physics_ = &scene_->Service<PhysicsWorld>();

    const int perRow = count <= 100 ? 6 : 8;
    const float half = perRow * 0.5f;
    const float height = 4 + count * 0.3f / static_cast<float>(perRow) * 2;
    Wall({0, -0.25f}, {2 * half + 1, 0.5f});
    Wall({-half - 0.25f, height / 2}, {0.5f, height});
    Wall({half + 0.25f, height / 2}, {0.5f, height});

    uint32_t seed = 7;
    auto next = [&] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    int made = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
      if (made < count && frame % 15 == 0) {
        for (int i = 0; i < perRow && made < count; ++i, ++made) {
          SceneObject& o = scene_->CreateObject("Circle" + std::to_string(made));
          o.SetPosition(
              {-half + 0.5f + static_cast<float>(i) + 0.3f * (next() - 0.5f), height - 1});
          bodies_.push_back(&o.AddComponent<RigidBody>());
          o.AddComponent<CircleCollider>().SetRadius(0.2f + 0.15f * next());
        }
      }
      physics_->Step(Time::kFixedStep);
      if (made == count && frame > 60 * 5 && AllAsleep()) break;
    }
  }

  bool AllAsleep() const {
    for (const RigidBody* b : bodies_) {
      if (b->IsAwake()) return false;
    }
    return true;
  }
  void WakeAll() {
    for (RigidBody* b : bodies_)
      b->WakeUp();
  }
  PhysicsWorld& Physics() { return *physics_; }

 private:
  void Wall(Vec2 at, Vec2 size) {
    SceneObject& o = scene_->CreateObject("Wall");
    o.SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
  }

  World world_;
  Scene* scene_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  std::vector<RigidBody*> bodies_;
};

void BM_StepRestingPile(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)));
  state.counters["asleep"] = pile.AllAsleep() ? 1 : 0;
  for (auto _ : state)
    pile.Physics().Step(Time::kFixedStep);
}
BENCHMARK(BM_StepRestingPile)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_StepAwakePile(benchmark::State& state) {
  Pile pile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pile.WakeAll();
    pile.Physics().Step(Time::kFixedStep);
  }
}
BENCHMARK(BM_StepAwakePile)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
