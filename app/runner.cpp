#include "app/runner.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include "app/game_bridge.h"
#include "app/preflight.h"
#include "engine/automation/recorder.h"
#include "engine/automation/script.h"
#include "engine/automation/script_player.h"
#include "engine/automation/state_dump.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/cache_folder.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/locales.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Ad/HouseVideo.h"
#include "game/autoplay/autoplay.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

namespace {

int BadArguments(const std::string& message) {
  PrintErrorLine(message);
  return kExitBadArguments;
}

// Keeps a windowed session that runs on the fixed frame time at that pace in real time.
// Only the pace of the loop depends on the clock, never what a frame does.
class FramePacer {
 public:
  explicit FramePacer(double frameTime)
      : ticksPerFrame_(frameTime * static_cast<double>(SDL_GetPerformanceFrequency())),
        next_(static_cast<double>(SDL_GetPerformanceCounter()) + ticksPerFrame_) {}

  void Wait() {
    double now = static_cast<double>(SDL_GetPerformanceCounter());
    if (now < next_) {
      double ms = (next_ - now) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
      SDL_Delay(static_cast<Uint32>(ms));
    } else if (now > next_ + 4 * ticksPerFrame_) {
      next_ = now;  // fell far behind (a stall): do not race to catch up
    }
    next_ += ticksPerFrame_;
  }

 private:
  double ticksPerFrame_;
  double next_;
};

std::string FrameTimeText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(seconds));
  return text;
}

// Without a display SDL falls back to a video driver that shows nothing, and a windowed run
// would go on unseen for ever. Asked for by name (SDL_VIDEODRIVER, as the tests do), it is
// what the user wants.
bool WindowNobodySees() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A Linux desktop names its display in the environment; without one SDL would fall back to an
// invisible driver. Checked before the engine starts, so that nothing is opened for nothing.
bool NoDisplayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return false;
  auto named = [](const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
  };
  return !named("DISPLAY") && !named("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

// Everything the command line names, checked before anything is created: "" or one line.
std::string CheckArguments(const Options& options, std::optional<engine::Script>& script) {
  if (!options.scriptPath.empty()) {
    std::string why;
    auto text = engine::ReadWholeFile(options.scriptPath, &why);
    if (!text)
      return "cannot read script " + engine::QuotedExcerpt(options.scriptPath) + ": " + why;
    engine::ScriptParseResult parsed =
        engine::ParseScript(*text, options.scriptPath, options.frameTime);
    if (!parsed.error.empty()) return parsed.error;
    script = std::move(parsed.script);
  }
  if (!game::IsSceneName(options.scene))
    return "unknown scene " + engine::QuotedExcerpt(options.scene);
  if (!options.dataDir.empty()) {
    std::string why = CheckDataFolder(options.dataDir);
    if (!why.empty())
      return "cannot use data folder " + engine::QuotedExcerpt(options.dataDir) + ": " + why;
  }
  for (const auto& [path, what] :
       {std::pair{options.recordPath, "record file"}, std::pair{options.logPath, "log file"}}) {
    if (path.empty()) continue;
    std::string why = CheckWritableFile(path);
    if (!why.empty())
      return std::string("cannot write ") + what + " " + engine::QuotedExcerpt(path) + ": " + why;
  }
  return "";
}

}  // namespace

void PrintErrorLine(const std::string& message) {
  std::fprintf(stderr, "fruitbox: %s\n", engine::TextExcerpt(message, kErrorLineLength).c_str());
}

