#include "app/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>

#include "engine/io/files.h"

namespace fruitbox::web {

namespace {

bool recordsChanged = false;
bool backUpPending = false;

void PushBackKey(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}

class Vibration : public engine::HapticDevice {
 public:
  // A browser's vibration has no strength, only a length.
  void Rumble(float, int milliseconds) override {
    EM_ASM({ Module.fruitboxVibrate($0); }, milliseconds);
  }
};

}  // namespace

std::unique_ptr<engine::HapticDevice> BrowserVibration() {
  return std::make_unique<Vibration>();
}

void FlushRecordsAfterEverySave() {
  engine::SetAfterWriteHook([] { recordsChanged = true; });
}

void FlushRecords() {
  recordsChanged = false;
  EM_ASM({ Module.fruitboxFlush(); });
}

void BeforeFrame() {
  // The key goes up a frame after it went down, as a real key does.
  if (backUpPending) {
    PushBackKey(SDL_KEYUP);
    backUpPending = false;
  }
}

void AfterFrame() {
  if (recordsChanged) FlushRecords();
}

void ReportFirstFrame() {
  EM_ASM({ Module.fruitboxFirstFrame(); });
}

void ShowFatal(const char* text) {
  EM_ASM({ Module.fruitboxShowMessage(UTF8ToString($0)); }, text);
}

// The page's history trick turns the browser's back action into this call: the back key, as
// Android's back button arrives.
extern "C" EMSCRIPTEN_KEEPALIVE void fruitbox_back() {
  PushBackKey(SDL_KEYDOWN);
  backUpPending = true;
}

// The page's prompt to turn the phone covers the game: a run behind it pauses, as when the
// window loses focus.
extern "C" EMSCRIPTEN_KEEPALIVE void fruitbox_focus_lost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}

}  // namespace fruitbox::web
