/*
 * Sends touches through the UI and checks which control reacts. Each test builds a scene in Load,
 * plays finger events with Tap, Finger or raw input, and reads the shared events list, where
 * buttons write their clicks and a Recorder writes what its object hears. The order of entries
 * matters, since it shows both who was told and when. The list outlives a Load, so tests that loop
 * over cases clear it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PointerTest = UiTest;

// One button at the centre of the screen (200 x 100 canvas units); each case adds or changes
// something around it, then taps the centre.
TEST_F(PointerTest, ATapReachesTheTopmostInteractableControl) {
  struct Case {
    const char* name;
    // Runs after the button has been added, so whatever it adds to the same canvas comes later in
    // draw order and lies on top.
    std::function<void(Scene&, SceneObject& canvas, Button&)> setup;
    bool clicked;
  };
  const Case cases[] = {
      {"a plain button", [](Scene&, SceneObject&, Button&) {}, true},
      {"through the button's own label",
       [](Scene& s, SceneObject&, Button& b) {
         // A text stops taps, as the later-text case shows, so this click arrives only if a hit on
         // a child counts for the button above it.
         AddRect(s, "Label", b.Owner(), {200, 100}).AddComponent<Text>().SetText("Go");
       },
       true},
      {"covered by a later image",
       [](Scene& s, SceneObject& canvas, Button&) {
         AddImage(s, "Cover", canvas, {400, 400});
       },
       false},
      {"covered by a later text",
       [](Scene& s, SceneObject& canvas, Button&) {
         AddRect(s, "Cover", canvas, {400, 400}).AddComponent<Text>().SetText("over");
       },
       false},
      {"covered by an image that is no raycast target",
       [](Scene& s, SceneObject& canvas, Button&) {
         AddImage(s, "Cover", canvas, {400, 400}).SetRaycastTarget(false);
       },
       true},
      {"covered by a group that lets taps through",
       [](Scene& s, SceneObject& canvas, Button&) {
         SceneObject& cover = AddRect(s, "Cover", canvas, {400, 400});
         // The group sits on the parent and the image on its child, so the setting must reach down
         // the hierarchy.
         cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         AddImage(s, "CoverImage", cover, {400, 400});
       },
       true},
      {"covered by an inactive image",
       [](Scene& s, SceneObject& canvas, Button&) {
         AddImage(s, "Cover", canvas, {400, 400}).Owner().SetActive(false);
       },
       true},
      {"an earlier image only lies below it",
       [](Scene& s, SceneObject& canvas, Button& b) {
         AddImage(s, "Back", canvas, {400, 400});
         // Without this move the image would come after nothing and the button would prove little;
         // taking the button out and putting it back makes it the last child of the canvas.
         b.Owner().SetParent(nullptr, false);  // the button moves after the image
         b.Owner().SetParent(&canvas, false);
       },
       true},
      {"covered by a canvas of higher sort order earlier in the hierarchy",
       [](Scene& s, SceneObject&, Button&) {
         SceneObject& top = AddCanvas(s, "Popup", 1);
         AddImage(s, "Veil", top, {1080, 1920});
       },
       false},
      {"not interactable", [](Scene&, SceneObject&, Button& b) { b.SetInteractable(false); },
       false},
      {"under a group that is not interactable",
       [](Scene&, SceneObject& canvas, Button&) {
         // The group is on the canvas, two steps away from the button's own flag, which stays on.
         canvas.AddComponent<CanvasGroup>().SetInteractable(false);
       },
       false},
      {"inactive", [](Scene&, SceneObject&, Button& b) { b.Owner().SetActive(false); }, false},
      {"disabled component", [](Scene&, SceneObject&, Button& b) { b.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      Button& b = AddButton(s, "Play", canvas, {200, 100});
      c.setup(s, canvas, b);
    });
    Tap(kCenter);
    // No Recorder is attached here, so an entry can only be a button's click.
    EXPECT_EQ(events.size(), c.clicked ? 1u : 0u);
  }
}

TEST_F(PointerTest, AClickIsAPressAndAReleaseOnTheSameControl) {
  struct Case {
    const char* name;
    Vec2 press, release;
    bool clicked;
  };
  // Button A reaches 50 pixels to each side of kCenter and 25 above and below, so a slide from -40
  // to (40, 10) stays on it. Plain offsets are pixels, while Px takes canvas units, the units B is
  // placed in.
  const Case cases[] = {
      {"same point", kCenter, kCenter, true},
      {"slid within the button", kCenter + Vec2{-40, 0}, kCenter + Vec2{40, 10}, true},
      {"pressed on A, released on B", kCenter, kCenter + Px({0, 300}), false},
      {"pressed on B, released on A", kCenter + Px({0, 300}), kCenter, false},
      {"released off every control", kCenter, {5, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      AddButton(s, "A", canvas, {200, 100});
      AddButton(s, "B", canvas, {200, 100}, {0, 300});
    });
    Finger(TouchPhase::Began, c.press);
    // The finger travels to the release point before lifting, so the control under it has already
    // changed when the touch ends.
    Finger(TouchPhase::Moved, c.release);
    Finger(TouchPhase::Ended, c.release);
    EXPECT_EQ(events.size(), c.clicked ? 1u : 0u);
  }
}

TEST_F(PointerTest, ACancelledTouchDoesNotClick) {
  Load([&](Scene& s) { AddButton(s, "Play", AddCanvas(s), {200, 100}); });
  Finger(TouchPhase::Began, kCenter);
  // The finger is still on the button, so an Ended here would have clicked.
  Finger(TouchPhase::Canceled, kCenter);
  EXPECT_THAT(events, IsEmpty());
}

// A button sound on a button hears the finger entering, the selection and the click.
TEST_F(PointerTest, ReceiversOnTheControlHearEnterSelectedAndClick) {
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    // The Recorder is added after the Button, and this component order decides which of them
    // reports the click first.
    AddButton(s, "A", canvas, {200, 100}).Owner().AddComponent<Recorder>(events, "soundA");
    AddButton(s, "B", canvas, {200, 100}, {0, 300})
        .Owner()
        .AddComponent<Recorder>(events, "soundB");
  });
  Finger(TouchPhase::Began, kCenter);
  // Entering and selection come with the press itself, before anything is released.
  EXPECT_THAT(events, ElementsAre("soundA.enter", "soundA.selected"));
  EXPECT_EQ(ui.Selected(), scene().Find("A"));

  events.clear();
  // B hears the finger arrive but is not selected, since selection belongs to the press. The
  // second move stays on B and adds nothing.
  Finger(TouchPhase::Moved, kCenter + Px({0, 300}));  // slides onto B
  Finger(TouchPhase::Moved, kCenter + Px({0, 310}));  // still on B
  EXPECT_THAT(events, ElementsAre("soundB.enter"));

  events.clear();
  // Coming back counts as a new enter, and lifting here still clicks because the press began on A.
  Finger(TouchPhase::Moved, kCenter);
  Finger(TouchPhase::Ended, kCenter);
  // The button's listener and the receiver in component order: the button came first.
  EXPECT_THAT(events, ElementsAre("soundA.enter", "A.onClick", "soundA.click"));
}

// A button that closes what it stands on (a card taking an offer, Resume hiding its menu) is
// still heard: the receivers that hear a click are the ones there when the finger lifts.
TEST_F(PointerTest, AClickIsHeardWhateverItsListenerDoes) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& button)> listener;
  };
  const Case cases[] = {
      {"hides its own object", [](SceneObject& b) { b.SetActive(false); }},
      {"hides the panel it stands on", [](SceneObject& b) { b.Parent()->SetActive(false); }},
      {"destroys the panel it stands on",
       [](SceneObject& b) { b.GetScene().Destroy(*b.Parent()); }},
      {"disables the receiver",
       [](SceneObject& b) { b.GetComponent<Recorder>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Load([&](Scene& s) {
      // The panel stands between canvas and button, so a listener can hide or destroy it and leave
      // the canvas in place.
      SceneObject& panel = AddRect(s, "Panel", AddCanvas(s), {600, 600});
      Button& b = AddButton(s, "A", panel, {200, 100});
      b.Owner().AddComponent<Recorder>(events, "soundA");
      // The listener runs during the tap, after the Load callback has returned, so it holds its
      // own Ref by value. The case is captured by reference and lives until the end of the loop.
      Ref<SceneObject> button(b.Owner());
      b.onClick.AddAuthoredListener([&c, button] { c.listener(*button); });
    });
    Tap(kCenter);
    // soundA.click comes after A.onClick, so it is delivered even when the listener has just
    // hidden, disabled or destroyed the receiver.
    EXPECT_THAT(events,
                ElementsAre("soundA.enter", "soundA.selected", "A.onClick", "soundA.click"));
  }
}

TEST_F(PointerTest, ADisabledControlSendsNothing) {
  Load([&](Scene& s) {
    Button& b = AddButton(s, "A", AddCanvas(s), {200, 100});
    b.Owner().AddComponent<Recorder>(events, "soundA");
    b.SetInteractable(false);
  });
  Tap(kCenter);
  // Not only the click is missing: a control that is not interactable gets no enter or selected
  // event either.
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(ui.Selected(), nullptr);
}

TEST_F(PointerTest, SelectionByCodeNotifiesOnceAndAPressElsewhereClearsIt) {
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    AddButton(s, "A", canvas, {200, 100}).Owner().AddComponent<Recorder>(events, "soundA");
    AddImage(s, "Background", canvas, {100, 100}, {0, -500});
  });
  SceneObject* a = scene().Find("A");
  ui.SetSelected(a);
  // Selecting what is already selected must not notify again.
  ui.SetSelected(a);
  EXPECT_THAT(events, ElementsAre("soundA.selected"));
  EXPECT_EQ(ui.Selected(), a);

  // Background is an image with no control on it, so pressing it selects nothing and drops the old
  // selection.
  Tap(kCenter + Px({0, -500}));
  EXPECT_EQ(ui.Selected(), nullptr);

  // A destroyed selection reads as none.
  ui.SetSelected(a);
  // The pointer must not be used after this; the test runs a frame and asks only the UI.
  scene().Destroy(*a);
  Frame();
  EXPECT_EQ(ui.Selected(), nullptr);
}

TEST_F(PointerTest, TwoFingersPressTwoButtons) {
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    AddButton(s, "A", canvas, {200, 100});
    AddButton(s, "B", canvas, {200, 100}, {0, 300});
  });
  // Both presses arrive in one frame with different finger ids, and each finger must remember its
  // own button.
  input.Push(InputEvent::Touch(0, TouchPhase::Began, kCenter));
  input.Push(InputEvent::Touch(1, TouchPhase::Began, kCenter + Px({0, 300})));
  Frame();
  // The second finger lifts first, which must click B and leave the press on A held.
  input.Push(InputEvent::Touch(1, TouchPhase::Ended, kCenter + Px({0, 300})));
  Frame();
  EXPECT_THAT(events, ElementsAre("B.onClick"));
  input.Push(InputEvent::Touch(0, TouchPhase::Ended, kCenter));
  Frame();
  EXPECT_THAT(events, ElementsAre("B.onClick", "A.onClick"));
}

// What the automation's click does: a tap at the centre of the target's rect.
TEST_F(PointerTest, ATapAtTheCentreOfAScreenRectClicksItAtAnyWindowSize) {
  // The two sizes give scales of 0.5 and 0.5625, and the menu hangs from the top edge, so the
  // button's pixels differ and the tap point has to come from the computed rect.
  for (Vec2 size : {Vec2{540, 960}, Vec2{1080, 1080}}) {
    SCOPED_TRACE(size.x);
    screenWidth = static_cast<int>(size.x);
    screenHeight = static_cast<int>(size.y);
    events.clear();
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      SceneObject& menu = AddRect(s, "PauseMenu", canvas, {600, 800}, {0, 0}, {0.5f, 1});
      AddButton(s, "ResumeButton", menu, {300, 120}, {0, -200});
      AddButton(s, "QuitButton", menu, {300, 120}, {0, 200});
    });
    // The full path names the button through its parents.
    SceneObject* resume = scene().Find("Canvas/PauseMenu/ResumeButton");
    Tap(ui.FindScreenRect(*resume)->Center());
    EXPECT_THAT(events, ElementsAre("ResumeButton.onClick"));
  }
}

}  // namespace
}  // namespace engine::test
