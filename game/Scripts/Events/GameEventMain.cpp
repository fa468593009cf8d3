/*
 * Passes each reported change, such as a new score or balance, to that event's subscriber list,
 * running the handlers on the caller's own stack and storing none of the values. Callers find the
 * hub through current, which OnCreate sets.
 */
#include "game/Scripts/Events/GameEventMain.h"

#include <nlohmann/json.hpp>

engine::Ref<GameEventMain> GameEventMain::current;

void GameEventMain::OnCreate() {
  // A later hub replaces an earlier one, whether or not that one still lives.
  current = this;
}

void GameEventMain::ScoreChange(int score) {
  OnScoreChange.Raise(score);
}

void GameEventMain::LevelChange(int level) {
  OnLevelChange.Raise(level);
}

void GameEventMain::ExperienceChange(int experience, int maxExperience) {
  OnExperienceChange.Raise(experience, maxExperience);
}

void GameEventMain::ItemUpdate(const ItemList& items) {
  OnItemUpdate.Raise(items);
}

void GameEventMain::FruitDestroyed() {
  OnFruitDestroyed.Raise();
}

void GameEventMain::ChangeMoney(int newMoney) {
  OnMoneyChange.Raise(newMoney);
}

void GameEventMain::ChangeItem(int id, int newValue) {
  OnItemChange.Raise(id, newValue);
}

void GameEventMain::DumpState(engine::Json& out) const {
  engine::Json& handlers = out["handlers"];
  // These are list sizes: a handler whose target was deleted still counts until the next subscribe
  // or unsubscribe on that event drops it.
  handlers["OnScoreChange"] = OnScoreChange.Count();
  handlers["OnLevelChange"] = OnLevelChange.Count();
  handlers["OnExperienceChange"] = OnExperienceChange.Count();
  handlers["OnItemUpdate"] = OnItemUpdate.Count();
  handlers["OnFruitDestroyed"] = OnFruitDestroyed.Count();
  handlers["OnMoneyChange"] = OnMoneyChange.Count();
  handlers["OnItemChange"] = OnItemChange.Count();
  out["isCurrent"] = current.Get() == this;
}
