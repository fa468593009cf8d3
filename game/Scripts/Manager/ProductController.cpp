/*
 * Runs the shop panel: it lists the products as rows, sells one unit or level at a time and
 * rebuilds the rows after each sale. PurchaseProduct makes its checks first, then Targets works
 * out the end values of the affected records on JSON copies. Those entries go to the journal and
 * then through ApplyPurchase to the shared records, so the order of check, journal, apply and
 * close must stay as it is. RefreshPage must come before RowOf, because the flash belongs on a
 * newly built row.
 */
#include "game/Scripts/Manager/ProductController.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/io/json.h"
#include "game/Scripts/Manager/ToastManager.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/PurchaseApplier.h"
#include "game/Scripts/Model/PurchaseJournal.h"
#include "game/Scripts/UI/ShopItemUI.h"

namespace {

using Type = ProductEntity::ProductType;

constexpr const char* kNotEnoughMoney = "Not enough money to purchase the product.";

// What every record the purchase writes will hold afterwards.
std::vector<PurchaseJournal::Entry> Targets(const ProductEntity& product, const Settings& record,
                                            int price) {
  // Entries hold end values, not increments: 100 coins at a price of 30 are written as 70, and
  // writing the entry a second time still gives 70. The live record is only read here.
  engine::Json coins = record.ToJson();
  coins["Money"] = record.Money - price;  // the price is never above the balance here
  switch (product.Type) {
    case Type::Arrow:
      coins["Arrow"] = engine::SaturatingAdd(record.Arrow, 1);
      break;
    case Type::InvincibleFruit:
      coins["InvincibleFruit"] = engine::SaturatingAdd(record.InvincibleFruit, 1);
      break;
    case Type::ArrowCount:
      coins["ArrowCount"] = engine::SaturatingAdd(record.ArrowCount, 1);
      break;
    case Type::InvincibleFruitCount:
      coins["InvincibleFruitCount"] = engine::SaturatingAdd(record.InvincibleFruitCount, 1);
      break;
    // This kind has no counter in the settings, so only Money changes there; its effect is the
    // item entry added further down.
    case Type::Normal:
      break;
  }
  std::vector<PurchaseJournal::Entry> targets{{Settings::kFileName, std::move(coins)}};
  // A levelled product also changes its own file: bought at level 2, its entry says 3.
  if (ProductEntity::IsLevelled(product.Type)) {
    engine::Json level = product.ToJson();
    level["Level"] = product.Level + 1;  // 0 ... MaxLevel - 1 here, so no overflow
    targets.push_back({ProductEntity::FileName(product.Id), std::move(level)});
  }
  if (product.Type == Type::Normal) {
    const ItemEntity& item = *product.itemEntity;
    engine::Json value = item.ToJson();
    // The product's ItemBaseValue is a bonus on top of what the item has: 10 with a bonus of 2
    // becomes 12. The item pointer is not tested here; PurchaseProduct checks it before calling.
    value["BaseValue"] = engine::JsonFloat(item.BaseValue + product.ItemBaseValue);
    targets.push_back({ItemEntity::FileName(item.Id), std::move(value)});
  }
  return targets;
}

}  // namespace

void ProductController::OnCreate() {
  ClaimInstance();
}

void ProductController::OnStart() {
  // A controller that did not become the instance builds no rows and leaves the back button
  // unbound.
  if (!IsInstance()) return;
  DisplayAllProducts();
  engine::Ref<ProductController> shop(this);
  backButton->onClick.AddListener([shop] { shop->OnBackButtonClicked(); });
}

void ProductController::DisplayAllProducts() {
  for (const auto& product : AllProducts) {
    engine::SceneObject& row = Instantiate(productPrefab, *content);
    engine::Checked(row.GetComponent<ShopItemUI>())
        .Bind(engine::Checked(product.get()), settings.get());
  }
}

void ProductController::RefreshPage() {
  // Destroyed rows stay among the children until the end of the frame, so old and new rows exist
  // side by side for a while; RowOf has to tell them apart.
  for (const auto& row : content->Children())
    Destroy(*row);
  DisplayAllProducts();
}

