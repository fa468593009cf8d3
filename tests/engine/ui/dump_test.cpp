/*
 * Puts one component of each dumped kind on its own named object, then looks each up by object and
 * type name and compares its DumpState output as exact text. Because text is compared, key order
 * and number format count too: "sprite" must come before "color", and whole floats print as 1.0.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using DumpTest = UiTest;

TEST_F(DumpTest, ComponentsShowWhatTheAutomationReads) {
  Sprite star{"star", "star.svg"};
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    // The fractions in this scene are exact in binary. A value such as 0.1f could print with a
    // long tail of digits once widened to double.
    canvas.AddComponent<CanvasGroup>().SetAlpha(0.25f);
    Image& plain = AddImage(s, "Plain", canvas, {1, 1});
    plain.SetColor({1, 0.5f, 0, 1});
    // The dump names the sprite by "star", not by its file, and a missing sprite shows as null.
    AddImage(s, "Star", canvas, {1, 1}).SetSprite(&star);
    AddRect(s, "Label", canvas, {1, 1}).AddComponent<Text>().SetText("最高分");
    AddButton(s, "Play", canvas, {1, 1}).SetInteractable(false);
    Slider& slider = AddRect(s, "Volume", canvas, {1, 1}).AddComponent<Slider>();
    // The range is set first, so that 1.5 lies inside it when assigned.
    slider.SetRange(0, 2);
    slider.SetValue(1.5f);
    AddRect(s, "Mute", canvas, {1, 1}).AddComponent<Toggle>().SetIsOn(false);
  });
  struct Case {
    const char* object;
    const char* component;
    const char* expected;
  };
  const Case cases[] = {
      {"Canvas", "CanvasGroup", R"({"alpha":0.25})"},
      {"Plain", "Image", R"({"sprite":null,"color":[1.0,0.5,0.0,1.0]})"},
      {"Star", "Image", R"({"sprite":"star","color":[1.0,1.0,1.0,1.0]})"},
      {"Label", "Text", R"({"text":"最高分"})"},
      {"Play", "Button", R"({"interactable":false})"},
      {"Volume", "Slider", R"({"value":1.5,"min":0.0,"max":2.0,"interactable":true})"},
      {"Mute", "Toggle", R"({"isOn":false,"interactable":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    SceneObject* o = scene().Find(c.object);
    ASSERT_NE(o, nullptr);
    const Component* found = nullptr;
    for (const auto& comp : o->Components()) {
      if (comp->TypeName() == c.component) found = comp.get();
    }
    ASSERT_NE(found, nullptr);
    Json out = Json::object();
    found->DumpState(out);
    EXPECT_EQ(out.dump(), c.expected);
  }
}

}  // namespace
}  // namespace engine::test
