// Switching the language on the start menu: every label of the scene (panels included, open or
// not) written again in the other language, as the settings' language buttons do, then the
// frame drawn with the new words at 540 x 960.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/data_folder.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/UI/LocalizedText.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace {

void SwitchLanguageOnTheStartMenu(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fruitbox-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  engine::SetDataFolder(pattern);
  game::GameContext context;
  engine::Engine app(engine::EngineSettings{
      .headless = true, .width = 540, .height = 960, .assetFolder = FRUITBOX_ASSET_DIR});
  if (!app.Start()) state.SkipWithError("the engine did not start");
  game::RegisterScenes(app.GetWorld(), context);
  app.GetWorld().LoadScene("GameStart");
  app.RunFrame(1.0f / 60, true);
  const bool draw = state.range(0) != 0;
  Language language = Language::Chinese;
  for (auto _ : state) {
    language = language == Language::Chinese ? Language::English : Language::Chinese;
    GameTexts::Shared().SetCurrent(language);
    RelabelScene(*app.GetWorld().ActiveScene());
    if (draw) app.RunFrame(1.0f / 60, true);
  }
  GameTexts::Shared().SetCurrent(Language::Chinese);
  std::filesystem::remove_all(pattern);
}
BENCHMARK(SwitchLanguageOnTheStartMenu)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
