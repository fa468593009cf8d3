#include "game/Scripts/UI/ShopItemUI.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/io/json.h"
#include "engine/render/sprite_library.h"
#include "game/Scripts/DumpPath.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/Model/NumberText.h"

void ShopItemUI::Bind(ProductEntity& product) {
  productEntity = &product;
  // Scripts find a row by its product.
  Owner().SetName("Product" + std::to_string(product.Id));

  ItemIcon->SetSprite(GetWorld().Get<engine::SpriteLibrary>().Get(product.Icon));
  ItemName->SetText(product.Name);
  ItemDescription->SetText(product.GetDescription());
  ItemPrice->SetText(FormatFixed(static_cast<float>(product.CurrentPrice()), 2));
  if (product.Level >= 1) {
    LevelPanel->SetActive(true);
    ItemLevel->SetText(std::to_string(product.Level));
  } else {
    LevelPanel->SetActive(false);
  }
  using Type = ProductEntity::ProductType;
  if (product.Type != Type::Arrow && product.Type != Type::InvincibleFruit) {
    soldOutImage->Owner().SetActive(product.Level >= product.MaxLevel);
    buyButton->SetInteractable(product.Level < product.MaxLevel);
    ItemBuyName->SetText("升级");
  }
  buyButton->onClick.RemoveAllListeners();
  engine::Ref<ShopItemUI> row(this);
  buyButton->onClick.AddListener([row] { row->OnBuyButtonClicked(); });
}

void ShopItemUI::OnBuyButtonClicked() {
  ProductEntity& product = engine::Checked(productEntity);
  if (ProductController::Instance->PurchaseProduct(product.Id) != PurchaseResult::Refused) {
    Bind(product);
  }
}

void ShopItemUI::DumpState(engine::Json& out) const {
  out["productEntity"] = productEntity ? engine::Json(productEntity->Id) : engine::Json();
  out["ItemIcon"] = DumpPath(ItemIcon);
  out["ItemLevel"] = DumpPath(ItemLevel);
  out["LevelPanel"] = DumpPath(LevelPanel);
  out["ItemName"] = DumpPath(ItemName);
  out["ItemDescription"] = DumpPath(ItemDescription);
  out["ItemPrice"] = DumpPath(ItemPrice);
  out["ItemBuyName"] = DumpPath(ItemBuyName);
  out["buyButton"] = DumpPath(buyButton);
  out["soldOutImage"] = DumpPath(soldOutImage);
}
