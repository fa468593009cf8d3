/*
 * Turns a coin balance into label text; the enable-time record and later hub events both arrive
 * through UpdateMoneyDisplay.
 */
#include "game/Scripts/UI/MoneyDisplay.h"

#include <string>

void MoneyDisplay::UpdateMoneyDisplay(int money) {
  moneyText->SetText(std::to_string(money));
}

void MoneyDisplay::DumpState(engine::Json& out) const {
  engine::DumpReferences<MoneyDisplay>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> MoneyDisplay::ReferenceFields() const {
  return engine::ViewReferences<MoneyDisplay>(*this, kReferences);
}
