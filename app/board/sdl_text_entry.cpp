/*
 * Builds a line of typed text from SDL events. A watch held for the object's lifetime passes
 * events to Take, which edits the text only between Begin and Return, Escape or End. Done and
 * Cancelled keep the text until End or a new Begin, so it must be read before End.
 */
#include "app/board/sdl_text_entry.h"

#include <SDL.h>

namespace fruitbox {

namespace {

int Watch(void* entry, SDL_Event* event) {
  static_cast<SdlTextEntry*>(entry)->Take(*event);
  return 1;
}

}  // namespace

SdlTextEntry::SdlTextEntry() {
  SDL_AddEventWatch(Watch, this);
}

SdlTextEntry::~SdlTextEntry() {
  SDL_DelEventWatch(Watch, this);
}

void SdlTextEntry::Begin(const std::string& text, const std::string&) {
  text_ = text;
  state_ = State::Typing;
  SDL_StartTextInput();
}

void SdlTextEntry::End() {
  state_ = State::Idle;
  text_.clear();
  SDL_StopTextInput();
}

void SdlTextEntry::Take(const SDL_Event& event) {
  if (state_ != State::Typing) return;
  if (event.type == SDL_TEXTINPUT) {
    const std::string typed = event.text.text;
    // Text that would not fit is dropped whole, so no character is cut: with 126 bytes held, one
    // of 3 bytes is refused.
    if (text_.size() + typed.size() <= kMaxBytes) text_ += typed;
  } else if (event.type == SDL_KEYDOWN) {
    switch (event.key.keysym.sym) {
      case SDLK_BACKSPACE:
        // One character back: its continuation bytes, then its lead byte.
        while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80)
          text_.pop_back();
        if (!text_.empty()) text_.pop_back();
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        state_ = State::Done;
        break;
      case SDLK_ESCAPE:
        state_ = State::Cancelled;
        break;
      default:
        break;
    }
  }
}

}  // namespace fruitbox
