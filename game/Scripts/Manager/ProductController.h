#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"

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
  // level or the coins fall short (then also a toast). Otherwise takes the coins, applies the
  // kind's effect, logs the purchase, rebuilds the rows and returns true. The records it
  // changes reach the disk as one step (PurchaseJournal).
  bool PurchaseProduct(int productId);
  // The row now showing the product with that id (not one of the rows a rebuild removes at
  // the end of the frame), or nullptr.
  ShopItemUI* RowOf(int productId) const;
  void OnBackButtonClicked();
  void ShowAd();

  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void DisplayAllProducts();
  void RefreshPage();
};
