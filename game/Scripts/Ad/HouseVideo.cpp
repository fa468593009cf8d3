/*
 * Draws a looping merge animation as a function of elapsed time, with the ad's controls on top.
 * Each frame OnFrame adds unscaled time to a running total and passes it to Animate, which derives
 * the cycle, the moment within it and the fruit level, then places the images. The controls follow
 * the shared showing instead. When that is missing or over, the object destroys itself, and
 * OnDestroy abandons whatever showing it still holds.
 */
#include "game/Scripts/Ad/HouseVideo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::Vec2;

// One merge of the loop: two fruits fall, roll together and become the next fruit.
constexpr double kCycle = 2.4;
// Seconds within one cycle: the fruits land at 0.9 and meet at 1.3, the pop ends at 1.65, and the
// merged fruit fades from 2.0 to 2.4.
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

// Goes from 0 to 1 but overshoots on the way: p = 0.5 gives 1 + 0.25 * 0.35 = 1.0875.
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

// Size sets the rectangle and scale multiplies it, so a pop can grow an image without changing its
// layout size.
void Put(engine::Image& image, Vec2 position, float size, float scale = 1) {
  engine::SceneObject& object = image.Owner();
  object.SetLocalPosition({position.x, position.y, 0});
  object.SetLocalScale({scale, scale, 1});
  image.Owner().GetComponent<engine::UiRect>()->SetSizeDelta({size, size});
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
  // For example, t = 5.0 gives cycle 2, p = 0.2 and level 3; after level 9 the next cycle starts
  // again at 1.
  const int cycle = static_cast<int>(t / kCycle);
  const double p = t - cycle * kCycle;
  const int level = cycle % kLevels + 1;
  // Sprites are looked up only when the level changes. shownLevel starts at 0, which no level
  // equals, so the first call sets them.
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
    // The drop grows with the square of time, like a free fall. Both fruits land at kFallEnd, the
    // second having started 0.2 s later.
    return rest + kDropHeight * (1 - q * q);
  };
  const bool merged = p >= kRollEnd;
  FruitA->Owner().SetActive(!merged);
  FruitB->Owner().SetActive(!merged);
  if (!merged) {
    float roll = static_cast<float>(std::clamp((p - kFallEnd) / (kRollEnd - kFallEnd), 0.0, 1.0));
    // x runs from kStartX to half a fruit's width, so the two touch at the centre just as they
    // merge: level 1 is 140 wide and ends at 70.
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

  // The picture can be laid out without a showing; the controls then stay as they are.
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
  engine::DumpReferences<HouseVideo>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> HouseVideo::ReferenceFields() const {
  return engine::ViewReferences<HouseVideo>(*this, kReferences);
}
