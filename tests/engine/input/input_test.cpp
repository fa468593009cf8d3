/*
 * Checks how queued input events turn into per-frame state for keys, the steering axis, touches,
 * focus and the app's lifecycle. Push only queues an event; BeginFrame applies the queue, and the
 * getters then describe that frame until the next BeginFrame. A press and release of the same key
 * or finger are never merged into one frame: the release and what follows it wait in the queue.
 * Tests therefore alternate Push and Frame, and the order of the two matters.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine::test {
namespace {

// The three answers about a key are compared together, so a test also notices a flag that should
// have been off.
struct KeySeen {
  bool down, held, up;
  friend bool operator==(const KeySeen&, const KeySeen&) = default;
};

// GoogleTest finds this by the type's namespace and uses it to print readable values when a
// comparison fails.
void PrintTo(const KeySeen& k, std::ostream* os) {
  *os << "{down " << k.down << ", held " << k.held << ", up " << k.up << "}";
}

class InputTest : public ::testing::Test {
 protected:
  // The size matters only to the screen size test; the others just need a frame to begin.
  void Frame() { input.BeginFrame(540, 960); }
  KeySeen Seen(Key key) const {
    return {input.GetKeyDown(key), input.GetKey(key), input.GetKeyUp(key)};
  }
  void Finger(int id, TouchPhase phase, float x, float y) {
    input.Push(InputEvent::Touch(id, phase, {x, y}));
  }

  Input input;
};

TEST_F(InputTest, APressIsDownInOneFrameAndUpInTheNext) {
  input.Push(InputEvent::KeyDown(Key::Space));
  Frame();
  EXPECT_EQ(Seen(Key::Space), (KeySeen{true, true, false}));
  input.Push(InputEvent::KeyUp(Key::Space));
  Frame();
  // In the frame of the release the key no longer counts as held, so held and up are not true
  // together.
  EXPECT_EQ(Seen(Key::Space), (KeySeen{false, false, true}));
  Frame();
  EXPECT_EQ(Seen(Key::Space), (KeySeen{false, false, false}));
}

TEST_F(InputTest, AHeldKeyIsDownOnlyInItsFirstFrame) {
  input.Push(InputEvent::KeyDown(Key::D));
  Frame();
  for (int i = 0; i < 3; ++i) {
    input.Push(InputEvent::KeyDown(Key::D));  // the system's key repeat
    Frame();
    // A repeated KeyDown for a key already held does not set down again, or actions bound to a
    // press would fire repeatedly.
    EXPECT_EQ(Seen(Key::D), (KeySeen{false, true, false}));
  }
  EXPECT_FALSE(input.GetKey(Key::A));
}

// A tap shorter than a frame must not be lost: the up, and what was queued behind it, wait.
TEST_F(InputTest, DownAndUpInOneFrameSpreadOverTwoFramesInOrder) {
  input.Push(InputEvent::KeyDown(Key::Return));
  input.Push(InputEvent::KeyUp(Key::Return));
  input.Push(InputEvent::KeyDown(Key::N));
  Frame();
  EXPECT_EQ(Seen(Key::Return), (KeySeen{true, true, false}));
  // N is a different key and could have been applied, but letting it overtake Return's release
  // would change the order of events.
  EXPECT_FALSE(input.GetKeyDown(Key::N));
  // Return's release and N's press are both still waiting.
  EXPECT_EQ(input.QueuedCount(), 2);
  Frame();
  EXPECT_EQ(Seen(Key::Return), (KeySeen{false, false, true}));
  // Return went down in an earlier frame, so its release no longer blocks, and N follows in the
  // same frame.
  EXPECT_TRUE(input.GetKeyDown(Key::N));
  // The list holds just this frame's events; the press of Return from the frame before is no
  // longer in it.
  EXPECT_THAT(input.AppliedEvents(),
              ::testing::ElementsAre(InputEvent::KeyUp(Key::Return), InputEvent::KeyDown(Key::N)));
}

TEST_F(InputTest, HorizontalAxisFollowsTheSteeringKeys) {
  // The axis moves by this much per frame towards the held direction, so n frames give n times the
  // value until it stops at 1 or -1.
  constexpr float kOneFrame = Time::kFixedStep / Input::kAxisRampSeconds;
  struct Case {
    const char* name;
    std::vector<Key> held;
    int frames;
    float expected;
  };
  // Direction is decided before the ramp: two keys for the same side do not double the speed, and
  // opposite keys give 0 however long they are held.
  const Case cases[] = {
      {"nothing held", {}, 3, 0},
      {"Right, one frame", {Key::Right}, 1, kOneFrame},
      {"D, one frame", {Key::D}, 1, kOneFrame},
      {"Left, one frame", {Key::Left}, 1, -kOneFrame},
      {"A, two frames", {Key::A}, 2, -2 * kOneFrame},
      {"Right held past the ramp", {Key::Right}, 30, 1},
      {"Left held past the ramp", {Key::Left}, 30, -1},
      {"Left and Right cancel", {Key::Left, Key::Right}, 30, 0},
      {"Left and D cancel", {Key::Left, Key::D}, 30, 0},
      {"Right and D are one direction", {Key::Right, Key::D}, 1, kOneFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Input for each case, since the axis and held keys carry over between frames.
    Input fresh;
    for (Key k : c.held)
      fresh.Push(InputEvent::KeyDown(k));
    // The keys were pushed once; they stay held in later frames without further events.
    for (int i = 0; i < c.frames; ++i)
      fresh.BeginFrame(540, 960);
    EXPECT_NEAR(fresh.GetAxis("Horizontal"), c.expected, 1e-5f);
  }
}

TEST_F(InputTest, HorizontalAxisStopsAtOnceAndReversesFromZero) {
  input.Push(InputEvent::KeyDown(Key::Right));
  for (int i = 0; i < 30; ++i)
    Frame();
  ASSERT_EQ(input.GetAxis("Horizontal"), 1);

  input.Push(InputEvent::KeyUp(Key::Right));
  Frame();
  // There is a ramp up but none down: one frame takes the axis from 1 to 0.
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);

  input.Push(InputEvent::KeyDown(Key::Right));
  for (int i = 0; i < 30; ++i)
    Frame();
  input.Push(InputEvent::KeyUp(Key::Right));
  input.Push(InputEvent::KeyDown(Key::Left));
  Frame();  // Right went down frames ago, so its up and Left's down land together
  // The ramp starts again from 0, so one frame after the turn the axis is already slightly
  // negative. Ramping down from 1 would leave it positive here.
  EXPECT_NEAR(input.GetAxis("Horizontal"), -Time::kFixedStep / Input::kAxisRampSeconds, 1e-5f);
}

// Whether the player steers by keys: from a key press until the next touch, whatever the
// frames in between; a key's release or a focus change says nothing.
TEST_F(InputTest, TheLastKeyPressOrTouchTellsWhetherThePlayerSteersByKeys) {
  // Before any input the answer is no.
  EXPECT_FALSE(input.LastInputWasKey());
  input.Push(InputEvent::KeyDown(Key::Left));
  Frame();
  EXPECT_TRUE(input.LastInputWasKey());
  input.Push(InputEvent::KeyUp(Key::Left));
  input.Push(InputEvent::FocusLost());
  Frame();
  Frame();
  EXPECT_TRUE(input.LastInputWasKey());
  input.Push(InputEvent::Touch(0, TouchPhase::Began, {10, 10}));
  Frame();
  EXPECT_FALSE(input.LastInputWasKey());
  input.Push(InputEvent::Touch(0, TouchPhase::Ended, {10, 10}));
  // A release after the touch must not switch the answer back; only a press does.
  input.Push(InputEvent::KeyUp(Key::Left));
  Frame();
  EXPECT_FALSE(input.LastInputWasKey());
}

TEST_F(InputTest, AnUnknownAxisThrows) {
  Frame();
  EXPECT_THROW(input.GetAxis("Sideways"), std::invalid_argument);
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesAndVanishesAfterItEnds) {
  struct Step {
    const char* name;
    std::vector<InputEvent> events;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
  };
  // The steps build on each other: each starts from the state the one before left. The delta spans
  // the whole frame, so two moves from (100, 200) by way of (110, 190) to (130, 180) give (30,
  // -20), not just the last part.
  const Step steps[] = {
      {"began",
       {InputEvent::Touch(3, TouchPhase::Began, {100, 200})},
       TouchPhase::Began,
       {100, 200},
       {0, 0}},
      {"moved twice in one frame",
       {InputEvent::Touch(3, TouchPhase::Moved, {110, 190}),
        InputEvent::Touch(3, TouchPhase::Moved, {130, 180})},
       TouchPhase::Moved,
       {130, 180},
       {30, -20}},
      {"held without events", {}, TouchPhase::Stationary, {130, 180}, {0, 0}},
      {"still held", {}, TouchPhase::Stationary, {130, 180}, {0, 0}},
      {"ended",
       {InputEvent::Touch(3, TouchPhase::Ended, {135, 170})},
       TouchPhase::Ended,
       {135, 170},
       {5, -10}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    for (const InputEvent& e : s.events)
      input.Push(e);
    Frame();
    // Stops the test here if the touch is missing, because GetTouch throws for an index out of
    // range.
    ASSERT_EQ(input.TouchCount(), 1);
    Touch t = input.GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
  }
  // The ended touch was visible for one frame, so readers have a single chance to see its end.
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, ACancelledTouchAlsoVanishesTheFrameAfter) {
  Finger(1, TouchPhase::Began, 10, 10);
  Frame();
  Finger(1, TouchPhase::Canceled, 10, 10);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, ATouchThatBeganAndEndedInOneFrameIsSeenInTwo) {
  Finger(0, TouchPhase::Began, 50, 60);
  // Finger 0 began in the same frame, so this event is held back until the next one.
  Finger(0, TouchPhase::Ended, 50, 40);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // Measured from where the touch began: 40 - 60 gives -20.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, -20}));
  // The same finger can come down again once its end has been seen.
  Finger(0, TouchPhase::Began, 1, 1);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, TenFingersAreTrackedAndAnEleventhIsIgnored) {
  for (int id = 0; id < 11; ++id)
    Finger(id, TouchPhase::Began, float(id * 10), 5);
  Frame();
  // Fingers 0 to 9 fill the slots in the order they came; finger 10 finds none free and is
  // dropped.
  ASSERT_EQ(input.TouchCount(), Input::kMaxTouches);
  for (int i = 0; i < Input::kMaxTouches; ++i) {
    EXPECT_EQ(input.GetTouch(i).fingerId, i);
    EXPECT_EQ(input.GetTouch(i).position, (Vec2{float(i * 10), 5}));
  }
  // Still no touch for finger 10: a move cannot start one, and the count below stays the same.
  Finger(10, TouchPhase::Moved, 0, 0);
  Finger(4, TouchPhase::Moved, 40, 25);
  Frame();
  ASSERT_EQ(input.TouchCount(), Input::kMaxTouches);
  EXPECT_EQ(input.GetTouch(4).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(4).deltaPosition, (Vec2{0, 20}));
  // A finger without an event in the frame is reported as Stationary, not left at its earlier
  // phase.
  EXPECT_EQ(input.GetTouch(5).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, EventsOfAFingerThatNeverBeganAreIgnored) {
  Finger(7, TouchPhase::Moved, 1, 2);
  // Only Began opens a touch, so a stray end has nothing to close and makes no touch of its own.
  Finger(7, TouchPhase::Ended, 1, 2);
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, LosingFocusLetsGoOfKeysAndFingers) {
  input.Push(InputEvent::KeyDown(Key::Left));
  Finger(0, TouchPhase::Began, 10, 10);
  Frame();
  input.Push(InputEvent::FocusLost());
  Frame();
  EXPECT_TRUE(input.FocusLost());
  EXPECT_FALSE(input.HasFocus());
  // No KeyUp was pushed; losing focus produces the release itself, since the real one may never
  // arrive.
  EXPECT_EQ(Seen(Key::Left), (KeySeen{false, false, true}));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  ASSERT_EQ(input.TouchCount(), 1);
  // The finger ends as Canceled, not Ended, so it can be told from a deliberate lift.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  input.Push(InputEvent::FocusGained());
  Frame();
  // FocusLost and FocusGained mark the frame of the change, while HasFocus holds the lasting
  // state.
  EXPECT_FALSE(input.FocusLost());
  EXPECT_TRUE(input.FocusGained());
  EXPECT_TRUE(input.HasFocus());
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TheLifecycleIsSeenInTheFrameItHappens) {
  using Type = InputEvent::Type;
  input.Push(InputEvent::KeyDown(Key::Right));
  Frame();
  // The background is also a lost focus, once: a second one (Android sends a pair) is not
  // entered again.
  input.Push(InputEvent::Of(Type::Background));
  input.Push(InputEvent::Of(Type::Background));
  Frame();
  EXPECT_TRUE(input.EnteredBackground());
  EXPECT_TRUE(input.InBackground());
  EXPECT_TRUE(input.FocusLost());
  EXPECT_EQ(Seen(Key::Right), (KeySeen{false, false, true}));
  input.Push(InputEvent::Of(Type::LowMemory));
  Frame();
  // Entering lasts one frame; InBackground stays true until the return.
  EXPECT_FALSE(input.EnteredBackground());
  EXPECT_TRUE(input.InBackground());
  EXPECT_TRUE(input.LowMemory());
  input.Push(InputEvent::Of(Type::Foreground));
  Frame();
  EXPECT_TRUE(input.EnteredForeground());
  // Just as the background took the focus, the foreground gives it back without an event of its
  // own.
  EXPECT_TRUE(input.FocusGained());
  EXPECT_FALSE(input.InBackground());
  EXPECT_FALSE(input.LowMemory());
  // A foreground without a background (a desktop window) enters nothing.
  input.Push(InputEvent::Of(Type::Foreground));
  Frame();
  EXPECT_FALSE(input.EnteredForeground());
  input.Push(InputEvent::Of(Type::Terminate));
  Frame();
  EXPECT_TRUE(input.Terminating());
  // Being terminated also counts as a request to quit, so code that checks only QuitRequested
  // still stops.
  EXPECT_TRUE(input.QuitRequested());
}

TEST_F(InputTest, ScreenSizeAndQuitAreThisFramesOnly) {
  input.Push(InputEvent::Quit());
  // The size comes from the arguments of BeginFrame and not from an event, so it must be passed
  // anew each frame.
  input.BeginFrame(1080, 1080);
  EXPECT_EQ(input.ScreenWidth(), 1080);
  EXPECT_EQ(input.ScreenHeight(), 1080);
  EXPECT_TRUE(input.QuitRequested());
  Frame();
  EXPECT_EQ(input.ScreenWidth(), 540);
  EXPECT_FALSE(input.QuitRequested());
}

TEST(InputNamesTest, KeyAndPhaseNamesReadBack) {
  for (int i = 0; i < kKeyCount; ++i) {
    // Relies on the keys being numbered from 0 without gaps. A key added without a name of its own
    // would fail to read back here.
    Key key = static_cast<Key>(i);
    EXPECT_EQ(ParseKey(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyName(Key::Num7), "7");
  EXPECT_EQ(KeyName(Key::M), "M");
  // Parsing is strict: lower case and the empty string give no key, not a default one.
  EXPECT_EQ(ParseKey("space"), std::nullopt);
  EXPECT_EQ(ParseKey(""), std::nullopt);
  for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                       TouchPhase::Ended, TouchPhase::Canceled}) {
    EXPECT_EQ(ParseTouchPhase(TouchPhaseName(p)), p);
  }
  EXPECT_EQ(TouchPhaseName(TouchPhase::Canceled), "cancelled");
  // The name is spelt with two l's although the enumerator has one, and the other spelling is
  // refused. Text that stores phases depends on this.
  EXPECT_EQ(ParseTouchPhase("canceled"), std::nullopt);
}

}  // namespace
}  // namespace engine::test
