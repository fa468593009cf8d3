#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/ui_kit.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

struct GameData;
class MoneyDisplay;
class ProductController;
class Settings;

namespace game {

// The shop's row template (a ShopItemUI): icon with its level badge and sold-out mark, name,
// description, price and buy button. Built once, kept for the life of the application.
const engine::Template& ShopRowTemplate();

// The shop panel, inactive, under canvas: the dimmed screen, a paper card with the coin
// balance and both stocks (MoneyDisplay, ItemDisplay 220 and 110), the product rows in a
// scroll view, the ad button (ProductController.ShowAd) and the back button "CloseButton"
// (ProductController.OnBackButtonClicked). The panel's root is named name and is the
// controller's self. The caller sets the returned controller's adLayout, since the ad panel
// has to come after the shop to open over it.
// The card's size and place in canvas, and whether the screen behind it is dimmed (which also
// keeps taps from what lies under the panel).
struct ShopPanelShape {
  engine::Vec2 size = hud_layout::shop::kCard;
  engine::Vec2 position{};
  bool dim = true;
};

ProductController& MakeShopPanel(engine::Scene& scene, std::string name,
                                 engine::SceneObject& canvas, const GameData& data,
                                 const ShopPanelShape& shape = {});

// A plate with the coin and the balance at spot of parent, following the hub (a MoneyDisplay
// on the figure, which is named name and is parent's own child).
MoneyDisplay& AddCoinPlate(engine::Scene& scene, const std::string& name,
                           engine::SceneObject& parent, const ui::Spot& spot,
                           std::shared_ptr<Settings> settings);

}  // namespace game
