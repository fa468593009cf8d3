/*
 * Checks that a callback which fails is cut short and reported without taking the rest of the
 * frame down with it. Each case makes one probe fail midway through OnFrame, by a bad handle, a
 * failed lookup, an absent service or a plain exception, and then looks at the event list and the
 * log. A separate test covers the type names used in the error line.
 */
#include "engine/core/guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Not registered with the world here, so asking for it is a failing lookup.
struct AbsentService {};

// Shows that namespaces are dropped inside template arguments too.
template <class T>
struct Box {};

// Error lines name types by their plain names.
TEST(ReadableTypeNameTest, DropsNamespaces) {
  EXPECT_EQ(ReadableTypeName(typeid(SceneObject)), "SceneObject");
  EXPECT_EQ(ReadableTypeName(typeid(AbsentService)), "AbsentService");
  EXPECT_EQ(ReadableTypeName(typeid(Box<AbsentService>)), "Box<AbsentService>");
  EXPECT_EQ(ReadableTypeName(typeid(Ref<Probe>)), "Ref<Probe>");
}

using GuardTest = CoreTest;

// "Faulty" fails in the middle of its OnFrame; "Next" comes after it in the same frame.
TEST_F(GuardTest, AFailingCallbackKeepsItsEarlierStepsAndTheFrameGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Probe& self, Ref<SceneObject>& gone)> fail;
  };
  const Case cases[] = {
      {"unset handle", [](Probe&, Ref<SceneObject>&) { Ref<SceneObject>()->SetActive(false); }},
      {"handle to a destroyed object",
       [](Probe&, Ref<SceneObject>& gone) { gone->SetActive(false); }},
      {"lookup that found nothing",
       [](Probe& self, Ref<SceneObject>&) {
         Checked(self.GetScene().Find("Nowhere")).SetActive(false);
       }},
      {"absent engine service",
       [](Probe& self, Ref<SceneObject>&) { self.GetWorld().Get<AbsentService>(); }},
      {"exception", [](Probe&, Ref<SceneObject>&) { throw std::runtime_error("boom"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the builder because onFrame captures it by reference and runs later, during
    // the steps.
    Ref<SceneObject> gone;
    Load(c.name, [&](Scene& s) {
      Probe& faulty = AddProbe(s, "Faulty");
      faulty.onFrame = [&](Probe& self) {
        self.Record("before");
        c.fail(self, gone);
        self.Record("after");
      };
      AddProbe(s, "Next");
      gone = &s.CreateObject("Gone");
      s.Destroy(*gone);
    });
    Step();  // starts everything and removes "Gone"
    // "Gone" is still alive while this first frame runs, so its handle case fails only from the
    // next step on. The other cases have already failed and logged once, which is why the sink is
    // cleared as well.
    events.clear();
    sink.Clear();

    Step();
    // "before" without "after" shows that the handler was left at the failing call.
    EXPECT_THAT(events, ElementsAre("Faulty.OnFrame", "Faulty.before", "Next.OnFrame"));
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.CountErrors(), 1);
    EXPECT_TRUE(sink.HasSubstring("Probe.OnFrame on Faulty"));
  }
}

}  // namespace
}  // namespace engine::test
