/*
 * Fills one shop row from a catalogue product and brings it up to date after a purchase or a
 * change of language. Bind stores the product and record pointers that the texts, the buy button
 * and the state dump read later, so it has to run before the row can be clicked. The glow of a
 * flash runs beside this as a routine and touches only its own image.
 */
#include "game/Scripts/UI/ShopItemUI.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/json.h"
#include "engine/render/sprite_library.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/Model/NumberText.h"
#include "game/Scripts/Model/ProductNextLevel.h"

void ShopItemUI::Bind(ProductEntity& product, const Settings* record) {
  productEntity = &product;
  nextLevelRecord = record;
  // Scripts find a row by its product.
  Owner().SetName("Product" + std::to_string(product.Id));

  ItemIcon->SetSprite(GetWorld().Get<engine::SpriteLibrary>().Get(product.Icon));
  // Reads the two pointers stored above, so it cannot come before them; sharing the method keeps a
  // rebind and a language change showing the same texts.
  OnLanguageChanged();
  ItemPrice->SetText(FormatFixed(static_cast<float>(product.CurrentPrice()), 2));
  if (product.Level >= 1) {
    LevelPanel->SetActive(true);
    ItemLevel->SetText(std::to_string(product.Level));
  } else {
    LevelPanel->SetActive(false);
  }
  using Type = ProductEntity::ProductType;
  if (product.Type != Type::Arrow && product.Type != Type::InvincibleFruit) {
    // With a MaxLevel of 5, level 4 hides the mark and leaves the button usable, while level 5
    // shows the mark and disables it.
    soldOutImage->Owner().SetActive(product.Level >= product.MaxLevel);
    buyButton->SetInteractable(product.Level < product.MaxLevel);
    Localize(*ItemBuyName, "shop.upgrade");
  }
  // Bind runs again after a purchase, and without this a single click would then buy twice.
  buyButton->onClick.RemoveAllListeners();
  engine::Ref<ShopItemUI> row(this);
  buyButton->onClick.AddListener([row] { row->OnBuyButtonClicked(); });
}

void ShopItemUI::OnLanguageChanged() {
  if (!productEntity) return;
  ItemName->SetText(productEntity->ShownName());
  ItemDescription->SetText(productEntity->ShownDescription());
  if (ItemNext)
    ItemNext->SetText(nextLevelRecord ? ProductNextLevel(*productEntity, *nextLevelRecord) : "");
}

void ShopItemUI::OnBuyButtonClicked() {
  ProductEntity& product = engine::Checked(productEntity);
  ProductController& shop = *ProductController::Instance;
  const PurchaseResult result = shop.PurchaseProduct(product.Id);
  if (result == PurchaseResult::Refused) return;
  Bind(product, shop.settings.get());
}

void ShopItemUI::Flash() {
  StopAllRoutines();
  StartRoutine(FadeFlash());
}

engine::Routine ShopItemUI::FadeFlash() {
  constexpr float kSeconds = 0.6f;
  engine::Image& glow = *flashImage;
  const engine::Color lit = glow.GetColor();
  glow.Owner().SetActive(true);
  for (float t = 0; t < kSeconds; t += GetTime().UnscaledDeltaTime()) {
    // Alpha falls linearly from its starting value: 0.3 seconds into the 0.6 it is half of lit.a.
    glow.SetColor({lit.r, lit.g, lit.b, lit.a * (1 - t / kSeconds)});
    co_await engine::NextFrame{};
  }
  glow.Owner().SetActive(false);
  glow.SetColor(lit);
}

void ShopItemUI::DumpState(engine::Json& out) const {
  out["productEntity"] = productEntity ? engine::Json(productEntity->Id) : engine::Json();
  engine::DumpReferences<ShopItemUI>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ShopItemUI::ReferenceFields() const {
  return engine::ViewReferences<ShopItemUI>(*this, kReferences);
}
