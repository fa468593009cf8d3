/*
 * Checks how SDL events become the engine's input events, and which become none. Small builders
 * fill in zeroed SDL_Event values, which go through TranslateSdlEvent with a fixed window size and
 * a FingerNumbers that remembers the fingers now down. The first test treats its cases as
 * unrelated and gives each a fresh FingerNumbers. The second sends an ordered run of steps through
 * a single one, so a step's expected number depends on the steps before it.
 */
#include "engine/input/sdl_events.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

#include <optional>

namespace engine::test {
namespace {

// Finger positions are fractions of this size, while mouse positions are already pixels in it.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The scancode stays zero, which is SDL_SCANCODE_UNKNOWN, so the key code alone identifies the
// key.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// The default which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks a press that SDL made up
// from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Here state is a mask of the buttons held during the motion, such as SDL_BUTTON_LMASK, and not a
// button number as in Button.
SDL_Event Motion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  e.motion.which = which;
  return e;
}

// x and y run from 0 to 1 with y growing downwards. The default device of 1 differs from
// SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The back button as some keyboards report it: the scancode alone, no key code.
SDL_Event BackScancode() {
  // With no key code to go by, the translator has to look at the scancode to find the back button.
  SDL_Event e = Key(SDL_KEYDOWN, SDLK_UNKNOWN);
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  return e;
}

using Type = InputEvent::Type;

TEST(TranslateSdlEventTest, EventsTheGameReads) {
  struct Case {
    const char* name;
    SDL_Event event;
    std::optional<InputEvent> expected;
  };
  // A nullopt means the event yields no input. The mouse acts as touch 0 and fingers count from 1,
  // so the two never share a number. Rows are flipped to count from the bottom: mouse row 200
  // becomes 960 - 1 - 200 = 759, while a finger at y 0.25 becomes 960 - 240 = 720. A finger at y 0
  // therefore gives 960, one more than the mouse can reach. Made-up events are dropped, since the
  // touch or click behind them also arrives as its own event.
  const Case cases[] = {
      {"key down", Key(SDL_KEYDOWN, SDLK_SPACE), InputEvent::KeyDown(engine::Key::Space)},
      {"key up", Key(SDL_KEYUP, SDLK_LEFT), InputEvent::KeyUp(engine::Key::Left)},
      {"letter", Key(SDL_KEYDOWN, SDLK_n), InputEvent::KeyDown(engine::Key::N)},
      {"digit", Key(SDL_KEYDOWN, SDLK_7), InputEvent::KeyDown(engine::Key::Num7)},
      {"keypad enter", Key(SDL_KEYDOWN, SDLK_KP_ENTER), InputEvent::KeyDown(engine::Key::Return)},
      {"Android back", Key(SDL_KEYDOWN, SDLK_AC_BACK), InputEvent::KeyDown(engine::Key::Escape)},
      {"key repeat", Key(SDL_KEYDOWN, SDLK_SPACE, 1), std::nullopt},
      {"unread key", Key(SDL_KEYDOWN, SDLK_F1), std::nullopt},
      // Mouse rows count from the top: row 0 is the top row, 959 from the bottom.
      {"left press", Button(SDL_MOUSEBUTTONDOWN, 10, 0),
       InputEvent::Touch(0, TouchPhase::Began, {10, 959})},
      {"left release", Button(SDL_MOUSEBUTTONUP, 270, 959),
       InputEvent::Touch(0, TouchPhase::Ended, {270, 0})},
      {"motion while held", Motion(100, 200, SDL_BUTTON_LMASK),
       InputEvent::Touch(0, TouchPhase::Moved, {100, 759})},
      {"motion with the button up", Motion(100, 200, 0), std::nullopt},
      {"right button", Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), std::nullopt},
      {"mouse made up from a touch",
       Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), std::nullopt},
      {"finger down", FingerEvent(SDL_FINGERDOWN, 0, 0.5f, 0.25f),
       InputEvent::Touch(1, TouchPhase::Began, {270, 720})},
      {"finger motion", FingerEvent(SDL_FINGERMOTION, 2, 0, 1),
       InputEvent::Touch(1, TouchPhase::Moved, {0, 0})},
      {"finger up", FingerEvent(SDL_FINGERUP, 0, 1, 0),
       InputEvent::Touch(1, TouchPhase::Ended, {540, 960})},
      {"finger made up from the mouse",
       FingerEvent(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), std::nullopt},
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), InputEvent::FocusLost()},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), InputEvent::FocusGained()},
      {"resized", Window(SDL_WINDOWEVENT_RESIZED), std::nullopt},
      {"to the background", Plain(SDL_APP_WILLENTERBACKGROUND), InputEvent::Of(Type::Background)},
      {"in the background", Plain(SDL_APP_DIDENTERBACKGROUND), std::nullopt},
      {"coming back", Plain(SDL_APP_WILLENTERFOREGROUND), std::nullopt},
      {"to the foreground", Plain(SDL_APP_DIDENTERFOREGROUND), InputEvent::Of(Type::Foreground)},
      {"low memory", Plain(SDL_APP_LOWMEMORY), InputEvent::Of(Type::LowMemory)},
      {"terminating", Plain(SDL_APP_TERMINATING), InputEvent::Of(Type::Terminate)},
      {"Android back by scancode", BackScancode(), InputEvent::KeyDown(engine::Key::Escape)},
      {"quit", Plain(SDL_QUIT), InputEvent::Quit()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so a lone finger gets number 1 whatever its SDL id, as the motion of
    // finger 2 shows.
    FingerNumbers fingers;
    // A finger's motion and lift come after it went down.
    if (c.event.type == SDL_FINGERMOTION || c.event.type == SDL_FINGERUP)
      fingers.Number(c.event.tfinger.touchId, c.event.tfinger.fingerId, TouchPhase::Began);
    // Comparing the optionals covers both outcomes: no event where none is expected, and otherwise
    // an equal one.
    EXPECT_EQ(TranslateSdlEvent(c.event, kWidth, kHeight, fingers), c.expected);
  }
}

