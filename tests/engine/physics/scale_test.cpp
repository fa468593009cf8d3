/*
 * Changes the scale or position of objects, some of them already at rest, and checks that the
 * collision shapes follow. The proof is mostly indirect: where a ball comes to rest shows the size
 * and place of the shapes, and a ContactLog shows whether a contact was kept, lost or made.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::PhysicsScene;

TEST(Scale, FruitShrunkRightAfterItIsMadeRestsAtItsSmallerSize) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& fruit = s.Ball("Fruit", {0, 2}, 0.5f);
  // Scaled before the first frame: radius 0.5 * 0.5 = 0.25, which is also the resting height of
  // the centre.
  fruit.SetLocalScale({0.5f, 0.5f, 0.5f});
  s.Seconds(2);
  EXPECT_NEAR(fruit.Position().y, 0.25f, 0.01f);
}

TEST(Scale, ShrinkingASleepingBodyWakesItAndItSettlesLower) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& fruit = s.Ball("Fruit", {0, 0.5f}, 0.5f);
  s.Seconds(2);
  // Only a sleeping body shows that the new scale itself wakes it.
  ASSERT_FALSE(fruit.GetComponent<RigidBody>()->IsAwake());
  fruit.SetLocalScale({0.5f, 0.5f, 1});
  s.Seconds(2);
  EXPECT_NEAR(fruit.Position().y, 0.25f, 0.01f);
}

TEST(Scale, WideningTheParentBoxMovesItsWallsApart) {
  PhysicsScene s;
  SceneObject& box = s.Box(2, 3);
  SceneObject& ball = s.Ball("Ball", {0, 0.5f}, 0.5f);
  auto& body = *ball.GetComponent<RigidBody>();
  body.SetVelocity({4, 0});
  s.Seconds(2);
  EXPECT_NEAR(ball.Position().x, 1.5f, 0.02f);  // against the right wall

  // The parent has no collider of its own; the change has to reach the boxes of its children. The
  // ball then stops at 4 - 0.5 = 3.5.
  box.SetLocalScale({2, 1, 1});  // walls: inner faces at x = ±4, twice as thick
  body.SetVelocity({4, 0});
  s.Seconds(2);
  EXPECT_NEAR(ball.Position().x, 3.5f, 0.02f);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.01f);  // still on the widened floor
}

TEST(Scale, ReshapingKeepsTheContactsItHas) {
  PhysicsScene s;
  SceneObject& floor = s.Floor(0, 4);
  SceneObject& ball = s.Ball("Ball", {1.5f, 0.5f});
  auto& log = ball.AddComponent<ContactLog>();
  s.Seconds(1);
  ASSERT_EQ(log.Contacts(), 1);
  for (int i = 1; i <= 30; ++i) {
    // The floor's shape changes in each of 30 frames, from 4 to 10 units wide, and none of these
    // changes may count as a new touch.
    floor.SetLocalScale({1 + 0.05f * static_cast<float>(i), 1, 1});  // grows under it
    s.Frame();
  }
  s.Seconds(1);
  EXPECT_EQ(log.Contacts(), 1);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.01f);
}

TEST(Scale, MovingAStaticBodyWakesWhatSleepsOnItOrInItsWay) {
  PhysicsScene s;
  SceneObject& floor = s.Floor(0);
  SceneObject& wall = s.Object("Wall", {-3, 1});
  wall.AddComponent<BoxCollider>().SetSize({1, 2});
  SceneObject& ball = s.Ball("Ball", {0, 0.5f});
  s.Seconds(2);
  ASSERT_FALSE(ball.GetComponent<RigidBody>()->IsAwake());

  floor.SetPosition({0, -2});  // away from under it
  s.Seconds(2);
  // The floor's centre at -2 puts its top at -1.5, and the ball's radius adds 0.5.
  EXPECT_NEAR(ball.Position().y, -1.0f, 0.01f);
  ASSERT_FALSE(ball.GetComponent<RigidBody>()->IsAwake());

  wall.SetPosition({-0.2f, -0.5f});  // onto it from the side
  s.Seconds(2);
  // The wall now covers x from -0.7 to 0.3, so a ball pushed out to the right ends near 0.3 + 0.5
  // = 0.8.
  EXPECT_GT(ball.Position().x, 0.75f);
}

TEST(Scale, ZeroScaleLeavesNoShapeUntilTheObjectGrows) {
  PhysicsScene s;
  MemorySink sink;
  s.Physics().SetGravity({0, 0});
  SceneObject& a = s.Ball("A", {0, 0});
  a.SetLocalScale({0, 0, 0});
  SceneObject& b = s.Ball("B", {0, 0.8f});
  auto& log = b.AddComponent<ContactLog>();
  s.Frames(5);
  EXPECT_EQ(log.Contacts(), 0);
  // At full size the radii add up to 1, more than the distance of 0.8, so the contact appears now.
  a.SetLocalScale({1, 1, 1});
  s.Frames(5);
  EXPECT_EQ(log.Contacts(), 1);
  EXPECT_EQ(sink.CountErrors(), 0);
}

}  // namespace
}  // namespace engine
