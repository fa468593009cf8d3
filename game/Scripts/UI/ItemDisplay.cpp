/*
 * Shows one item's stock by reading the player record when enabled and following the hub's item
 * events until disabled.
 */
#include "game/Scripts/UI/ItemDisplay.h"

#include <string>

#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/UI/HubCheck.h"

void ItemDisplay::OnEnable() {
  GameEventMain* hub = HubOrComplain();
  if (!hub) return;
  hub->OnItemChange.Subscribe(this, &ItemDisplay::UpdateItemDisplay);
  const Settings& record = engine::Checked(settings.get());
  // The event reports only changes, so the stock held now is read from the record. Any other id
  // keeps the label's present text until an event names it.
  if (id == Const::InvincibleFruitId) UpdateItemDisplay(id, record.InvincibleFruit);
  if (id == Const::ArrowId) UpdateItemDisplay(id, record.Arrow);
}

void ItemDisplay::OnDisable() {
  // A hub that is already gone is passed over silently here, without the error line of OnEnable.
  if (GameEventMain* hub = GameEventMain::current.Get()) {
    hub->OnItemChange.Unsubscribe(this, &ItemDisplay::UpdateItemDisplay);
  }
}

void ItemDisplay::UpdateItemDisplay(int changedId, int itemValue) {
  if (changedId == id) itemValueText->SetText(std::to_string(itemValue));
}

void ItemDisplay::DumpState(engine::Json& out) const {
  out["id"] = id;
  engine::DumpReferences<ItemDisplay>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ItemDisplay::ReferenceFields() const {
  return engine::ViewReferences<ItemDisplay>(*this, kReferences);
}
