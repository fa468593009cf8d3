/*
 * Builds the shop panel and the template its product rows are made from, and connects both to
 * their controllers. Objects are laid out first; those a controller points at are collected by
 * field name in a ReferenceTargets and handed over in one Wire call, which therefore comes after
 * the last Add. The money and stock figures get their own display components, sharing the settings
 * record with the shop controller. Rows are not created here: the controller receives the template
 * and the product list, and the template shelf receives the same row once unbound and once per
 * product.
 */
#include "game/scenes/shop_panel.h"

#include <utility>

#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template_shelf.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/UI/ItemDisplay.h"
#include "game/Scripts/UI/MoneyDisplay.h"
#include "game/Scripts/UI/ShopItemUI.h"
#include "game/data/GameData.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using ui::Palette;
namespace at = hud_layout::shop;

constexpr engine::Color kRowFace{1, 0.99f, 0.96f, 1};
constexpr engine::Color kWell{0.98f, 0.88f, 0.72f, 1};
// The alpha of 0.7 lets the row show through while the flash lies over it.
constexpr engine::Color kFlash{1, 0.93f, 0.45f, 0.7f};

// Fills in one blank row. It is the template's build function, so it gets only the root and takes
// the scene from it; nothing here depends on a product, which arrives later through
// ShopItemUI::Bind. Children are placed back to front, so moving a block changes what covers what.
void BuildRow(SceneObject& root) {
  engine::Scene& scene = root.GetScene();
  engine::ReferenceTargets targets;
  root.AddComponent<engine::UiRect>().SetSizeDelta(at::kRowSize);
  // A warm rim around a white face, as the HUD's plates.
  engine::Image& rim = ui::AddImage(root, "", Palette::kPlateEdge);
  rim.SetCornerRadius(30);
  // Off for each plain picture of the row, so that a touch on it goes through to what lies behind
  // instead of stopping here.
  rim.SetRaycastTarget(false);
  SceneObject& face =
      ui::Place(scene, "Face", root,
                {.size = {at::kRowSize.x - 2 * at::kRowRim, at::kRowSize.y - 2 * at::kRowRim}});
  engine::Image& paper = ui::AddImage(face, "", kRowFace);
  paper.SetCornerRadius(26);
  paper.SetRaycastTarget(false);

  SceneObject& well = ui::Place(scene, "IconWell", root, at::kIconWell);
  engine::Image& wellImage = ui::AddImage(well, "", kWell);
  wellImage.SetCornerRadius(at::kIconSize / 2);
  wellImage.SetRaycastTarget(false);
  SceneObject& icon = ui::Place(scene, "ItemIcon", root, at::kItemIcon);
  engine::Image& iconImage = ui::AddImage(icon, "");
  iconImage.SetPreserveAspect(true);
  iconImage.SetRaycastTarget(false);
  targets.Add("ShopItemUI.ItemIcon", iconImage);

  // The sold-out stamp sits on the icon's lower right.
  SceneObject& soldOut = ui::Place(scene, "SoldOut", root, at::kSoldOut);
  engine::Image& stamp = ui::AddImage(soldOut, "sold_out");
  stamp.SetPreserveAspect(true);
  stamp.SetRaycastTarget(false);
  soldOut.SetActive(false);
  targets.Add("ShopItemUI.soldOutImage", stamp);

  // The level badge on the icon's upper left: "Lv" and the level.
  SceneObject& badge = ui::Place(scene, "LevelPanel", root, at::kLevelPanel);
  engine::Image& pill = ui::AddImage(badge, "", Palette::kTitle);
  pill.SetCornerRadius(22);
  pill.SetRaycastTarget(false);
  ui::Label(scene, "LevelCaption", badge,
            {.key = "shop.level", .fontSize = 32, .color = Palette::kWhite}, at::kLevelCaption);
  engine::Text& level =
      ui::Label(scene, "ItemLevel", badge, {.text = "1", .fontSize = 34, .color = Palette::kWhite},
                at::kItemLevel);
  targets.Add("ShopItemUI.ItemLevel", level);
  badge.SetActive(false);
  // The panel is registered apart from its number, so the whole badge, caption included, can be
  // shown or hidden as one.
  targets.Add("ShopItemUI.LevelPanel", badge);

  engine::Text& name =
      ui::Label(scene, "ItemName", root, {.text = "", .fontSize = 38}, at::kItemName);
  name.SetAlignment(engine::TextAlign::Left);
  targets.Add("ShopItemUI.ItemName", name);
  engine::Text& description =
      ui::Label(scene, "ItemDescription", root,
                {.text = "", .fontSize = 32, .color = Palette::kInkSoft}, at::kItemDescription);
  // Aligned to the top, so that wrapped text keeps its first line in place and grows downwards.
  description.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
  description.SetWrap(true);
  targets.Add("ShopItemUI.ItemDescription", description);
  engine::Text& next =
      ui::Label(scene, "ItemNext", root, {.text = "", .fontSize = 32, .color = Palette::kTitle},
                at::kItemNext);
  next.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
  next.SetWrap(true);
  targets.Add("ShopItemUI.ItemNext", next);

  // A purchase lights the rebuilt row up for a moment (ShopItemUI::Flash).
  SceneObject& flash = ui::Place(scene, "Flash", root, {.size = at::kRowSize});
  // Placed after the icon and the texts but before the coin, price and buy button, so the glow
  // covers the former and leaves the latter clear.
  engine::Image& glow = ui::AddImage(flash, "", kFlash);
  glow.SetCornerRadius(30);
  glow.SetRaycastTarget(false);
  flash.SetActive(false);
  targets.Add("ShopItemUI.flashImage", glow);

  // The price over the buy button, with a coin.
  SceneObject& coin = ui::Place(scene, "Coin", root, at::kCoin);
  engine::Image& coinImage = ui::AddImage(coin, "icon_coin");
  coinImage.SetPreserveAspect(true);
  coinImage.SetRaycastTarget(false);
  engine::Text& price =
      ui::Label(scene, "ItemPrice", root, {.text = "0.00", .fontSize = 36}, at::kItemPrice);
  price.SetAlignment(engine::TextAlign::Left);
  targets.Add("ShopItemUI.ItemPrice", price);

  engine::Button& buy =
      ui::PillButton(scene, "BuyButton", root, {.key = "shop.buy"}, at::kBuyButton);
  targets.Add("ShopItemUI.buyButton", buy);
  // PillButton makes this label itself, so it is looked up by its child name; the name here must
  // match the one the kit gives it.
  targets.Add("ShopItemUI.ItemBuyName", engine::Checked(buy.Owner().FindChild("Label")));

  // Wired last, when every target above has been added under its "ShopItemUI." name; a new
  // reference needs its Add before this line.
  targets.Wire(root.AddComponent<ShopItemUI>(), "ShopItemUI", ShopItemUI::kReferences);
  targets.ReportUnused();
}

