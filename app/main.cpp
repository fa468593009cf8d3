// SDL.h makes main the SDL_main that a phone's SDL activity calls.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// A page's frames come from the browser's main loop, one call each; the session lives as long
// as the page (the stack of main is gone by then, so it is on the heap).
void BrowserFrame(void* session) {
  auto* running = static_cast<fruitbox::Session*>(session);
  if (running->Frame()) return;
  running->Finish();
  emscripten_cancel_main_loop();
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef __ANDROID__
  // A phone has no command line: the windowed game on the whole screen.
  std::vector<std::string> args;
  (void)argc;
  (void)argv;
#else
  std::vector<std::string> args(argv + 1, argv + argc);
#endif
  fruitbox::ParseResult parsed = fruitbox::ParseOptions(args);
  if (!parsed.error.empty()) {
    fruitbox::PrintErrorLine(parsed.error);
    return fruitbox::kExitBadArguments;
  }
  if (parsed.options.help) {
    std::fputs(fruitbox::UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("fruitbox %s\n", FRUITBOX_VERSION);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  auto* session = new fruitbox::Session(parsed.options);
  if (int status = session->Open(); status != fruitbox::kExitOk) return status;
  emscripten_set_main_loop_arg(BrowserFrame, session, 0, 1);
  return 0;
#else
  return fruitbox::Run(parsed.options);
#endif
}
