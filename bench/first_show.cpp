// The first time a scene or panel is shown against the time it is shown again, offscreen at
// three phone sizes, with the renderer as it was (nothing warmed, one thread: "old") and as it
// is ("new"), side by side in one run. Every figure is one drawn frame's wall time in ms (the
// median of the repetitions), but for:
//   cold          a new engine to the first drawn frame of the start menu (data read, scenes
//                 registered, "GameStart" built, started and drawn)
//   cold_empty_cache  the same on a first launch, the disk cache of rasters empty ("new" only;
//                 every other "new" figure is of the launch after it)
//   cold_no_disk_cache  the same with no disk cache at all (parallel rasterisation alone)
//   menu_to_run   the start button's click to the first drawn frame of the run
//   menu_frame2, run_frame2  the scene's second drawn frame, which warms what it can show
// and the frames that show a panel:
//   shop1/shop2   the start menu's shop, first and second time
//   offer1/2      the first and the second level-up offer
//   pause1/2      the pause menu
//   runshop1/2    the shop of the pause menu
//   steady        a plain frame of the run, for scale
// Each repetition starts from nothing: a new data folder, engine and game context.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/data_folder.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/StartSence/StartGameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"
#include "tests/support/temp_folder.h"

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

using Figures = std::map<std::string, double>;

// One repetition: cold start, the menu's shop twice, into the run, two offers, the pause menu
// twice and its shop twice.
Figures Session(int width, int height, bool old, const std::string& cacheFolder = "") {
  Figures out;
  TempFolder folder;
  engine::SetDataFolder(folder.Path());
  double start = NowMs();
  game::GameContext context;
  context.data.settings->firstTime = false;  // no guide over the menu
  engine::Engine app(engine::EngineSettings{.headless = true,
                                            .width = width,
                                            .height = height,
                                            .assetFolder = FRUITBOX_ASSET_DIR,
                                            .rasterCacheFolder = cacheFolder});
  if (!app.Start()) std::abort();
  app.SetWarming(!old);
  app.GetRenderer()->SetRasterThreads(old ? 1 : 0);
  game::RegisterScenes(app.GetWorld(), context);
  app.GetWorld().LoadScene("GameStart");
  app.RunFrame(1.0f / 60, true);
  out["cold"] = NowMs() - start;

  auto frame = [&] { app.RunFrame(1.0f / 60, true); };
  auto timed = [&](const std::function<void()>& act) {
    double t = NowMs();
    act();
    frame();
    return NowMs() - t;
  };
  auto scene = [&]() -> engine::Scene& { return *app.GetWorld().ActiveScene(); };
  out["menu_frame2"] = timed([] {});
  for (int i = 0; i < 4; ++i)
    frame();

  auto& menu = engine::Checked(
      engine::Checked(scene().Find("StartGameManager")).GetComponent<StartGameManager>());
  for (const char* name : {"shop1", "shop2"}) {
    out[name] = timed([&] { menu.shopButton->onClick.Invoke(); });
    for (int i = 0; i < 3; ++i)
      frame();
    menu.shopButton->onClick.Invoke();  // toggles it shut
    for (int i = 0; i < 3; ++i)
      frame();
  }

  double t = NowMs();
  menu.startButton->onClick.Invoke();
  for (int i = 0; i < 10 && scene().Name() != "GameScene"; ++i)
    frame();
  out["menu_to_run"] = NowMs() - t;
  out["run_frame2"] = timed([] {});
  for (int i = 0; i < 29; ++i)
    frame();
  out["steady"] = timed([] {});

  GameManager& game = *GameManager::Instance;
  UIManager& ui = *UIManager::Instance;
  for (const char* name : {"offer1", "offer2"}) {
    out[name] = timed([&] { game.AddScore(game.MaxExperience - game.Experience); });
    for (int i = 0; i < 5; ++i)
      frame();
    ui.ConfirmSelection();
    for (int i = 0; i < 10; ++i)
      frame();
  }
  for (const char* name : {"pause1", "pause2"}) {
    out[name] = timed([&] { game.PauseGame(); });
    for (int i = 0; i < 3; ++i)
      frame();
    game.ResumeGame();
    for (int i = 0; i < 3; ++i)
      frame();
  }
  game.PauseGame();
  frame();
  for (const char* name : {"runshop1", "runshop2"}) {
    out[name] = timed([&] { ui.ShowShop(); });
    for (int i = 0; i < 3; ++i)
      frame();
    ui.HideShop();
    for (int i = 0; i < 3; ++i)
      frame();
  }
  app.GetWorld().UnloadScene();
  return out;
}

void FirstShow(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool old = state.range(2) == 0;
  std::map<std::string, std::vector<double>> all;
  for (auto _ : state) {
    if (old) {
      for (const auto& [name, ms] : Session(width, height, true))
        all[name].push_back(ms);
      continue;
    }
    // The first launch fills the disk cache; the figures are those of the launch after it.
    all["cold_no_disk_cache"].push_back(Session(width, height, false)["cold"]);
    TempFolder cache;
    all["cold_empty_cache"].push_back(Session(width, height, false, cache.Path())["cold"]);
    for (const auto& [name, ms] : Session(width, height, false, cache.Path()))
      all[name].push_back(ms);
  }
  for (auto& [name, values] : all) {
    std::sort(values.begin(), values.end());
    state.counters[name] = values[values.size() / 2];
  }
  state.counters["offer_ratio"] = state.counters["offer1"] / state.counters["offer2"];
}
BENCHMARK(FirstShow)
    ->ArgNames({"w", "h", "new"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 2400, 0})
    ->Args({1080, 2400, 1})
    ->Args({1440, 3200, 0})
    ->Args({1440, 3200, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Peak memory of a drawn ten-minute autoplay run at 1080 x 2400 (36,000 frames, every one
// drawn), the renderer as it was or as it is. Run each mode in a process of its own, as the
// peak is the process's:
//   bench_first_show --benchmark_filter='DrawnTenMinutes/new:0'
void DrawnTenMinutes(benchmark::State& state) {
  const bool old = state.range(0) == 0;
  for (auto _ : state) {
    TempFolder folder;
    fruitbox::Options options;
    options.headless = true;
    options.autoplay = true;
    options.runs = 1000;
    options.frames = 36000;
    options.seed = 11;
    options.width = 1080;
    options.height = 2400;
    options.dataDir = folder.Path();
    bool set = false;
    fruitbox::Run(options, [&](engine::Engine& engine) {
      if (!set) {
        engine.SetWarming(!old);
        if (engine.GetRenderer()) engine.GetRenderer()->SetRasterThreads(old ? 1 : 0);
        set = true;
      }
      engine.DrawNow();
    });
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(DrawnTenMinutes)->ArgName("new")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
