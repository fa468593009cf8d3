/*
 * Turns each SDL event into at most one InputEvent, with positions in pixels from the bottom-left
 * corner. TranslateSdlEvent picks the case; keys go through KeyFromSdl and touches through Finger,
 * which asks FingerNumbers for a small stable number. That table is the only state kept between
 * events, so the caller must pass the same one each time and feed it every finger event in order.
 */
#include "engine/input/sdl_events.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace engine {

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  // Relies on Key listing A to Z and Num0 to Num9 without gaps, in SDL's order: SDLK_c is 2 past
  // SDLK_a and gives Key::C.
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  }
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

namespace {

// Mouse rows count from the top; the bottom row is 0 once flipped.
Vec2 MousePosition(int x, int y, int screenHeight) {
  // With a height of 600, row 0 becomes 599 and row 599 becomes 0.
  return {static_cast<float>(x), static_cast<float>(screenHeight - 1 - y)};
}

std::optional<InputEvent> Finger(const SDL_TouchFingerEvent& f, TouchPhase phase, int screenWidth,
                                 int screenHeight, FingerNumbers& fingers) {
  // Tested before Number is called, so that a touch made up from the mouse takes no number.
  if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
  std::optional<int> number = fingers.Number(f.touchId, f.fingerId, phase);
  if (!number) return std::nullopt;
  // SDL gives finger positions as fractions of the window: at a height of 600, an f.y of 0.25
  // becomes 450.
  Vec2 position{f.x * static_cast<float>(screenWidth),
                (1 - f.y) * static_cast<float>(screenHeight)};
  return InputEvent::Touch(*number, phase, position);
}

}  // namespace

// Only Began can add a finger. If 1, 2 and 3 are down and 2 lifts, the next finger gets 2. One
// refused because all nine numbers are taken stays unnumbered until it begins again, even if a
// number comes free while it moves. A repeated Began for a finger already down returns the number
// it has.
std::optional<int> FingerNumbers::Number(SDL_TouchID touch, SDL_FingerID finger, TouchPhase phase) {
  auto it = std::find_if(down_.begin(), down_.end(),
                         [&](const Down& d) { return d.touch == touch && d.finger == finger; });
  if (it == down_.end()) {
    if (phase != TouchPhase::Began) return std::nullopt;
    for (int number = 1; number <= kMost; ++number) {
      if (std::none_of(down_.begin(), down_.end(),
                       [&](const Down& d) { return d.number == number; })) {
        down_.push_back({touch, finger, number});
        return number;
      }
    }
    return std::nullopt;
  }
  // Copied out first, because erase invalidates the iterator.
  const int number = it->number;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) down_.erase(it);
  return number;
}

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int screenWidth,
                                            int screenHeight, FingerNumbers& fingers) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return std::nullopt;
      // The back button by its scancode too: Android maps it to AC_BACK whatever the layout.
      std::optional<Key> key = event.key.keysym.scancode == SDL_SCANCODE_AC_BACK
                                   ? Key::Escape
                                   : KeyFromSdl(event.key.keysym.sym);
      if (!key) return std::nullopt;
      return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
      TouchPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended;
      return InputEvent::Touch(0, phase, MousePosition(b.x, b.y, screenHeight));
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      // Here state is a mask of the buttons held, unlike the single button of a press; motion
      // without the left one is mere hovering.
      if (m.which == SDL_TOUCH_MOUSEID || !(m.state & SDL_BUTTON_LMASK)) return std::nullopt;
      return InputEvent::Touch(0, TouchPhase::Moved, MousePosition(m.x, m.y, screenHeight));
    }
    case SDL_FINGERDOWN:
      return Finger(event.tfinger, TouchPhase::Began, screenWidth, screenHeight, fingers);
    case SDL_FINGERMOTION:
      return Finger(event.tfinger, TouchPhase::Moved, screenWidth, screenHeight, fingers);
    case SDL_FINGERUP:
      return Finger(event.tfinger, TouchPhase::Ended, screenWidth, screenHeight, fingers);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Lifts may not arrive after this, and their entries would keep numbers taken. A finger
        // still on the screen is ignored until it begins again.
        fingers.Clear();
        return InputEvent::FocusLost();
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return InputEvent::FocusGained();
      return std::nullopt;
    // Android sends each of these in pairs (will, did); the game acts on the first of the
    // pair going away and on the second coming back, when the surface is there again.
    case SDL_APP_WILLENTERBACKGROUND:
      fingers.Clear();
      return InputEvent::Of(InputEvent::Type::Background);
    case SDL_APP_DIDENTERFOREGROUND:
      return InputEvent::Of(InputEvent::Type::Foreground);
    case SDL_APP_LOWMEMORY:
      return InputEvent::Of(InputEvent::Type::LowMemory);
    case SDL_APP_TERMINATING:
      return InputEvent::Of(InputEvent::Type::Terminate);
    case SDL_QUIT:
      return InputEvent::Quit();
    default:
      return std::nullopt;
  }
}

}  // namespace engine
