#pragma once

#include <string>

// Typed text for a field of the game (the board's nickname, a friend's code), given by the
// platform: SDL's text input on the desktop, an input box over the page in a browser. The
// application makes the one entry; without one the game's fields cannot be typed into.
class TextEntry {
 public:
  enum class State { Idle, Typing, Done, Cancelled };
  virtual ~TextEntry() = default;

  // Starts taking text for a field that holds text now; prompt says what to type.
  virtual void Begin(const std::string& text, const std::string& prompt) = 0;
  // Stops taking text (also after Done or Cancelled); the entry is Idle again.
  virtual void End() = 0;
  virtual State GetState() const = 0;
  // The text so far (Typing), or as given (Done).
  virtual const std::string& Text() const = 0;

  static TextEntry* current;
};
