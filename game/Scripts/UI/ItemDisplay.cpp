/*
 * Writes one item's stock into a label, from the record when enabled and from the hub's event
 * afterwards, both through UpdateItemDisplay.
 */
#include "game/Scripts/UI/ItemDisplay.h"

#include <string>

#include "game/Scripts/Const.h"

// An id matching neither constant leaves the label's text as it was.
void ItemDisplay::ShowRecord(const Settings& record) {
  if (id == Const::InvincibleFruitId) UpdateItemDisplay(id, record.InvincibleFruit);
  if (id == Const::ArrowId) UpdateItemDisplay(id, record.Arrow);
}

void ItemDisplay::UpdateItemDisplay(int changedId, int itemValue) {
  // The event carries the changed item's id: a label for 110 ignores a change to 220.
  if (changedId == id) itemValueText->SetText(std::to_string(itemValue));
}

void ItemDisplay::DumpState(engine::Json& out) const {
  out["id"] = id;
  engine::DumpReferences<ItemDisplay>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ItemDisplay::ReferenceFields() const {
  return engine::ViewReferences<ItemDisplay>(*this, kReferences);
}
