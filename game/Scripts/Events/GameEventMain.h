#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/Scripts/Events/GameEvent.h"
#include "game/Scripts/Model/ItemEntity.h"

// The game's event hub. Code that changes a figure the player sees raises an event here; the
// screens that show it subscribe. The hub holds no figures, only the seven subscriber lists,
// which live and die with it.
class GameEventMain : public engine::Behaviour {
 public:
  // The most recently created hub. Never cleared: once that hub is destroyed the handle is
  // not live, and it counts as absent until the next hub is created.
  static engine::Ref<GameEventMain> current;

  GameEvent<int> OnScoreChange;             // score
  GameEvent<int> OnLevelChange;             // level
  GameEvent<int, int> OnExperienceChange;   // experience, maxExperience
  GameEvent<const ItemList&> OnItemUpdate;  // the run's owned items, the list itself
  GameEvent<> OnFruitDestroyed;
  GameEvent<int> OnMoneyChange;      // the new balance
  GameEvent<int, int> OnItemChange;  // fruit id (110 or 220), the new stock

  // Each raise calls the event's handlers in order before it returns. A handler that fails
  // ends the raise there and the failure goes on to the raiser.
  void ScoreChange(int score);
  void LevelChange(int level);
  void ExperienceChange(int experience, int maxExperience);
  void ItemUpdate(const ItemList& items);
  void FruitDestroyed();
  void ChangeMoney(int newMoney);
  void ChangeItem(int id, int newValue);

  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;
};