// A small plate with an icon and a figure. The figure is the parent's own child, so that
// scripts find it by a short path.
engine::Text& FigurePlate(engine::Scene& scene, const std::string& name, SceneObject& parent,
                          const char* icon, const ui::Spot& spot) {
  SceneObject& plate = ui::Place(scene, name + "Plate", parent, spot);
  engine::Image& back = ui::AddImage(plate, "", kWell);
  // Half the height rounds the ends fully, whatever height the spot has.
  back.SetCornerRadius(spot.size.y / 2);
  back.SetRaycastTarget(false);
  // The glyph and the text scale with the plate's height. At height 100 the icon is 76 square,
  // placed 55 in from the left edge, and the font size is 53.
  const float glyphSize = spot.size.y * 0.76f;
  SceneObject& glyph = ui::Place(
      scene, "Icon", plate,
      {.anchor = {0, 0.5f}, .size = {glyphSize, glyphSize}, .position = {spot.size.y * 0.55f, 0}});
  engine::Image& image = ui::AddImage(glyph, icon);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  ui::Spot figure = spot;
  // Makes room for the icon. With a centred pivot and height 100, the figure is 110 narrower and
  // its centre moves 45 right, which leaves 100 free on the left and 10 on the right. It starts
  // from a copy of spot because it shares the plate's parent and anchor.
  figure.size.x = spot.size.x - spot.size.y * 1.1f;
  figure.position.x += spot.size.y * 0.45f;
  return ui::Label(scene, name, parent, {.text = "0", .fontSize = spot.size.y * 0.53f}, figure);
}

// A figure plate that shows the stock of one item: id selects which. The display sits on the
// text's own object, so looking up name under parent finds both.
ItemDisplay& StockPlate(engine::Scene& scene, const char* name, SceneObject& parent,
                        const char* icon, const ui::Spot& spot, const GameData& data, int id) {
  engine::Text& text = FigurePlate(scene, name, parent, icon, spot);
  auto& display = text.Owner().AddComponent<ItemDisplay>();
  display.itemValueText = text;
  display.settings = data.settings;
  display.id = id;
  return display;
}

}  // namespace

MoneyDisplay& AddCoinPlate(engine::Scene& scene, const std::string& name, SceneObject& parent,
                           const ui::Spot& spot, std::shared_ptr<Settings> settings) {
  engine::Text& text = FigurePlate(scene, name, parent, "icon_coin", spot);
  auto& display = text.Owner().AddComponent<MoneyDisplay>();
  display.moneyText = text;
  display.settings = std::move(settings);
  return display;
}

const engine::Template& ShopRowTemplate() {
  // Made on the first call and never moved, so the pointer and references handed out below stay
  // valid after the scene is gone.
  static const engine::Template templ{"ShopItem", BuildRow};
  return templ;
}

