// What a frame costs beside the physics alone, in one run:
//   BM_FrameVsPhysics/N  a pile of N fruits poured into a box of its own in the run scene: the
//                        game's whole frame without drawing against a bare Box2D world holding
//                        the same bodies at the same places, every body woken before each step
//                        (woken_*) and with the pile asleep (resting_*); medians of five blocks.
//   BM_AutoplayFrames    every frame of real autoplay runs without drawing: median, P99 and max
//                        of the frame's own work (the system calls of saves taken out, see
//                        below), the first frame of each scene apart, and the saves' share.
//   BM_SaveStalls/W     real play as BM_AutoplayFrames, each save's fsync on the frame thread
//                        (W = 0, the path before the writer thread) or on the writer thread
//                        (W = 1): the whole frame's median, P99 and max beside the own work's
//                        P99, and the fsyncs on each thread per run.
//   BM_SettingsSaveParts the save after every merge in parts: JSON tree, text, whole save.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_file.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/engine.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/Scripts/Model/Settings.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scenes.h"

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The time spent in the system calls of saves (open to write, write, fsync, close, rename, link),
// so that the frame's own work can be told from the disk's. Headless, nothing else writes
// files. Per thread: the frame thread's alone is the frame's.
thread_local double ioSeconds = 0;

template <class F>
F Real(const char* name) {
  void* symbol = dlsym(RTLD_NEXT, name);
  F f;
  static_assert(sizeof f == sizeof symbol);
  std::memcpy(&f, &symbol, sizeof f);
  return f;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  double start = Now();
  ssize_t done = real(fd, data, size);
  if (fd > 2) ioSeconds += Now() - start;
  return done;
}

// A save opens its temporary file for writing: counted; opens for reading are not.
extern "C" int open(const char* path, int flags, ...) {
  static auto real = Real<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  double start = Now();
  int fd = real(path, flags, mode);
  if (flags & (O_WRONLY | O_RDWR)) ioSeconds += Now() - start;
  return fd;
}

extern "C" int close(int fd) {
  static auto real = Real<int (*)(int)>("close");
  double start = Now();
  int done = real(fd);
  if (fd > 2) ioSeconds += Now() - start;
  return done;
}

extern "C" int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  double start = Now();
  int done = real(fd);
  ioSeconds += Now() - start;
  return done;
}

extern "C" int link(const char* from, const char* to) noexcept {
  static auto real = Real<int (*)(const char*, const char*)>("link");
  double start = Now();
  int done = real(from, to);
  ioSeconds += Now() - start;
  return done;
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  double start = Now();
  int done = real(from, to);
  ioSeconds += Now() - start;
  return done;
}

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<size_t>(q * static_cast<double>(values.size())))];
}
double Median(std::vector<double> values) {
  return Quantile(std::move(values), 0.5);
}

// A temporary data folder for the records, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "fruitbox-frame-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The run scene, headless, its frames driven by hand through the engine's own frame loop.
class RunScene {
 public:
  RunScene() {
    engine::SetDataFolder(folder_.Path());
    engine::EngineSettings settings;
    settings.headless = true;
    settings.assetFolder = FRUITBOX_ASSET_DIR;
    settings.appName = "fruitbox";
    engine_ = std::make_unique<engine::Engine>(settings);
    context_.emplace();
    context_->data.settings->firstTime = false;  // no guide: time runs
    game::RegisterScenes(engine_->GetWorld(), *context_);
    engine_->Start();
    engine_->GetWorld().LoadScene("GameScene");
    Frames(2);
  }
  ~RunScene() { engine_->GetWorld().UnloadScene(); }
  RunScene(const RunScene&) = delete;
  RunScene& operator=(const RunScene&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      engine_->RunFrame(engine::Time::kFixedStep, false);
  }
  engine::Scene& Scene() { return *engine_->GetWorld().ActiveScene(); }
  game::GameContext& Context() { return *context_; }

 private:
  TempFolder folder_;
  std::optional<game::GameContext> context_;  // outlives the engine's scenes
  std::unique_ptr<engine::Engine> engine_;
};

struct WallSpec {
  Vec2 at;
  Vec2 size;
};

