#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/house_sdk.h"
#include "game/Scripts/Model/DailyDate.h"

namespace fruitbox {

// The command line, parsed and checked before anything runs.
struct Options {
  bool headless = false;
  float frameTime = 1.0f / 60.0f;
  std::string dataDir;  // empty: the platform's per-user data folder
  std::optional<uint64_t> seed;
  std::string scene = "GameStart";
  std::string scriptPath;
  std::string recordPath;
  std::string logPath;
  std::string assetRoot;  // empty: the build's assets and sounds
  int width = 540;
  int height = 960;
  std::optional<long> frames;
  bool autoplay = false;
  int runs = 1;
  engine::HouseAdMode ads = engine::HouseAdMode::House;  // the built-in ad SDK's mode
  std::string verifyPath;                                // --verify: the daily replay to check
  std::optional<DailyDate> date;                         // --date: the day taken as today
  std::string boardUrl;  // --board: the daily board's base URL; empty: no board
  // Not on the command line: false where the application cannot close itself (a browser
  // page, app/web), which leaves the start menu without its quit button.
  bool canQuit = true;
  // Not on the command line: false where the file system is memory (a browser page), in which
  // a raster cache would be written at every load and lost at the next.
  bool rasterCache = true;
  // Not on the command line: > 0 where one thread draws and nothing may stall it for long (a
  // browser page): the warm-up is made in slices of this many milliseconds, frame by frame.
  double warmSliceMs = 0;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

// Parses argv[1..]. Never touches the file system.
ParseResult ParseOptions(const std::vector<std::string>& args);

// The folder or pack the game reads its assets and sounds from: --assets, else the build's
// (empty: the source tree's own folders).
std::string AssetRootOf(const Options& options);

std::string UsageText();

}  // namespace fruitbox
