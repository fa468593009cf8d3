/*
 * Checks the game's event hub: each raise method on GameEventMain calls the subscribers of one
 * event in the order they subscribed, with the payload unchanged. A subscription belongs to an
 * owner, whose address is used to remove it again, and may be a member function or a free-standing
 * handler. The later tests cover lists that change during a raise, handlers that throw, and hubs
 * or subscribers that are gone. GameEventMain::current names the hub in use, and subscriptions
 * stay with the hub they were made on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/fixtures/model_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// A subscriber that writes down every call as "<name>.<operation>(<payload>)".
struct Listener {
  Listener(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
  // Two methods with one owner let the tests show that unsubscribing compares the method as well
  // as the owner.
  void One(int value) { calls.push_back(name + ".One(" + std::to_string(value) + ")"); }
  void Two(int value) { calls.push_back(name + ".Two(" + std::to_string(value) + ")"); }
  // Refers to the test's own list, so the entries of several listeners end up in one sequence and
  // their order can be compared.
  Calls& calls;
  std::string name;
};

class HubTest : public ::testing::Test {
 protected:
  // Not checked for null. Tests that replace or destroy the hub raise through
  // GameEventMain::current instead.
  GameEventMain& Hub() { return *hubWorld.hub; }

  // Declared before the world, so it exists before the world is built and outlives it.
  engine::MemorySink sink;
  model_test::HubWorld hubWorld;
  Calls calls;
};

TEST_F(HubTest, RaisesWithoutSubscribersDoNothing) {
  ItemList items;
  Hub().ScoreChange(1);
  Hub().LevelChange(2);
  Hub().ExperienceChange(3, 100);
  Hub().ItemUpdate(items);
  Hub().FruitDestroyed();
  Hub().ChangeMoney(4);
  Hub().ChangeItem(110, 5);
  // An event without subscribers is a normal state: not even a log line is written.
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(HubTest, EachRaiseReachesItsOwnEventWithItsPayload) {
  auto record = [this](std::string what) { calls.push_back(std::move(what)); };
  // Serves only as the owner of the subscriptions; its own methods are never called here.
  Listener owner(calls, "owner");
  const ItemList* seenList = nullptr;
  Hub().OnScoreChange.Subscribe(&owner, [&](int v) { record("Score " + std::to_string(v)); });
  Hub().OnLevelChange.Subscribe(&owner, [&](int v) { record("Level " + std::to_string(v)); });
  Hub().OnExperienceChange.Subscribe(&owner, [&](int e, int max) {
    record("Experience " + std::to_string(e) + "/" + std::to_string(max));
  });
  Hub().OnItemUpdate.Subscribe(&owner, [&](const ItemList& list) {
    seenList = &list;
    record("Items " + std::to_string(list.size()));
  });
  Hub().OnFruitDestroyed.Subscribe(&owner, [&] { record("FruitDestroyed"); });
  Hub().OnMoneyChange.Subscribe(&owner, [&](int v) { record("Money " + std::to_string(v)); });
  Hub().OnItemChange.Subscribe(&owner, [&](int id, int v) {
    record("Item " + std::to_string(id) + "=" + std::to_string(v));
  });

  ItemList items(2);
  Hub().ScoreChange(10);
  Hub().LevelChange(2);
  Hub().ExperienceChange(30, 120);
  Hub().ItemUpdate(items);
  Hub().FruitDestroyed();
  Hub().ChangeMoney(-3);
  Hub().ChangeItem(220, 4);

  // Comparing the whole list also proves that no raise reached a second event.
  EXPECT_EQ(calls, (Calls{"Score 10", "Level 2", "Experience 30/120", "Items 2", "FruitDestroyed",
                          "Money -3", "Item 220=4"}));
  EXPECT_EQ(seenList, &items) << "the list itself is passed, not a copy";
}

// The subscriptions of one case, applied in order: "+a1" subscribes listener a's One, "-b2"
// unsubscribes listener b's Two (with a handler built afresh), "+fa"/"-fa" a function handler
// owned by a. Then one raise of 7.
struct ListCase {
  const char* operations;
  Calls expected;
};

// Lets the test framework print a failing case as its operations instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ListCase& c) {
  return out << '"' << c.operations << '"';
}

class HubListTest : public HubTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(HubListTest, SubscriptionsFormTheList) {
  Listener a(calls, "a");
  Listener b(calls, "b");
  GameEvent<int>& event = Hub().OnScoreChange;
  std::istringstream operations(GetParam().operations);
  for (std::string op; operations >> op;) {
    bool add = op[0] == '+';
    // Has to come before the listener is picked: in "+fa" the second character is not 'a', so the
    // code below would take it for listener b and its method Two.
    if (op.substr(1) == "fa") {
      if (add) {
        event.Subscribe(&a, [&](int v) { calls.push_back("fa(" + std::to_string(v) + ")"); });
      } else {
        // Given only the owner, this removes a function handler and leaves the owner's methods
        // alone: "+a1 +fa -fa" still calls a.One.
        event.Unsubscribe(&a);
      }
      continue;
    }
    Listener* target = op[1] == 'a' ? &a : &b;
    auto method = op[2] == '1' ? &Listener::One : &Listener::Two;
    if (add) {
      event.Subscribe(target, method);
    } else {
      // Owner and method must both match. "+a1 -a2" and "+a1 -b1" remove nothing, and removing
      // from an empty list is no error.
      event.Unsubscribe(target, method);
    }
  }
  Hub().ScoreChange(7);
  EXPECT_EQ(calls, GetParam().expected);
}

// Equal subscriptions are not merged: "+a1 +a1" calls a.One twice, and one "-a1" then takes away
// just one of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubListTest,
    ::testing::Values(ListCase{"+a1 +b1 +a2 +fa", {"a.One(7)", "b.One(7)", "a.Two(7)", "fa(7)"}},
                      ListCase{"+a1 +a1", {"a.One(7)", "a.One(7)"}},
                      ListCase{"+a1 +a1 -a1", {"a.One(7)"}},
                      // The last equal entry goes, so b keeps its place after the first a.
                      ListCase{"+a1 +b1 +a1 -a1", {"a.One(7)", "b.One(7)"}}, ListCase{"-a1", {}},
                      ListCase{"+a1 -b1", {"a.One(7)"}}, ListCase{"+a1 -a2", {"a.One(7)"}},
                      ListCase{"+a1 +fa -fa", {"a.One(7)"}}, ListCase{"+fa +a1 -a1", {"fa(7)"}},
                      ListCase{"+fa +fa -fa", {"fa(7)"}}));

TEST_F(HubTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
  Listener late(calls, "late");
  Listener self(calls, "self");
  GameEvent<int>& event = Hub().OnMoneyChange;
  event.Subscribe(&self, [&](int v) {
    calls.push_back("self(" + std::to_string(v) + ")");
    // The handler removes its own entry while it is running and still uses its captures on the
    // next line, so the raise has to keep the function alive until it returns.
    event.Unsubscribe(&self);
    event.Subscribe(&late, &Listener::One);
  });

  Hub().ChangeMoney(1);
  // The late listener was added during this raise and must not hear it; the second raise reaches
  // it alone.
  EXPECT_EQ(calls, (Calls{"self(1)"}));
  calls.clear();
  Hub().ChangeMoney(2);
  EXPECT_EQ(calls, (Calls{"late.One(2)"}));
}

// The exception is not caught by the hub. It passes through ScoreChange to the guard, so later
// subscribers and the rest of the raiser's callback are skipped, and the guard returns false and
// logs one error.
TEST_F(HubTest, AFailingHandlerEndsTheRaiseAndTheRaisersCallback) {
  Listener first(calls, "first");
  Listener last(calls, "last");
  Listener failing(calls, "failing");
  Hub().OnScoreChange.Subscribe(&first, &Listener::One);
  Hub().OnScoreChange.Subscribe(&failing, [](int) { throw std::runtime_error("label gone"); });
  Hub().OnScoreChange.Subscribe(&last, &Listener::One);
  bool stepAfterRaise = false;

  bool ok = engine::Guard("GameManager.AddScore", [&] {
    Hub().ScoreChange(5);
    stepAfterRaise = true;
  });

  EXPECT_FALSE(ok);
  EXPECT_EQ(calls, (Calls{"first.One(5)"}));
  EXPECT_FALSE(stepAfterRaise);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("label gone"));
}

TEST_F(HubTest, ANewHubTakesOverAndTheOldOneHearsNothingMore) {
  // Kept apart because current moves to the new hub as soon as the component is added.
  GameEventMain* first = hubWorld.hub;
  Listener old(calls, "old");
  GameEventMain::current->OnScoreChange.Subscribe(&old, &Listener::One);

  auto& second = hubWorld.world.ActiveScene()->CreateObject("Second").AddComponent<GameEventMain>();

  EXPECT_EQ(GameEventMain::current.Get(), &second);
  EXPECT_TRUE(first->IsActiveAndEnabled()) << "the old hub is not destroyed, only replaced";
  GameEventMain::current->ScoreChange(3);
  EXPECT_TRUE(calls.empty());
  // Subscriptions are not carried over, so whoever subscribed to the old hub must subscribe again.
  EXPECT_EQ(second.OnScoreChange.Count(), 0);
}

TEST_F(HubTest, ADestroyedHubCountsAsAbsentUntilTheNextOne) {
  Listener label(calls, "label");
  GameEventMain::current->OnScoreChange.Subscribe(&label, &Listener::One);

  hubWorld.Load("Empty");
  EXPECT_FALSE(GameEventMain::current);
  // Raising without a live hub is an error that reaches the caller, here the guard, and is logged
  // as a missing reference.
  EXPECT_FALSE(engine::Guard("raise", [] { GameEventMain::current->ScoreChange(1); }));
  EXPECT_TRUE(sink.HasSubstring("MissingReference: a GameEventMain"));

  hubWorld.Load("Hub");
  ASSERT_TRUE(GameEventMain::current);
  // The next hub starts with an empty list, even though the label is still alive and never
  // unsubscribed.
  EXPECT_EQ(GameEventMain::current->OnScoreChange.Count(), 0);
  GameEventMain::current->ScoreChange(2);
  EXPECT_TRUE(calls.empty());
}

// A label behaviour that forgets to unsubscribe before it is destroyed.
class ForgetfulLabel : public engine::Behaviour {
 public:
  explicit ForgetfulLabel(Calls& calls) : calls_(calls) {}
  void Show(int value) { calls_.push_back("label(" + std::to_string(value) + ")"); }

 private:
  Calls& calls_;
};

TEST_F(HubTest, AHandlerWhoseTargetWasDeletedIsSkipped) {
  engine::Scene& scene = *hubWorld.world.ActiveScene();
  engine::SceneObject& labelObject = scene.CreateObject("Label");
  auto& label = labelObject.AddComponent<ForgetfulLabel>(calls);
  Listener other(calls, "other");
  Hub().OnScoreChange.Subscribe(&label, &ForgetfulLabel::Show);
  Hub().OnScoreChange.Subscribe(&other, &Listener::One);

  scene.Destroy(labelObject);
  // Carries out the pending destruction now, without running a frame, so the raise below meets a
  // label that is really gone.
  scene.FlushDestroyed();
  Hub().ScoreChange(4);

  // The dead target is passed over and does not end the raise: the subscriber after it is still
  // called.
  EXPECT_EQ(calls, (Calls{"other.One(4)"}));
}

}  // namespace
