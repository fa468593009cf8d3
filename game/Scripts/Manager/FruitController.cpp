/*
 * Turns physics contacts into merge requests. A fruit stays out of merging until isDropping is
 * set; from then on, solid contact with another dropped, unclaimed fruit sends the pair to
 * LevelManager when their levels match or either has id 110. The arrow fruit, id 220, also hands
 * over fruits through its trigger.
 */
#include "game/Scripts/Manager/FruitController.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/LevelManager.h"

FruitTemplate MakeFruitTemplate(std::string name, std::shared_ptr<const FuriteEntity> data,
                                std::function<void(engine::SceneObject& root)> build) {
  FruitTemplate templ;
  templ.name = std::move(name);
  templ.FuriteData = data;
  templ.build = [data, build = std::move(build)](engine::SceneObject& root) {
    if (build) build(root);
    root.AddComponent<FruitController>().FuriteData = data;
  };
  return templ;
}

void FruitController::OnContact(const engine::Contact& contact) {
  if (!IsSound) {
    AudioManager::Instance->PlayRandomColliderClip();
    // Set even when AudioManager plays nothing, for instance while another collision sound is
    // counted, so a fruit asks once and does not try again.
    IsSound = true;
  }
  if (isCombined || !isDropping) return;
  FruitController* other =
      contact.otherObject ? contact.otherObject->GetComponent<FruitController>() : nullptr;
  if (!other || other->isCombined || !other->isDropping) return;

  const FuriteEntity& mine = engine::Checked(FuriteData.get());
  const FuriteEntity& theirs = engine::Checked(other->FuriteData.get());
  if (mine.Id == Const::InvincibleFruitId || theirs.Id == Const::InvincibleFruitId) {
    // Both flags are set before the hand-over, so when the other fruit reports the same contact,
    // or a third touches either one, the tests above return and the pair merges once.
    isCombined = true;
    other->isCombined = true;
    LevelManager::Instance->CheckForCombination(*this, *other);
  } else if (mine.Level == theirs.Level) {
    isCombined = true;
    other->isCombined = true;
    LevelManager::Instance->CheckForCombination(*this, *other);
    engine::Log::Info("Combining fruits...");
  }
}

void FruitController::OnTriggerEnter(engine::Collider& other) {
  if (engine::Checked(FuriteData.get()).Id != Const::ArrowId || !isDropping) return;
  FruitController* target = other.Owner().GetComponent<FruitController>();
  if (!target) return;
  // The isCombined flags are neither read nor set here, so one arrow can hand over several fruits
  // in turn.
  LevelManager::Instance->CheckForCombination(*this, *target);
}

void FruitController::DumpState(engine::Json& out) const {
  out["id"] = FuriteData ? FuriteData->Id : 0;
  out["level"] = FuriteData ? FuriteData->Level : 0;
  out["isDropping"] = isDropping;
  out["isCombined"] = isCombined;
  out["IsSound"] = IsSound;
}
