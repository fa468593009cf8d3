// The browser's entry point. The page (page.js) has already claimed the records for this tab
// and read them from IndexedDB into kRecordFolder before main runs; from then on the game is
// the desktop's, driven by the browser's frame callback instead of a loop of its own.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>

#include "app/game_bridge.h"
#include "app/web/web_platform.h"
#include "engine/automation/state_dump.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Ad/HouseVideo.h"
#include "game/scenes/game_context.h"

namespace {

struct WebSession {
  explicit WebSession(const engine::EngineSettings& settings) : engine(settings), dumper(engine) {}
  std::optional<game::GameContext> context;  // outlives the engine's scenes
  engine::Engine engine;
  engine::StateDumper dumper;
  engine::ConsoleSink console;
  std::string lastDump;
  long frames = 0;
};

WebSession* session = nullptr;

void Frame() {
  fruitbox::web::RunOneFrame(session->engine);
  if (++session->frames == 1) fruitbox::web::ReportFirstFrame();
}

}  // namespace

// The page's window.fruitbox.dump(): the state dump as it stood at the end of the last frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fruitbox_dump() {
  if (!session) return "{}";
  session->lastDump = session->dumper.Build().dump();
  return session->lastDump.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE long fruitbox_frames() {
  return session ? session->frames : 0;
}

int main() {
  double cssWidth = 0;
  double cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);

  engine::EngineSettings settings;
  settings.width = cssWidth > 0 ? static_cast<int>(cssWidth) : 412;
  settings.height = cssHeight > 0 ? static_cast<int>(cssHeight) : 915;
  settings.title = "Fruitbox";
  settings.assetFolder = FRUITBOX_ASSET_DIR;
  settings.appName = "fruitbox";
  session = new WebSession(settings);  // lives as long as the page
  engine::Log::AddSink(&session->console);
  if (!engine::SetDataFolder(fruitbox::web::kRecordFolder)) return 1;
  fruitbox::web::FlushRecordsAfterEverySave();

  session->context.emplace();
  session->context->canQuit = false;  // a page cannot close itself
  fruitbox::ConnectGame(session->engine, session->dumper, *session->context);
  InstallHouseAdSdk(session->engine.GetWorld(), engine::HouseAdMode::House);
  if (!session->engine.Start()) {
    fruitbox::web::ShowFatal("The game cannot start in this browser (no WebGL?)");
    return 1;
  }
  // Whatever the start wrote (a journal completed, a bad file moved aside) reaches storage.
  fruitbox::web::FlushRecords();
  session->engine.GetWorld().LoadScene("GameStart");
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
