/*
 * Checks how an object's local position, rotation and scale combine with those of its parents, and
 * how reparenting converts between local and world values. The tests build chains of objects from
 * local placements and compare the world values read from the last link. Comparisons allow a small
 * tolerance, as rotation brings rounding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core_fixture.h"

namespace engine::test {
namespace {

// Omitted trailing members keep their defaults, so {{1, 0, 1}} is a position without rotation or
// scaling.
struct Placement {
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
};

// Takes what because a failure in here would otherwise point at this helper and not at the check
// that called it.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class PlacementTest : public CoreTest {
 protected:
  void SetUp() override {
    Load([](Scene&) {});
  }

  // A chain of objects, each the child of the one before, placed locally.
  SceneObject& Chain(const std::vector<Placement>& locals) {
    SceneObject* parent = nullptr;
    for (const Placement& p : locals) {
      SceneObject& o = scene().CreateObject("Link", parent);
      o.SetLocalPosition(p.position);
      o.SetLocalRotation(p.rotation);
      o.SetLocalScale(p.scale);
      parent = &o;
    }
    // The list must hold at least one placement; parent is still null otherwise.
    return *parent;
  }
};

TEST_F(PlacementTest, WorldPlacementComposesTheParents) {
  struct Case {
    const char* name;
    std::vector<Placement> chain;  // root first
    Placement world;               // of the last link
  };
  // In the last case the middle link's offset (1, 0) is doubled and turned by 90 degrees to (0,
  // 2), and its rotation adds up to 180. The last link's (1, 0) becomes (-2, 0), giving (-2, 2).
  const Case cases[] = {
      {"moved parent", {{{1, 2, 3}}, {{1, 0, 1}}}, {{2, 2, 4}}},
      {"turned parent", {{{1, 2}, 90}, {{1, 0}, 10}}, {{1, 3}, 100}},
      {"scaled parent", {{{1, 2}, 0, {2, 3, 1}}, {{1, 1}, 0, {2, 2, 1}}}, {{3, 5}, 0, {4, 6, 1}}},
      {"turned and scaled grandparent",
       {{{0, 0}, 90, {2, 2, 1}}, {{1, 0}, 90}, {{1, 0}}},
       {{-2, 2}, 180, {2, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& last = Chain(c.chain);
    ExpectNear(last.Position(), c.world.position, "position");
    EXPECT_NEAR(last.Rotation(), c.world.rotation, 1e-4f);
    ExpectNear(last.WorldScale(), c.world.scale, "scale");

    // And back: a world position set is the world position read.
    last.SetPosition({5, -3, 1});
    ExpectNear(last.Position(), {5, -3, 1}, "set position");
    last.SetRotation(15);
    EXPECT_NEAR(last.Rotation(), 15, 1e-4f);
  }
}

TEST_F(PlacementTest, SetParentKeepsTheWorldPlacement) {
  SceneObject& parent = Chain({{{1, 1, 2}, 90, {4, 4, 1}}});
  SceneObject& item = Chain({{{3, 4, 1}, 30, {2, 2, 1}}});

  item.SetParent(&parent);
  EXPECT_EQ(item.Parent(), &parent);
  ExpectNear(item.Position(), {3, 4, 1}, "position under the parent");
  EXPECT_NEAR(item.Rotation(), 30, 1e-4f);
  ExpectNear(item.WorldScale(), {2, 2, 1}, "scale under the parent");
  // World scale 2 under a parent scaled by 4 needs a local scale of 2 / 4 = 0.5.
  ExpectNear(item.LocalScale(), {0.5f, 0.5f, 1}, "local scale under the parent");

  item.SetParent(nullptr);
  EXPECT_EQ(item.Parent(), nullptr);
  ExpectNear(item.LocalPosition(), {3, 4, 1}, "position as a root");
  EXPECT_NEAR(item.LocalRotation(), 30, 1e-4f);
  ExpectNear(item.LocalScale(), {2, 2, 1}, "scale as a root");

  // Without keeping the world placement the local one stays.
  item.SetParent(&parent, false);
  ExpectNear(item.LocalPosition(), {3, 4, 1}, "local position kept");
  // The local (3, 4) is scaled by 4 to (12, 16), turned by 90 degrees to (-16, 12) and moved by
  // the parent's (1, 1). In z, 1 + 2 gives 3.
  ExpectNear(item.Position(), {1 - 16, 1 + 12, 3}, "moved with the parent");
}

}  // namespace
}  // namespace engine::test
