#pragma once

#include <SDL2/SDL_events.h>

#include <optional>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Numbers SDL's fingers for the game. Each finger put down takes the lowest number from 1 up
// that no finger down holds (0 is the mouse's) and gives it back when lifted, so numbers stay
// as small as the fingers down at once, however many touches a session makes (a browser gives
// every new touch a new, higher id). A tenth finger down at once gets none and is dropped, as
// the input keeps the mouse and nine fingers. Losing the focus or the foreground forgets every
// finger, as the input cancels them.
class FingerNumbers {
 public:
  static constexpr int kMost = 9;

  // The number of one finger event; nullopt when the finger has none.
  std::optional<int> Number(SDL_TouchID touch, SDL_FingerID finger, TouchPhase phase);
  void Clear() { down_.clear(); }

 private:
  struct Down {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int number;
  };
  std::vector<Down> down_;
};

// The input event an SDL event means, or nothing for events the game does not read.
// screenWidth and screenHeight are the window's size in the units of SDL's mouse
// coordinates: finger positions are scaled by both and y is flipped to a bottom-left origin.
//
//   keys        down and up of the keys in Key; key repeats are dropped; the Android back
//               button (AC_BACK) is Escape, the keypad's Enter is Return
//   left mouse  finger 0: press began, motion while held moved, release ended; mouse events
//               SDL makes up from touches are dropped (the finger events carry them)
//   fingers     numbered by fingers (above), from 1, so that they never meet the mouse's
//               finger 0; finger events SDL makes up from the mouse are dropped
//   focus       window focus lost / gained
//   lifecycle   will enter the background, did enter the foreground, low memory, terminating
//               (did-enter-background and will-enter-foreground are dropped)
//   quit        SDL_QUIT
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int screenWidth,
                                            int screenHeight, FingerNumbers& fingers);

// The key an SDL key code stands for, if the game has one.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace engine
