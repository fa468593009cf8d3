#include "app/runner.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/game_bridge.h"
#include "app/recorder.h"
#include "app/script.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/runtime/engine.h"

namespace fruitbox {

namespace {

int BadArguments(const std::string& message) {
  std::fprintf(stderr, "fruitbox: %s\n", message.c_str());
  return kExitBadArguments;
}

}  // namespace

int Run(const Options& options) {
  // Everything the command line names is checked before anything is touched.
  std::optional<Script> script;
  if (!options.scriptPath.empty()) {
    std::string why;
    auto text = engine::ReadWholeFile(options.scriptPath, &why);
    if (!text) return BadArguments("cannot read script '" + options.scriptPath + "': " + why);
    ScriptParseResult parsed = ParseScript(*text, options.scriptPath);
    if (!parsed.error.empty()) return BadArguments(parsed.error);
    script = std::move(parsed.script);
  }

  engine::EngineSettings settings;
  settings.headless = options.headless;
  settings.width = options.width;
  settings.height = options.height;
  settings.spriteFolder = FRUITBOX_ASSET_DIR "/sprites";
  engine::Engine engine(settings);
  StateDumper dumper(engine);
  ConnectGame(engine, dumper);
  if (!engine.GetWorld().HasScene(options.scene)) {
    return BadArguments("unknown scene '" + options.scene + "'");
  }

  std::unique_ptr<engine::FileSink> logFile;
  if (!options.logPath.empty()) {
    logFile = std::make_unique<engine::FileSink>(options.logPath);
    if (!logFile->IsOpen()) return BadArguments("cannot write log file '" + options.logPath + "'");
  }
  std::unique_ptr<Recorder> recorder;
  if (!options.recordPath.empty()) {
    recorder = std::make_unique<Recorder>(options.recordPath);
    if (!recorder->IsOpen()) {
      return BadArguments("cannot write record file '" + options.recordPath + "'");
    }
  }
  if (!options.dataDir.empty() && !engine::SetDataFolder(options.dataDir)) {
    return BadArguments("cannot use data folder '" + options.dataDir + "'");
  }

  // From here on the run is real.
  engine::ConsoleSink console;
  if (!options.headless) engine::Log::AddSink(&console);
  if (logFile) engine::Log::AddSink(logFile.get());
  if (options.seed) engine::Random::Seed(*options.seed);

  int status = kExitOk;
  if (!engine.Start()) {
    status = kExitScriptFailed;
  } else {
    engine.GetWorld().LoadScene(options.scene);
    std::unique_ptr<ScriptPlayer> player;
    if (script) player = std::make_unique<ScriptPlayer>(*script, engine, dumper, options.frameTime);

    // A recorded windowed session runs on the fixed frame time, so that it replays headless.
    const bool fixedStep = options.headless || recorder;
    long frames = 0;
    while (!engine.GetWorld().QuitRequested()) {
      if (options.frames && frames >= *options.frames) break;
      if (player && !player->BeforeFrame()) {
        if (player->Failed()) {
          std::fprintf(stderr, "fruitbox: %s\n", player->Error().c_str());
          engine::Log::Error(player->Error());
          status = kExitScriptFailed;
        }
        break;
      }
      if (!options.headless) {
        std::vector<engine::InputEvent> events = engine.PollWindowEvents();
        if (recorder) recorder->Write(frames, events);
      }
      engine.RunFrame(fixedStep ? options.frameTime : 0, !options.headless);
      ++frames;
      if (!options.headless) engine.WaitForNextFrame();
    }
    if (recorder) recorder->Finish(frames);
  }

  engine.GetWorld().UnloadScene();
  if (logFile) engine::Log::RemoveSink(logFile.get());
  engine::Log::RemoveSink(&console);
  return status;
}

}  // namespace fruitbox
