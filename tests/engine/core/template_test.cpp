/*
 * Checks what Instantiate does with a template: when hooks run and where the new object ends up.
 * The crate template's builder fills in a root, adds a child and records "built"; its probes
 * record their hooks in the same events list. Instantiate takes either a position, which overrides
 * the root's placement, or a parent, which keeps it.
 */
#include "engine/core/template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// A crate tilted 45 degrees with a lid one unit above it, tilted 30 more.
class TemplateTest : public CoreTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) { shelf = &s.CreateObject("Shelf"); });
    // An offset shelf makes local and world positions differ, so a mix-up of the two would show.
    shelf->SetPosition({10, 0, 0});
    // Takes sibling index 0, so that an instance put on the shelf can be seen to go last.
    scene().CreateObject("Old", shelf);
    Step();
  }

  SceneObject& Lid(SceneObject& crate) { return Checked(crate.FindChild("Lid")); }

  SceneObject* shelf = nullptr;
  Template crate{"Crate", [this](SceneObject& root) {
                   root.SetLocalPosition({9, 9, 0});
                   root.SetLocalRotation(45);
                   // The handler is set after AddComponent has returned and still catches
                   // OnCreate, because hooks wait until the builder is done. The lid does not
                   // exist yet at this point either, so "sees lid" proves the same wait.
                   root.AddComponent<Probe>(events, "crate").onCreate = [](Probe& self) {
                     SceneObject* lid = self.Owner().FindChild("Lid");
                     self.Record(lid && lid->GetComponent<Probe>() ? "sees lid" : "no lid");
                   };
                   SceneObject& lid = root.GetScene().CreateObject("Lid", &root);
                   lid.SetLocalPosition({0, 1, 0});
                   lid.SetLocalRotation(30);
                   lid.AddComponent<Probe>(events, "lid");
                   events.push_back("built");
                 }};
};

TEST_F(TemplateTest, HooksRunAfterTheWholeTreeIsBuilt) {
  // The return types are spelled out because a lambda would otherwise return the object by value.
  const std::function<SceneObject&()> ways[] = {
      [&]() -> SceneObject& {
        return scene().Instantiate(crate, {2, 3, 0});
      },
      [&]() -> SceneObject& { return scene().Instantiate(crate, *shelf); },
  };
  for (const auto& instantiate : ways) {
    events.clear();
    instantiate();
    // Every OnCreate comes before the first OnEnable, and in both rounds the parent goes before
    // its child.
    EXPECT_THAT(events, ElementsAre("built", "crate.OnCreate", "crate.sees lid", "lid.OnCreate",
                                    "crate.OnEnable", "lid.OnEnable"));
  }
}

TEST_F(TemplateTest, AtAPositionTheRootIsUnrotated) {
  SceneObject& c = scene().Instantiate(crate, {2, 3, 1});
  EXPECT_EQ(c.Name(), "Crate");
  EXPECT_EQ(c.Parent(), nullptr);
  EXPECT_EQ(c.Position(), Vec3(2, 3, 1));
  // The builder's 45 degrees and its position (9, 9, 0) are both replaced.
  EXPECT_EQ(c.Rotation(), 0);
  // With the root unrotated the lid's offset (0, 1, 0) simply adds up: (2, 3, 1) becomes (2, 4,
  // 1).
  EXPECT_EQ(Lid(c).Position(), Vec3(2, 4, 1));
  EXPECT_EQ(Lid(c).Rotation(), 30);
}

TEST_F(TemplateTest, AsAChildTheTemplatesLocalPlacementIsKept) {
  SceneObject& c = scene().Instantiate(crate, *shelf);
  EXPECT_EQ(c.Parent(), shelf);
  EXPECT_EQ(c.SiblingIndex(), 1);
  EXPECT_EQ(c.LocalPosition(), Vec3(9, 9, 0));
  EXPECT_EQ(c.LocalRotation(), 45);
  // The shelf at (10, 0, 0) plus the local (9, 9, 0).
  EXPECT_EQ(c.Position(), Vec3(19, 9, 0));
  // The root's 45 degrees and the lid's own 30 add up.
  EXPECT_EQ(Lid(c).Rotation(), 75);
}

}  // namespace
}  // namespace engine::test