PurchaseResult ProductController::PurchaseProduct(int productId) {
  ProductEntity* product = nullptr;
  for (const auto& candidate : AllProducts) {
    // Empty list entries are skipped, and with duplicate ids the first in display order is the one
    // bought.
    if (candidate && candidate->Id == productId) {
      product = candidate.get();
      break;
    }
  }
  if (!product) {
    engine::Log::Info("Product not found.");
    return PurchaseResult::Refused;
  }
  // Everything that could refuse is checked before a coin moves.
  if (!ProductEntity::IsKnown(product->Type)) {
    engine::Log::Info("Unknown product type.");
    return PurchaseResult::Refused;
  }
  // Level 5 of 5 is refused and 4 of 5 passes, which keeps the Level + 1 in Targets within
  // MaxLevel.
  if (ProductEntity::IsLevelled(product->Type) && product->Level >= product->MaxLevel) {
    engine::Log::Info("Cannot purchase. Maximum level reached.");
    return PurchaseResult::Refused;
  }
  // A level below 0 comes only from a damaged file, and would price the product at nothing.
  if (product->Level < 0) {
    engine::Log::Error("Cannot purchase product " + std::to_string(productId) + ": its level " +
                       std::to_string(product->Level) + " is below 0");
    return PurchaseResult::Refused;
  }
  Settings& record = engine::Checked(settings.get());
  // Targets dereferences the item of a Normal product, so it is checked here, before anything is
  // journalled.
  if (product->Type == Type::Normal) engine::Checked(product->itemEntity.get());

  // Read once, before the level moves, so the balance test and the deduction use the same figure.
  // A balance equal to the price is enough and leaves 0.
  int price = product->CurrentPrice();
  if (record.Money < price) {
    engine::Log::Info(kNotEnoughMoney);
    // The toast manager is optional in a scene; without one the refusal is only logged.
    if (ToastManager* toasts = ToastManager::Instance.Get())
      toasts->ShowToast(Tr("toast.notEnoughMoney"), 2);
    return PurchaseResult::Refused;
  }
  // An earlier purchase that is still unsaved has to be settled before Begin writes a new journal.
  if (!PurchaseJournal::Settle()) {
    engine::Log::Error("Cannot purchase product " + std::to_string(productId) +
                       ": the records of an earlier purchase still cannot be saved");
    return PurchaseResult::Refused;
  }
  // The journal first, then the same applier that completes a journal left at start.
  std::vector<PurchaseJournal::Entry> entries = Targets(*product, record, price);
  PlanPurchase(entries, record);
  if (!PurchaseJournal::Begin(entries)) return PurchaseResult::Refused;
  // A list of just this product's item; the entry may be null for kinds other than Normal.
  const ItemList items{product->itemEntity};
  const std::vector<std::string> unsaved = ApplyPurchase(entries, {record, AllProducts, items});
  PurchaseJournal::End(unsaved.empty());

  engine::Log::Info("Purchased product " + std::to_string(productId) +
                    ". New level: " + std::to_string(product->Level) +
                    ", New price: " + std::to_string(product->CurrentPrice()));
  if (!unsaved.empty()) {
    std::string names;
    for (const std::string& file : unsaved)
      names += (names.empty() ? "" : ", ") + file;
    engine::Log::Error("Purchase of product " + std::to_string(productId) + " not saved: " + names +
                       "; it is completed at the next start");
  }
  // Needed after an unsaved purchase too, since the records in memory have changed either way.
  RefreshPage();
  // The new row of this product answers, but only for a purchase that reached the disk whole.
  if (!unsaved.empty()) return PurchaseResult::NotSaved;
  if (ShopItemUI* row = RowOf(productId)) row->Flash();
  return PurchaseResult::Saved;
}

ShopItemUI* ProductController::RowOf(int productId) const {
  for (const auto& row : content->Children()) {
    // Right after a rebuild the old row with the same id is still a child; without this test it
    // could be returned and flash just before it vanishes.
    if (row->IsDestroyPending()) continue;
    auto* shown = row->GetComponent<ShopItemUI>();
    if (shown && shown->Product() && shown->Product()->Id == productId) return shown;
  }
  return nullptr;
}

void ProductController::OnBackButtonClicked() {
  self->SetActive(false);
}

void ProductController::ShowAd() {
  adLayout->SetActive(true);
}

void ProductController::DumpState(engine::Json& out) const {
  engine::DumpReferences<ProductController>(*this, kReferences, out);
  engine::Json& ids = out["AllProducts"];
  // Set to an array first, so that a shop without products still dumps a list.
  ids = engine::Json::array();
  for (const auto& product : AllProducts) {
    if (product) ids.push_back(product->Id);
  }
}

std::vector<engine::ReferenceView> ProductController::ReferenceFields() const {
  return engine::ViewReferences<ProductController>(*this, kReferences);
}
