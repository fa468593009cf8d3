/*
 * Fills a level-up card from an item and ties its button to the caller's action. The texts are
 * looked up once, during Initialize, and are not followed afterwards. The click handler owns the
 * action, so it lasts as long as the listener does.
 */
#include "game/Scripts/UI/LevelUpOption.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"

void LevelUpOption::Initialize(const ItemEntity& item, bool isOwned, int itemLevel,
                               std::function<void()> onClickAction) {
  Icon->SetSprite(GetWorld().Get<engine::SpriteLibrary>().Get(item.Icon));
  NameText->SetText(item.ShownName());
  DescriptionText->SetText(item.ShownDescription());
  // The level is printed as passed, with nothing added: the caller supplies the one the card leads
  // to.
  LevelText->SetText(FillIn(Tr("card.level"), {std::to_string(itemLevel)}));
  OwnedTag->SetActive(isOwned);
  // Replaces the description written above.
  if (isOwned) DescriptionText->SetText(item.ShownNextDescription());
  engine::Button& button = engine::Checked(Owner().GetComponent<engine::Button>());
  engine::Ref<engine::Button> self(button);
  // Every call adds a listener, so a card is to be initialized once.
  button.onClick.AddListener([self, action = std::move(onClickAction)] {
    // Disabled first, so the button already refuses clicks while the action runs.
    self->SetInteractable(false);
    action();
  });
}

void LevelUpOption::DumpState(engine::Json& out) const {
  ButtonSound::DumpState(out);
  engine::DumpReferences<LevelUpOption>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> LevelUpOption::ReferenceFields() const {
  return engine::ViewReferences<LevelUpOption>(*this, kReferences);
}
