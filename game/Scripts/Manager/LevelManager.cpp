#include "game/Scripts/Manager/LevelManager.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/GameManager.h"

engine::Ref<LevelManager> LevelManager::Instance;

namespace {

// "(1.00, -2.50, 0.00)"
std::string FormatPosition(engine::Vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

}  // namespace

void LevelManager::OnCreate() {
  if (Instance && Instance.Get() != this) {
    Destroy(Owner());
    return;
  }
  Instance = this;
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
    AudioManager::Instance->PlayCombinationSound(20);
    const FuriteEntity& taken = one.Id == Const::InvincibleFruitId ? two : one;
    Destroy(fruit1.Owner());
    Destroy(fruit2.Owner());
    PlayExplosionAnimation(midpoint);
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
    Destroy(fruit1.Owner());
    Destroy(fruit2.Owner());
    if (one.Level + 1 > chainLength) {
      GameManager::Instance->AddScore(one.Point);
      ShowScoreAnimation(midpoint, one.Point);
      return;
    }
    CreateMergedFruit(one.Level, midpoint);
    PlayExplosionAnimation(midpoint);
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
  for (const auto& owned : GameManager::Instance->PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    if (item.Type != ItemType::FruitShrink || item.Id != id) continue;
    fruit.SetLocalScale(fruit.LocalScale() *
                        (1.0f - item.BaseValue * static_cast<float>(item.Level)));
  }
}

void LevelManager::SpawnFruit(int level) {
  if (level < 1 || static_cast<int>(FuritePrefabs.size()) < level) return;
  Instantiate(FuritePrefabs[static_cast<size_t>(level - 1)], engine::Vec3{0, 10, 0});
}

void LevelManager::PlayExplosionAnimation(engine::Vec3 position) {
  engine::Log::Info("Playing explosion animation at position: " + FormatPosition(position));
  engine::SceneObject& explosion = Instantiate(ExplosionPrefab, position);
  GetWorld().Get<engine::TweenRunner>().Scale(explosion, {3, 3, 3}, 0.5f,
                                              {.ease = engine::Ease::OutQuad});
  Destroy(explosion, 0.5f);
}

void LevelManager::ShowScoreAnimation(engine::Vec3 position, int score) {
  engine::Log::Info("Showing score animation at position: " + FormatPosition(position) +
                    " with score: " + std::to_string(score));
  engine::SceneObject& popup = Instantiate(ScoreTextPrefab, position);
  if (auto* canvas = popup.GetComponentInChildren<engine::Canvas>()) {
    canvas->SetMode(engine::Canvas::Mode::World);
    canvas->Owner().SetPosition(position);
    canvas->Owner().SetLocalScale({0.01f, 0.01f, 0.01f});
  }
  engine::Text& label = engine::Checked(popup.GetComponentInChildren<engine::Text>());
  // Appended, not "+" + ...: GCC 12 at -O3 misreads that copy as overlapping (-Wrestrict).
  label.SetText(std::string("+").append(std::to_string(score)));
  engine::TweenRunner& tweens = GetWorld().Get<engine::TweenRunner>();
  tweens.MoveY(popup, position.y + 2, 1, {.ease = engine::Ease::OutQuad});
  engine::Ref<engine::SceneObject> popupRef(popup);
  tweens.Fade(label, 0, 3, {.onComplete = [popupRef] {
                if (popupRef) popupRef->GetScene().Destroy(*popupRef);
              }});
}
