// The browser's entry point. The page (page.js) has already claimed the records for this tab
// and read them from IndexedDB into kRecordFolder before main runs; from then on the game is
// the desktop's session, its frames called by the browser's main-loop callback.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "app/web/web_board.h"
#include "app/web/web_platform.h"
#include "engine/automation/state_dump.h"
#include "engine/input/haptics.h"
#include "engine/render/frame_renderer.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Model/GameTexts.h"

namespace {

fruitbox::Session* session = nullptr;  // lives as long as the page
std::string lastDump;
long frames = 0;

bool shown = false;  // a frame with every picture it shows is on screen

// The start in steps, one per turn of the browser's loop, so that no single task holds the
// page: the game's data, then the music read in slices of a few milliseconds, then the window
// (the WebGL context), then the first scene's build, then its frames. Only when the work is
// done changes, never what.
enum class Stage { Data, Music, Window, Scene, Frames };
Stage stage = Stage::Data;
constexpr double kMusicSliceMs = 3;
constexpr int kMusicStepFrames = 1024;

bool Fail() {
  fruitbox::web::ShowFatal("The game cannot start in this browser (no WebGL?)");
  emscripten_cancel_main_loop();
  return false;
}

// False while the start has steps left (this turn took one).
bool Started() {
  switch (stage) {
    case Stage::Data:
      if (session->OpenData() != fruitbox::kExitOk) return Fail();
      stage = Stage::Music;
      return false;
    case Stage::Music: {
      const double end = emscripten_get_now() + kMusicSliceMs;
      while (!session->PreloadSound("music", kMusicStepFrames)) {
        if (emscripten_get_now() >= end) return false;
      }
      stage = Stage::Window;
      return false;
    }
    case Stage::Window:
      if (session->OpenWindow() != fruitbox::kExitOk) return Fail();
      if (engine::Haptics* haptics = session->Haptics())
        haptics->Install(fruitbox::web::BrowserVibration());
      // Whatever the start wrote (a journal completed, a bad file moved aside) reaches storage.
      fruitbox::web::FlushRecords();
      stage = Stage::Scene;
      // The page's words in the game's language now, and a phone held sideways pauses.
      EM_ASM({ Module.fruitboxOpened(); });
      return false;
    case Stage::Scene:
      session->BuildScene();
      stage = Stage::Frames;
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
      return false;
    case Stage::Frames:
      return true;
  }
  return false;
}

void Frame() {
  if (!Started()) return;
  fruitbox::web::BeforeFrame();
  session->Frame();
  fruitbox::web::AfterFrame();
  ++frames;
}

// The first frames are made in slices under the loading bar; it goes with the first whole one.
void AfterSessionFrame(engine::Engine& engine) {
  const engine::FrameRenderer* renderer = engine.GetRenderer();
  if (shown || !renderer || !renderer->ShownWhole()) return;
  shown = true;
  fruitbox::web::ReportFirstFrame();
}

}  // namespace

// The page's window.fruitbox.dump(): the state dump as it stood at the end of the last frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fruitbox_dump() {
  engine::StateDumper* dumper = session ? session->Dumper() : nullptr;
  lastDump = dumper ? dumper->Build().dump() : "{}";
  return lastDump.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE long fruitbox_frames() {
  return frames;
}

// "zh" or "en": the language the game shows, for the page's own words.
// Empty until the records are read: the page then keeps the browser's.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fruitbox_language() {
  if (stage == Stage::Data || stage == Stage::Music) return "";
  return LanguageCode(GameTexts::Shared().Current());
}

int main() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  fruitbox::Options options;
  // The window is the canvas's size in CSS pixels; SDL draws it at the device's pixel ratio.
  if (cssWidth >= 1 && cssHeight >= 1) {
    options.width = static_cast<int>(cssWidth);
    options.height = static_cast<int>(cssHeight);
  }
  options.dataDir = fruitbox::web::kRecordFolder;
  options.canQuit = false;
  options.boardUrl = fruitbox::web::PageBoardUrl();
  fruitbox::web::InstallTextEntry();
  // Nothing but the records goes into the page's file system, which is memory.
  options.rasterCache = false;
  // No task of more than 50 ms after the first frame, and the first frame itself in pieces:
  // its pictures and the warm-up's are made in slices over the frames.
  options.warmSliceMs = 4;
  fruitbox::web::FlushRecordsAfterEverySave();
  session = new fruitbox::Session(options, AfterSessionFrame);
  emscripten_set_main_loop(Frame, 0, false);
  // The start's steps follow each other at once (the browser gets its turn between them, the
  // first frame waits for no display refresh); the frames then come with the display's.
  emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}
