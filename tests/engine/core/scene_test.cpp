/*
 * Checks scene replacement, a behaviour that keeps a single live instance, and finding objects by
 * name or path. Loading is split in two: LoadScene or LoadSceneInBackground records a request, and
 * ApplyPendingLoad tears the old scene down and builds the new one. Stepping frames never applies
 * a request. Probes write their hooks into the shared events list, which SetUp clears so that
 * tests see only what follows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Two scenes, "Menu" and "Run", each with one probe named after its scene.
class SceneTest : public CoreTest {
 protected:
  void SetUp() override {
    // Registering only stores the builder; it runs when the scene is loaded, so no "Run" events
    // appear yet.
    world.RegisterScene("Run", [&](Scene& s) { AddProbe(s, "Run"); });
    // Before any load the active scene's name is empty.
    EXPECT_EQ(world.ActiveSceneName(), "");
    Load("Menu", [&](Scene& s) { AddProbe(s, "Menu"); });
    Step();
    events.clear();
  }
};

TEST_F(SceneTest, ALoadReplacesTheSceneAtTheNextApply) {
  ASSERT_TRUE(world.LoadScene("Run"));
  EXPECT_TRUE(world.HasPendingLoad());
  // A frame passes with the load pending, and the old scene goes on running as usual.
  Step();
  EXPECT_EQ(world.ActiveSceneName(), "Menu");
  EXPECT_THAT(events, ElementsAre("Menu.OnFrame"));

  events.clear();
  EXPECT_TRUE(world.ApplyPendingLoad());
  EXPECT_EQ(world.ActiveSceneName(), "Run");
  EXPECT_FALSE(world.HasPendingLoad());
  // The old scene is destroyed completely before the new one is created, so hooks in the new scene
  // never meet objects of the old one.
  EXPECT_THAT(events,
              ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "Run.OnCreate", "Run.OnEnable"));
  // The request was used up by the first call, so there is nothing left to apply.
  EXPECT_FALSE(world.ApplyPendingLoad());
}

TEST_F(SceneTest, AnUnknownNameIsAnErrorAndChangesNothing) {
  EXPECT_FALSE(world.LoadScene("Nowhere"));
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("Nowhere"));
  EXPECT_FALSE(world.HasPendingLoad());
  EXPECT_FALSE(world.ApplyPendingLoad());
  EXPECT_EQ(world.ActiveSceneName(), "Menu");

  // Nor does it drop a load already waiting.
  world.LoadScene("Run");
  auto load = world.LoadSceneInBackground("Nowhere");
  // An unknown name still gives a load object, so callers can ask it without a null check; it is
  // simply not done.
  EXPECT_FALSE(load->IsDone());
  world.ApplyPendingLoad();
  EXPECT_EQ(world.ActiveSceneName(), "Run");
  EXPECT_THAT(events,
              ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "Run.OnCreate", "Run.OnEnable"));
}

TEST_F(SceneTest, ABackgroundLoadIsDoneOnceApplied) {
  std::shared_ptr<const SceneLoad> load = world.LoadSceneInBackground("Run");
  EXPECT_EQ(load->SceneName(), "Run");
  Step(3);
  // Frames passing do not complete a background load; callers that wait for IsDone depend on
  // someone applying it.
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(world.ActiveSceneName(), "Menu");

  world.ApplyPendingLoad();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(world.ActiveSceneName(), "Run");
}

// The game's managers: one live instance, reached statically; a second one removes itself.
class Manager : public Behaviour {
 public:
  // Static, so it outlasts scenes and tests. It needs no clearing in OnDestroy, because a Ref to
  // something gone tests as false.
  static inline Ref<Manager> instance;

 protected:
  void OnCreate() override {
    if (instance) {
      // Takes the whole object away, not just this component, and only at the end of the frame.
      // The return that follows keeps the second manager from overwriting instance.
      Destroy(Owner());
      return;
    }
    instance = this;
  }
};

using ManagerTest = CoreTest;

TEST_F(ManagerTest, KeepsOneLiveInstanceAcrossSceneLoads) {
  // Clears whatever an earlier test in the same process may have left in the static.
  Manager::instance.Reset();
  SceneObject* first = nullptr;
  Load("Two managers", [&](Scene& s) {
    first = &s.CreateObject("First");
    first->AddComponent<Manager>();
    s.CreateObject("Second").AddComponent<Manager>();
  });
  // Both OnCreate hooks have run by now; First was created first and so holds the instance.
  EXPECT_EQ(Manager::instance, first->GetComponent<Manager>());
  // Second has only been marked for destruction; the end of this frame removes it.
  Step();
  EXPECT_EQ(scene().Find("Second"), nullptr);
  EXPECT_EQ(Manager::instance, first->GetComponent<Manager>());

  // The first scene's manager is gone with its scene; the next scene's takes over.
  SceneObject* next = nullptr;
  // By the time Next's OnCreate runs the old scene is gone, so instance reads as empty and Next
  // claims it. The pointer first must not be used from here on.
  Load("One manager", [&](Scene& s) {
    next = &s.CreateObject("Next");
    next->AddComponent<Manager>();
  });
  Step();
  ASSERT_NE(scene().Find("Next"), nullptr);
  EXPECT_EQ(Manager::instance, next->GetComponent<Manager>());
  Manager::instance.Reset();
}

// Hierarchy order: Canvas, Canvas/Menu (inactive), Canvas/Menu/Title, Canvas/HUD,
// Canvas/HUD/Title, then the root Title.
using FindTest = CoreTest;

TEST_F(FindTest, ByPathOrByTheFirstActiveBareName) {
  SceneObject *menuTitle = nullptr, *hudTitle = nullptr, *hud = nullptr;
  Load([&](Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    SceneObject& menu = s.CreateObject("Menu", &canvas);
    // Title below Menu stays switched on itself but counts as inactive through its parent.
    menu.SetActive(false);
    menuTitle = &s.CreateObject("Title", &menu);
    hud = &s.CreateObject("HUD", &canvas);
    hudTitle = &s.CreateObject("Title", hud);
    s.CreateObject("Title");
  });
  struct Case {
    const char* query;
    SceneObject* found;
  };
  // A bare name skips inactive objects: "Title" passes over the one below Menu and takes HUD's,
  // which comes before the root's. A path does reach inactive objects, but it must start at a
  // root, so "HUD/Title" finds nothing.
  const Case cases[] = {
      {"Title", hudTitle},         {"Canvas/Menu/Title", menuTitle},
      {"Canvas/HUD", hud},         {"Menu", nullptr},
      {"Canvas/Nowhere", nullptr}, {"HUD/Title", nullptr},
      {"Nowhere", nullptr},        {"", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scene().Find(c.query), c.found) << c.query;
  }
}

}  // namespace
}  // namespace engine::test
