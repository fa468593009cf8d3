#include "app/runner.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>

#if FRUITBOX_BOARD
#include "app/board/board_client.h"
#include "app/board/sdl_text_entry.h"
#endif
#include "app/daily_session.h"
#include "app/game_bridge.h"
#include "app/preflight.h"
#include "engine/automation/recorder.h"
#include "engine/automation/script.h"
#include "engine/automation/script_player.h"
#include "engine/automation/state_dump.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/assets.h"
#include "engine/io/cache_folder.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/locales.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_loop.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/autoplay/autoplay.h"
#include "game/scenes/game_context.h"
#include "game/scenes/house_video.h"
#include "game/scenes/scenes.h"

namespace fruitbox {

namespace {

#if FRUITBOX_BOARD
constexpr double kBoardDrainSeconds = 5;
#endif

int BadArguments(const std::string& message) {
  PrintErrorLine(message);
  return kExitBadArguments;
}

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
std::string CheckArguments(const Options& options, std::optional<std::string>& script) {
  if (!options.scriptPath.empty()) {
    std::string why;
    auto text = engine::ReadWholeFile(options.scriptPath, &why);
    if (!text)
      return "cannot read script " + engine::QuotedExcerpt(options.scriptPath) + ": " + why;
    // Checked whole here, read again command by command as it plays.
    std::string error = engine::CheckScript(*text, options.scriptPath, options.frameTime);
    if (!error.empty()) return error;
    script = std::move(text);
  }
  if (!options.assetRoot.empty()) {
    std::string why;
    if (!engine::OpenAssetRoot(options.assetRoot, &why))
      return "cannot read assets " + engine::QuotedExcerpt(options.assetRoot) + ": " + why;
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

// What a session holds, in the order it is made (and the reverse of that it is taken down).
struct Session::Parts {
  std::unique_ptr<engine::FolderLock> folderLock;  // outlives everything that writes records
  Options options;
  FrameHook afterFrame;
  std::optional<std::string> script;         // its text
  std::optional<game::GameContext> context;  // outlives the engine's scenes
  std::optional<engine::Engine> engine;
  std::optional<engine::StateDumper> dumper;
  std::unique_ptr<engine::Recorder> recorder;
  std::unique_ptr<engine::FileSink> logFile;
  engine::ConsoleSink console;
  std::unique_ptr<engine::ScriptPlayer> player;
  std::unique_ptr<game::Autoplayer> autoplayer;
#if FRUITBOX_BOARD
  std::unique_ptr<BoardClient> board;  // with --board; outlives the daily session
  std::unique_ptr<TextEntry> textEntry;
#endif
  std::unique_ptr<DailySession> daily;
  std::optional<engine::FrameLoop> loop;
  int status = kExitOk;
  bool finished = false;
};

Session::Session(Options options, FrameHook afterFrame) : parts_(std::make_unique<Parts>()) {
  parts_->options = std::move(options);
  parts_->afterFrame = std::move(afterFrame);
}

Session::~Session() {
  Finish();
}

int Session::Open() {
  if (int status = OpenData(); status != kExitOk) return status;
  return OpenWindow();
}

int Session::OpenData() {
  Parts& p = *parts_;
  const Options& options = p.options;
  // Everything the command line names is checked before anything is touched.
  if (std::string error = CheckArguments(options, p.script); !error.empty()) {
    p.finished = true;
    return p.status = BadArguments(error);
  }

  p.folderLock = engine::MakeFileFolderLock();
  engine::EngineSettings settings;
  settings.headless = options.headless;
  settings.width = options.width;
  settings.height = options.height;
  settings.title = "Fruitbox";
  // --assets, else the installed game's root; neither: the build's folders.
  const std::string assetRoot = AssetRootOf(options);
  settings.assetFolder = assetRoot.empty() ? std::string(FRUITBOX_ASSET_DIR) : assetRoot;
  settings.appName = "fruitbox";
  // A window keeps its sprite rasters between launches; headless runs leave nothing outside
  // their data folder.
  if (std::string cache = engine::CacheFolder("fruitbox");
      options.rasterCache && !options.headless && !cache.empty()) {
    settings.rasterCacheFolder = cache + "/rasters";
  }
  settings.warmSliceMs = options.warmSliceMs;
  engine::Engine& engine = p.engine.emplace(settings);
  p.dumper.emplace(engine);

  // A recording replays only with the seed it ran with, so an unseeded one picks its seed.
  std::optional<uint64_t> seed = options.seed;
  if (!seed && !options.recordPath.empty()) {
    std::random_device device;
    seed = (uint64_t{device()} << 32) ^ device();
  }
  auto fail = [&](const std::string& message) {
    p.finished = true;
    return p.status = BadArguments(message);
  };
  if (!options.recordPath.empty()) {
    std::string replay = "--headless --seed " + std::to_string(*seed) + " --scene " +
                         options.scene + " --size " + std::to_string(options.width) + "x" +
                         std::to_string(options.height) + " --frame-time " +
                         FrameTimeText(options.frameTime);
    p.recorder = std::make_unique<engine::Recorder>(
        options.recordPath,
        std::vector<std::string>{"recorded session; replay it with the same data folder and",
                                 replay + " --script " + options.recordPath});
    if (!p.recorder->IsOpen()) {
      return fail("cannot write record file " + engine::QuotedExcerpt(options.recordPath));
    }
  }
  if (!options.logPath.empty()) {
    p.logFile = std::make_unique<engine::FileSink>(options.logPath);
    if (!p.logFile->IsOpen())
      return fail("cannot write log file " + engine::QuotedExcerpt(options.logPath));
  }
  // Last, so that a bad argument never leaves a new data folder behind. One running copy
  // per folder: a second one would write the same records over this one's.
  const std::string folder =
      options.dataDir.empty() ? engine::PlatformDataFolder() : options.dataDir;
  std::string whyNotHeld;
  std::string unsaved;  // the line of a folder the game cannot write in
  // Taking the folder tidies it (a save the power cut off restored, temp files removed): its
  // lines go to the log once there is one.
  auto holding = std::make_unique<engine::MemorySink>();
  switch (engine::HoldDataFolder(folder, *p.folderLock, whyNotHeld)) {
    case engine::FolderHold::Taken:
      break;
    case engine::FolderHold::ReadOnly:
      unsaved = "Data folder " + engine::QuotedExcerpt(folder) + " cannot be written (" +
                whyNotHeld + "): playing without saving";
      break;
    case engine::FolderHold::CannotMake:
      return fail("cannot use data folder " + engine::QuotedExcerpt(folder) + ": " + whyNotHeld);
    case engine::FolderHold::Held:
      PrintErrorLine("data folder " + engine::QuotedExcerpt(folder) + " is in use: " + whyNotHeld);
      p.finished = true;
      return p.status = kExitFailed;
  }

  // From here on the run is real. Saves leave their fsync to a thread of their own, so that
  // no frame waits for the disk (where there are threads).
  engine::UseSyncWriter(true);
  if (!options.headless) engine::Log::AddSink(&p.console);
  if (p.logFile) engine::Log::AddSink(p.logFile.get());
  const std::vector<engine::MemorySink::Line> held = holding->Lines();
  holding.reset();
  for (const auto& line : held)
    engine::Log::Write(line.level, line.text);
  if (!unsaved.empty()) engine::Log::Error(unsaved);
  if (seed) engine::Random::Seed(*seed);
  DailyChallenge::dateOverride = options.date;
  // The game's data and records, read from the data folder now that it is set. A window
  // follows the system's language until the player picks one; a headless run never asks the
  // system, so that the same data folder and script give the same screens anywhere.
  const std::vector<std::string> locales =
      options.headless ? std::vector<std::string>{} : engine::PreferredLocales();
  if (assetRoot.empty()) {
    p.context.emplace(locales);
  } else {
    p.context.emplace(assetRoot, locales);
  }
  p.context->canQuit = options.canQuit;
  ConnectGame(engine, *p.dumper, *p.context);
  InstallHouseAdSdk(engine.GetWorld(), options.ads);
  return kExitOk;
}

int Session::OpenWindow() {
  Parts& p = *parts_;
  const Options& options = p.options;
  engine::Engine& engine = *p.engine;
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
    return p.status = kExitFailed;
  }

  engine.GetWorld().LoadScene(options.scene);
  if (p.script) {
    p.player = std::make_unique<engine::ScriptPlayer>(
        engine::ScriptReader(std::move(*p.script), options.scriptPath, options.frameTime), engine,
        *p.dumper, options.frameTime);
    p.script.reset();
  }
  if (options.autoplay) p.autoplayer = std::make_unique<game::Autoplayer>(engine, options.runs);
  BoardClient* board = nullptr;
#if FRUITBOX_BOARD
  if (!options.boardUrl.empty()) {
    // A device that cannot keep a key plays on without the board.
    if (std::optional<DeviceKey> key = DeviceKey::LoadOrMake(engine::DataFolder())) {
      p.board = std::make_unique<BoardClient>(engine::DataFolder(), *key,
                                              MakeBoardTransport(ParseBoardUrl(options.boardUrl)));
      BoardLink::current = p.board.get();
      board = p.board.get();
    }
  }
  // A browser's page puts its own entry in first (app/web/).
  if (!TextEntry::current) {
    p.textEntry = std::make_unique<SdlTextEntry>();
    TextEntry::current = p.textEntry.get();
  }
#endif
  p.daily = std::make_unique<DailySession>(engine, *p.dumper, *p.context, options, board);

  // A recorded windowed session runs on the fixed frame time, so that it replays headless;
  // so do a daily run and its replay, whose replays must give the same run anywhere.
  engine::FrameLoop::Settings loop;
  loop.windowed = !options.headless;
  loop.frameTime = options.headless || p.recorder ? options.frameTime : 0;
  loop.frameLimit = options.frames;
  engine::FrameLoop::Hooks hooks;
  hooks.before = [&p](std::vector<engine::InputEvent>& events, size_t& fromWindow) {
    if (p.player && !p.player->BeforeFrame(events)) {
      if (p.player->Failed()) {
        PrintErrorLine(p.player->Error());
        engine::Log::Error(p.player->Error());
        p.status = kExitFailed;
      }
      return false;
    }
    if (p.autoplayer) p.autoplayer->BeforeFrame(events);
    p.daily->BeforeFrame(events, fromWindow);
    return true;
  };
  const float fixedTime = options.frameTime;
  const bool alwaysFixed = options.headless || p.recorder;
  hooks.frameTime = [&p, fixedTime, alwaysFixed] {
    if (p.daily->FixedStep()) return DailyChallenge::kFrameTime;
    return alwaysFixed ? fixedTime : 0.0f;
  };
  if (p.recorder) {
    hooks.input = [&p](long frame, const std::vector<engine::InputEvent>& events) {
      p.recorder->Write(frame, events);
    };
  }
  hooks.after = [&p] {
    p.daily->AfterFrame();
#if FRUITBOX_BOARD
    if (p.board) p.board->Tick();
#endif
    if (p.autoplayer) p.autoplayer->AfterFrame();
    if (p.afterFrame) p.afterFrame(*p.engine);
    return !(p.autoplayer && p.autoplayer->Done());
  };
  p.loop.emplace(engine, loop, std::move(hooks));
  return kExitOk;
}

bool Session::Frame() {
  return parts_->loop && !parts_->finished && parts_->loop->RunFrame();
}

void Session::BuildScene() {
  if (parts_->engine) parts_->engine->ApplyPendingLoad();
}

bool Session::PreloadSound(std::string_view name, int frames) {
  return !parts_->context || parts_->context->sounds.Preload(name, frames);
}

engine::StateDumper* Session::Dumper() {
  return parts_->dumper ? &*parts_->dumper : nullptr;
}

engine::Haptics* Session::Haptics() {
  return parts_->engine ? parts_->engine->GetWorld().Find<engine::Haptics>() : nullptr;
}

void Session::WaitForNextFrame() {
  if (parts_->loop) parts_->loop->WaitForNextFrame();
}

int Session::Finish() {
  Parts& p = *parts_;
  if (p.finished) return p.status;
  p.finished = true;
  if (p.recorder && p.loop) p.recorder->Finish(p.loop->Frames());
  p.loop.reset();
  p.daily.reset();
#if FRUITBOX_BOARD
  if (p.board) {
    // What is not sent in a few seconds waits in the outbox for the next start.
    p.board->Drain(kBoardDrainSeconds);
    BoardLink::current = nullptr;
    p.board.reset();
  }
  if (p.textEntry) {
    TextEntry::current = nullptr;
    p.textEntry.reset();
  }
#endif
  p.autoplayer.reset();
  p.player.reset();
  if (p.engine) p.engine->GetWorld().UnloadScene();
  // Nothing new is written from here; what was saved becomes durable before the folder goes.
  engine::UseSyncWriter(false);
  if (p.logFile) engine::Log::RemoveSink(p.logFile.get());
  engine::Log::RemoveSink(&p.console);
  return p.status;
}

int Run(const Options& options, const FrameHook& afterFrame) {
  Session session(options, afterFrame);
  if (int status = session.Open(); status != kExitOk) return status;
  while (session.Frame())
    session.WaitForNextFrame();
  return session.Finish();
}

}  // namespace fruitbox
