#include "game/Scripts/UI/ItemUI.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/sprite_library.h"

void ItemUI::Initialize(const ItemEntity& item) {
  ItemIcon->SetSprite(GetWorld().Get<engine::SpriteLibrary>().Get(item.Icon));
  ItemLevel->SetText(std::to_string(item.Level));
}
