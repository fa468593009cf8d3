#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/UI/ButtonSound.h"

// One card of a level-up offer: the item's icon, name, effect and the level it will have
// once taken, with a mark on an item already owned. Its object carries the Button whose
// click takes the card; the card disables that button on its first click.
class LevelUpOption : public ButtonSound {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> DescriptionText;
  engine::Ref<engine::Text> LevelText;  // "Lv: " and the level after taking the card
  engine::Ref<engine::SceneObject> OwnedTag;
  engine::Ref<engine::Image> buttonImage;  // the card's face, tinted while highlighted

  // Fills the card from item: an owned item shows its next level's effect. onClickAction runs
  // on the card's click, after the card has disabled its button.
  void Initialize(const ItemEntity& item, bool isOwned, int itemLevel,
                  std::function<void()> onClickAction);

  static const engine::ReferenceField<LevelUpOption> kReferences[];
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;
};

inline const engine::ReferenceField<LevelUpOption> LevelUpOption::kReferences[] = {
    engine::Reference<&LevelUpOption::Icon>("Icon"),
    engine::Reference<&LevelUpOption::NameText>("NameText"),
    engine::Reference<&LevelUpOption::DescriptionText>("DescriptionText"),
    engine::Reference<&LevelUpOption::LevelText>("LevelText"),
    engine::Reference<&LevelUpOption::OwnedTag>("OwnedTag"),
    engine::Reference<&LevelUpOption::buttonImage>("buttonImage"),
};
