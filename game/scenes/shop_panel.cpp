#include "game/scenes/shop_panel.h"

#include <utility>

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
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using ui::Palette;

constexpr Vec2 kRowSize{780, 220};
constexpr float kIconSize = 128;
constexpr float kTextLeft = 176;  // where the name and the description start
constexpr engine::Color kRowFace{1, 0.99f, 0.96f, 1};
constexpr engine::Color kWell{0.98f, 0.88f, 0.72f, 1};
constexpr engine::Color kFlash{1, 0.93f, 0.45f, 0.7f};

void BuildRow(SceneObject& root) {
  engine::Scene& scene = root.GetScene();
  root.AddComponent<engine::UiRect>().SetSizeDelta(kRowSize);
  // A warm rim around a white face, as the HUD's plates.
  engine::Image& rim = ui::AddImage(root, "", Palette::kPlateEdge);
  rim.SetCornerRadius(30);
  rim.SetRaycastTarget(false);
  SceneObject& face = ui::Place(scene, "Face", root, {.size = {kRowSize.x - 8, kRowSize.y - 8}});
  engine::Image& paper = ui::AddImage(face, "", kRowFace);
  paper.SetCornerRadius(26);
  paper.SetRaycastTarget(false);

  const ui::Spot iconSpot{.anchor = {0, 0.5f}, .size = {kIconSize, kIconSize}, .position = {88, 0}};
  SceneObject& well = ui::Place(scene, "IconWell", root, iconSpot);
  engine::Image& wellImage = ui::AddImage(well, "", kWell);
  wellImage.SetCornerRadius(kIconSize / 2);
  wellImage.SetRaycastTarget(false);
  SceneObject& icon = ui::Place(scene, "ItemIcon", root,
                                {.anchor = {0, 0.5f}, .size = {108, 108}, .position = {88, 0}});
  engine::Image& iconImage = ui::AddImage(icon, "");
  iconImage.SetPreserveAspect(true);
  iconImage.SetRaycastTarget(false);

  // The sold-out stamp sits on the icon's lower right.
  SceneObject& soldOut = ui::Place(scene, "SoldOut", root,
                                   {.anchor = {0, 0.5f}, .size = {76, 76}, .position = {128, -38}});
  engine::Image& stamp = ui::AddImage(soldOut, "sold_out");
  stamp.SetPreserveAspect(true);
  stamp.SetRaycastTarget(false);
  soldOut.SetActive(false);

  // The level badge on the icon's upper left: "Lv" and the level.
  SceneObject& badge = ui::Place(scene, "LevelPanel", root,
                                 {.anchor = {0, 0.5f}, .size = {96, 44}, .position = {60, 62}});
  engine::Image& pill = ui::AddImage(badge, "", Palette::kTitle);
  pill.SetCornerRadius(22);
  pill.SetRaycastTarget(false);
  ui::Label(scene, "LevelCaption", badge,
            {.key = "shop.level", .fontSize = 24, .color = Palette::kWhite},
            {.anchor = {0, 0.5f}, .size = {40, 40}, .position = {26, 1}});
  engine::Text& level =
      ui::Label(scene, "ItemLevel", badge, {.text = "1", .fontSize = 30, .color = Palette::kWhite},
                {.anchor = {0, 0.5f}, .size = {44, 40}, .position = {64, 1}});
  badge.SetActive(false);

  engine::Text& name = ui::Label(
      scene, "ItemName", root, {.text = "", .fontSize = 30},
      {.anchor = {0, 1}, .size = {370, 50}, .position = {kTextLeft, -16}, .pivot = {0, 1}});
  name.SetAlignment(engine::TextAlign::Left);
  engine::Text& description = ui::Label(
      scene, "ItemDescription", root, {.text = "", .fontSize = 25, .color = Palette::kInkSoft},
      {.anchor = {0, 1}, .size = {370, 80}, .position = {kTextLeft, -64}, .pivot = {0, 1}});
  description.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
  description.SetWrap(true);
  engine::Text& next = ui::Label(
      scene, "ItemNext", root, {.text = "", .fontSize = 23, .color = Palette::kTitle},
      {.anchor = {0, 0}, .size = {280, 60}, .position = {kTextLeft, 10}, .pivot = {0, 0}});
  next.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
  next.SetWrap(true);

  // A purchase lights the rebuilt row up for a moment (ShopItemUI::Flash).
  SceneObject& flash = ui::Place(scene, "Flash", root, {.size = kRowSize});
  engine::Image& glow = ui::AddImage(flash, "", kFlash);
  glow.SetCornerRadius(30);
  glow.SetRaycastTarget(false);
  flash.SetActive(false);

  // The price over the buy button, with a coin.
  SceneObject& coin =
      ui::Place(scene, "Coin", root, {.anchor = {1, 1}, .size = {40, 40}, .position = {-182, -40}});
  engine::Image& coinImage = ui::AddImage(coin, "icon_coin");
  coinImage.SetPreserveAspect(true);
  coinImage.SetRaycastTarget(false);
  engine::Text& price =
      ui::Label(scene, "ItemPrice", root, {.text = "0.00", .fontSize = 32},
                {.anchor = {1, 1}, .size = {150, 44}, .position = {-154, -40}, .pivot = {0, 0.5f}});
  price.SetAlignment(engine::TextAlign::Left);

  engine::Button& buy =
      ui::PillButton(scene, "BuyButton", root, {.key = "shop.buy"},
                     {.anchor = {1, 0}, .size = {196, 82}, .position = {-120, 56}});

  auto& row = root.AddComponent<ShopItemUI>();
  row.ItemIcon = iconImage;
  row.ItemLevel = level;
  row.LevelPanel = badge;
  row.ItemName = name;
  row.ItemDescription = description;
  row.ItemPrice = price;
  row.ItemBuyName = engine::Checked(buy.Owner().FindChild("Label")).GetComponent<engine::Text>();
  row.buyButton = buy;
  row.soldOutImage = stamp;
  row.ItemNext = next;
  row.flashImage = glow;
}

