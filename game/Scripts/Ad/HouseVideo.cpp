#include "game/Scripts/Ad/HouseVideo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ads/ad_system.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/DumpPath.h"
#include "game/scenes/ui_kit.h"

namespace {

using engine::Vec2;
using game::ui::Palette;

// One merge of the loop: two fruits fall, roll together and become the next fruit.
constexpr double kCycle = 2.4;
constexpr double kFallEnd = 0.9;
constexpr double kRollEnd = 1.3;
constexpr double kPopLength = 0.35;
constexpr double kFadeFrom = 2.0;
constexpr int kLevels = 9;          // fruit_01 .. fruit_09 merge into fruit_02 .. fruit_10
constexpr float kFloorY = -330;     // the stage's floor, from its centre
constexpr float kDropHeight = 620;  // above the floor
constexpr float kStartX = 260;      // where the two fruits fall, either side of the centre

float FruitSize(int level) {
  return 110.0f + 30.0f * static_cast<float>(level);
}

std::string FruitSprite(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "fruit_%02d", level);
  return name;
}

float EaseOutBack(float p) {
  const float s = 1.7f;
  float q = p - 1;
  return 1 + q * q * ((s + 1) * q + s);
}

void SetAlpha(engine::Image& image, float alpha) {
  engine::Color c = image.GetColor();
  c.a = alpha;
  image.SetColor(c);
}

void Put(engine::Image& image, Vec2 position, float size, float scale = 1) {
  engine::SceneObject& object = image.Owner();
  object.SetLocalPosition({position.x, position.y, 0});
  object.SetLocalScale({scale, scale, 1});
  image.Owner().GetComponent<engine::UiRect>()->SetSizeDelta({size, size});
}