// N fruits of the first four levels (never dropped, so they do not merge) poured in rows into
// a box far to the side of the run's own, stepped by whole frames until they sleep; then the
// same bodies at the same places in a bare Box2D world.
class Pile {
 public:
  Pile(RunScene& run, int count) {
    const int perRow = count <= 100 ? 8 : 12;
    const float half = static_cast<float>(perRow) * 0.35f;
    const float height = 4 + static_cast<float>(count) * 0.9f / static_cast<float>(perRow);
    walls_ = {{{kAway, -0.25f}, {2 * half + 1, 0.5f}},
              {{kAway - half - 0.25f, height / 2}, {0.5f, height}},
              {{kAway + half + 0.25f, height / 2}, {0.5f, height}}};
    for (const WallSpec& w : walls_) {
      engine::SceneObject& o = run.Scene().CreateObject("BenchWall");
      o.SetPosition({w.at.x, w.at.y, 0});
      o.AddComponent<engine::BoxCollider>().SetSize(w.size);
    }
    const auto& fruits = run.Context().templates.fruits;
    int made = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
      if (made < count && frame % 20 == 0) {
        for (int i = 0; i < perRow && made < count; ++i, ++made) {
          const FruitTemplate& t = fruits[static_cast<size_t>(made % 4)];
          const float x = kAway - half + 0.35f + 0.7f * static_cast<float>(i) +
                          0.05f * static_cast<float>(made % 3);
          engine::SceneObject& o = run.Scene().Instantiate(t, {x, height - 0.5f, 0});
          bodies_.emplace_back(o.GetComponent<engine::RigidBody>());
        }
      }
      run.Frames(1);
      if (made == count && frame > 60 * 5 && AllAsleep()) break;
    }
    Mirror();
  }

  bool AllAsleep() const {
    for (const auto& b : bodies_) {
      if (b && b->IsAwake()) return false;
    }
    return true;
  }
  void WakeAll() {
    for (const auto& b : bodies_) {
      if (b) b->WakeUp();
    }
  }
  int Alive() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                          [](const auto& b) { return static_cast<bool>(b); }));
  }

  // The bare world, stepped as the engine steps its own.
  void RawStep() { raw_->Step(engine::Time::kFixedStep, 8, 3); }
  void RawWakeAll() {
    for (b2Body* b : rawBodies_)
      b->SetAwake(true);
  }
  bool RawAwake() const {
    return std::any_of(rawBodies_.begin(), rawBodies_.end(),
                       [](const b2Body* b) { return b->IsAwake(); });
  }
  void RawSettle() {
    for (int i = 0; i < 60 * 60 && RawAwake(); ++i)
      RawStep();
  }

 private:
  static constexpr float kAway = 1000;

  void Mirror() {
    raw_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    raw_->SetAllowSleeping(true);
    raw_->SetContinuousPhysics(true);
    for (const WallSpec& w : walls_) {
      b2BodyDef def;
      def.position.Set(w.at.x, w.at.y);
      b2PolygonShape box;
      box.SetAsBox(w.size.x / 2, w.size.y / 2);
      raw_->CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (const auto& b : bodies_) {
      if (!b) continue;
      const engine::SceneObject& o = b->Owner();
      const auto* circle = o.GetComponent<engine::CircleCollider>();
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(o.Position().x, o.Position().y);
      def.angle = o.Rotation() * engine::kDegToRad;
      def.linearDamping = b->LinearDamping();
      def.angularDamping = b->AngularDamping();
      b2CircleShape shape;
      shape.m_radius = circle->Radius() * o.WorldScale().x;
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = circle->Density();
      fixture.friction = circle->Friction();
      fixture.restitution = circle->Bounciness();
      b2Body* body = raw_->CreateBody(&def);
      body->CreateFixture(&fixture);
      rawBodies_.push_back(body);
    }
  }

  std::vector<WallSpec> walls_;
  std::vector<engine::Ref<engine::RigidBody>> bodies_;
  std::unique_ptr<b2World> raw_;
  std::vector<b2Body*> rawBodies_;
};

// Milliseconds per call of step over a block of `per` calls.
template <class F>
double BlockMs(int per, F&& step) {
  double start = Now();
  for (int i = 0; i < per; ++i)
    step();
  return (Now() - start) * 1000 / per;
}

