#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/Settings.h"

// A label showing the coin balance, kept current through the hub's OnMoneyChange while the
// label is enabled. Each time it is enabled it subscribes again and shows the balance of that
// moment, so a panel shown again never shows a stale figure.
class MoneyDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> moneyText;
  std::shared_ptr<Settings> settings;

  static const engine::ReferenceField<MoneyDisplay> kReferences[];
  static constexpr engine::Use kUses[] = {{"GameEventMain"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateMoneyDisplay(int money);
};

inline const engine::ReferenceField<MoneyDisplay> MoneyDisplay::kReferences[] = {
    engine::Reference<&MoneyDisplay::moneyText>("moneyText"),
};
