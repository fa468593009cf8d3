#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"

// What a purchase did.
enum class PurchaseResult {
  Refused,   // nothing changed: no such product, unknown kind, sold out, a level out of range,
             // too few coins, or its journal could not be written
  Saved,     // bought, and every record it changed reached the disk
  NotSaved,  // bought in memory, but a record did not reach the disk (an error line names it):
             // the journal stays, and the next start or the next purchase completes it
};

// The shop panel: one row per product (built from productPrefab under content, in list
// order, once at start and again after every purchase), the purchase itself, the back
// button and the ad panel. One per scene, reached through Instance.
class ShopItemUI;

class ProductController : public engine::SingleInstance<ProductController> {
 public:
  ProductList AllProducts;                // shared records, in display order
  std::shared_ptr<Settings> settings;     // whose coins and counters purchases change
  engine::Ref<engine::SceneObject> self;  // the panel; the back button hides it
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::SceneObject> content;         // the rows' parent; holds nothing else
  const engine::Template* productPrefab = nullptr;  // one row with a ShopItemUI; not owned
  engine::Ref<engine::SceneObject> adLayout;

  // Buys one unit or level of the product with that id. Refused, with a debug line and no
  // change at all, when there is no such product, its kind is unknown, it is at its maximum
  // level or its level is below 0 (a damaged file), the coins fall short (then also a toast),
  // or the journal of the purchase (or of an earlier one not yet saved) cannot be written.
  // Otherwise takes the coins, applies the kind's effect, logs the purchase, rebuilds the rows
  // and says whether every record it changed reached the disk, which they do as one step
  // (PurchaseJournal); when they did, the product's new row flashes.
  PurchaseResult PurchaseProduct(int productId);
  void OnBackButtonClicked();
  void ShowAd();

  static const engine::ReferenceField<ProductController> kReferences[];
  static constexpr engine::Use kUses[] = {{"ToastManager", engine::ReferenceNeed::Optional}};
  std::span<const engine::Use> Uses() const override { return kUses; }

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void DisplayAllProducts();
  void RefreshPage();
  // The row now showing the product with that id (not one of the rows a rebuild removes at
  // the end of the frame), or nullptr.
  ShopItemUI* RowOf(int productId) const;
};

inline const engine::ReferenceField<ProductController> ProductController::kReferences[] = {
    engine::Reference<&ProductController::self>("self"),
    engine::Reference<&ProductController::backButton>("backButton"),
    engine::Reference<&ProductController::content>("content"),
    engine::Reference<&ProductController::productPrefab>("productPrefab"),
    engine::Reference<&ProductController::adLayout>("adLayout"),
};
