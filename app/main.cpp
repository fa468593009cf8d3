// SDL.h makes main the SDL_main that a phone's SDL activity calls.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/build_id.h"
#include "app/options.h"
#include "app/runner.h"
#include "app/verify.h"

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
    std::printf("fruitbox %s\n", fruitbox::BuildId());
    return 0;
  }
  if (!parsed.options.verifyPath.empty()) return fruitbox::Verify(parsed.options);
  return fruitbox::Run(parsed.options);
}
