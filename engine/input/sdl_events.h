#pragma once

#include <SDL2/SDL_events.h>

#include <optional>

#include "engine/input/input_event.h"

namespace engine {

// The input event an SDL event means, or nothing for events the game does not read.
// screenWidth and screenHeight are the window's size in the units of SDL's mouse
// coordinates: finger positions are scaled by both and y is flipped to a bottom-left origin.
//
//   keys        down and up of the keys in Key; key repeats are dropped; the Android back
//               button (AC_BACK) is Escape, the keypad's Enter is Return
//   left mouse  finger 0: press began, motion while held moved, release ended; mouse events
//               SDL makes up from touches are dropped (the finger events carry them)
//   fingers     id = SDL's finger id + 1, so that they never meet the mouse's finger 0;
//               finger events SDL makes up from the mouse are dropped
//   focus       window focus lost / gained
//   lifecycle   will enter the background, did enter the foreground, low memory, terminating
//               (did-enter-background and will-enter-foreground are dropped)
//   quit        SDL_QUIT
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, int screenWidth,
                                            int screenHeight);

// The key an SDL key code stands for, if the game has one.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace engine
