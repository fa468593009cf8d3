/*
 * Turns the command line into engine settings, runs one example scene through the frame loop and
 * reduces the outcome to an exit status. Parsing comes first, so a bad argument returns 2 before
 * any engine object exists. The console sink is registered before the engine is built and removed
 * after the engine's block has closed, so it is in place for start-up and shutdown alike.
 */
#include "common/example_app.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_loop.h"

namespace examples {

namespace {

constexpr long kDefaultHeadlessFrames = 120;

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::string screenshot;
};

// Fills options from argv; false (with a line on stderr) for anything it does not know.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // An option given last, without its value, fails the hasValue tests below and ends at the
    // usage line.
    bool hasValue = i + 1 < argc;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames" && hasValue) {
      char* end = nullptr;
      long frames = std::strtol(argv[++i], &end, 10);
      // strtol leaves end at the first character it could not use: "12x" stops at the x and is
      // refused, while an empty argument gives 0 and fails the range test.
      if (*end != '\0' || frames <= 0) {
        std::fprintf(stderr, "%s: --frames needs a positive number\n", argv[0]);
        return false;
      }
      options.frames = frames;
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--screenshot FILE]\n", argv[0]);
      return false;
    }
  }
  // Applied after the loop, so --headless and --frames work in either order.
  if (options.headless && !options.frames) options.frames = kDefaultHeadlessFrames;
  return true;
}

}  // namespace

int Run(const Example& example, int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;

  engine::ConsoleSink console;  // error lines (a missing sprite, a failing callback) on stderr
  engine::Log::AddSink(&console);

  engine::EngineSettings settings;
  settings.headless = options.headless;
  settings.width = example.width;
  settings.height = example.height;
  settings.title = example.title;
  // The game's own sprites; the examples name their folder rather than rely on a default.
  settings.spriteFolder = FRUITBOX_EXAMPLES_SPRITE_DIR;

  int status = 0;
  {
    engine::Engine engine(settings);
    engine::World& world = engine.GetWorld();
    world.RegisterScene(example.title, example.build);
    if (!engine.Start()) {
      status = 1;
    } else {
      world.LoadScene(example.title);
      engine::FrameLoop::Settings loop;
      loop.windowed = !options.headless;
      loop.frameTime = options.headless ? engine::Time::kFixedStep : 0;  // 0: real time
      loop.frameLimit = options.frames;
      engine::FrameLoop::Hooks hooks;
      if (options.headless && example.headlessInput) {
        // The counter lives inside the lambda, which is why it is mutable; the first call passes
        // frame 0.
        hooks.before = [&example, &engine, frame = 0L](std::vector<engine::InputEvent>&, size_t&) mutable {
          example.headlessInput(engine, frame++);
          return true;
        };
      }
      engine::FrameLoop(engine, loop, std::move(hooks)).Run();
      // Taken after the loop has returned but while the engine still exists.
      if (!options.screenshot.empty() && !engine.Screenshot(options.screenshot)) status = 1;
    }
  }
  engine::Log::RemoveSink(&console);
  return status;
}

}  // namespace examples
