// One drawn frame of a busy run, offscreen at the default 540 x 960: 300 fruit sprites from
// the game's own SVGs and 30 HUD labels that keep their texts. Rasterisation happens in
// the warm-up frames; the timed frames are what the game pays every frame after that.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kSprites = 300;
constexpr int kLabels = 30;

// Screen-space texts, as the HUD's labels submit them.
class Labels : public engine::Component, public engine::Drawable {
 public:
  void Submit(engine::DrawList& list, const engine::DrawContext& context) const override {
    for (int i = 0; i < kLabels; ++i) {
      engine::DrawItem item;
      item.kind = engine::DrawItem::Kind::Text;
      item.key = {engine::DrawSpace::Screen, 0, i};
      item.center = {static_cast<float>(context.screenWidth) / 2,
                     static_cast<float>(context.screenHeight - 20 - i * 30)};
      item.size = {500, 30};
      item.fontSize = 22;
      item.text = "分数 Score " + std::to_string(1000 + i * 37);
      item.color = {0.2f, 0.1f, 0.3f, 1};
      list.Add(std::move(item));
    }
  }
};

struct BusyScene {
  BusyScene() {
    world.RegisterScene("Bench", [](engine::Scene&) {});
    world.LoadScene("Bench");
    world.ApplyPendingLoad();
    engine::Scene& scene = *world.ActiveScene();
    scene.CreateObject("Camera").AddComponent<engine::Camera>().SetOrthographicSize(5);

    std::vector<const engine::Sprite*> fruits;
    for (int level = 1; level <= 11; ++level) {
      const std::string name = (level < 10 ? "fruit_0" : "fruit_") + std::to_string(level);
      if (const engine::Sprite* sprite = sprites.Get(name)) fruits.push_back(sprite);
    }
    unsigned seed = 12345;
    auto next = [&] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; fruits.size() > 0 && i < kSprites; ++i) {
      const size_t level = i % fruits.size();
      engine::SceneObject& fruit = scene.CreateObject("Fruit" + std::to_string(i));
      fruit.SetPosition(engine::Vec3{next() * 5.4f - 2.7f, next() * 8 - 4.5f, 0});
      const float size = 0.35f + 0.12f * static_cast<float>(level);
      fruit.SetLocalScale({size, size, 1});
      fruit.AddComponent<engine::SpriteRenderer>(fruits[level]).SetOrder(static_cast<int>(level));
      objects.push_back(&fruit);
    }
    scene.CreateObject("Hud").AddComponent<Labels>();
    frame = engine::FrameRenderer::CreateOffscreen(540, 960);
  }

  engine::SpriteLibrary sprites{FRUITBOX_ASSET_DIR "/sprites"};
  engine::World world;
  std::vector<engine::SceneObject*> objects;
  std::unique_ptr<engine::FrameRenderer> frame;
};

// upright: every fruit at angle 0; otherwise each rests at an angle of its own and the
// first `rolling` of them turn further every frame, as rolling bodies do.
void RunFrames(benchmark::State& state, bool upright, int rolling) {
  BusyScene busy;
  if (!busy.frame || busy.objects.size() != kSprites)
    return state.SkipWithError("no offscreen frame or no fruit sprites");
  engine::Scene& scene = *busy.world.ActiveScene();
  for (size_t i = 0; i < busy.objects.size() && !upright; ++i)
    busy.objects[i]->SetRotation(static_cast<float>(i * 37 % 360));
  busy.frame->Draw(scene);
  busy.frame->Draw(scene);
  const long rastersBefore = busy.frame->Stats().spriteRasters;
  float angle = 0;
  for (auto _ : state) {
    angle += 1.5f;
    for (int i = 0; i < rolling; ++i)
      busy.objects[static_cast<size_t>(i)]->SetRotation(angle + static_cast<float>(i) * 7);
    busy.frame->Draw(scene);
  }
  state.counters["drawn"] = busy.frame->Stats().itemsDrawn;
  state.counters["rasters"] =
      static_cast<double>(busy.frame->Stats().spriteRasters - rastersBefore);
}

void BM_Frame300Sprites30Labels(benchmark::State& state) {
  RunFrames(state, true, 0);
}
BENCHMARK(BM_Frame300Sprites30Labels)->Unit(benchmark::kMillisecond);

// A settled pile: every fruit at rest at an angle of its own.
void BM_Frame300RestingSprites30Labels(benchmark::State& state) {
  RunFrames(state, false, 0);
}
BENCHMARK(BM_Frame300RestingSprites30Labels)->Unit(benchmark::kMillisecond);

// A pile with a few fruits on the move, as after a merge.
void BM_Frame300Sprites30Rolling30Labels(benchmark::State& state) {
  RunFrames(state, false, 30);
}
BENCHMARK(BM_Frame300Sprites30Rolling30Labels)->Unit(benchmark::kMillisecond);

// The worst case: all 300 turning to a new angle every frame.
void BM_Frame300RollingSprites30Labels(benchmark::State& state) {
  RunFrames(state, false, 300);
}
BENCHMARK(BM_Frame300RollingSprites30Labels)->Unit(benchmark::kMillisecond);

}  // namespace
