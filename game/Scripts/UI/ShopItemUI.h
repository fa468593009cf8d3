#pragma once

#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"
#include "game/Scripts/UI/LocalizedText.h"

// One row of the shop: a product's icon, name, description, level badge, price, buy button
// and sold-out mark. It holds only the product; every figure is read at Bind.
class ShopItemUI : public engine::Behaviour, public LanguageListener {
 public:
  engine::Ref<engine::Image> ItemIcon;
  engine::Ref<engine::Text> ItemLevel;
  engine::Ref<engine::SceneObject> LevelPanel;  // the level badge, shown from level 1
  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::Text> ItemDescription;
  engine::Ref<engine::Text> ItemPrice;
  engine::Ref<engine::Text> ItemBuyName;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Image> soldOutImage;
  engine::Ref<engine::Text> ItemNext;     // what the next purchase gives
  engine::Ref<engine::Image> flashImage;  // over the row, shown while it flashes

  // Fills the row from product. The levelled kinds show the sold-out mark and disable the
  // button at MaxLevel and read "升级" (in English "Upgrade"); the stock kinds keep what the
  // template has. Leaves exactly one code-added listener on the button, however often it is
  // called. record is the player record the next-level line is read against (none: no line).
  void Bind(ProductEntity& product, const Settings* record);
  // The product's name, description and next-level line in the language shown.
  void OnLanguageChanged() override;

  ProductEntity* Product() const { return productEntity; }

  // Lights the row up and lets it fade within a moment, on unscaled time (the run's shop
  // opens over a paused run): the answer to a purchase that went through.
  void Flash();

  static const engine::ReferenceField<ShopItemUI> kReferences[];
  static constexpr engine::Use kUses[] = {{"ProductController"}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 private:
  // Asks the shop to buy the row's product; after a purchase the row shows it again (it is
  // one of the old rows, removed at the end of the frame; the shop flashes the new one).
  void OnBuyButtonClicked();
  engine::Routine FadeFlash();

  ProductEntity* productEntity = nullptr;     // a shared catalogue record; outlives the row
  const Settings* nextLevelRecord = nullptr;  // the player record, which outlives the row
};

inline const engine::ReferenceField<ShopItemUI> ShopItemUI::kReferences[] = {
    engine::Reference<&ShopItemUI::ItemIcon>("ItemIcon"),
    engine::Reference<&ShopItemUI::ItemLevel>("ItemLevel"),
    engine::Reference<&ShopItemUI::LevelPanel>("LevelPanel"),
    engine::Reference<&ShopItemUI::ItemName>("ItemName"),
    engine::Reference<&ShopItemUI::ItemDescription>("ItemDescription"),
    engine::Reference<&ShopItemUI::ItemPrice>("ItemPrice"),
    engine::Reference<&ShopItemUI::ItemBuyName>("ItemBuyName"),
    engine::Reference<&ShopItemUI::buyButton>("buyButton"),
    engine::Reference<&ShopItemUI::soldOutImage>("soldOutImage"),
    engine::Reference<&ShopItemUI::ItemNext>("ItemNext"),
    engine::Reference<&ShopItemUI::flashImage>("flashImage"),
};
