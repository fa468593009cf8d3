#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/text.h"
#include "game/Scripts/UI/HubFigure.h"

// A label showing the stock of one special fruit (id 110: invincible fruits, 220: arrow
// fruits), kept current through the hub's OnItemChange while the label is enabled (HubFigure,
// as MoneyDisplay: shown again, it shows the stock of that moment).
class ItemDisplay : public HubFigure<ItemDisplay> {
 public:
  engine::Ref<engine::Text> itemValueText;
  int id = 0;

  static const engine::ReferenceField<ItemDisplay> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 private:
  friend HubFigure<ItemDisplay>;
  void UpdateItemDisplay(int changedId, int itemValue);
  void ShowRecord(const Settings& record);
  static constexpr auto kEvent = &GameEventMain::OnItemChange;
  static constexpr auto kHandler = &ItemDisplay::UpdateItemDisplay;
};

inline const engine::ReferenceField<ItemDisplay> ItemDisplay::kReferences[] = {
    engine::Reference<&ItemDisplay::itemValueText>("itemValueText"),
};