void BM_FrameVsPhysics(benchmark::State& state) {
  for (auto _ : state) {
    RunScene run;
    Pile pile(run, static_cast<int>(state.range(0)));
    state.counters["fruits"] = pile.Alive();
    state.counters["time_scale"] = run.Scene().GetWorld().GetTime().Scale();
    state.counters["settle_steps"] =
        static_cast<double>(run.Scene().Service<engine::PhysicsWorld>().StepCount());
    // Blocks in turn, so that a drift of the machine's speed hits both sides alike.
    std::vector<double> raw, game, step;
    auto& physics = run.Scene().Service<engine::PhysicsWorld>();
    pile.RawSettle();  // the copy's contacts are new: let them settle as the pile's have
    for (int block = 0; block < 5; ++block) {
      raw.push_back(BlockMs(120, [&] {
        pile.RawWakeAll();
        pile.RawStep();
      }));
      step.push_back(BlockMs(120, [&] {
        pile.WakeAll();
        physics.Step(engine::Time::kFixedStep);
      }));
      game.push_back(BlockMs(120, [&] {
        pile.WakeAll();
        run.Frames(1);
      }));
    }
    state.counters["woken_box2d_ms"] = Median(raw);
    state.counters["woken_frame_ms"] = Median(game);
    state.counters["woken_engine_step_ms"] = Median(step);
    state.counters["woken_ratio"] = Median(game) / Median(raw);

    run.Frames(60 * 10);
    pile.RawSettle();
    state.counters["resting_asleep"] = pile.AllAsleep() && !pile.RawAwake();
    raw.clear();
    game.clear();
    for (int block = 0; block < 5; ++block) {
      raw.push_back(BlockMs(600, [&] { pile.RawStep(); }));
      game.push_back(BlockMs(600, [&] { run.Frames(1); }));
    }
    state.counters["resting_box2d_ms"] = Median(raw);
    state.counters["resting_frame_ms"] = Median(game);
    state.counters["resting_ratio"] = Median(game) / Median(raw);
  }
}
BENCHMARK(BM_FrameVsPhysics)->Arg(50)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

// Headless runs of the built-in player from the start menu, on the records in folder; the same
// seed every time, so that figures compare.
fruitbox::Options AutoplayOptions(int runs, const TempFolder& folder) {
  fruitbox::Options options;
  options.headless = true;
  options.autoplay = true;
  options.runs = runs;
  options.seed = 5;
  options.dataDir = folder.Path();
  return options;
}

// Real play from the start menu: each frame timed from the end of one to the end of the next
// (the built-in player's input included), the saves' system calls taken out.
void BM_AutoplayFrames(benchmark::State& state) {
  TempFolder folder;
  std::vector<double> own, saves, saveOwn;
  double firstOfScene = 0;
  for (auto _ : state) {
    std::string scene;
    double last = Now();
    double lastIo = ioSeconds;
    auto sample = [&](engine::Engine& engine) {
      const double io = ioSeconds - lastIo;
      const double work = (Now() - last - io) * 1000;
      const std::string& name = engine.GetWorld().ActiveSceneName();
      if (name != scene) {
        scene = name;
        firstOfScene = std::max(firstOfScene, work);
      } else {
        own.push_back(work);
        if (work > 2 && std::getenv("FRUITBOX_SLOW_FRAMES"))
          std::fprintf(stderr, "slow frame %zu in %s: %.2f ms (io %.2f ms)\n", own.size(),
                       name.c_str(), work, io * 1000);
      }
      if (io > 0) {
        saves.push_back(io * 1000);
        saveOwn.push_back(work);
      }
      lastIo = ioSeconds;
      last = Now();
    };
    if (fruitbox::Run(AutoplayOptions(static_cast<int>(state.range(0)), folder), sample) != 0)
      state.SkipWithError("the run failed");
  }
  state.counters["frames"] = static_cast<double>(own.size());
  state.counters["own_median_ms"] = Median(own);
  state.counters["own_p99_ms"] = Quantile(own, 0.99);
  state.counters["own_max_ms"] = Quantile(own, 1);
  state.counters["over_2ms"] =
      static_cast<double>(std::count_if(own.begin(), own.end(), [](double ms) { return ms > 2; }));
  state.counters["scene_first_max_ms"] = firstOfScene;
  state.counters["save_frames"] = static_cast<double>(saves.size());
  state.counters["save_io_median_ms"] = Median(saves);
  // A frame that saves is a merge frame (merge, popup, sounds, save): its own work apart.
  state.counters["save_frame_own_median_ms"] = Median(saveOwn);
  state.counters["save_frame_own_max_ms"] = Quantile(saveOwn, 1);
}
BENCHMARK(BM_AutoplayFrames)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

