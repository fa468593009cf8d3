/*
 * Builds small UI scenes, collects the DrawItems that Draw returns and checks their order,
 * geometry and colour. Items are indexed in submission order, which follows the order the objects
 * are created in, parents before children. Scenes are laid out in canvas units and items are in
 * pixels, with Px converting between them. Tests that involve state draw once, change something by
 * touch or setter, then draw again and compare.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using DrawTest = UiTest;

TEST_F(DrawTest, ImagesAndTextsSubmitScreenItemsInPixels) {
  Sprite heart{"heart", "heart.svg"};
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    Image& icon = AddImage(s, "Icon", canvas, {200, 100}, {100, 0});
    icon.SetSprite(&heart);
    // Only a flag travels with the item: its size is still expected to be the full 200 x 100 rect,
    // so fitting the picture inside is left to whoever draws it.
    icon.SetPreserveAspect(true);
    icon.SetColor({1, 0, 0, 1});
    Image& panel = AddImage(s, "Panel", canvas, {400, 400});
    panel.SetCornerRadius(40);
    Text& label = AddRect(s, "Label", canvas, {600, 80}).AddComponent<Text>();
    label.SetText("分数 Score");
    label.SetFontSize(60);
    label.SetAlignment(TextAlign::Left, TextVAlign::Top);
    label.SetWrap(true);
    AddRect(s, "Empty", canvas, {10, 10}).AddComponent<Text>();  // no text: nothing drawn
  });
  std::vector<DrawItem> items = Draw();
  // Four objects carry an image or a text, but the empty text submits nothing. The ASSERT stops
  // the test here, before the indexing below could run past the end.
  ASSERT_EQ(items.size(), 3u);

  EXPECT_EQ(items[0].kind, DrawItem::Kind::Sprite);
  EXPECT_EQ(items[0].key.space, DrawSpace::Screen);
  EXPECT_EQ(items[0].sprite, &heart);
  EXPECT_TRUE(items[0].preserveAspect);
  EXPECT_EQ(items[0].center, kCenter + Px({100, 0}));
  EXPECT_EQ(items[0].size, Px({200, 100}));
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));

  EXPECT_EQ(items[1].kind, DrawItem::Kind::Rect);
  EXPECT_EQ(items[1].size, Px({400, 400}));
  // Lengths scale with the canvas just as positions do: radius 40 becomes 20 pixels here, and font
  // size 60 becomes 30 below.
  EXPECT_FLOAT_EQ(items[1].cornerRadius, 20);

  EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
  EXPECT_EQ(items[2].text, "分数 Score");
  EXPECT_FLOAT_EQ(items[2].fontSize, 30);
  EXPECT_EQ(items[2].align, TextAlign::Left);
  EXPECT_EQ(items[2].valign, TextVAlign::Top);
  EXPECT_TRUE(items[2].wrap);
  EXPECT_EQ(items[2].center, kCenter);
}

// The drawn alpha is the component's own alpha times that of each group above it or on the same
// object. With both groups at half, the image gives 0.8 x 0.5 x 0.5 = 0.2.
TEST_F(DrawTest, EveryEnclosingCanvasGroupMultipliesTheDrawnAlpha) {
  struct Case {
    const char* name;
    float outer, inner;
    int items;
    float alpha;  // of the image whose own colour has alpha 0.8
  };
  const Case cases[] = {
      {"opaque groups", 1, 1, 2, 0.8f},
      {"outer half", 0.5f, 1, 2, 0.4f},
      {"both half", 0.5f, 0.5f, 2, 0.2f},
      // Submitted all the same (a warm-up makes its pictures); the renderer skips it.
      {"inner transparent", 1, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      SceneObject& toast = AddRect(s, "Toast", canvas, {500, 200});
      toast.AddComponent<CanvasGroup>().SetAlpha(c.outer);
      SceneObject& inner = AddRect(s, "Inner", toast, {500, 200});
      inner.AddComponent<CanvasGroup>().SetAlpha(c.inner);
      inner.AddComponent<Image>().SetColor({1, 1, 1, 0.8f});
      Text& t = AddRect(s, "Message", inner, {500, 200}).AddComponent<Text>();
      t.SetText("Not enough money");
    });
    std::vector<DrawItem> items = Draw();
    ASSERT_EQ(static_cast<int>(items.size()), c.items);
    EXPECT_FLOAT_EQ(items[0].color.a, c.alpha);
    // The text's own colour is opaque, so dividing out the image's 0.8 leaves the product of the
    // groups: 0.4 / 0.8 = 0.5 for "outer half".
    EXPECT_FLOAT_EQ(items[1].color.a, c.alpha / 0.8f);
  }
}

// Sort order decides between canvases, whatever their place in the hierarchy; within a
// canvas later siblings come later (on top) because they are submitted later.
TEST_F(DrawTest, DrawOrderIsSortOrderThenHierarchy) {
  Load([&](Scene& s) {
    SceneObject& over = AddCanvas(s, "Overlay", 5);
    AddImage(s, "OverlayImage", over, {10, 10});
    SceneObject& base = AddCanvas(s, "Base", 0);
    AddImage(s, "Back", base, {10, 10});
    // A canvas inside another is only a container: drawn once, by the outer canvas.
    SceneObject& inner = AddRect(s, "Inner", base, {10, 10});
    // This 9 must have no effect: "Middle" is expected on layer 0, between "Back" and "Front", as
    // part of the outer canvas.
    inner.AddComponent<Canvas>().SetSortOrder(9);
    AddImage(s, "Middle", inner, {20, 20});
    AddImage(s, "Front", base, {30, 30});
  });
  std::vector<DrawItem> items = Draw();
  ASSERT_EQ(items.size(), 4u);
  // The list is not sorted by layer. The overlay was created first, so it is submitted first, and
  // its key carries the 5 that puts it on top.
  EXPECT_EQ(items[0].key.layer, 5);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(items[i].key.layer, 0);
    // The sizes identify the images: index 2 must be 20 x 20, which is "Middle".
    EXPECT_EQ(items[i].size, Px({10.0f * i, 10.0f * i}));  // Back, Middle, Front
  }
}

TEST_F(DrawTest, AButtonTintsItsFaceWhenPressedAndWhenDisabled) {
  Button* button = nullptr;
  Load([&](Scene& s) {
    button = &AddButton(s, "Play", AddCanvas(s), {200, 100});
    // Green at one half shows that a tint multiplies the image's colour; with plain white,
    // replacing the colour would look the same.
    button->Owner().GetComponent<Image>()->SetColor({1, 0.5f, 1, 1});
  });
  const ControlTints& tints = button->Tints();
  // Draws afresh on each call, so every check sees the button's current state. The face is the
  // only item in this scene.
  auto face = [&] { return Draw().at(0).color; };
  EXPECT_EQ(face(), (Color{1, 0.5f, 1, 1}));
  Finger(TouchPhase::Began, kCenter);
  EXPECT_EQ(face(), (Color{tints.pressed.r, 0.5f * tints.pressed.g, tints.pressed.b, 1}));
  Finger(TouchPhase::Ended, kCenter);
  EXPECT_EQ(face(), (Color{1, 0.5f, 1, 1}));
  button->SetInteractable(false);
  EXPECT_FLOAT_EQ(face().a, tints.disabled.a);
  // The image's own colour is untouched: the dump shows the authored colour.
  EXPECT_EQ(button->Owner().GetComponent<Image>()->GetColor(), (Color{1, 0.5f, 1, 1}));
}

// Pressing shifts and tints everything under a button, and disabling dims it without a shift. A
// toggle in the same scene is the control: its mark must stay as it was in both cases.
TEST_F(DrawTest, AButtonsIconAndLabelGoDownAndDimWithItsFaceButATogglesPartsDoNot) {
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    button = &AddButton(s, "Drop", canvas, {200, 100});
    AddImage(s, "Icon", button->Owner(), {40, 40}, {-50, 0}).SetRaycastTarget(false);
    AddRect(s, "Label", button->Owner(), {100, 60}, {30, 0}).AddComponent<Text>().SetText("Go");
    // The toggle's object has no image of its own, so its mark is the single item it adds, at
    // index 3.
    SceneObject& sound = AddRect(s, "Sound", canvas, {100, 100}, {0, 400});
    toggle = &sound.AddComponent<Toggle>();
    AddImage(s, "Mark", sound, {40, 40}).SetRaycastTarget(false);
  });
  const ControlTints& tints = button->Tints();
  // Face, icon, label, then the toggle's mark.
  const std::vector<DrawItem> still = Draw();
  ASSERT_EQ(still.size(), 4u);

  // The face reaches 100 x 50 units from its centre, so this point is inside it but clear of the
  // icon and the label, whose top edge is at 30.
  Finger(TouchPhase::Began, kCenter + Px({80, 40}));  // near the face's corner
  const std::vector<DrawItem> pressed = Draw();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The offset is in canvas units, so it goes through Px like any other distance; subtracting it
    // from y moves the part down.
    EXPECT_EQ(pressed[i].center, still[i].center - Px({0, Button::kPressDepth}));
    EXPECT_EQ(pressed[i].size, still[i].size);
    EXPECT_FLOAT_EQ(pressed[i].color.r, still[i].color.r * tints.pressed.r);
  }
  EXPECT_EQ(pressed[3].center, still[3].center);
  EXPECT_EQ(pressed[3].color, still[3].color);
  // Only the drawing moved: lifted at the same corner, it is still a click.
  Finger(TouchPhase::Ended, kCenter + Px({80, 40}));
  EXPECT_EQ(events, (Events{"Drop.onClick"}));

  button->SetInteractable(false);
  toggle->SetInteractable(false);
  const std::vector<DrawItem> disabled = Draw();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Back at the resting centre: the finger is up, and being disabled does not push the parts
    // down.
    EXPECT_EQ(disabled[i].center, still[i].center);
    EXPECT_FLOAT_EQ(disabled[i].color.a, still[i].color.a * tints.disabled.a);
  }
  EXPECT_EQ(disabled[3].color, still[3].color) << "a toggle's parts keep their own look";
}

TEST_F(DrawTest, AScrollViewHidesWhatLiesWhollyOutsideIt) {
  Load([&](Scene& s) {
    SceneObject& canvas = AddCanvas(s);
    SceneObject& view = AddRect(s, "View", canvas, {400, 400});
    SceneObject& content = AddRect(s, "Content", view, {400, 400});
    view.AddComponent<ScrollView>().SetContent(content.GetComponent<UiRect>());
    AddImage(s, "Inside", content, {100, 100});
    AddImage(s, "Straddling", content, {100, 100}, {0, 200});
    AddImage(s, "Outside", content, {100, 100}, {0, 400});
  });
  // The view spans -200 to 200 vertically. "Straddling" covers 150 to 250 and is kept for the part
  // inside; "Outside" starts at 350 and is dropped. The view and its content draw nothing
  // themselves, which leaves two items.
  EXPECT_EQ(Draw().size(), 2u);
}

}  // namespace
}  // namespace engine::test
