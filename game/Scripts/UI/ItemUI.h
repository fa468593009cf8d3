#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/ItemEntity.h"

// One tile of the owned-items menu: the item's icon and its level.
class ItemUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> ItemIcon;
  engine::Ref<engine::Text> ItemLevel;

  // Shows item's icon (a sprite of the library, by name) and its level.
  void Initialize(const ItemEntity& item);

  static const engine::ReferenceField<ItemUI> kReferences[];
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;
};

inline const engine::ReferenceField<ItemUI> ItemUI::kReferences[] = {
    engine::Reference<&ItemUI::ItemIcon>("ItemIcon"),
    engine::Reference<&ItemUI::ItemLevel>("ItemLevel"),
};
