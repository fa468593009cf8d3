#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/Settings.h"

// A label showing the stock of one special fruit (id 110: invincible fruits, 220: arrow
// fruits), kept current through the hub's OnItemChange while the label is enabled. Like
// MoneyDisplay it subscribes again and refreshes each time it is enabled.
class ItemDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> itemValueText;
  std::shared_ptr<Settings> settings;
  int id = 0;

  static const engine::ReferenceField<ItemDisplay> kReferences[];
  static constexpr engine::Use kUses[] = {{"GameEventMain"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateItemDisplay(int changedId, int itemValue);
};

inline const engine::ReferenceField<ItemDisplay> ItemDisplay::kReferences[] = {
    engine::Reference<&ItemDisplay::itemValueText>("itemValueText"),
};
