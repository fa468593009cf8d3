// The whole game headless, played by the built-in player: frames per second over whole runs,
// and the soak (many runs in one session) with what is alive at the start of each run.
//
// FRUITBOX_SOAK_RUNS sets the soak's number of runs (default 20); FRUITBOX_SOAK_TABLE=1 also
// prints one line per run.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/io/data_folder.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween_runner.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace {

namespace fs = std::filesystem;

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double RssMb() {
  long pages = 0;
  long resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The finished runs and their frames, from the run controller after each frame: a run's
// frames go from the one that builds it to the one that shows its game over. Also counts the
// error lines of the session.
class RunCounter : public engine::LogSink {
 public:
  RunCounter() { engine::Log::AddSink(this); }
  ~RunCounter() override { engine::Log::RemoveSink(this); }
  RunCounter(const RunCounter&) = delete;
  RunCounter& operator=(const RunCounter&) = delete;

  void Write(engine::LogLevel level, std::string_view) override {
    if (level == engine::LogLevel::Error) ++errors;
  }

  void AfterFrame() {
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (!(run_ == game)) {
      run_ = game;
      over_ = false;
    }
    if (over_) return;
    ++frames;
    over_ = game->gameOverMenu && game->gameOverMenu->ActiveInHierarchy();
    runs += over_;
  }

  long frames = 0;
  int runs = 0;
  int errors = 0;

 private:
  engine::Ref<GameManager> run_;
  bool over_ = false;
};

// The benchmarks' data folder, removed when the process ends.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "fruitbox-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string DataFolder() {
  static const BenchFolder folder;
  return folder.Path();
}

fruitbox::Options AutoplayOptions(int runs, uint64_t seed) {
  fruitbox::Options options;
  options.headless = true;
  options.autoplay = true;
  options.runs = runs;
  options.seed = seed;
  options.dataDir = DataFolder();
  return options;
}

// One whole run from the start menu to the end of the run, per iteration.
void BM_AutoplayRun(benchmark::State& state) {
  RunCounter counter;
  auto count = [&](engine::Engine&) { counter.AfterFrame(); };
  for (auto _ : state) {
    if (fruitbox::Run(AutoplayOptions(1, static_cast<uint64_t>(state.range(0))), count) != 0) {
      state.SkipWithError("the run failed");
      return;
    }
  }
  state.counters["frames_per_run"] =
      static_cast<double>(counter.frames) / static_cast<double>(counter.runs);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(counter.frames), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = PeakRssMb();
  state.counters["errors"] = counter.errors;
}
BENCHMARK(BM_AutoplayRun)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two frames around a level-up offer, drawn at 1080 x 1920: the one in which it opens
// (the draw, three cards built, their texts laid out for the first time) and the one in
// which a card is taken (the panel hidden, the box scaled, the owned-items tiles rebuilt).
// drawn_ms is the open offer drawn once more: what any frame costs to draw. With
// FRUITBOX_BENCH_NODRAW=1 the frames are not drawn, which leaves the game's own work.
void BM_LevelUpOffer(benchmark::State& state) {
  if (!engine::SetDataFolder(DataFolder())) {
    state.SkipWithError("no data folder");
    return;
  }
  game::GameContext context;
  engine::Engine app(engine::EngineSettings{.headless = true,
                                            .width = 1080,
                                            .height = 1920,
                                            .spriteFolder = FRUITBOX_ASSET_DIR "/sprites"});
  if (!app.Start()) {
    state.SkipWithError("the engine did not start");
    return;
  }
  game::RegisterScenes(app.GetWorld(), context);
  engine::Random::Seed(5);
  const float frame = 1.0f / 60;
  auto timed = [&](auto&& before) {
    auto start = std::chrono::steady_clock::now();
    before();
    app.RunFrame(frame, std::getenv("FRUITBOX_BENCH_NODRAW") == nullptr);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  double openMax = 0, closeMax = 0, heldMax = 0, openSum = 0, closeSum = 0, heldSum = 0;
  long offers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh run every few offers, before every item is owned.
    if (offers % 4 == 0) {
      app.GetWorld().LoadScene("GameScene");
      for (int i = 0; i < 3; ++i)
        app.RunFrame(frame, true);
    }
    state.ResumeTiming();
    GameManager& game = *GameManager::Instance;
    double open = timed([&] {
      game.Experience = game.MaxExperience;
      game.AddScore(0);
    });
    double held = timed([] {});  // the same open offer drawn again: the frame's base cost
    double close = timed([&] { UIManager::Instance->ConfirmSelection(); });
    state.PauseTiming();
    for (int i = 0; i < 12; ++i)  // past the pending level-up's 0.1 s look
      app.RunFrame(frame, false);
    state.ResumeTiming();
    openMax = std::max(openMax, open);
    closeMax = std::max(closeMax, close);
    heldMax = std::max(heldMax, held);
    heldSum += held;
    openSum += open;
    closeSum += close;
    ++offers;
  }
  state.counters["open_ms_max"] = openMax;
  state.counters["open_ms_mean"] = openSum / static_cast<double>(offers);
  state.counters["drawn_ms_max"] = heldMax;
  state.counters["drawn_ms_mean"] = heldSum / static_cast<double>(offers);
  state.counters["close_ms_max"] = closeMax;
  state.counters["close_ms_mean"] = closeSum / static_cast<double>(offers);
}
BENCHMARK(BM_LevelUpOffer)->Unit(benchmark::kMillisecond)->Iterations(200);

