#pragma once

#include <string>

#include "game/Scripts/UI/TextEntry.h"

union SDL_Event;

namespace fruitbox {

// The desktop's text entry: SDL's text input, watched beside the engine's event loop (which
// never sees it), so that what is typed reaches the field and not the game's keys' meaning.
// Return takes the text, Escape gives up, Backspace takes a character back.
class SdlTextEntry final : public TextEntry {
 public:
  static constexpr size_t kMaxBytes = 128;  // a nickname of 16 characters of 4 bytes, twice

  SdlTextEntry();
  ~SdlTextEntry() override;
  SdlTextEntry(const SdlTextEntry&) = delete;
  SdlTextEntry& operator=(const SdlTextEntry&) = delete;

  void Begin(const std::string& text, const std::string& prompt) override;
  void End() override;
  State GetState() const override { return state_; }
  const std::string& Text() const override { return text_; }

  // One event as SDL hands it over (public for tests).
  void Take(const SDL_Event& event);

 private:
  State state_ = State::Idle;
  std::string text_;
};

}  // namespace fruitbox
