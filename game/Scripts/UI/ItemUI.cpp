/*
 * Fills the tile in a single call, looking the icon up by name in the world's sprite library;
 * later changes to the item show only after another Initialize.
 */
#include "game/Scripts/UI/ItemUI.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/sprite_library.h"

void ItemUI::Initialize(const ItemEntity& item) {
  ItemIcon->SetSprite(GetWorld().Get<engine::SpriteLibrary>().Get(item.Icon));
  ItemLevel->SetText(std::to_string(item.Level));
}

void ItemUI::DumpState(engine::Json& out) const {
  engine::DumpReferences<ItemUI>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ItemUI::ReferenceFields() const {
  return engine::ViewReferences<ItemUI>(*this, kReferences);
}