int Run(const Options& options, const FrameHook& afterFrame) {
  // Everything the command line names is checked before anything is touched.
  std::optional<engine::Script> script;
  if (std::string error = CheckArguments(options, script); !error.empty()) {
    return BadArguments(error);
  }

  // Outlives everything that may write to the data folder.
  std::unique_ptr<engine::FolderLock> folderLock = engine::MakeFileFolderLock();
  engine::EngineSettings settings;
  settings.headless = options.headless;
  settings.width = options.width;
  settings.height = options.height;
  settings.title = "Fruitbox";
  settings.assetFolder = FRUITBOX_ASSET_DIR;
  settings.appName = "fruitbox";
  // A window keeps its sprite rasters between launches; headless runs leave nothing outside
  // their data folder.
  if (std::string cache = engine::CacheFolder("fruitbox"); !options.headless && !cache.empty()) {
    settings.rasterCacheFolder = cache + "/rasters";
  }
  std::optional<game::GameContext> context;  // outlives the engine's scenes
  engine::Engine engine(settings);
  engine::StateDumper dumper(engine);

  // A recording replays only with the seed it ran with, so an unseeded one picks its seed.
  std::optional<uint64_t> seed = options.seed;
  if (!seed && !options.recordPath.empty()) {
    std::random_device device;
    seed = (uint64_t{device()} << 32) ^ device();
  }
  std::unique_ptr<engine::Recorder> recorder;
  if (!options.recordPath.empty()) {
    std::string replay = "--headless --seed " + std::to_string(*seed) + " --scene " +
                         options.scene + " --size " + std::to_string(options.width) + "x" +
                         std::to_string(options.height) + " --frame-time " +
                         FrameTimeText(options.frameTime);
    recorder = std::make_unique<engine::Recorder>(
        options.recordPath,
        std::vector<std::string>{"recorded session; replay it with the same data folder and",
                                 replay + " --script " + options.recordPath});
    if (!recorder->IsOpen()) {
      return BadArguments("cannot write record file " + engine::QuotedExcerpt(options.recordPath));
    }
  }
  std::unique_ptr<engine::FileSink> logFile;
  if (!options.logPath.empty()) {
    logFile = std::make_unique<engine::FileSink>(options.logPath);
    if (!logFile->IsOpen())
      return BadArguments("cannot write log file " + engine::QuotedExcerpt(options.logPath));
  }
  // Last, so that a bad argument never leaves a new data folder behind. One running copy
  // per folder: a second one would write the same records over this one's.
  const std::string folder =
      options.dataDir.empty() ? engine::PlatformDataFolder() : options.dataDir;
  std::string whyNotHeld;
  switch (engine::HoldDataFolder(folder, *folderLock, whyNotHeld)) {
    case engine::FolderHold::Taken:
      break;
    case engine::FolderHold::CannotMake:
      return BadArguments("cannot use data folder " + engine::QuotedExcerpt(folder) + ": " +
                          whyNotHeld);
    case engine::FolderHold::Held:
      PrintErrorLine("data folder " + engine::QuotedExcerpt(folder) + " is in use: " + whyNotHeld);
      return kExitFailed;
  }

  // From here on the run is real.
  engine::ConsoleSink console;
  if (!options.headless) engine::Log::AddSink(&console);
  if (logFile) engine::Log::AddSink(logFile.get());
  if (seed) engine::Random::Seed(*seed);
  // The game's data and records, read from the data folder now that it is set. A window
  // follows the system's language until the player picks one; a headless run never asks the
  // system, so that the same data folder and script give the same screens anywhere.
  context.emplace(options.headless ? std::vector<std::string>{} : engine::PreferredLocales());
  ConnectGame(engine, dumper, *context);
  InstallHouseAdSdk(engine.GetWorld(), options.ads);

  int status = kExitOk;
  bool started = false;
  std::string whyNot = "no window or offscreen surface";
  const bool noDisplay = !options.headless && NoDisplayNamed();
  if (!noDisplay) {
    engine::MemorySink startLines;  // the reason, for stderr even without a log
    started = engine.Start();
    for (const auto& line : startLines.Lines()) {
      if (line.level == engine::LogLevel::Error) whyNot = line.text;
    }
  }
  if (noDisplay || (started && !options.headless && WindowNobodySees())) {
    started = false;
    whyNot =
        "no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "run with --headless to play without one";
  }
  if (!started) {
    PrintErrorLine("cannot start: " + whyNot);
    status = kExitFailed;
  } else {
    engine::World& world = engine.GetWorld();
    world.LoadScene(options.scene);
    std::unique_ptr<engine::ScriptPlayer> player;
    if (script)
      player = std::make_unique<engine::ScriptPlayer>(*script, engine, dumper, options.frameTime);
    std::unique_ptr<game::Autoplayer> autoplayer;
    if (options.autoplay) autoplayer = std::make_unique<game::Autoplayer>(engine, options.runs);

    // A recorded windowed session runs on the fixed frame time, so that it replays headless.
    const bool fixedStep = options.headless || recorder;
    std::optional<FramePacer> pacer;
    if (!options.headless && fixedStep) pacer.emplace(options.frameTime);
    std::vector<engine::InputEvent> events;
    long frames = 0;
    while (!world.QuitRequested()) {
      if (options.frames && frames >= *options.frames) break;
      // This frame's input: the window's (already queued), the script's, the player's.
      events.clear();
      if (!options.headless) events = engine.PollWindowEvents();
      size_t queued = events.size();
      if (player && !player->BeforeFrame(events)) {
        if (player->Failed()) {
          PrintErrorLine(player->Error());
          engine::Log::Error(player->Error());
          status = kExitFailed;
        }
        break;
      }
      if (autoplayer) autoplayer->BeforeFrame(events);
      for (size_t i = queued; i < events.size(); ++i)
        engine.GetInput().Push(events[i]);
      if (recorder) recorder->Write(frames, events);

      engine.RunFrame(fixedStep ? options.frameTime : 0, !options.headless);
      ++frames;
      if (autoplayer) autoplayer->AfterFrame();
      if (afterFrame) afterFrame(engine);
      if (autoplayer && autoplayer->Done()) break;
      if (pacer) {
        pacer->Wait();
      } else if (!options.headless) {
        engine.WaitForNextFrame();
      }
    }
    if (recorder) recorder->Finish(frames);
  }

  engine.GetWorld().UnloadScene();
  if (logFile) engine::Log::RemoveSink(logFile.get());
  engine::Log::RemoveSink(&console);
  return status;
}

}  // namespace fruitbox