// Real play from the start menu, one run (some 440 k frames), each frame timed whole (end of one to
// the end of the next) and without the frame thread's file system calls (its own work), with the
// saves' fsync on the frame thread (the old path) or on the writer thread.
void BM_SaveStalls(benchmark::State& state) {
  const bool writer = state.range(0) != 0;
  constexpr int kRuns = 1;
  TempFolder folder;
  std::vector<double> whole, own, saveIo;
  engine::SyncCounts before{}, after{};
  for (auto _ : state) {
    std::string scene;
    double last = Now();
    double lastIo = ioSeconds;
    bool first = true;
    auto sample = [&](engine::Engine& engine) {
      if (first) {
        // The session turns the writer on; the old path turns it off again before play.
        engine::UseSyncWriter(writer);
        before = engine::CountedSyncs();
        first = false;
      }
      const double frame = (Now() - last) * 1000;
      const double io = (ioSeconds - lastIo) * 1000;
      const std::string& name = engine.GetWorld().ActiveSceneName();
      if (name != scene) {
        scene = name;  // a scene's first frame builds it: apart, as in BM_AutoplayFrames
      } else {
        whole.push_back(frame);
        own.push_back(frame - io);
        if (io > 0) saveIo.push_back(io);
      }
      lastIo = ioSeconds;
      last = Now();
    };
    if (fruitbox::Run(AutoplayOptions(kRuns, folder), sample) != 0)
      state.SkipWithError("the run failed");
    after = engine::CountedSyncs();
  }
  state.counters["frames"] = static_cast<double>(whole.size());
  state.counters["whole_median_ms"] = Median(whole);
  const double wholeP99 = Quantile(whole, 0.99);
  const double ownP99 = Quantile(own, 0.99);
  state.counters["whole_p99_ms"] = wholeP99;
  state.counters["whole_max_ms"] = Quantile(whole, 1);
  state.counters["own_p99_ms"] = ownP99;
  state.counters["whole_over_own_p99"] = ownP99 > 0 ? wholeP99 / ownP99 : 0;
  // What a frame that saves spends in the file system's calls.
  state.counters["save_io_median_ms"] = Median(saveIo);
  state.counters["save_io_p99_ms"] = Quantile(saveIo, 0.99);
  state.counters["frame_fsyncs_per_run"] =
      static_cast<double>(after.onSavingThread - before.onSavingThread) / kRuns;
  state.counters["writer_fsyncs_per_run"] =
      static_cast<double>(after.onWriter - before.onWriter) / kRuns;
}
BENCHMARK(BM_SaveStalls)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

namespace {

// The parts of the save that follows every merge: the record's JSON tree, its text, and the
// whole save (text, temporary file, write, fsync, rename) into a temporary folder.
void BM_SettingsSaveParts(benchmark::State& state) {
  TempFolder folder;
  Settings settings;
  settings.Money = 12345;
  settings.volume = 0.8f;
  const std::string path = folder.Path() + "/settings.json";
  std::vector<double> tree, text, save;
  for (auto _ : state) {
    double t0 = Now();
    engine::Json record = settings.ToJson();
    double t1 = Now();
    std::string bytes = engine::DumpCompact(record);
    double t2 = Now();
    engine::SaveRecordFile(path, record);
    double t3 = Now();
    benchmark::DoNotOptimize(bytes);
    tree.push_back((t1 - t0) * 1e6);
    text.push_back((t2 - t1) * 1e6);
    save.push_back((t3 - t2) * 1e6);
    ++settings.Money;
  }
  state.counters["tree_us"] = Median(tree);
  state.counters["text_us"] = Median(text);
  state.counters["save_us"] = Median(save);
}
BENCHMARK(BM_SettingsSaveParts)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
