/*
 * Runs small physics scenes and checks how scene objects, rigid bodies and colliders act on each
 * other. A typical test builds a PhysicsScene, adds objects, advances it by frames of 1/60 second
 * or by whole seconds, and compares the positions with heights worked out from the shapes. The
 * floor's surface is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5. Code moves an
 * object or changes a component, the next step carries that into the simulation, and the step's
 * result comes back to the object, which is why a frame often lies between a change and its check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::PhysicsScene;

TEST(Body, FallingBodyLandsOnFloorAndRests) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& ball = s.Ball("Ball", {0, 3}, 0.5f);
  auto& body = *ball.GetComponent<RigidBody>();
  s.Seconds(3);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.01f);
  EXPECT_NEAR(ball.Position().x, 0, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, 0, 1e-3f);
  // A body at rest must fall asleep; later tests depend on this to check that a change wakes it.
  EXPECT_FALSE(body.IsAwake());
}

TEST(Body, ShapesRestAtTheirScaledSize) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> addCollider;
    Vec3 scale;
    float restY;  // the object's height when resting on a floor at y = 0
  };
  const std::vector<Vec2> triangle{{-1, -0.5f}, {1, -0.5f}, {0, 0.5f}};
  // The returned function captures the radius and offset by value, since it is called long after
  // this call has ended.
  auto circle = [](float r, Vec2 offset = {}) {
    return [=](SceneObject& o) {
      auto& c = o.AddComponent<CircleCollider>();
      c.SetRadius(r);
      c.SetOffset(offset);
    };
  };
  auto box = [](Vec2 size) {
    return [=](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(size); };
  };
  auto polygon = [&](SceneObject& o) { o.AddComponent<PolygonCollider>().SetPoints(triangle); };
  // Worked heights: a circle of radius 0.5 under scale {2, 0.5} takes the larger axis and becomes
  // 1. With scale 2 and an offset of 0.25 the radius is 1 and the offset 0.5, so the object sits
  // at 1 - 0.5 = 0.5. A box of height 2 under a y scale of 0.5 is 1 high and rests at 0.5, and a
  // mirrored box keeps its full size. The triangle's base is 0.5 below its origin, or 1 when
  // scaled by 2.
  const Case cases[] = {
      {"circle", circle(0.5f), {1, 1, 1}, 0.5f},
      {"circle takes the larger axis", circle(0.5f), {2, 0.5f, 1}, 1.0f},
      {"circle offset is scaled", circle(0.5f, {0, 0.25f}), {2, 2, 1}, 0.5f},
      {"box", box({1, 2}), {1, 1, 1}, 1.0f},
      {"box scaled per axis", box({1, 2}), {3, 0.5f, 1}, 0.5f},
      {"box mirrored", box({1, 2}), {-1, -1, 1}, 1.0f},
      {"polygon", polygon, {1, 1, 1}, 0.5f},
      {"polygon scaled per axis", polygon, {1, 2, 1}, 1.0f},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    s.Floor(0);
    SceneObject& o = s.Object(c.name, {0, 3});
    o.SetLocalScale(c.scale);
    o.AddComponent<RigidBody>();
    c.addCollider(o);
    s.Seconds(3);
    // Polygons keep Box2D's skin of 1 cm around them.
    EXPECT_NEAR(o.Position().y, c.restY, 0.025f) << c.name;
    EXPECT_NEAR(o.Rotation(), 0, 0.5f) << c.name;
  }
}

TEST(Body, EdgeIsSolidFromBothSides) {
  PhysicsScene s;
  // Without gravity only the given velocities move the balls, so both sides are tested alike.
  s.Physics().SetGravity({0, 0});
  SceneObject& line = s.Object("Line", {0, 0});
  line.AddComponent<EdgeCollider>().SetPoints({{-5, 0}, {0, 0}, {5, 0}});
  SceneObject& above = s.Ball("Above", {-1, 2}, 0.25f);
  SceneObject& below = s.Ball("Below", {1, -2}, 0.25f);
  above.GetComponent<RigidBody>()->SetVelocity({0, -10});
  below.GetComponent<RigidBody>()->SetVelocity({0, 10});
  s.Seconds(1);
  // At speed 10 the upper ball would be at -8 after a second if nothing stopped it. Staying above
  // 0.2, just under its radius of 0.25, shows that it never sank into the line. The lower ball is
  // the mirror image.
  EXPECT_GT(above.Position().y, 0.2f);
  EXPECT_LT(below.Position().y, -0.2f);
}

TEST(Body, KinematicFollowsItsObjectThenFallsWhenMadeDynamic) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& fruit = s.Ball("Fruit", {0, 3}, 0.5f, BodyType::Kinematic);
  auto& body = *fruit.GetComponent<RigidBody>();
  EXPECT_TRUE(body.IsKinematic());
  for (int i = 1; i <= 30; ++i) {
    // 30 steps of 0.05 bring it to x = 1.5.
    fruit.SetPosition({0.05f * static_cast<float>(i), 3});  // the dropper carries it
    s.Frame();
  }
  EXPECT_FLOAT_EQ(fruit.Position().x, 1.5f);
  EXPECT_FLOAT_EQ(fruit.Position().y, 3);  // gravity does not move it

  body.SetKinematic(false);
  EXPECT_EQ(body.Type(), BodyType::Dynamic);
  s.Frame();
  EXPECT_LT(fruit.Position().y, 3);  // falls from where it hung
  s.Seconds(3);
  // Being carried moved it at 3 units per second, and none of that speed may remain after the
  // release, so it falls straight down.
  EXPECT_NEAR(fruit.Position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(fruit.Position().y, 0.5f, 0.01f);
}

TEST(Body, NotSimulatedTakesNoPart) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& held = s.Ball("Held", {0, 3});
  auto& heldBody = *held.GetComponent<RigidBody>();
  // Without simulation the body neither falls nor collides, though its object and components stay
  // in place.
  heldBody.SetSimulated(false);
  auto& heldLog = held.AddComponent<ContactLog>();
  SceneObject& falling = s.Ball("Falling", {0, 6});
  auto& fallingLog = falling.AddComponent<ContactLog>();
  s.Seconds(2);

  EXPECT_FLOAT_EQ(held.Position().y, 3);
  EXPECT_NEAR(falling.Position().y, 0.5f, 0.01f);  // passed through the held one
  EXPECT_TRUE(heldLog.events.empty());
  ASSERT_EQ(fallingLog.Contacts(), 1);
  EXPECT_EQ(fallingLog.events[0].other, "Floor");

  heldBody.SetSimulated(true);
  s.Seconds(2);
  // The other ball rests with its centre at 0.5 and both radii are 0.5, so the centre of the upper
  // one ends at 1.5.
  EXPECT_NEAR(held.Position().y, 1.5f, 0.02f);  // now lands on top of the other
  ASSERT_EQ(heldLog.Contacts(), 1);
  EXPECT_EQ(heldLog.events[0].other, "Falling");
}

TEST(Body, DisabledObjectLeavesTheSimulationAndComesBackAsItWas) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& ball = s.Ball("Ball", {0, 8});
  auto& body = *ball.GetComponent<RigidBody>();
  s.Frames(20);
  Vec3 at = ball.Position();
  Vec2 velocity = body.Velocity();
  // 20 frames are a third of a second, which gives about -3.3. The check makes sure that there is
  // a real velocity to preserve.
  ASSERT_LT(velocity.y, -2);

  ball.SetActive(false);
  s.Seconds(1);
  EXPECT_EQ(ball.Position(), at);
  EXPECT_EQ(body.Velocity(), velocity);

  ball.SetActive(true);
  s.Frame();
  // Exactly one step of gravity is added to the velocity from before, so the second spent inactive
  // does not count.
  EXPECT_NEAR(body.Velocity().y, velocity.y - 9.81f / 60, 1e-3f);
  s.Seconds(3);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.01f);
}

TEST(Body, CollidersMoveToABodyAddedLaterAndBackWhenItGoes) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& thing = s.Object("Thing", {0, 3});
  thing.AddComponent<CircleCollider>();
  s.Seconds(1);
  // With no RigidBody the collider is solid but does not fall.
  EXPECT_FLOAT_EQ(thing.Position().y, 3);  // a static collider of its own

  auto& body = thing.AddComponent<RigidBody>();
  s.Seconds(2);
  EXPECT_NEAR(thing.Position().y, 0.5f, 0.01f);
  EXPECT_EQ(thing.GetComponent<CircleCollider>()->AttachedRigidBody(), &body);
  int bodies = s.Physics().BodyCount();

  s.GetScene().Destroy(body);
  SceneObject& ball = s.Ball("Ball", {0, 3});
  s.Seconds(2);
  // Destroying the body takes one away, the collider's own static body brings one back, and the
  // ball adds one. If the collider had been left without a body, the count would be unchanged.
  EXPECT_EQ(s.Physics().BodyCount(), bodies + 1);  // the ball's; the thing's own static one
  EXPECT_NEAR(ball.Position().y, 1.5f, 0.02f);     // it is still solid
}

TEST(Body, PlacementGoesFromCodeToBodyAndFromBodyToObject) {
  PhysicsScene s;
  s.Physics().SetGravity({0, 0});
  SceneObject& ball = s.Ball("Ball", {0, 0});
  ball.SetPosition({0, 0, 2});
  auto& body = *ball.GetComponent<RigidBody>();
  // Damping would slow the spin, and the turn after one second would fall short of 90 degrees.
  body.SetAngularDamping(0);
  body.SetAngularVelocity(90);
  s.Seconds(1);
  EXPECT_NEAR(ball.Rotation(), 90, 0.01f);
  EXPECT_FLOAT_EQ(ball.Position().z, 2);  // depth is the object's own

  ball.SetPosition({5, 5, 2});
  body.SetVelocity({1, 0});
  s.Frame();
  // The new place and the new velocity are both set before the step, so the body starts from 5 and
  // moves 1/60 further in that same frame.
  EXPECT_NEAR(ball.Position().x, 5 + 1.0f / 60, 1e-4f);
  EXPECT_FLOAT_EQ(ball.Position().y, 5);
}

// A resting pile is asleep, and code still moves, turns and scales its objects (a teleport,
// the dropper's kinematic fruit, the box items): the bodies must follow at the next step,
// also through a parent.
TEST(Body, SleepingBodiesFollowWhatCodeDoesToTheirObjects) {
  struct Case {
    const char* what;
    BodyType type;
    bool child;  // the ball hangs under a root that the change is made to
    std::function<void(SceneObject& moved)> change;
    float restingY;  // where the watched ball ends up
  };
  // The dynamic balls have to fall back to the floor, so they end at their radius: 0.5, or 1 when
  // the parent is scaled by 2. The kinematic ball stays at height 3, and the ball dropped on it
  // rests one radius of each higher, at 3 + 0.5 + 0.5 = 4.
  const Case cases[] = {
      {"teleported up", BodyType::Dynamic, false,
       [](SceneObject& o) {
         o.SetPosition({5, 3});
       },
       0.5f},
      {"turned", BodyType::Dynamic, false, [](SceneObject& o) { o.SetRotation(90); }, 0.5f},
      {"parent moved up", BodyType::Dynamic, true,
       [](SceneObject& o) {
         o.SetPosition({0, 2});
       },
       0.5f},
      {"parent scaled up", BodyType::Dynamic, true,
       [](SceneObject& o) {
         o.SetLocalScale({2, 2, 1});
       },
       1.0f},
      // A ball dropped where the kinematic one was moved to lands on it.
      {"kinematic moved", BodyType::Kinematic, false,
       [](SceneObject& o) {
         o.SetPosition({5, 3});
       },
       4.0f},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    s.Floor(0);
    // A dynamic ball starts at its resting height so that it can sleep soon, while a kinematic one
    // just hangs at 3.
    SceneObject& ball =
        s.Ball("Ball", {0, c.type == BodyType::Kinematic ? 3.0f : 0.5f}, 0.5f, c.type);
    SceneObject* moved = &ball;
    if (c.child) {
      // The holder is at the origin, so hanging the ball under it does not move the ball.
      moved = &s.Object("Holder", {0, 0});
      ball.SetParent(moved);
    }
    s.Seconds(2);
    // The cases mean nothing unless the body sleeps before the change, so this is a fatal check.
    ASSERT_FALSE(ball.GetComponent<RigidBody>()->IsAwake()) << c.what;

    c.change(*moved);
    s.Frame();
    EXPECT_TRUE(ball.GetComponent<RigidBody>()->IsAwake()) << c.what;
    SceneObject& watched = c.type == BodyType::Kinematic ? s.Ball("Dropped", {5, 5}) : ball;
    s.Seconds(3);
    EXPECT_NEAR(watched.Position().y, c.restingY, 0.02f) << c.what;
    if (c.type == BodyType::Kinematic) {
      EXPECT_NEAR(ball.Position().y, 3, 1e-5f) << c.what;
    }
  }
}

TEST(Body, MassFollowsDensityAndSizeUnlessSet) {
  PhysicsScene s;
  SceneObject& ball = s.Ball("Ball", {0, 0}, 0.5f);
  auto& body = *ball.GetComponent<RigidBody>();
  ball.GetComponent<CircleCollider>()->SetDensity(2);
  s.Frame();
  // Mass is density times area: 2 times pi times 0.5 squared.
  EXPECT_NEAR(body.Mass(), 2 * kPi * 0.25f, 1e-4f);

  body.SetMass(3);
  ball.SetLocalScale({2, 2, 1});
  s.Frame();
  EXPECT_NEAR(body.Mass(), 3, 1e-5f);  // kept through the rebuilt shape

  body.SetMass(0);
  // Zero gives the mass back to the density. The scale of 2 has made the radius 1, so the area is
  // now pi, and the new mass shows without another step.
  EXPECT_NEAR(body.Mass(), 2 * kPi * 1.0f, 1e-3f);
}

TEST(Body, DumpShowsTypeSimulationVelocityAndTrigger) {
  PhysicsScene s;
  SceneObject& ball = s.Ball("Ball", {0, 0}, 0.5f, BodyType::Kinematic);
  auto& body = *ball.GetComponent<RigidBody>();
  body.SetSimulated(false);
  body.SetVelocity({1.5f, -2});
  ball.GetComponent<CircleCollider>()->SetTrigger(true);

  Json dump;
  body.DumpState(dump);
  EXPECT_EQ(dump.dump(), R"({"type":"kinematic","simulated":false,"velocity":[1.5,-2.0]})");
  Json collider;
  ball.GetComponent<CircleCollider>()->DumpState(collider);
  EXPECT_EQ(collider.dump(), R"({"isTrigger":true})");

  body.SetType(BodyType::Static);
  // The same Json is written again, so the new type has to replace the old entry.
  body.DumpState(dump);
  EXPECT_EQ(dump["type"], "static");
}

TEST(Body, BadSettingsAreRejectedWithAnErrorAndChangeNothing) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> apply;
    std::function<bool(SceneObject&)> unchanged;
  };
  auto circle = [](SceneObject& o) -> CircleCollider& { return *o.GetComponent<CircleCollider>(); };
  auto polygon = [](SceneObject& o) -> PolygonCollider& {
    return *o.GetComponent<PolygonCollider>();
  };
  auto edge = [](SceneObject& o) -> EdgeCollider& { return *o.GetComponent<EdgeCollider>(); };
  auto body = [](SceneObject& o) -> RigidBody& { return *o.GetComponent<RigidBody>(); };
  // The default polygon has four points and the default edge two, so a list of another length that
  // was stored would show.
  auto polygonKept = [&](SceneObject& o) { return polygon(o).Points().size() == 4; };
  auto edgeKept = [&](SceneObject& o) { return edge(o).Points().size() == 2; };
  const Case cases[] = {
      {"negative radius", [&](SceneObject& o) { circle(o).SetRadius(-1); },
       [&](SceneObject& o) { return circle(o).Radius() == 0.5f; }},
      {"radius not a number", [&](SceneObject& o) { circle(o).SetRadius(kNaN); },
       [&](SceneObject& o) { return circle(o).Radius() == 0.5f; }},
      {"negative density", [&](SceneObject& o) { circle(o).SetDensity(-1); },
       [&](SceneObject& o) { return circle(o).Density() == Collider::kDefaultDensity; }},
      {"box without width",
       [](SceneObject& o) {
         o.GetComponent<BoxCollider>()->SetSize({0, 1});
       },
       [](SceneObject& o) {
         return o.GetComponent<BoxCollider>()->Size() == Vec2{1, 1};
       }},
      {"polygon of two points",
       [&](SceneObject& o) {
         polygon(o).SetPoints({{0, 0}, {1, 0}});
       },
       polygonKept},
      {"polygon of nine points",
       [&](SceneObject& o) {
         std::vector<Vec2> p;
         for (int i = 0; i < 9; ++i) {
           // Nine even steps around a unit circle give a proper convex polygon, so only the number
           // of points is wrong: Box2D takes at most 8.
           float a = static_cast<float>(i) * 2 * kPi / 9;
           p.push_back({std::cos(a), std::sin(a)});
         }
         polygon(o).SetPoints(p);
       },
       polygonKept},
      {"polygon not convex",
       [&](SceneObject& o) {
         // The point {1, 0.2} lies inside the triangle of the other three, which makes a dent.
         polygon(o).SetPoints({{0, 0}, {2, 0}, {1, 0.2f}, {1, 1}});
       },
       polygonKept},
      {"polygon on a line",
       [&](SceneObject& o) {
         // All three points lie on one line, so the polygon would have no area.
         polygon(o).SetPoints({{0, 0}, {1, 1}, {2, 2}});
       },
       polygonKept},
      {"edge of one point",
       [&](SceneObject& o) {
         edge(o).SetPoints({{0, 0}});
       },
       edgeKept},
      {"edge with a repeated point",
       [&](SceneObject& o) {
         edge(o).SetPoints({{0, 0}, {0, 0}, {1, 0}});
       },
       edgeKept},
      {"velocity not a number",
       [&](SceneObject& o) {
         body(o).SetVelocity({kNaN, 0});
       },
       [&](SceneObject& o) { return body(o).Velocity() == Vec2{}; }},
      {"negative mass", [&](SceneObject& o) { body(o).SetMass(-1); },
       [&](SceneObject& o) { return body(o).Mass() > 0; }},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    // Without gravity the body's velocity stays zero, which the velocity case relies on when it
    // checks that nothing has changed.
    s.Physics().SetGravity({0, 0});
    SceneObject& o = s.Ball("Thing", {0, 0});
    o.AddComponent<BoxCollider>();
    o.AddComponent<PolygonCollider>();
    o.AddComponent<EdgeCollider>();
    s.Frame();
    // Created after the first frame, so that only messages from the bad setting and the step after
    // it are counted.
    MemorySink sink;
    c.apply(o);
    // A step follows the refused setting, so an error raised again or only by the simulation would
    // push the count past one.
    s.Frame();
    EXPECT_EQ(sink.CountErrors(), 1) << c.name;
    EXPECT_TRUE(sink.HasSubstring(" on Thing: ")) << c.name;
    EXPECT_TRUE(c.unchanged(o)) << c.name;
  }
}

TEST(Body, PlacementThatIsNotFiniteIsRefusedOnce) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& ball = s.Ball("Ball", {0, 0.5f});
  s.Frame();
  MemorySink sink;
  ball.SetPosition({std::numeric_limits<float>::infinity(), 0});
  // The object keeps its infinite position for three steps, yet the error may be logged only at
  // the first of them.
  s.Frames(3);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("Ball"));
  ball.SetPosition({1, 0.5f});
  // Once the position is finite again, the body follows its object as before, with no further
  // error.
  s.Frames(3);
  EXPECT_NEAR(ball.Position().x, 1, 1e-4f);
  EXPECT_EQ(sink.CountErrors(), 1);
}

}  // namespace
}  // namespace engine
