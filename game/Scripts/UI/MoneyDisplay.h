#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/text.h"
#include "game/Scripts/UI/HubFigure.h"

// A label showing the coin balance, kept current through the hub's OnMoneyChange while the
// label is enabled (HubFigure: shown again, it shows the balance of that moment).
class MoneyDisplay : public HubFigure<MoneyDisplay> {
 public:
  engine::Ref<engine::Text> moneyText;

  static const engine::ReferenceField<MoneyDisplay> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 private:
  friend HubFigure<MoneyDisplay>;
  void UpdateMoneyDisplay(int money);
  void ShowRecord(const Settings& record) { UpdateMoneyDisplay(record.Money); }
  static constexpr auto kEvent = &GameEventMain::OnMoneyChange;
  static constexpr auto kHandler = &MoneyDisplay::UpdateMoneyDisplay;
};

inline const engine::ReferenceField<MoneyDisplay> MoneyDisplay::kReferences[] = {
    engine::Reference<&MoneyDisplay::moneyText>("moneyText"),
};
