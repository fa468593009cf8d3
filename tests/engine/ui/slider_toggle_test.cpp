/*
 * Checks that sliders and toggles keep their value, their look and their listeners in step,
 * whether code or a finger makes the change. Each fixture builds one control in SetUp and records
 * every notification in values, so a test can tell a silent change from an announced one. Setting
 * an equal value is silent, and so is a change made from inside a listener.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      SceneObject& canvas = AddCanvas(s);
      SceneObject& o = AddRect(s, "Volume", canvas, {800, 60});  // pixels 70..470 wide
      AddImage(s, "Background", o, {800, 60});
      // Zero width leaves the fill's extent to its anchors, which the slider moves with the value.
      fill = AddRect(s, "Fill", o, {0, 60}).GetComponent<UiRect>();
      handle = AddRect(s, "Handle", o, {40, 80}).GetComponent<UiRect>();
      AddImage(s, "Knob", handle->Owner(), {40, 80});
      slider = &o.AddComponent<Slider>();
      slider->SetFillRect(fill);
      slider->SetHandleRect(handle);
      // Registered first, so it hears a change before listeners added by the tests.
      slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    });
  }
  // The screen point at a fraction of the slider's width.
  Vec2 At(float t) { return {70 + 400 * t, 480}; }

  Slider* slider = nullptr;
  UiRect* fill = nullptr;
  UiRect* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, SettingTheValueNotifiesOnlyWhenItChanges) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float value;
    bool notified;
  };
  // Each case starts from the middle of its range. In 0..10 that is 5, so 5.2 rounds to 5 and
  // nothing is announced, while 6.6 becomes 7 and 12.2 is held at 10.
  const Case cases[] = {
      {"inside the range", 0, 1, false, 0.25f, 0.25f, true},
      {"the same value", 0, 1, false, 0.5f, 0.5f, false},
      {"above the range", 0, 1, false, 3, 1, true},
      {"below the range", 2, 5, false, -1, 2, true},
      {"whole numbers round", 0, 10, true, 6.6f, 7, true},
      {"whole numbers round to the same value", 0, 10, true, 5.2f, 5, false},
      {"whole numbers clamp", 0, 10, true, 12.2f, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rounding left on by the previous case is switched off before the range changes.
    slider->SetWholeNumbers(false);
    slider->SetRange(c.min, c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValueWithoutNotify((c.min + c.max) / 2);  // every case starts in the middle
    // Forgets anything the preparation above may have announced, so only SetValue is counted.
    values.clear();
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value);
    // Stops here on a wrong count, so values[0] is not read from an empty list.
    ASSERT_EQ(values.size(), c.notified ? 1u : 0u);
    if (c.notified) {
      EXPECT_FLOAT_EQ(values[0], c.value);
    }
  }
}

TEST_F(SliderTest, SetValueWithoutNotifyMovesTheHandleSilently) {
  slider->SetValueWithoutNotify(0.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
  EXPECT_THAT(values, IsEmpty());
  // The value becomes the fill's right anchor and the handle's position: 70 + 400 * 0.6 = 310
  // pixels.
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.6f);
  EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.6f);
  EXPECT_NEAR(handle->ScreenRect().Center().x, At(0.6f).x, 1e-3f);
}

TEST_F(SliderTest, PressingAndDraggingAlongItSetsTheValue) {
  // The press alone moves the value, without waiting for a drag or a release.
  Finger(TouchPhase::Began, At(0.25f));
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  Finger(TouchPhase::Moved, At(0.75f) + Vec2{0, 200});  // off the slider: still its drag
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  // This point is beyond the right end, so the value stops at 1. Lifting at the same place repeats
  // that value and adds no fourth entry.
  Finger(TouchPhase::Moved, At(1.5f));
  Finger(TouchPhase::Ended, At(1.5f));
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_THAT(values, ElementsAre(0.25f, 0.75f, 1.0f));
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresFingers) {
  slider->SetInteractable(false);
  Finger(TouchPhase::Began, At(0.5f));
  Finger(TouchPhase::Moved, At(0.9f));
  Finger(TouchPhase::Ended, At(0.9f));
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  EXPECT_THAT(values, IsEmpty());
}

// A listener that stores the value and sets the slider again must not start a loop.
TEST_F(SliderTest, AListenerSettingTheValueAgainIsNotNotifiedAgain) {
  // The inner call stores 0.4 while 0.8 is still being announced. The value sticks, but no
  // listener hears of it.
  slider->onValueChanged.AddListener([this](float v) { slider->SetValue(v / 2); });
  slider->SetValue(0.8f);
  EXPECT_THAT(values, ElementsAre(0.8f));
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
}

class ToggleTest : public UiTest {
 protected:
  void SetUp() override {
    Load([&](Scene& s) {
      SceneObject& o = AddRect(s, "SoundToggle", AddCanvas(s), {120, 120});
      face = &o.AddComponent<Image>();
      toggle = &o.AddComponent<Toggle>();
      // The tests compare the face's sprite by address, so these two members only need to be
      // distinct objects.
      toggle->SetFaceSprites(&on, &off);
      toggle->onValueChanged.AddListener([this](bool v) { values.push_back(v); });
    });
  }

  Sprite on{"soundOn", "on.svg"};
  Sprite off{"soundOff", "off.svg"};
  Toggle* toggle = nullptr;
  Image* face = nullptr;
  std::vector<bool> values;
};

TEST_F(ToggleTest, AClickFlipsItAndSwitchesItsFace) {
  // A new toggle is on, and handing it the sprites has already set the face, before any change of
  // state.
  ASSERT_TRUE(toggle->IsOn());
  EXPECT_EQ(face->GetSprite(), &on);
  Tap(kCenter);
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(face->GetSprite(), &off);
  Tap(kCenter);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_THAT(values, ElementsAre(false, true));
}

TEST_F(ToggleTest, SettingWithoutNotifyAndSettingTheSameStateAreSilent) {
  // Silent for listeners only: the face still changes.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(face->GetSprite(), &off);
  toggle->SetIsOn(false);
  EXPECT_THAT(values, IsEmpty());
  toggle->SetIsOn(true);
  EXPECT_THAT(values, ElementsAre(true));
}

// The mute switch's handler flips the saved flag and redraws the switch from it; when the
// switch and the flag disagree, the redraw changes the switch again inside the handler.
TEST_F(ToggleTest, AListenerRedrawingTheSwitchCannotFlipItForEver) {
  bool muted = true;  // out of step: the switch shows on (sound on) while muted
  // The tap turns the switch off and announces false. The handler clears muted and turns the
  // switch on again; that second change is not announced, so the handler runs once and both agree.
  toggle->onValueChanged.AddListener([&](bool) {
    muted = !muted;
    toggle->SetIsOn(!muted);
  });
  Tap(kCenter);
  EXPECT_FALSE(muted);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_THAT(values, ElementsAre(false));
}

TEST_F(ToggleTest, FaceTintsFollowTheState) {
  // The first tint is for on and the second for off, and the current one is applied at once.
  toggle->SetFaceTints({0, 1, 0, 1}, {1, 0, 0, 1});
  EXPECT_EQ(face->GetColor(), (Color{0, 1, 0, 1}));
  toggle->SetIsOn(false);
  EXPECT_EQ(face->GetColor(), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine::test