// The order matters from the controller on: it must exist before the ad button's listener can hold
// it, and the back button must exist before the controller is wired.
ProductController& MakeShopPanel(engine::Scene& scene, std::string name, SceneObject& canvas,
                                 const GameData& data, const ShopPanelShape& shape) {
  engine::ReferenceTargets targets;
  SceneObject& root = ui::Fill(scene, std::move(name), canvas);
  targets.Add("ProductController.self", root);
  // Sits on the root, behind the card, and covers the whole canvas. Without it the root has no
  // picture of its own to stop taps beside the card.
  if (shape.dim) ui::AddImage(root, "", Palette::kDim);
  SceneObject& panel = ui::PaperPanel(scene, "Panel", root, shape.size, "shop.title");
  panel.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, shape.size, shape.position,
                                              {0.5f, 0.5f});

  // The balance and both stocks, under the ribbon.
  AddCoinPlate(scene, "MoneyText", panel, at::kMoneyTextPlate, data.settings);
  StockPlate(scene, "ArrowText", panel, "item_arrow", at::kArrowTextPlate, data, Const::ArrowId);
  StockPlate(scene, "InvincibleFruitText", panel, "item_invincible", at::kInvincibleFruitTextPlate,
             data, Const::InvincibleFruitId);

  // The rows scroll inside a sunk tray between the figures and the buttons.
  const Vec2 viewSize{at::kProductsWidth, shape.size.y - at::kFiguresAndButtonsHeight};
  // Only the tray takes up a change in the card's height: if figures and buttons need 500, a card
  // of 1400 leaves 900 for the rows.
  SceneObject& tray =
      ui::Place(scene, "Products", panel, {.size = viewSize, .position = {0, at::kProductsY}});
  engine::Image& trayImage = ui::AddImage(tray, "", {0.96f, 0.86f, 0.7f, 1});
  trayImage.SetCornerRadius(34);
  SceneObject& content = scene.CreateObject("Content", &tray);
  targets.Add("ProductController.content", content);
  auto& contentRect = content.AddComponent<engine::UiRect>();
  // Stretched along the tray's top edge with the pivot at the top, so the content is as wide as
  // the tray and grows downwards as rows are added. A centred pivot would push the first rows up
  // out of view.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 0});
  auto& column = content.AddComponent<engine::VerticalLayout>();
  // The height follows the rows: three of 200 with a spacing of 10 give 620 plus the padding.
  column.SetFitContent(true);
  column.SetSpacing(at::kRowSpacing);
  column.SetPadding(at::kColumnPadding);
  column.SetAlignment(engine::ChildAlignment::UpperCenter);
  tray.AddComponent<engine::ScrollView>().SetContent(&contentRect);

  auto& shop = root.AddComponent<ProductController>();
  shop.AllProducts = data.products;
  shop.settings = data.settings;
  shop.productPrefab = &ShopRowTemplate();
  // The rows are made when the panel first shows: their pictures are warmed with the scene's,
  // each product's row as it is bound when made.
  auto& shelf = scene.Service<engine::TemplateShelf>();
  shelf.Add(ShopRowTemplate());
  for (const std::shared_ptr<ProductEntity>& product : data.products) {
    // An empty entry has nothing to bind, and the callback below dereferences its product.
    if (!product) continue;
    // Captures both shared pointers by value, so the product and the settings live as long as the
    // shelf keeps the callback, even if data is gone by then.
    shelf.Add(ShopRowTemplate(), [product, record = data.settings](SceneObject& row) {
      engine::Checked(row.GetComponent<ShopItemUI>()).Bind(*product, record.get());
    });
  }

  // Measured from the card's centre: a card 1400 high with a rise of 100 puts the button line at
  // -600.
  const float buttonsY = -shape.size.y / 2 + hud_layout::kFootButtonRise;  // in the card
  // The listener below keeps its own copy of this Ref, since it runs long after this function's
  // locals are gone.
  engine::Ref<ProductController> controller(shop);
  ui::Spot adButton = at::kAdButton;
  adButton.position.y += buttonsY;
  ui::PillButton(scene, "AdButton", panel, {.key = "common.freeCoins", .icon = "icon_play"},
                 adButton)
      .onClick.AddAuthoredListener([controller] { controller->ShowAd(); });
  // The back button is the panel's own child, where the run's other panels have theirs.
  ui::Spot closeButton = at::kCloseButton;
  // This button hangs from the root, not the card, so the card's own vertical offset has to be
  // added: with the line at -600 and the card raised by 50, it comes to -550 plus the spot's own
  // offset.
  closeButton.position.y += shape.position.y + buttonsY;
  engine::Button& back =
      ui::PillButton(scene, "CloseButton", root, {.key = "shop.back"}, closeButton);
  targets.Add("ProductController.backButton", back);
  targets.Wire(shop, "ProductController", ProductController::kReferences);
  targets.ReportUnused();
  // Hidden only after everything is built and wired, so whoever opens the panel just has to
  // activate its root.
  root.SetActive(false);
  return shop;
}

}  // namespace game