// What lives at the start of each run: objects of the scene, bodies, tweens, voices, memory.
struct RunStart {
  int objects;
  int bodies;
  int tweens;
  int voices;
  double rssMb;
};

int SoakRuns() {
  const char* text = std::getenv("FRUITBOX_SOAK_RUNS");
  int runs = text ? std::atoi(text) : 0;
  return runs > 0 ? runs : 20;
}

void BM_AutoplaySoak(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  RunCounter counter;
  std::vector<RunStart> starts;
  for (auto _ : state) {
    starts.clear();
    engine::Ref<GameManager> current;
    auto sample = [&](engine::Engine& engine) {
      counter.AfterFrame();
      GameManager* game = GameManager::Instance.Get();
      if (!game || current == game) return;
      current = game;
      engine::Scene& scene = *engine.GetWorld().ActiveScene();
      auto* physics = scene.FindService<engine::PhysicsWorld>();
      starts.push_back({scene.CountObjects(), physics ? physics->BodyCount() : 0,
                        engine.GetWorld().Get<engine::TweenRunner>().ActiveCount(),
                        engine.GetMixer().ActiveVoices(), RssMb()});
    };
    if (fruitbox::Run(AutoplayOptions(runs, 11), sample) != 0) {
      state.SkipWithError("the soak failed");
      return;
    }
  }
  if (starts.size() < 2) return;
  const RunStart& second = starts[1];  // the first run also loads the shared assets
  const RunStart& last = starts.back();
  state.counters["runs"] = counter.runs;
  state.counters["errors"] = counter.errors;
  state.counters["objects_first"] = starts.front().objects;
  state.counters["objects_last"] = last.objects;
  state.counters["rss_run2_MB"] = second.rssMb;
  state.counters["rss_last_MB"] = last.rssMb;
  state.counters["peak_rss_MB"] = PeakRssMb();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(counter.frames), benchmark::Counter::kIsRate);
  if (std::getenv("FRUITBOX_SOAK_TABLE")) {
    for (size_t i = 0; i < starts.size(); ++i) {
      const RunStart& s = starts[i];
      std::fprintf(stderr, "run %zu: objects %d bodies %d tweens %d voices %d rss %.1f MB\n", i + 1,
                   s.objects, s.bodies, s.tweens, s.voices, s.rssMb);
    }
  }
}
BENCHMARK(BM_AutoplaySoak)
    ->Arg(SoakRuns())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
