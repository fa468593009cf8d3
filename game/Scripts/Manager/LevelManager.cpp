#include "game/Scripts/Manager/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/HapticFeedback.h"
#include "game/Scripts/Model/ItemEffects.h"

namespace {

// "(1.00, -2.50, 0.00)"
std::string FormatPosition(engine::Vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

// The invincible fruit's merge sounds as high as a merge of level 20 would, above any real
// merge, so that it is heard as special.
constexpr int kInvincibleMergeSoundLevel = 20;

// Where SpawnFruit puts a fruit: above the box, so that it falls in.
constexpr engine::Vec3 kSpawnFruitAt{0, 10, 0};

// The explosion grows to this scale, then is gone when the growth ends.
constexpr float kExplosionScale = 3;
constexpr float kExplosionSeconds = 0.5f;

// A merged fruit's picture pops in: from 70 % of its size to a little past full and back, in
// a blink. Its collider is full-sized from the start.
constexpr float kPopFrom = 0.7f;
constexpr float kPopSeconds = 0.15f;

// Bigger merges burst bigger and brighter: from the merge into level 2 to the merge of the top
// fruit, the burst's picture grows to kBurstSizeAtTop times its size and its opacity from
// kBurstOpacityAtBottom to full.
constexpr float kBurstSizeAtTop = 1.6f;
constexpr float kBurstOpacityAtBottom = 0.7f;

// The merges into the last two levels, and the top fruit's, give the view a short vertical
// thud, from kShakeStrength at the smallest of them to twice that at the top. The shake draws
// nothing from the shared random source.
constexpr int kShakingLevels = 3;
constexpr float kShakeStrength = 0.06f;  // world units
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeVibrato = 20;
constexpr float kShakeHeading = 90;  // degrees: straight down first

// The score popup: a world-space label scaled from canvas units to world units, rising over
// a second while it fades out over three.
constexpr float kPopupCanvasScale = 0.01f;
constexpr float kPopupRise = 2;
constexpr float kPopupRiseSeconds = 1;
constexpr float kPopupFadeSeconds = 3;
// How far apart two popups' centres must be to read apart (world units): a few digits wide,
// a line tall.
constexpr engine::Vec2 kPopupSpan{1.8f, 0.9f};
constexpr float kPopupSlack = 1e-3f;  // one just raised above another is clear of it

}  // namespace

void LevelManager::OnCreate() {
  ClaimInstance();
}

void LevelManager::CheckForCombination(FruitController& fruit1, FruitController& fruit2) {
  engine::Vec3 a = fruit1.Owner().Position();
  engine::Vec3 b = fruit2.Owner().Position();
  engine::Vec3 midpoint{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  // Shared definitions: they stay valid after their fruits are destroyed.
  std::shared_ptr<const FuriteEntity> first = fruit1.FuriteData;
  std::shared_ptr<const FuriteEntity> second = fruit2.FuriteData;
  const FuriteEntity& one = engine::Checked(first.get());
  const FuriteEntity& two = engine::Checked(second.get());
  int chainLength = static_cast<int>(FuritePrefabs.size());

  if (one.Id == Const::InvincibleFruitId || two.Id == Const::InvincibleFruitId) {
    AudioManager::Instance->PlayCombinationSound(kInvincibleMergeSoundLevel);
    HapticFeedback::Merge(GetWorld());
    const FuriteEntity& taken = one.Id == Const::InvincibleFruitId ? two : one;
    Destroy(fruit1.Owner());
    Destroy(fruit2.Owner());
    EmphasiseMerge(&PlayExplosionAnimation(midpoint), taken.Level + 1);
    GameManager::Instance->AddScore(taken.Point);
    ShowScoreAnimation(midpoint, taken.Point);
    if (taken.Level + 1 > chainLength) return;
    CreateMergedFruit(taken.Level, midpoint);
  } else if (one.Id == Const::ArrowId) {
    Destroy(fruit2.Owner());
    PlayExplosionAnimation(midpoint);
    AudioManager::Instance->PlayCombinationSound(two.Level);
  } else {
    AudioManager::Instance->PlayCombinationSound(one.Level);
    HapticFeedback::Merge(GetWorld());
    Destroy(fruit1.Owner());
    Destroy(fruit2.Owner());
    if (one.Level + 1 > chainLength) {
      EmphasiseMerge(nullptr, one.Level + 1);
      GameManager::Instance->AddScore(one.Point);
      ShowScoreAnimation(midpoint, one.Point);
      return;
    }
    CreateMergedFruit(one.Level, midpoint);
    EmphasiseMerge(&PlayExplosionAnimation(midpoint), one.Level + 1);
    GameManager::Instance->AddScore(one.Point);
    ShowScoreAnimation(midpoint, one.Point);
  }
}

void LevelManager::CreateMergedFruit(int index, engine::Vec3 position) {
  // A level below the chain (a definition with level 0 or less) has no next fruit.
  if (index < 0) return;
  engine::SceneObject& fruit = Instantiate(FuritePrefabs[static_cast<size_t>(index)], position);
  FruitController& controller = engine::Checked(fruit.GetComponent<FruitController>());
  controller.isDropping = true;
  // A merged fruit falls at once, even from a template authored with its body switched off.
  if (auto* body = fruit.GetComponent<engine::RigidBody>()) {
    body->SetKinematic(false);
    body->SetSimulated(true);
  }
  int id = engine::Checked(controller.FuriteData.get()).Id;
  // Unlike the dropper's spawn, a merged fruit's shrink has no floor.
  for (const auto& owned : GameManager::Instance->PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    fruit.SetLocalScale(fruit.LocalScale() * ShrinkFactor(item, id, false));
  }
  if (auto* picture = fruit.GetComponent<engine::SpriteRenderer>()) PopIn(*picture);
}

void LevelManager::PopIn(engine::SpriteRenderer& picture) {
  engine::SpriteRenderer* target = &picture;
  picture.SetDrawScale(kPopFrom);
  GetWorld().Get<engine::TweenRunner>().Value(
      picture, [target] { return target->DrawScale(); },
      [target](float scale) { target->SetDrawScale(scale); }, 1, kPopSeconds,
      {.ease = engine::Ease::OutBack});
}

void LevelManager::EmphasiseMerge(engine::SceneObject* burst, int mergedLevel) {
  int chainLength = static_cast<int>(FuritePrefabs.size());
  // 0 for the merge into level 2, 1 for the merge of the top fruit.
  float size = chainLength > 1
                   ? static_cast<float>(mergedLevel - 2) / static_cast<float>(chainLength - 1)
                   : 1;
  size = std::clamp(size, 0.0f, 1.0f);
  if (burst) {
    if (auto* picture = burst->GetComponent<engine::SpriteRenderer>()) {
      picture->SetDrawScale(1 + (kBurstSizeAtTop - 1) * size);
      engine::Color color = picture->GetColor();
      color.a *= kBurstOpacityAtBottom + (1 - kBurstOpacityAtBottom) * size;
      picture->SetColor(color);
    }
  }
  int fromTop = chainLength + 1 - mergedLevel;  // 0 for the top fruit's merge
  if (fromTop >= kShakingLevels) return;
  engine::Camera* camera = engine::Camera::FindActive(Owner().GetScene());
  if (!camera) return;
  float strength = kShakeStrength * (1 + static_cast<float>(kShakingLevels - 1 - fromTop) /
                                             static_cast<float>(kShakingLevels - 1));
  GetWorld().Get<engine::TweenRunner>().ShakePosition(
      camera->Owner(), kShakeSeconds,
      {.strength = strength, .vibrato = kShakeVibrato, .randomness = 0, .heading = kShakeHeading});
}

void LevelManager::SpawnFruit(int level) {
  if (level < 1 || static_cast<int>(FuritePrefabs.size()) < level) return;
  Instantiate(FuritePrefabs[static_cast<size_t>(level - 1)], kSpawnFruitAt);
}

engine::SceneObject& LevelManager::PlayExplosionAnimation(engine::Vec3 position) {
  engine::Log::Info("Playing explosion animation at position: " + FormatPosition(position));
  engine::SceneObject& explosion = Instantiate(ExplosionPrefab, position);
  GetWorld().Get<engine::TweenRunner>().Scale(explosion,
                                              {kExplosionScale, kExplosionScale, kExplosionScale},
                                              kExplosionSeconds, {.ease = engine::Ease::OutQuad});
  Destroy(explosion, kExplosionSeconds);
  return explosion;
}

void LevelManager::ShowScoreAnimation(engine::Vec3 position, int score) {
  engine::Log::Info("Showing score animation at position: " + FormatPosition(position) +
                    " with score: " + std::to_string(score));
  float stopY = 0;
  position = ClearOfPopups(position, stopY);
  engine::SceneObject& popup = Instantiate(ScoreTextPrefab, position);
  livePopups.push_back({popup, stopY});
  if (auto* canvas = popup.GetComponentInChildren<engine::Canvas>()) {
    canvas->SetMode(engine::Canvas::Mode::World);
    canvas->Owner().SetPosition(position);
    canvas->Owner().SetLocalScale({kPopupCanvasScale, kPopupCanvasScale, kPopupCanvasScale});
  }
  engine::Text& label = engine::Checked(popup.GetComponentInChildren<engine::Text>());
  // Appended, not "+" + ...: GCC 12 at -O3 misreads that copy as overlapping (-Wrestrict).
  label.SetText(std::string("+").append(std::to_string(score)));
  engine::TweenRunner& tweens = GetWorld().Get<engine::TweenRunner>();
  tweens.MoveY(popup, stopY, kPopupRiseSeconds, {.ease = engine::Ease::OutQuad});
  engine::Ref<engine::SceneObject> popupRef(popup);
  tweens.Fade(label, 0, kPopupFadeSeconds, {.onComplete = [popupRef] {
                if (popupRef) popupRef->GetScene().Destroy(*popupRef);
              }});
}

engine::Vec3 LevelManager::ClearOfPopups(engine::Vec3 position, float& stopY) {
  std::erase_if(livePopups, [](const Popup& popup) {
    return !popup.object || popup.object->IsDestroyPending();
  });
  // So that merges at once read apart while they rise: a live popup near the new one's start
  // is in the way over the whole of its rise, from where it is now to where it stops, and the
  // new one starts above that stop (each pass clears the lowest one left; as many passes as
  // popups). One that starts below a live popup rises no further than just under where that
  // popup is now, which only rises away.
  for (size_t pass = 0; pass < livePopups.size(); ++pass) {
    const Popup* lowest = nullptr;
    for (const Popup& popup : livePopups) {
      engine::Vec3 now = popup.object->Position();
      bool inTheWay = std::abs(now.x - position.x) < kPopupSpan.x &&
                      position.y > now.y - kPopupSpan.y &&
                      position.y < popup.stopY + kPopupSpan.y - kPopupSlack;
      if (inTheWay && (!lowest || popup.stopY < lowest->stopY)) lowest = &popup;
    }
    if (!lowest) break;
    position.y = lowest->stopY + kPopupSpan.y;
  }
  stopY = position.y + kPopupRise;
  for (const Popup& popup : livePopups) {
    engine::Vec3 now = popup.object->Position();
    if (std::abs(now.x - position.x) < kPopupSpan.x && now.y >= position.y + kPopupSpan.y)
      stopY = std::max(position.y, std::min(stopY, now.y - kPopupSpan.y));
  }
  return position;
}

void LevelManager::DumpState(engine::Json& out) const {
  engine::DumpReferences<LevelManager>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> LevelManager::ReferenceFields() const {
  return engine::ViewReferences<LevelManager>(*this, kReferences);
}