// Each finger put down takes the lowest free number from 1, whatever SDL's id (a browser's
// grow with every touch): a session's script holds no more numbers than fingers down at once.
TEST(TranslateSdlEventTest, FingersTakeTheLowestFreeNumber) {
  struct Step {
    SDL_Event event;
    std::optional<int> number;  // of the touch event made, or none made
  };
  // The order matters. Fingers 4 and 5 take 1 and 2; lifting 4 frees 1 for finger 64, and id 4 on
  // device 2 then gets 3 because 5 still holds 2. Losing focus drops what is held, so the later
  // motion of 64 yields nothing and finger 70 starts again at 1.
  std::vector<Step> steps = {
      {FingerEvent(SDL_FINGERDOWN, 4, 0.1f, 0.1f), 1},
      {FingerEvent(SDL_FINGERDOWN, 5, 0.2f, 0.1f), 2},
      {FingerEvent(SDL_FINGERMOTION, 4, 0.1f, 0.2f), 1},
      {FingerEvent(SDL_FINGERUP, 4, 0.1f, 0.2f), 1},
      {FingerEvent(SDL_FINGERDOWN, 64, 0.3f, 0.1f), 1},    // the freed number again
      {FingerEvent(SDL_FINGERDOWN, 4, 0.3f, 0.1f, 2), 3},  // the same id on another device
      {FingerEvent(SDL_FINGERMOTION, 9, 0.3f, 0.1f), std::nullopt},  // never went down
      {FingerEvent(SDL_FINGERUP, 5, 0.2f, 0.1f), 2},
      {FingerEvent(SDL_FINGERUP, 5, 0.2f, 0.1f), std::nullopt},  // lifted already
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},        // forgets 64 and 4
      {FingerEvent(SDL_FINGERMOTION, 64, 0.3f, 0.2f), std::nullopt},
      {FingerEvent(SDL_FINGERDOWN, 70, 0.3f, 0.1f), 1},
  };
  // Nine fingers at once have numbers 1 to 9; a tenth has none until one is lifted.
  for (int i = 0; i < 8; ++i)
    steps.push_back({FingerEvent(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f), 2 + i});
  // Finger 70 holds 1 and fingers 100 to 107 hold 2 to 9, so none is free.
  steps.push_back({FingerEvent(SDL_FINGERDOWN, 200, 0.5f, 0.5f), std::nullopt});
  // Finger 103 was added with i = 3 and so holds 2 + 3 = 5. Lifting it makes 5 the only free
  // number, which the next finger must take.
  steps.push_back({FingerEvent(SDL_FINGERUP, 103, 0.5f, 0.5f), 5});
  steps.push_back({FingerEvent(SDL_FINGERDOWN, 201, 0.5f, 0.5f), 5});

  // Shared by all steps, since the numbers in use carry over from one to the next.
  FingerNumbers fingers;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    std::optional<InputEvent> event = TranslateSdlEvent(steps[i].event, kWidth, kHeight, fingers);
    std::optional<int> number;
    // Losing focus does yield an event, but not a touch, so its number stays unset just as when no
    // event is made.
    if (event && event->type == Type::Touch) number = event->fingerId;
    EXPECT_EQ(number, steps[i].number);
  }
}

}  // namespace
}  // namespace engine::test
