/*
 * Checks how a class's table of reference fields drives three things: dumping the fields to JSON,
 * viewing them, and wiring them to scene objects by name. Panel carries such a table, and the
 * tests build small scenes around it with Load. ReferenceTargets collects names such as
 * "Panel.frame" with Add, Wire hands the matching objects to the table's fields, and ReportUnused
 * logs what was left over. Wire therefore has to come after the Add calls, and ReportUnused after
 * the last Wire. Error lines are read back through the fixture's sink.
 */
#include "engine/core/reference_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/template.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lamp : public Behaviour {};

// A behaviour with one field of every kind the core knows, a private one set while it runs.
class Panel : public Behaviour {
 public:
  Ref<SceneObject> frame;
  Ref<Lamp> lamp;
  const Template* prefab = nullptr;
  std::vector<const Template*> prefabs;
  std::vector<Ref<Lamp>> lamps;

  // The field is private, so tests set it here and read it back through DumpState or
  // ReferenceFields.
  void Hang(SceneObject& object) { hanging = object; }

  static const ReferenceField<Panel> kReferences[];
  std::vector<ReferenceView> ReferenceFields() const override;
  void DumpState(Json& out) const override;

 private:
  Ref<SceneObject> hanging;
};

// The order of the entries is the order of dump keys and views, and the tests index into it. The
// initialiser of a static member counts as class scope, which is why it may name the private
// hanging.
inline const ReferenceField<Panel> Panel::kReferences[] = {
    Reference<&Panel::frame>("frame"),
    Reference<&Panel::lamp>("lamp", ReferenceNeed::Optional),
    Reference<&Panel::prefab>("prefab"),
    Reference<&Panel::prefabs>("prefabs"),
    Reference<&Panel::lamps>("lamps"),
    Reference<&Panel::hanging>("hanging", ReferenceNeed::RunTime),
};

std::vector<ReferenceView> Panel::ReferenceFields() const {
  return ViewReferences(*this, kReferences);
}

void Panel::DumpState(Json& out) const {
  // A key written beforehand shows that DumpReferences adds to the object it is given and does not
  // start a new one.
  out["before"] = 1;
  DumpReferences(*this, kReferences, out);
}

// The builders are empty because the tests compare just the template's name and address. Panel
// keeps plain pointers to templates, so these have to outlive it, which namespace scope ensures.
const Template kBulb{"Bulb", [](SceneObject&) {}};
const Template kShade{"Shade", [](SceneObject&) {}};

class ReferenceFieldsTest : public CoreTest {
 protected:
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& line : sink.Lines()) {
      if (line.level == LogLevel::Error) out.push_back(line.text);
    }
    return out;
  }

  MemorySink sink;
};

TEST_F(ReferenceFieldsTest, EachFieldsKindFollowsItsMembersType) {
  struct Row {
    const char* name;
    ReferenceKind kind;
    bool wired;
    ReferenceNeed need;
  };
  // Whether a field can be wired depends on its need as well as its kind: frame and hanging are
  // both Object, but hanging is RunTime and has no wire function. Templates and lists have none
  // either.
  const Row rows[] = {
      {"frame", ReferenceKind::Object, true, ReferenceNeed::Required},
      {"lamp", ReferenceKind::Component, true, ReferenceNeed::Optional},
      {"prefab", ReferenceKind::Template, false, ReferenceNeed::Required},
      {"prefabs", ReferenceKind::Templates, false, ReferenceNeed::Required},
      {"lamps", ReferenceKind::List, false, ReferenceNeed::Required},
      {"hanging", ReferenceKind::Object, false, ReferenceNeed::RunTime},
  };
  // An assertion that stops the test, because the loop uses one index for both arrays.
  ASSERT_EQ(std::size(Panel::kReferences), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const ReferenceField<Panel>& field = Panel::kReferences[i];
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(field.name, rows[i].name);
    EXPECT_EQ(field.kind, rows[i].kind);
    EXPECT_EQ(field.wire != nullptr, rows[i].wired);
    EXPECT_EQ(field.need, rows[i].need);
  }
  EXPECT_STREQ(ReferenceKindName(ReferenceKind::Templates), "templates");
}

// The dump and the views show the same values: a path, a template's name, null when unset
// or gone, lists in order; the dump's keys come in the table's order after what came before.
TEST_F(ReferenceFieldsTest, DumpAndViewsShowPathsNamesAndNullInTableOrder) {
  Panel* panel = nullptr;
  SceneObject* doomed = nullptr;
  Load([&](Scene& s) {
    SceneObject& root = s.CreateObject("Root");
    panel = &root.AddComponent<Panel>();
    panel->frame = s.CreateObject("Frame", &root);
    panel->prefab = &kBulb;
    panel->prefabs = {&kShade, &kBulb};
    panel->lamps = {s.CreateObject("A").AddComponent<Lamp>()};
    // Doomed's lamp goes into the list while it is alive, so that the list later holds a reference
    // whose target has gone.
    doomed = &s.CreateObject("Doomed");
    panel->lamps.push_back(doomed->AddComponent<Lamp>());
    panel->Hang(s.CreateObject("Hook", &root));
  });
  scene().Destroy(*doomed);
  // Destroy leaves the object in place until the flush; without this line the second lamp would
  // still show its path.
  scene().FlushDestroyed();

  Json out;
  panel->DumpState(out);
  // A component is shown by its object's path, so A's lamp reads "A". The lamp of Doomed becomes
  // null but keeps its place in the list, and lamp is null because it was never set.
  EXPECT_EQ(out.dump(), R"({"before":1,"frame":"Root/Frame","lamp":null,"prefab":"Bulb",)"
                        R"("prefabs":["Shade","Bulb"],"lamps":["A",null],"hanging":"Root/Hook"})");

  std::vector<ReferenceView> views = panel->ReferenceFields();
  ASSERT_EQ(views.size(), std::size(Panel::kReferences));
  for (const ReferenceView& view : views) {
    SCOPED_TRACE(std::string(view.name));
    // Looking each view up by name ties both outputs together, so a change to how one of them
    // prints a value has to be made in the other too.
    EXPECT_EQ(view.value, out.at(std::string(view.name)));
  }
  EXPECT_EQ(views[1].need, ReferenceNeed::Optional);
  EXPECT_EQ(views.back().need, ReferenceNeed::RunTime);
}

