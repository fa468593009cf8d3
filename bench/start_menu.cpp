// Cold start to the first drawn frame of the start menu, offscreen at 540 x 960 and at
// 1080 x 1920: a new engine each time (so every sprite, glyph and font size is read and
// rasterised afresh), the game's data read, the scenes registered, "GameStart" built, started and
// drawn once.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/data_folder.h"
#include "engine/runtime/engine.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace {

void ColdStartToFirstMenuFrame(benchmark::State& state) {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fruitbox-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::SetDataFolder(pattern);
    return pattern;
  }();
  const int width = static_cast<int>(state.range(0));
  const int height = width * 16 / 9;
  for (auto _ : state) {
    // The game's data, templates and sounds, read afresh; they outlive the engine's scenes.
    game::GameContext context;
    engine::Engine app(engine::EngineSettings{
        .headless = true, .width = width, .height = height, .assetFolder = FRUITBOX_ASSET_DIR});
    if (!app.Start()) state.SkipWithError("the engine did not start");
    game::RegisterScenes(app.GetWorld(), context);
    app.GetWorld().LoadScene("GameStart");
    app.RunFrame(1.0f / 60, true);
    benchmark::DoNotOptimize(app.GetWorld().ActiveScene());
  }
}
BENCHMARK(ColdStartToFirstMenuFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
