/*
 * Pins the order in which behaviours receive their hooks, by comparing the complete event list
 * after each stage. Loading a scene runs OnCreate and then OnEnable; OnStart waits for the next
 * Step, which calls it ahead of that frame's OnFrame. The tests then vary what is active or
 * enabled, and when it changes: in the builder, between frames, or from inside a running hook.
 * Since whole lists are compared, events must be cleared between stages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, CreatesTheWholeSceneBeforeEnablingAndStartsBeforeTheFirstFrame) {
  Load([&](Scene& s) {
    Probe& a = AddProbe(s, "A");
    AddProbe(s, "B");
    // Made after B but below A: hierarchy order is A, A1, B.
    AddProbe(s, "A1", &a.Owner());
  });
  EXPECT_THAT(events, ElementsAre("A.OnCreate", "A1.OnCreate", "B.OnCreate", "A.OnEnable",
                                  "A1.OnEnable", "B.OnEnable"));
  events.clear();
  // Two frames, so that a repeated OnStart would show in the second.
  Step(2);
  EXPECT_THAT(events, ElementsAre("A.OnStart", "A1.OnStart", "B.OnStart", "A.OnFrame", "A1.OnFrame",
                                  "B.OnFrame", "A.OnFrame", "A1.OnFrame", "B.OnFrame"));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndActivationEnablesItAgain) {
  SceneObject* a = nullptr;
  Load([&](Scene& s) {
    a = &AddProbe(s, "A").Owner();
    AddProbe(s, "A1", a);
    AddProbe(s, "B");
  });
  Step();
  events.clear();

  a->SetActive(false);
  EXPECT_THAT(events, ElementsAre("A.OnDisable", "A1.OnDisable"));
  // The child keeps its own active flag and is off only through its parent. That is why switching
  // the parent back on also brings A1 back.
  EXPECT_TRUE(a->Child(0).ActiveSelf());
  EXPECT_FALSE(a->Child(0).ActiveInHierarchy());
  events.clear();
  Step();
  EXPECT_THAT(events, ElementsAre("B.OnFrame"));

  events.clear();
  a->SetActive(true);
  EXPECT_THAT(events, ElementsAre("A.OnEnable", "A1.OnEnable"));
  events.clear();
  Step();
  // No OnStart here: a behaviour that has started is not started again when it is enabled again.
  EXPECT_THAT(events, ElementsAre("A.OnFrame", "A1.OnFrame", "B.OnFrame"));
}

// "H" and its child "HC" are not active when the scene's hooks run.
TEST_F(LifecycleTest, AnObjectInactiveAtLoadIsCreatedWhenFirstActivated) {
  struct Case {
    const char* name;
    // Called inside the builder. The second case only installs a handler at that point; it hides H
    // during the create pass, which reaches A before H.
    std::function<void(Probe& first, SceneObject& h)> hide;
  };
  const Case cases[] = {
      {"hidden by the builder", [](Probe&, SceneObject& h) { h.SetActive(false); }},
      {"hidden by an earlier OnCreate",
       [](Probe& first, SceneObject& h) { first.onCreate = [&h](Probe&) { h.SetActive(false); }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* h = nullptr;
    Load(c.name, [&](Scene& s) {
      Probe& first = AddProbe(s, "A");
      h = &AddProbe(s, "H").Owner();
      AddProbe(s, "HC", h);
      c.hide(first, *h);
    });
    Step(3);
    // H and HC leave no trace at all, not even an OnCreate or OnDisable.
    EXPECT_THAT(events, ElementsAre("A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnFrame",
                                    "A.OnFrame", "A.OnFrame"));
    events.clear();

    h->SetActive(true);
    EXPECT_THAT(events, ElementsAre("H.OnCreate", "HC.OnCreate", "H.OnEnable", "HC.OnEnable"));
    events.clear();
    Step();
    // Starts for the newcomers come before A's frame call, because the step starts everything
    // pending before it calls any OnFrame.
    EXPECT_THAT(events,
                ElementsAre("H.OnStart", "HC.OnStart", "A.OnFrame", "H.OnFrame", "HC.OnFrame"));
    // The next case compares events from its load onwards, so the old scene is unloaded here and
    // whatever hooks that records are thrown away.
    world.UnloadScene();
    events.clear();
  }
}

TEST_F(LifecycleTest, DisablingOneComponentLeavesTheOthersRunning) {
  Probe* p2 = nullptr;
  Probe* p3 = nullptr;
  Load([&](Scene& s) {
    Probe& p1 = AddProbe(s, "P1");
    p2 = &p1.Owner().AddComponent<Probe>(events, "P2");
    p3 = &p1.Owner().AddComponent<Probe>(events, "P3");
    p3->SetEnabled(false);
  });
  // P3 is disabled but its object is active, so it is created and merely not enabled. An inactive
  // object, by contrast, delays OnCreate too.
  EXPECT_THAT(events, ElementsAre("P1.OnCreate", "P2.OnCreate", "P3.OnCreate", "P1.OnEnable",
                                  "P2.OnEnable"));
  Step();
  events.clear();

  p2->SetEnabled(false);
  EXPECT_THAT(events, ElementsAre("P2.OnDisable"));
  EXPECT_FALSE(p2->IsActiveAndEnabled());
  EXPECT_TRUE(p2->Owner().ActiveInHierarchy());
  events.clear();
  Step();
  EXPECT_THAT(events, ElementsAre("P1.OnFrame"));

  events.clear();
  p2->SetEnabled(true);
  p3->SetEnabled(true);
  EXPECT_THAT(events, ElementsAre("P2.OnEnable", "P3.OnEnable"));
  events.clear();
  Step();
  // P3 is enabled for the first time and so gets its OnStart now; P2 had started before it was
  // disabled.
  EXPECT_THAT(events, ElementsAre("P3.OnStart", "P1.OnFrame", "P2.OnFrame", "P3.OnFrame"));
}

TEST_F(LifecycleTest, AComponentAddedAtRunTimeIsCreatedAndEnabledAtOnce) {
  SceneObject* off = nullptr;
  Load([&](Scene& s) {
    Probe& b = AddProbe(s, "B");
    b.onFrame = [&](Probe& self) {
      // Adds "C" in the first frame only; from then on the object has two components.
      if (self.Owner().Components().size() > 1) return;
      self.Owner().AddComponent<Probe>(events, "C");
      self.Record("added");
    };
    off = &s.CreateObject("Off");
    off->SetActive(false);
  });
  Step();
  // C's OnCreate and OnEnable come before "B.added", so they run inside AddComponent. Its OnStart
  // has to wait, as this frame's start pass is already over.
  EXPECT_THAT(events, ElementsAre("B.OnCreate", "B.OnEnable", "B.OnStart", "B.OnFrame",
                                  "C.OnCreate", "C.OnEnable", "B.added"));
  events.clear();
  Step();
  EXPECT_THAT(events, ElementsAre("C.OnStart", "B.OnFrame", "C.OnFrame"));

  // On an inactive object it waits for the activation.
  events.clear();
  off->AddComponent<Probe>(events, "D");
  EXPECT_THAT(events, IsEmpty());
  off->SetActive(true);
  EXPECT_THAT(events, ElementsAre("D.OnCreate", "D.OnEnable"));
}

// The scene keeps its list of per-frame calls between frames; what the passes change must
// still reach the next frame, in hierarchy order.
TEST_F(LifecycleTest, ChangesDuringThePassesReachTheFrameCalls) {
  struct Case {
    const char* name;
    // Runs between two steps. Events it causes directly are part of frame1, such as the leading
    // "B.OnDisable" in the last case.
    std::function<void(Probe& a, Probe& b, Probe& c)> change;
    Events frame1;
    Events frame2;
  };
  const std::vector<Case> cases = {
      {"a reparented object runs at its new place",
       [](Probe& a, Probe& b, Probe&) {
         a.onFrame = [&b](Probe& self) {
           self.onFrame = nullptr;
           self.Owner().SetParent(&b.Owner());
         };
       },
       {"A.OnFrame", "B.OnFrame", "C.OnFrame"},
       {"B.OnFrame", "A.OnFrame", "C.OnFrame"}},
      {"one disabled earlier in the pass is skipped at once",
       [](Probe& a, Probe&, Probe& c) {
         // A comes before C in the pass, so C is disabled before its turn and loses its OnFrame in
         // this very frame.
         a.onFrame = [&c](Probe& self) {
           self.onFrame = nullptr;
           c.SetEnabled(false);
         };
       },
       {"A.OnFrame", "C.OnDisable", "B.OnFrame"},
       {"A.OnFrame", "B.OnFrame"}},
      {"a started one re-enabled by a start runs in the same frame",
       [this](Probe& a, Probe& b, Probe&) {
         // B has already started, so enabling it again brings OnEnable but no OnStart. N is added
         // during frame 1 and starts in frame 2; its OnStart enables B before the frame calls
         // begin, so B.OnFrame follows in the same frame. N sits on A's object and therefore runs
         // right after A.
         b.SetEnabled(false);
         a.onFrame = [this, &b](Probe& self) {
           self.onFrame = nullptr;
           self.Owner().AddComponent<Probe>(events, "N").onStart = [&b](Probe&) {
             b.SetEnabled(true);
           };
         };
       },
       {"B.OnDisable", "A.OnFrame", "N.OnCreate", "N.OnEnable", "C.OnFrame"},
       {"N.OnStart", "B.OnEnable", "A.OnFrame", "N.OnFrame", "B.OnFrame", "C.OnFrame"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* last = nullptr;
    Load([&](Scene& s) {
      a = &AddProbe(s, "A");
      b = &AddProbe(s, "B");
      last = &AddProbe(s, "C");
    });
    // Gets the starts out of the way, leaving only the effects of the change in the expected
    // lists.
    Step();
    events.clear();
    c.change(*a, *b, *last);
    Step();
    EXPECT_EQ(events, c.frame1);
    events.clear();
    Step();
    EXPECT_EQ(events, c.frame2);
    events.clear();
  }
}

}  // namespace
}  // namespace engine::test