// A small plate with an icon and a figure. The figure is the parent's own child, so that
// scripts find it by a short path.
engine::Text& FigurePlate(engine::Scene& scene, const std::string& name, SceneObject& parent,
                          const char* icon, const ui::Spot& spot) {
  SceneObject& plate = ui::Place(scene, name + "Plate", parent, spot);
  engine::Image& back = ui::AddImage(plate, "", kWell);
  back.SetCornerRadius(spot.size.y / 2);
  back.SetRaycastTarget(false);
  const float glyphSize = spot.size.y * 0.76f;
  SceneObject& glyph = ui::Place(
      scene, "Icon", plate,
      {.anchor = {0, 0.5f}, .size = {glyphSize, glyphSize}, .position = {spot.size.y * 0.55f, 0}});
  engine::Image& image = ui::AddImage(glyph, icon);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  ui::Spot figure = spot;
  figure.size.x = spot.size.x - spot.size.y * 1.1f;
  figure.position.x += spot.size.y * 0.45f;
  return ui::Label(scene, name, parent, {.text = "0", .fontSize = spot.size.y * 0.53f}, figure);
}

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
  static const engine::Template templ{"ShopItem", BuildRow};
  return templ;
}

ProductController& MakeShopPanel(engine::Scene& scene, std::string name, SceneObject& canvas,
                                 const GameData& data, engine::Ref<SceneObject> adLayout,
                                 const ShopPanelShape& shape) {
  SceneObject& root = ui::Fill(scene, std::move(name), canvas);
  if (shape.dim) ui::AddImage(root, "", Palette::kDim);
  SceneObject& panel = ui::PaperPanel(scene, "Panel", root, shape.size, "shop.title");
  panel.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, shape.size, shape.position,
                                              {0.5f, 0.5f});

  // The balance and both stocks, under the ribbon.
  const float figuresY = -210;
  const Vec2 plateSize{236, 76};
  AddCoinPlate(scene, "MoneyText", panel,
               {.anchor = {0.5f, 1}, .size = plateSize, .position = {-256, figuresY}},
               data.settings);
  StockPlate(scene, "ArrowText", panel, "item_arrow",
             {.anchor = {0.5f, 1}, .size = plateSize, .position = {0, figuresY}}, data,
             Const::ArrowId);
  StockPlate(scene, "InvincibleFruitText", panel, "item_invincible",
             {.anchor = {0.5f, 1}, .size = plateSize, .position = {256, figuresY}}, data,
             Const::InvincibleFruitId);

  // The rows scroll inside a sunk tray between the figures and the buttons.
  // The tray takes what the figures above and the buttons below leave of the card.
  const Vec2 viewSize{kRowSize.x + 40, shape.size.y - 510};
  SceneObject& tray = ui::Place(scene, "Products", panel, {.size = viewSize, .position = {0, -10}});
  engine::Image& trayImage = ui::AddImage(tray, "", {0.96f, 0.86f, 0.7f, 1});
  trayImage.SetCornerRadius(34);
  SceneObject& content = scene.CreateObject("Content", &tray);
  auto& contentRect = content.AddComponent<engine::UiRect>();
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 0});
  auto& column = content.AddComponent<engine::VerticalLayout>();
  column.SetFitContent(true);
  column.SetSpacing(14);
  column.SetPadding({.left = 20, .right = 20, .top = 18, .bottom = 18});
  column.SetAlignment(engine::ChildAlignment::UpperCenter);
  tray.AddComponent<engine::ScrollView>().SetContent(&contentRect);

  auto& shop = root.AddComponent<ProductController>();
  shop.AllProducts = data.products;
  shop.settings = data.settings;
  shop.self = root;
  shop.content = content;
  shop.productPrefab = &ShopRowTemplate();
  // The rows are made when the panel first shows: their pictures are warmed with the scene's,
  // each product's row as it is bound when made.
  auto& shelf = scene.Service<engine::TemplateShelf>();
  shelf.Add(ShopRowTemplate());
  for (const std::shared_ptr<ProductEntity>& product : data.products) {
    if (!product) continue;
    shelf.Add(ShopRowTemplate(), [product, record = data.settings](SceneObject& row) {
      engine::Checked(row.GetComponent<ShopItemUI>()).Bind(*product, record.get());
    });
  }
  shop.adLayout = std::move(adLayout);

  const float buttonsY = -shape.size.y / 2 + 110;  // in the card
  engine::Ref<ProductController> controller(shop);
  ui::PillButton(scene, "AdButton", panel, {.key = "common.freeCoins", .icon = "icon_play"},
                 {.size = {330, 130}, .position = {-190, buttonsY}})
      .onClick.AddAuthoredListener([controller] { controller->ShowAd(); });
  // The back button is the panel's own child, where the run's other panels have theirs.
  shop.backButton =
      ui::PillButton(scene, "CloseButton", root, {.key = "shop.back"},
                     {.size = {330, 130}, .position = {190, shape.position.y + buttonsY}});
  root.SetActive(false);
  return shop;
}

}  // namespace game
