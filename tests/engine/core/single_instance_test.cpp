#include "engine/core/single_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace engine::test {
namespace {

// Does its per-frame work only while it holds the instance, as the game's managers do, and
// writes down which object did it.
class Manager : public SingleInstance<Manager> {
 public:
  static inline std::vector<std::string> workers;  // in order of their first working frame

 protected:
  void OnCreate() override { ClaimInstance(); }
  void OnFrame() override {
    if (!IsInstance()) return;
    if (workers.empty() || workers.back() != Owner().Name()) workers.push_back(Owner().Name());
  }
};

struct Action {
  enum Kind { kLoadScene, kAddManager, kDestroyHolder } kind;
  std::vector<std::string> managers;  // kLoadScene: one object each; kAddManager: the one added
};

struct Case {
  const char* name;
  std::vector<Action> steps;
  const char* holder;                  // the object whose manager is Instance at the end
  std::vector<std::string> survivors;  // the manager objects left in the scene, in order
  std::vector<std::string> workers;    // the managers that did the per-frame work
};

using SingleInstanceTest = CoreTest;

TEST_F(SingleInstanceTest, TheFirstLiveManagerHoldsTheInstanceAndASecondOneLeaves) {
  const Case cases[] = {
      {"one manager", {{Action::kLoadScene, {"A"}}}, "A", {"A"}, {"A"}},
      {"two in one scene: the second destroys its own object",
       {{Action::kLoadScene, {"A", "B"}}},
       "A",
       {"A"},
       {"A"}},
      {"one created later while the first lives",
       {{Action::kLoadScene, {"A"}}, {Action::kAddManager, {"B"}}},
       "A",
       {"A"},
       {"A"}},
      {"the earlier scene's manager is gone with its scene",
       {{Action::kLoadScene, {"A"}}, {Action::kLoadScene, {"B", "C"}}},
       "B",
       {"B"},
       {"A", "B"}},
      {"a destroyed holder leaves the instance empty for the next one",
       {{Action::kLoadScene, {"A"}}, {Action::kDestroyHolder, {}}, {Action::kAddManager, {"B"}}},
       "B",
       {"B"},
       {"A", "B"}},
  };
  int scenes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager::Instance.Reset();
    Manager::workers.clear();
    for (const Action& step : c.steps) {
      if (step.kind == Action::kLoadScene) {
        Load("Scene" + std::to_string(++scenes), [&step](Scene& s) {
          for (const std::string& name : step.managers)
            s.CreateObject(name).AddComponent<Manager>();
        });
      } else if (step.kind == Action::kAddManager) {
        scene().CreateObject(step.managers[0]).AddComponent<Manager>();
      } else {
        scene().Destroy(Manager::Instance->Owner());
      }
      Step();
    }
    ASSERT_TRUE(Manager::Instance);
    EXPECT_EQ(Manager::Instance->Owner().Name(), c.holder);
    std::vector<std::string> survivors;
    for (const char* name : {"A", "B", "C"}) {
      if (scene().Find(name)) survivors.push_back(name);
    }
    EXPECT_EQ(survivors, c.survivors);
    EXPECT_EQ(Manager::workers, c.workers);
  }
  Manager::Instance.Reset();
}

}  // namespace
}  // namespace engine::test