engine::Image& StageFruit(engine::Scene& scene, const char* name, engine::SceneObject& stage) {
  engine::Image& image =
      game::ui::AddImage(game::ui::Place(scene, name, stage, {.size = {100, 100}}), "");
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

void HouseVideo::OnFrame() {
  if (!showing || showing->Over()) {
    Destroy(Owner());
    return;
  }
  animationTime += GetTime().UnscaledDeltaTime();
  Animate(animationTime);
}

void HouseVideo::OnDestroy() {
  // Gone with its scene before the player closed it: the input must not stay held.
  if (showing) showing->Abandon();
}

void HouseVideo::Animate(double t) {
  const int cycle = static_cast<int>(t / kCycle);
  const double p = t - cycle * kCycle;
  const int level = cycle % kLevels + 1;
  if (level != shownLevel) {
    engine::SpriteLibrary& sprites = GetWorld().Get<engine::SpriteLibrary>();
    FruitA->SetSprite(sprites.Get(FruitSprite(level)));
    FruitB->SetSprite(sprites.Get(FruitSprite(level)));
    Merged->SetSprite(sprites.Get(FruitSprite(level + 1)));
    shownLevel = level;
  }

  const float size = FruitSize(level);
  const float rest = kFloorY + size / 2;
  auto fall = [&](double start) {
    float q = static_cast<float>(std::clamp((p - start) / (kFallEnd - start), 0.0, 1.0));
    return rest + kDropHeight * (1 - q * q);
  };
  const bool merged = p >= kRollEnd;
  FruitA->Owner().SetActive(!merged);
  FruitB->Owner().SetActive(!merged);
  if (!merged) {
    float roll = static_cast<float>(std::clamp((p - kFallEnd) / (kRollEnd - kFallEnd), 0.0, 1.0));
    float x = kStartX + (size / 2 - kStartX) * roll * roll;
    Put(*FruitA, {-x, fall(0)}, size);
    Put(*FruitB, {x, fall(0.2)}, size);
  }

  const float mergedSize = FruitSize(level + 1);
  Merged->Owner().SetActive(merged);
  Pop->Owner().SetActive(merged && p < kRollEnd + kPopLength);
  if (merged) {
    float pop = static_cast<float>(std::min((p - kRollEnd) / kPopLength, 1.0));
    float fade = static_cast<float>(std::clamp((p - kFadeFrom) / (kCycle - kFadeFrom), 0.0, 1.0));
    Put(*Merged, {0, kFloorY + mergedSize / 2}, mergedSize, EaseOutBack(pop));
    SetAlpha(*Merged, 1 - fade);
    Put(*Pop, {0, kFloorY + mergedSize / 2}, mergedSize * 1.6f, 0.6f + 0.6f * pop);
    SetAlpha(*Pop, 1 - pop);
  }

  if (!showing) return;
  const bool finished = showing->Finished();
  Countdown->SetText(std::to_string(showing->SecondsLeft()));
  CountdownBadge->SetActive(!finished);
  SkipButton->SetActive(showing->CanSkip());
  CloseButton->SetActive(finished);
}

void HouseVideo::DumpState(engine::Json& out) const {
  out["elapsed"] = showing ? showing->Elapsed() : 0.0;
  out["secondsLeft"] = showing ? showing->SecondsLeft() : 0;
  out["finished"] = showing && showing->Finished();
  out["FruitA"] = DumpPath(FruitA);
  out["FruitB"] = DumpPath(FruitB);
  out["Merged"] = DumpPath(Merged);
  out["Pop"] = DumpPath(Pop);
  out["Countdown"] = DumpPath(Countdown);
  out["CountdownBadge"] = DumpPath(CountdownBadge);
  out["SkipButton"] = DumpPath(SkipButton);
  out["CloseButton"] = DumpPath(CloseButton);
}

HouseVideo& BuildHouseVideo(engine::Scene& scene, std::shared_ptr<engine::HouseShowing> showing) {
  namespace ui = game::ui;
  engine::SceneObject& root = ui::MakeScreenCanvas(scene, "HouseVideo", HouseVideo::kSortOrder);
  HouseVideo& video = root.AddComponent<HouseVideo>();
  video.showing = showing;

  // The backdrop covers the whole screen and stops every tap meant for what lies under it.
  ui::AddImage(ui::Fill(scene, "Backdrop", root), "background");
  engine::SceneObject& frame = ui::MakeFrame(scene, "Frame", root);

  ui::Label(scene, "Title", frame,
            {.key = "logo", .fontSize = 170, .color = Palette::kTitle, .shadow = true},
            {.anchor = {0.5f, 0.83f}, .size = {900, 220}});
  ui::Label(scene, "Subtitle", frame,
            {.key = "logo.latin", .fontSize = 60, .color = Palette::kInkSoft},
            {.anchor = {0.5f, 0.83f}, .size = {600, 80}, .position = {0, -140}});
  ui::Label(scene, "Tagline", frame,
            {.key = "video.tagline", .fontSize = 48, .color = Palette::kInk},
            {.anchor = {0.5f, 0.71f}, .size = {1000, 80}});

  engine::SceneObject& stage =
      ui::Place(scene, "Stage", frame, {.anchor = {0.5f, 0.42f}, .size = {900, 800}});
  ui::AddImage(stage, "panel", {1, 1, 1, 0.85f}).SetRaycastTarget(false);
  video.FruitA = StageFruit(scene, "FruitA", stage);
  video.FruitB = StageFruit(scene, "FruitB", stage);
  video.Pop = StageFruit(scene, "Pop", stage);
  video.Pop->SetSprite(ui::SpriteNamed(scene, "explosion"));
  video.Merged = StageFruit(scene, "Merged", stage);

  engine::Button& play =
      ui::PillButton(scene, "CallToPlay", frame, {.key = "video.play", .icon = "icon_play"},
                     {.anchor = {0.5f, 0.1f}, .size = {620, 170}});
  play.onClick.AddAuthoredListener([showing] { showing->Click(); });

  ui::Label(scene, "AdTag", frame, {.key = "video.tag", .fontSize = 36, .color = Palette::kInkSoft},
            {.anchor = {0.06f, 0.975f}, .size = {100, 50}});
  engine::SceneObject& badge =
      ui::Place(scene, "CountdownBadge", frame, {.anchor = {0.9f, 0.955f}, .size = {120, 120}});
  ui::AddImage(badge, "", Palette::kDim).SetCornerRadius(60);
  video.CountdownBadge = badge;
  video.Countdown = ui::AddText(ui::Fill(scene, "Countdown", badge), "", 56, Palette::kWhite);

  // Skip sits by the countdown, clear of the ad tag in the other corner.
  engine::Button& skip = ui::PillButton(scene, "SkipButton", frame, {.key = "video.skip"},
                                        {.anchor = {0.68f, 0.955f}, .size = {260, 110}});
  skip.onClick.AddAuthoredListener([showing] { showing->Skip(); });
  video.SkipButton = skip.Owner();
  engine::Button& close = ui::PillButton(scene, "CloseButton", frame, {.key = "common.close"},
                                         {.anchor = {0.85f, 0.955f}, .size = {260, 110}});
  close.onClick.AddAuthoredListener([showing] { showing->Close(); });
  video.CloseButton = close.Owner();

  video.Animate(0);
  return video;
}

void InstallHouseAdSdk(engine::World& world, engine::HouseAdMode mode) {
  world.Get<engine::AdSystem>().Install(std::make_unique<engine::HouseAdSdk>(
      mode, [&world](std::shared_ptr<engine::HouseShowing> showing) {
        if (engine::Scene* scene = world.ActiveScene()) {
          BuildHouseVideo(*scene, std::move(showing));
        } else {
          showing->Abandon();
        }
      }));
}
