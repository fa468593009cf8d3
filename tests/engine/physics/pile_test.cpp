/*
 * Puts many bodies in one box and checks two things: a poured pile comes to rest and sleeps, and a
 * game that merges circles inside contact handlers ends identically twice. Sequence supplies the
 * positions and sizes in both, so a seed fixes the input. The pile only needs physics steps, while
 * the game runs whole frames because destroyed objects are removed at the end of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

using test::OnContactDo;
using test::PhysicsScene;

// A repeatable sequence in [0, 1).
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state_(seed) {}
  float Next() {
    // Unsigned arithmetic wraps around on overflow, so the same seed always gives the same states.
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping 8 bits leaves 24, which a float holds exactly. The largest result is therefore just
    // below 1 and is never rounded up to it.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 24);
  }

 private:
  uint32_t state_;
};

// Pours `count` circles of radius 0.2 to 0.35 into the box in rows of 8, one row every
// quarter second, a little apart from each other.
std::vector<SceneObject*> Pour(PhysicsScene& s, int count, float top, uint32_t seed) {
  Sequence random(seed);
  std::vector<SceneObject*> circles;
  while (static_cast<int>(circles.size()) < count) {
    // The second condition cuts the last row short when count is not a multiple of 8.
    for (int i = 0; i < 8 && static_cast<int>(circles.size()) < count; ++i) {
      // Columns are 1 apart and shift by at most 0.15, so neighbours stay at least 0.7 apart,
      // twice the largest radius. The outermost circle reaches -3.65 - 0.35 = -4, the inner face
      // of the wall in the test below.
      float x = -3.5f + static_cast<float>(i) + 0.3f * (random.Next() - 0.5f);
      float radius = 0.2f + 0.15f * random.Next();
      circles.push_back(&s.Ball("Circle" + std::to_string(circles.size()), {x, top}, radius));
    }
    // Lets this row fall out of the way before the next one is made at the same height.
    s.PhysicsSeconds(0.25f);
  }
  return circles;
}

TEST(Pile, TwoHundredCirclesRestInsideTheBoxWithoutJitter) {
  constexpr float kHalfWidth = 4;
  constexpr float kHeight = 12;
  for (uint32_t seed : {1u, 2u, 3u}) {
    PhysicsScene s;
    s.Box(kHalfWidth, kHeight);
    std::vector<SceneObject*> circles = Pour(s, 200, kHeight - 1.5f, seed);
    s.PhysicsSeconds(24);
    // Positions are taken one second before the check, so slow creeping shows up as well as bodies
    // that are awake.
    std::vector<Vec3> before;
    for (SceneObject* c : circles)
      before.push_back(c->Position());
    s.PhysicsSeconds(1);

    int awake = 0;
    float moved = 0;
    for (size_t i = 0; i < circles.size(); ++i) {
      const SceneObject& c = *circles[i];
      float r = c.GetComponent<CircleCollider>()->Radius();
      Vec3 p = c.Position();
      EXPECT_GE(p.x - r, -kHalfWidth - 0.01f) << c.Name() << " seed " << seed;
      EXPECT_LE(p.x + r, kHalfWidth + 0.01f) << c.Name() << " seed " << seed;
      EXPECT_GE(p.y - r, -0.01f) << c.Name() << " seed " << seed;
      EXPECT_LT(p.y + r, kHeight) << c.Name() << " seed " << seed;
      awake += c.GetComponent<RigidBody>()->IsAwake();
      moved = std::max(moved, (p - before[i]).Length());
    }
    EXPECT_EQ(awake, 0) << "seed " << seed;
    EXPECT_LT(moved, 1e-4f) << "seed " << seed;
  }
}

// A small merging game: two touching circles of one size become one bigger circle between
// them. Creation and destruction inside contact handlers make the order of the dispatch
// matter, so two runs agree only if everything happens in the same order.
uint64_t RunAndHash(int* merges) {
  PhysicsScene s;
  s.Box(4, 14);
  Sequence random(99);
  // A std::function, so that the handler can call add again for the merged circle. Handlers hold
  // it by reference, so it must outlive every frame run here.
  std::function<void(Vec2, int)> add = [&](Vec2 at, int size) {
    SceneObject& o =
        s.Ball("Size" + std::to_string(size), at, 0.2f + 0.1f * static_cast<float>(size));
    // size is captured by value because the parameter is gone when the handler runs.
    o.AddComponent<OnContactDo>([&, size](OnContactDo& self, const Contact& contact) {
      SceneObject& me = self.Owner();
      SceneObject& other = *contact.otherObject;
      // Both circles hear of the same touch. The first handler marks both for destruction, and
      // this test stops the second one from merging them again.
      if (other.Name() != me.Name() || me.IsDestroyPending() || other.IsDestroyPending()) return;
      if (size >= 3) return;
      Vec3 mid = (me.Position() + other.Position()) * 0.5f;
      self.GetScene().Destroy(me);
      self.GetScene().Destroy(other);
      add(mid.XY(), size + 1);
      ++*merges;
    });
  };
  for (int i = 0; i < 120; ++i) {
    add({-3.5f + 7 * random.Next(), 12}, static_cast<int>(random.Next() * 2));
    s.Frames(5);
  }
  s.Seconds(5);

  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float v) {
    uint32_t bits;
    // Hashing the raw bits lets even the smallest difference in a float change the result.
    std::memcpy(&bits, &v, sizeof bits);
    hash = (hash ^ bits) * 1099511628211ull;
  };
  // Each step of the hash depends on the one before, so the order of the objects counts too.
  s.GetScene().ForEachObject([&](SceneObject& o) {
    mix(o.Position().x);
    mix(o.Position().y);
    mix(o.Rotation());
  });
  return hash;
}

TEST(Pile, SameInputsGiveTheSameResults) {
  int mergesA = 0;
  int mergesB = 0;
  uint64_t a = RunAndHash(&mergesA);
  uint64_t b = RunAndHash(&mergesB);
  // Without enough merges the runs could agree without testing creation and destruction in
  // handlers.
  EXPECT_GT(mergesA, 10);
  EXPECT_EQ(mergesA, mergesB);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace engine
