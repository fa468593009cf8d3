/*
 * Shows the balance from the player record when enabled, then takes each new amount from the hub's
 * money event until disabled.
 */
#include "game/Scripts/UI/MoneyDisplay.h"

#include <string>

#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/UI/HubCheck.h"

void MoneyDisplay::OnEnable() {
  GameEventMain* hub = HubOrComplain();
  if (!hub) return;
  hub->OnMoneyChange.Subscribe(this, &MoneyDisplay::UpdateMoneyDisplay);
  // The event brings only later changes; without this read the label would keep its old text until
  // the next one.
  UpdateMoneyDisplay(engine::Checked(settings.get()).Money);
}

void MoneyDisplay::OnDisable() {
  // The hub may be gone before the label is disabled, and then there is nothing to unsubscribe
  // from.
  if (GameEventMain* hub = GameEventMain::current.Get()) {
    hub->OnMoneyChange.Unsubscribe(this, &MoneyDisplay::UpdateMoneyDisplay);
  }
}

void MoneyDisplay::UpdateMoneyDisplay(int money) {
  moneyText->SetText(std::to_string(money));
}

void MoneyDisplay::DumpState(engine::Json& out) const {
  engine::DumpReferences<MoneyDisplay>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> MoneyDisplay::ReferenceFields() const {
  return engine::ViewReferences<MoneyDisplay>(*this, kReferences);
}
