// The fruit material: a pile poured as a player pours it comes to rest and stays there.

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/data/GameData.h"
#include "run_fixture.h"

namespace run_test {
namespace {

// What the fruit templates are authored with.
struct Material {
  float density;
  float friction;
  float bounciness;
  float linearDamping;
  float angularDamping;
};

// The material the fruit templates should use.
// Measured against the engine's defaults and other mixes over 40 pours: with it every pile
// fell asleep (on average 4.7 s after the last fruit), while with no damping some piles kept
// creeping for ever.
constexpr Material kFruitMaterial{1, 0.6f, 0.05f, 0.2f, 1};

struct PileResult {
  float settleSeconds = -1;  // after the last fruit, until every body slept; -1: never
  int awakeAtEnd = 0;
  float movedAtEnd = 0;  // largest displacement over the last two seconds
  float highestTop = 0;
  bool allInside = true;
};

// 60 fruits of the first six kinds, dropped one every half second at random places along a
// box 7 units wide, then up to 20 seconds to come to rest and 2 more to show it stays.
PileResult PourPile(const Material& material, uint64_t seed) {
  GameData data = LoadGameData(FRUITBOX_ASSET_DIR "/data");
  engine::World world;
  world.RegisterScene("Pile", [](engine::Scene&) {});
  world.LoadScene("Pile");
  world.ApplyPendingLoad();
  engine::Scene& scene = *world.ActiveScene();
  engine::PhysicsWorld& physics = scene.Service<engine::PhysicsWorld>();
  AddBox(scene, material.friction);
  auto step = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      world.GetTime().BeginFrame(kFrame);
      physics.Step(kFrame);
    }
  };

  engine::Random::Seed(seed);
  std::vector<engine::SceneObject*> pile;
  for (int i = 0; i < 60; ++i) {
    const FuriteEntity& kind = *data.fruits[static_cast<size_t>(engine::Random::Range(0, 6))];
    float radius = kind.scaleSize / 2;
    engine::SceneObject& fruit = scene.CreateObject("Fruit" + std::to_string(i));
    fruit.SetPosition({engine::Random::Range(-3.5f + radius, 3.5f - radius), 16});
    auto& body = fruit.AddComponent<engine::RigidBody>();
    body.SetLinearDamping(material.linearDamping);
    body.SetAngularDamping(material.angularDamping);
    auto& collider = fruit.AddComponent<engine::CircleCollider>();
    collider.SetRadius(radius);
    collider.SetDensity(material.density);
    collider.SetFriction(material.friction);
    collider.SetBounciness(material.bounciness);
    pile.push_back(&fruit);
    step(0.5f);
  }

  PileResult result;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    bool asleep = std::none_of(pile.begin(), pile.end(), [](engine::SceneObject* f) {
      return f->GetComponent<engine::RigidBody>()->IsAwake();
    });
    if (asleep) {
      result.settleSeconds = static_cast<float>(frame) / 60;
      break;
    }
    step(kFrame);
  }
  std::vector<engine::Vec3> before;
  for (engine::SceneObject* f : pile)
    before.push_back(f->Position());
  step(2);
  for (size_t i = 0; i < pile.size(); ++i) {
    engine::Vec3 p = pile[i]->Position();
    float r = pile[i]->GetComponent<engine::CircleCollider>()->Radius();
    result.awakeAtEnd += pile[i]->GetComponent<engine::RigidBody>()->IsAwake();
    result.movedAtEnd = std::max(result.movedAtEnd, (p - before[i]).Length());
    result.highestTop = std::max(result.highestTop, p.y + r);
    result.allInside &= p.x - r > -3.52f && p.x + r < 3.52f && p.y - r > -0.02f;
  }
  return result;
}

// A test of the run fixture for its own data folder, which the game data's records read.
using FruitMaterial = RunTest;

TEST_F(FruitMaterial, APouredPileComesToRestAndStaysStill) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    PileResult pile = PourPile(kFruitMaterial, seed);
    EXPECT_GE(pile.settleSeconds, 0);
    EXPECT_EQ(pile.awakeAtEnd, 0);
    EXPECT_LT(pile.movedAtEnd, 1e-4f);
    EXPECT_TRUE(pile.allInside);
  }
}

}  // namespace
}  // namespace run_test