TEST_F(ReferenceFieldsTest, WiringSetsTheAddedFieldsAndReportsWhatWasNotUsed) {
  Panel* panel = nullptr;
  Lamp* lamp = nullptr;
  SceneObject* frame = nullptr;
  Load([&](Scene& s) {
    panel = &s.CreateObject("Root").AddComponent<Panel>();
    frame = &s.CreateObject("Frame");
    lamp = &s.CreateObject("Lamp", frame).AddComponent<Lamp>();
    panel->prefab = &kBulb;
  });
  ReferenceTargets targets;
  targets.Add("Panel.frame", *frame);
  // One target under two names makes two separate entries: wiring uses up "Panel.lamp" and leaves
  // "Other.lamp" unused.
  targets.Add({"Panel.lamp", "Other.lamp"}, *lamp);  // a component's own object
  targets.Add("Panel.prefab", *frame);               // not wired from an object
  targets.Add("Panel.hanging", *frame);              // set while it runs
  targets.Add("Pnael.frame", *frame);                // misspelt

  // The prefix and a field's name are joined with a dot to form the name looked up, here "Panel"
  // and "frame" to "Panel.frame".
  targets.Wire(*panel, "Panel", Panel::kReferences);

  EXPECT_EQ(panel->frame.Get(), frame);
  EXPECT_EQ(panel->lamp.Get(), lamp);
  EXPECT_EQ(panel->prefab, &kBulb);  // kept
  Json out;
  panel->DumpState(out);
  EXPECT_TRUE(out.at("hanging").is_null());
  // The names come back sorted, not in the order they were added: "Other.lamp" was added after
  // "Panel.frame" yet comes first.
  EXPECT_THAT(targets.Unused(),
              ElementsAre("Other.lamp", "Panel.hanging", "Panel.prefab", "Pnael.frame"));
  // Names lists the used entries as well, so wiring marks an entry and does not remove it.
  EXPECT_THAT(targets.Names(), ElementsAre("Other.lamp", "Panel.frame", "Panel.hanging",
                                           "Panel.lamp", "Panel.prefab", "Pnael.frame"));
  // Wire itself stays silent about names it cannot use, since another Wire call might still take
  // them.
  EXPECT_THAT(Errors(), IsEmpty());
  // The builder, once done, names each name left over with its object.
  targets.ReportUnused();
  // Each line gives the object's full path; for a component that is the path of its owner, hence
  // "Frame/Lamp".
  EXPECT_THAT(Errors(), ElementsAre("Other.lamp: Frame/Lamp fills no reference field",
                                    "Panel.hanging: Frame fills no reference field",
                                    "Panel.prefab: Frame fills no reference field",
                                    "Pnael.frame: Frame fills no reference field"));
}

TEST_F(ReferenceFieldsTest, AnObjectWithoutTheFieldsComponentIsLoggedAndLeavesItUnset) {
  Panel* panel = nullptr;
  SceneObject* bare = nullptr;
  Load([&](Scene& s) {
    panel = &s.CreateObject("Root").AddComponent<Panel>();
    bare = &s.CreateObject("Bare", &s.CreateObject("Shelf"));
    // An earlier value makes the test stricter: a failed wiring has to clear the field, not merely
    // leave it alone.
    panel->lamp = s.CreateObject("Old").AddComponent<Lamp>();
  });
  ReferenceTargets targets;
  targets.Add("Panel.lamp", *bare);
  targets.Wire(*panel, "Panel", Panel::kReferences);

  EXPECT_FALSE(panel->lamp);
  EXPECT_THAT(Errors(), ElementsAre("Panel.lamp: Shelf/Bare has no component of the field's type"));
  // The name did match a field, so it counts as used although the object was unsuitable.
  // ReportUnused would otherwise log a second error for the same mistake.
  EXPECT_THAT(targets.Unused(), IsEmpty());
}

// A scene keeps its builders' list; an entry whose object is gone is found as nothing and
// wires nothing.
TEST_F(ReferenceFieldsTest, ASceneKeepsItsListAndAGoneObjectIsFoundAsNothing) {
  Panel* panel = nullptr;
  SceneObject* frame = nullptr;
  Load([&](Scene& s) {
    panel = &s.CreateObject("Root").AddComponent<Panel>();
    frame = &s.CreateObject("Frame");
    // Added to the list held by the scene, not to a local one, so the entry is still there after
    // the builder returns.
    s.Service<ReferenceTargets>().Add("Panel.frame", *frame);
  });
  ReferenceTargets* kept = scene().FindService<ReferenceTargets>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Find("Panel.frame"), frame);
  // A name that was never added gives null, the same answer as a name whose object has gone.
  EXPECT_EQ(kept->Find("Panel.lamp"), nullptr);

  scene().Destroy(*frame);
  scene().FlushDestroyed();
  EXPECT_EQ(kept->Find("Panel.frame"), nullptr);
  kept->Wire(*panel, "Panel", Panel::kReferences);
  EXPECT_FALSE(panel->frame);
  // A gone object is passed over without an error, unlike a live one that lacks the component.
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace engine::test
