// Button sounds: hover on entry and on selection, click on a click, through the scene's audio
// manager and its mute flag.

#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/Scripts/UI/ButtonSound.h"
#include "game/fixtures/hud_fixture.h"

namespace hud_test {
namespace {

class ButtonSoundTest : public HudTest {
 protected:
  // A screen canvas with one button in its middle, and the audio manager unless without.
  void LoadButton(bool withAudio) {
    Load("Button", [this, withAudio](engine::Scene& scene) {
      if (withAudio) audio = &AddAudio(scene, settings);
      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::SceneObject& object = scene.CreateObject("Button", &canvas);
      object.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {300, 300});
      object.AddComponent<engine::Image>();
      button = &object.AddComponent<engine::Button>();
      sound = &object.AddComponent<ButtonSound>();
      sound->hoverSound = Clip("hover", 0.05f);
      sound->clickSound = Clip("click", 0.05f);
    });
    Sounds();
  }

  // A finger down and up on the button's centre, one frame each.
  void Tap() {
    engine::Vec2 centre = app.GetUi().FindScreenRect(button->Owner())->Center();
    app.GetInput().Push(engine::InputEvent::Touch(1, engine::TouchPhase::Began, centre));
    Frames(1);
    app.GetInput().Push(engine::InputEvent::Touch(1, engine::TouchPhase::Ended, centre));
    Frames(1);
  }

  AudioManager* audio = nullptr;
  engine::Button* button = nullptr;
  ButtonSound* sound = nullptr;
};

TEST_F(ButtonSoundTest, ATapPlaysTheHoverSoundOnEntryAndSelectionThenTheClickSound) {
  settings->volume = 0.5f;
  LoadButton(true);
  Tap();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"sfxSource hover oneshot 0.50 1.00",
                                                "sfxSource hover oneshot 0.50 1.00",
                                                "sfxSource click oneshot 0.50 1.00"}));
  // Selected by code (a menu moving its selection): the hover sound.
  app.GetUi().SetSelected(nullptr);
  app.GetUi().SetSelected(&button->Owner());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxSource hover oneshot 0.50 1.00"});
}

TEST_F(ButtonSoundTest, NothingPlaysWithoutAClipWhenMutedOrWithoutAnAudioManager) {
  struct Case {
    const char* name;
    bool withAudio;
    bool muted;
    bool clips;
  };
  const Case cases[] = {
      {"no clips", true, false, false},
      {"muted", true, true, true},
      {"no audio manager", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings->isMuted = c.muted;
    LoadButton(c.withAudio);
    if (!c.clips) {
      sound->hoverSound.reset();
      sound->clickSound.reset();
    }
    Tap();
    sound->PlaySound(sound->clickSound);
    EXPECT_TRUE(Sounds().empty());
  }
  EXPECT_EQ(sink.CountErrors(), 0);
}

}  // namespace
}  // namespace hud_test
