#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// "began", "moved", "stationary", "ended", "cancelled": the names scripts use.
std::string_view TouchPhaseName(TouchPhase phase);
std::optional<TouchPhase> ParseTouchPhase(std::string_view name);

// One thing that happened to the keyboard, a finger, the window or the application. The
// window's events and scripted input both reach Input in this form, through Input::Push.
struct InputEvent {
  // Background, Foreground, LowMemory and Terminate are the application's lifecycle on a
  // phone; FocusLost and FocusGained are a desktop window's.
  enum class Type {
    KeyDown,
    KeyUp,
    Touch,
    FocusLost,
    FocusGained,
    Quit,
    Background,
    Foreground,
    LowMemory,
    Terminate
  };

  Type type = Type::Quit;
  Key key = Key::Space;                  // KeyDown, KeyUp
  int fingerId = 0;                      // Touch
  TouchPhase phase = TouchPhase::Began;  // Touch
  Vec2 position;                         // Touch: pixels, origin at the bottom-left corner

  static InputEvent KeyDown(Key key) { return {Type::KeyDown, key, 0, TouchPhase::Began, {}}; }
  static InputEvent KeyUp(Key key) { return {Type::KeyUp, key, 0, TouchPhase::Began, {}}; }
  static InputEvent Touch(int fingerId, TouchPhase phase, Vec2 position) {
    return {Type::Touch, Key::Space, fingerId, phase, position};
  }
  static InputEvent FocusLost() { return {Type::FocusLost, Key::Space, 0, TouchPhase::Began, {}}; }
  static InputEvent FocusGained() {
    return {Type::FocusGained, Key::Space, 0, TouchPhase::Began, {}};
  }
  static InputEvent Quit() { return {Type::Quit, Key::Space, 0, TouchPhase::Began, {}}; }
  static InputEvent Of(Type type) { return {type, Key::Space, 0, TouchPhase::Began, {}}; }

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace engine
