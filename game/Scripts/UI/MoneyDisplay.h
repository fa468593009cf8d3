#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/Settings.h"

// A label showing the coin balance, kept current through the hub's OnMoneyChange while the
// label is enabled. Each time it is enabled it subscribes again and shows the balance of that
// moment, so a panel shown again never shows a stale figure.
class MoneyDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> moneyText;
  std::shared_ptr<Settings> settings;

  void DumpState(engine::Json& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateMoneyDisplay(int money);
};
