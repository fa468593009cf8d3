/*
 * Runs small scenes frame by frame and checks which pairs of colliders call contact or trigger
 * handlers, how often, and on which side. Each test builds its objects through PhysicsScene,
 * attaches listener components before the frames that matter, then reads what they recorded.
 * Several tests act from inside a handler: they destroy or create objects, fail, or call Step
 * again, and the rest of the dispatch must still come out as expected. A listener belongs to its
 * object, so its log must not be read once that object is destroyed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "physics_fixture.h"

namespace engine {
namespace {

using test::ContactLog;
using test::Journal;
using test::OnContactDo;
using test::PhysicsScene;

// How one side of a pair is made: a body type (none: a collider without a RigidBody) and
// whether its collider is a trigger.
struct Side {
  // In the case table {kDynamic} sets only the body, {} is a solid collider without a body, and
  // {{}, true} is a trigger without one.
  std::optional<BodyType> body;
  bool trigger = false;
};

SceneObject& MakeSide(PhysicsScene& s, const char* name, Vec2 at, Side side) {
  SceneObject& o = s.Object(name, at);
  if (side.body) o.AddComponent<RigidBody>().SetType(*side.body);
  auto& circle = o.AddComponent<CircleCollider>();
  circle.SetRadius(0.5f);
  circle.SetTrigger(side.trigger);
  return o;
}

// The table's rule: a pair reports only if at least one side has a dynamic body. If either side is
// a trigger, the report is a trigger entry and not a contact.
TEST(Contact, WhichPairsReport) {
  constexpr auto kDynamic = BodyType::Dynamic;
  constexpr auto kKinematic = BodyType::Kinematic;
  constexpr auto kStatic = BodyType::Static;
  struct Case {
    const char* name;
    Side a;
    Side b;
    int contacts;  // on each side
    int triggers;  // on each side
  };
  const Case cases[] = {
      {"dynamic and dynamic", {kDynamic}, {kDynamic}, 1, 0},
      {"kinematic and dynamic", {kKinematic}, {kDynamic}, 1, 0},
      {"static body and dynamic", {kStatic}, {kDynamic}, 1, 0},
      {"bodiless collider and dynamic", {}, {kDynamic}, 1, 0},
      {"kinematic and static", {kKinematic}, {kStatic}, 0, 0},
      {"kinematic and bodiless collider", {kKinematic}, {}, 0, 0},
      {"kinematic and kinematic", {kKinematic}, {kKinematic}, 0, 0},
      {"trigger and dynamic", {{}, true}, {kDynamic}, 0, 1},
      {"trigger on a dynamic body and a static wall", {kDynamic, true}, {}, 0, 1},
      {"trigger and static", {{}, true}, {kStatic}, 0, 0},
      {"trigger and kinematic", {{}, true}, {kKinematic}, 0, 0},
      {"kinematic trigger and static", {kKinematic, true}, {}, 0, 0},
      {"trigger and dynamic trigger", {{}, true}, {kDynamic, true}, 0, 1},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    // Without gravity nothing falls, so only the overlap set up below can cause a report.
    s.Physics().SetGravity({0, 0});
    SceneObject& a = MakeSide(s, "A", {0, 0}, c.a);
    // Two radii of 0.5 reach 1.0 and the centres are 0.6 apart, so the pair overlaps from the
    // first step.
    SceneObject& b = MakeSide(s, "B", {0, 0.6f}, c.b);
    auto& logA = a.AddComponent<ContactLog>();
    auto& logB = b.AddComponent<ContactLog>();
    // Ten frames instead of one, so a pair that kept reporting would show a count above 1.
    s.Frames(10);
    EXPECT_EQ(logA.Contacts(), c.contacts) << c.name;
    EXPECT_EQ(logB.Contacts(), c.contacts) << c.name;
    EXPECT_EQ(logA.Triggers(), c.triggers) << c.name;
    EXPECT_EQ(logB.Triggers(), c.triggers) << c.name;
    for (const auto& e : logA.events) {
      EXPECT_EQ(e.other, "B") << c.name;
      // A Static body still counts as a body here; only a side without a RigidBody expects false.
      EXPECT_EQ(e.otherHasBody, c.b.body.has_value()) << c.name;
    }
    for (const auto& e : logB.events) {
      EXPECT_EQ(e.other, "A") << c.name;
      EXPECT_EQ(e.otherHasBody, c.a.body.has_value()) << c.name;
    }
  }
}

TEST(Contact, RestingPairEntersOnceOnBothSides) {
  PhysicsScene s;
  SceneObject& floor = s.Floor(0);
  SceneObject& ball = s.Ball("Ball", {1, 2});
  auto& ballLog = ball.AddComponent<ContactLog>();
  auto& floorLog = floor.AddComponent<ContactLog>();
  // A second listener on the same object, disabled before the first frame: being enabled is judged
  // for each component, not for the whole object.
  auto& silent = ball.AddComponent<ContactLog>();
  silent.SetEnabled(false);
  s.Seconds(3);

  // ASSERT and not EXPECT, because events[0] is read next and an empty log has none.
  ASSERT_EQ(ballLog.Contacts(), 1);
  EXPECT_EQ(ballLog.events[0].other, "Floor");
  EXPECT_FALSE(ballLog.events[0].otherHasBody);
  EXPECT_NEAR(ballLog.events[0].point.x, 1, 0.01f);
  EXPECT_NEAR(ballLog.events[0].point.y, 0, 0.02f);
  ASSERT_EQ(floorLog.Contacts(), 1);
  EXPECT_EQ(floorLog.events[0].other, "Ball");
  EXPECT_TRUE(floorLog.events[0].otherHasBody);
  // Both sides hear of the touch in the same frame.
  EXPECT_EQ(floorLog.events[0].frame, ballLog.events[0].frame);
  EXPECT_TRUE(silent.events.empty());  // disabled components hear nothing
}

TEST(Contact, SeparatingAndTouchingAgainEntersAgain) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& ball = s.Ball("Ball", {0, 0.5f});
  auto& log = ball.AddComponent<ContactLog>();
  s.Seconds(1);
  ASSERT_EQ(log.Contacts(), 1);
  // The ball is thrown up off the floor, so the old contact has to end before gravity brings it
  // back.
  ball.GetComponent<RigidBody>()->SetVelocity({0, 4});
  s.Seconds(2);
  ASSERT_EQ(log.Contacts(), 2);
  // The log still held one entry after the first 60 frames, so the second comes later than those
  // plus the flight. A gap of 30 is a loose bound that rules out a mere flicker at the first
  // touch.
  EXPECT_GT(log.events[1].frame, log.events[0].frame + 30);
}

// Entries are counted for each pair of objects, not for each pair of shapes, whether the shapes
// touch together or one after the other.
TEST(Contact, BodyWithSeveralFixturesEntersAPairOnce) {
  // A ball dropped into a V touches both of its segments in the same step.
  PhysicsScene s;
  SceneObject& vee = s.Object("Vee", {0, 0});
  vee.AddComponent<EdgeCollider>().SetPoints({{-2, 2}, {0, 0}, {2, 2}});
  auto& veeLog = vee.AddComponent<ContactLog>();
  SceneObject& ball = s.Ball("Ball", {0, 3});
  auto& ballLog = ball.AddComponent<ContactLog>();

  // A tilted dumbbell lands on one end, then on the other while the first still touches.
  SceneObject& floor = s.Floor(-10);
  auto& floorLog = floor.AddComponent<ContactLog>();
  SceneObject& bell = s.Object("Dumbbell", {6, -8});
  // With ends 2 units apart, a tilt of 8 degrees puts one about 2 * sin 8° = 0.28 higher than the
  // other, so they land at different times.
  bell.SetRotation(8);
  bell.AddComponent<RigidBody>();
  for (float x : {-1.0f, 1.0f}) {
    auto& end = bell.AddComponent<CircleCollider>();
    end.SetRadius(0.4f);
    end.SetOffset({x, 0});
  }
  auto& bellLog = bell.AddComponent<ContactLog>();
  s.Seconds(3);

  EXPECT_EQ(ballLog.Contacts(), 1);
  EXPECT_EQ(veeLog.Contacts(), 1);
  EXPECT_EQ(bellLog.Contacts(), 1);
  EXPECT_EQ(floorLog.Contacts(), 1);
  // Without this check a count of 1 could also mean that the second end never came down.
  EXPECT_NEAR(bell.Rotation(), 0, 0.5f);  // both ends rest on the floor
}

TEST(Contact, KinematicMovedAgainstARestingBodyReportsToBoth) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& resting = s.Ball("Resting", {0, 0.5f});
  auto& restingLog = resting.AddComponent<ContactLog>();
  s.Seconds(2);
  // The ball must be asleep first: the test is about a body that is no longer moving when the
  // other one arrives.
  ASSERT_FALSE(resting.GetComponent<RigidBody>()->IsAwake());

  SceneObject& hanging = s.Ball("Hanging", {3, 0.5f}, 0.5f, BodyType::Kinematic);
  auto& hangingLog = hanging.AddComponent<ContactLog>();
  // Moves 0.05 a frame from x = 3 to 0.05. The circles meet when the centres are 1 apart, near i =
  // 40, and the remaining frames push the ball to about x = -0.95.
  for (int i = 0; i < 60; ++i) {
    hanging.SetPosition({3 - 0.05f * static_cast<float>(i), 0.5f});
    s.Frame();
  }
  ASSERT_EQ(hangingLog.Contacts(), 1);  // the floor does not count for a kinematic body
  EXPECT_EQ(hangingLog.events[0].other, "Resting");
  // The resting ball also logs the floor, so only entries from Hanging are counted.
  int fromHanging = 0;
  for (const auto& e : restingLog.events)
    fromHanging += e.other == "Hanging";
  EXPECT_EQ(fromHanging, 1);
  EXPECT_LT(resting.Position().x, -0.5f);  // pushed away
}

TEST(Contact, HandlerMayDestroyItsObjectAndTheOtherSideStillHearsIt) {
  PhysicsScene s;
  SceneObject& floor = s.Floor(0);
  auto& floorLog = floor.AddComponent<ContactLog>();
  SceneObject& ball = s.Ball("Ball", {0, 2});
  int calls = 0;
  ball.AddComponent<OnContactDo>([&](OnContactDo& self, const Contact&) {
    ++calls;
    // Destroy only marks the object here. It goes in FlushDestroyed at the end of the frame, which
    // is why the floor can still be told about it.
    self.GetScene().Destroy(self.Owner());
  });
  auto& ballLog = ball.AddComponent<ContactLog>();
  // The Ref can be asked whether the object lives after it is gone; the plain reference could not
  // be used then.
  Ref<SceneObject> alive(ball);
  s.Frame();
  // Counted after one frame, while the ball is still falling, so the ball's body is included and
  // must be missing at the end.
  int bodies = s.Physics().BodyCount();
  s.Seconds(2);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(floorLog.Contacts(), 1);
  EXPECT_FALSE(alive.IsLive());
  EXPECT_EQ(s.Physics().BodyCount(), bodies - 1);
  (void)ballLog;
}

TEST(Contact, HandlerMayCreateABody) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& first = s.Ball("First", {0, 2});
  std::vector<std::string> lines;
  first.AddComponent<OnContactDo>([&](OnContactDo& self, const Contact& contact) {
    // The second ball landing on this one runs the handler again. Without this line that landing
    // would create yet another object.
    if (contact.otherObject->Name() != "Floor") return;
    SceneObject& second = self.GetScene().CreateObject("Second");
    second.SetPosition({0, 4});
    second.AddComponent<RigidBody>();
    second.AddComponent<CircleCollider>().SetRadius(0.5f);
    second.AddComponent<Journal>(&lines);
  });
  s.Seconds(3);

  SceneObject* second = s.GetScene().Find("Second");
  ASSERT_NE(second, nullptr);
  // The first ball rests with its centre at 0.5, and the second one sits two radii higher, at 1.5.
  EXPECT_NEAR(second->Position().y, 1.5f, 0.02f);  // landed on the first
  EXPECT_EQ(lines, std::vector<std::string>{"Second<-First"});
}

// All three balls fall from the same height and touch the floor in the same step, so the pair with
// C is already waiting when the handler for A removes C.
TEST(Contact, PairWhoseObjectDiedEarlierInTheDispatchIsSkipped) {
  PhysicsScene s;
  std::vector<std::string> lines;
  SceneObject& floor = s.Floor(0);
  for (const char* name : {"A", "B", "C"}) {
    // Centres 2 apart with radii of 0.5 keep the balls from touching each other.
    float x = name[0] == 'A' ? -2.0f : name[0] == 'B' ? 0.0f : 2.0f;
    s.Ball(name, {x, 2}).AddComponent<Journal>(&lines);
  }
  // At its first contact the floor removes C at once, not at the end of the frame.
  floor.AddComponent<OnContactDo>([&](OnContactDo& self, const Contact&) {
    // The handler runs again for B, when Find no longer returns C.
    if (SceneObject* c = self.GetScene().Find("C")) {
      self.GetScene().Destroy(*c);
      self.GetScene().FlushDestroyed();
    }
  });
  floor.AddComponent<Journal>(&lines);
  s.Seconds(2);

  // In each pair the ball hears before the floor, and the pairs come in the order the balls were
  // made. No line may name C, from either side.
  EXPECT_EQ(lines, (std::vector<std::string>{"A<-Floor", "Floor<-A", "B<-Floor", "Floor<-B"}));
}

TEST(Contact, FailingHandlerEndsWithOneErrorLineAndTheRestRun) {
  PhysicsScene s;
  SceneObject& floor = s.Floor(0);
  auto& floorLog = floor.AddComponent<ContactLog>();
  SceneObject& ball = s.Ball("Ball", {0, 2});
  ball.AddComponent<OnContactDo>([](OnContactDo&, const Contact&) {
    // Using an empty Ref is the failure. It must end this one call and be logged with the
    // component, the method and the object.
    Ref<SceneObject> missing;
    missing->Name();
  });
  auto& ballLog = ball.AddComponent<ContactLog>();
  MemorySink sink;
  s.Seconds(2);

  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("OnContactDo.OnContact on Ball"));
  // This listener sits on the same object, after the failing component, and must still be called.
  EXPECT_EQ(ballLog.Contacts(), 1);
  EXPECT_EQ(floorLog.Contacts(), 1);
}

// The ball touches the floor from the start, so the handler runs within these frames. The nested
// Step must log an error and leave StepCount at one for each frame.
TEST(Contact, StepFromAHandlerIsRefused) {
  PhysicsScene s;
  s.Floor(0);
  SceneObject& ball = s.Ball("Ball", {0, 0.5f});
  ball.AddComponent<OnContactDo>(
      [&](OnContactDo&, const Contact&) { s.Physics().Step(1.0f / 60); });
  MemorySink sink;
  s.Frames(3);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("Step called from a contact handler"));
  EXPECT_EQ(s.Physics().StepCount(), 3);
}

TEST(Contact, TriggerEntryCountsOncePerVisit) {
  PhysicsScene s;
  s.Physics().SetGravity({0, 0});
  SceneObject& zone = s.Object("Zone", {0, 0});
  auto& box = zone.AddComponent<BoxCollider>();
  // The zone reaches from -1 to 1 on both axes, so the fruit of radius 0.25 first touches it at x
  // = -1.25.
  box.SetSize({2, 2});
  box.SetTrigger(true);
  auto& zoneLog = zone.AddComponent<ContactLog>();
  SceneObject& fruit = s.Ball("Fruit", {-3, 0}, 0.25f);
  auto& fruitLog = fruit.AddComponent<ContactLog>();
  auto& body = *fruit.GetComponent<RigidBody>();

  // Moving freely, the fruit goes from x = -3 to about 0 in the first second, waits there for one,
  // then moves to about 6 and back to about 0. That crosses into the zone twice.
  body.SetVelocity({3, 0});
  s.Seconds(1);  // enters and stays inside
  body.SetVelocity({0, 0});
  s.Seconds(1);
  EXPECT_EQ(zoneLog.Triggers(), 1);
  body.SetVelocity({6, 0});
  s.Seconds(1);  // leaves
  body.SetVelocity({-6, 0});
  s.Seconds(1);  // enters again and passes through
  EXPECT_EQ(zoneLog.Triggers(), 2);
  EXPECT_EQ(fruitLog.Triggers(), 2);
  EXPECT_EQ(fruitLog.Contacts(), 0);
  EXPECT_EQ(zoneLog.events[0].other, "Fruit");
  EXPECT_EQ(fruitLog.events[0].other, "Zone");
}

}  // namespace
}  // namespace engine
