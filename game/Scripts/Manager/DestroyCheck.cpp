/*
 * Ends the run when an object tagged "Player" enters the trigger, unless its fruit has id 220.
 */
#include "game/Scripts/Manager/DestroyCheck.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/Scripts/Manager/GameManager.h"

void DestroyCheck::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& object = other.Owner();
  if (!object.CompareTag("Player")) return;
  FruitController* fruit = object.GetComponent<FruitController>();
  // A tagged object without a FruitController also ends the run; with one, FuriteData must be set.
  if (fruit && engine::Checked(fruit->FuriteData.get()).Id == Const::ArrowId) return;
  GameManager::Instance->GameOver();
}
