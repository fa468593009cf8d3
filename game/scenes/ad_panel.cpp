#include "game/scenes/ad_panel.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/Scripts/Ad/RewardAdController.h"
#include "game/data/GameData.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/shop_panel.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::SceneObject;
using ui::Palette;
namespace at = hud_layout::ad_panel;

constexpr engine::Color kWell{0.98f, 0.88f, 0.72f, 1};
constexpr engine::Color kTray{0.96f, 0.86f, 0.7f, 1};

engine::Image& Picture(engine::Scene& scene, const char* name, SceneObject& parent,
                       const char* sprite, const ui::Spot& spot) {
  engine::Image& image = ui::AddImage(ui::Place(scene, name, parent, spot), sprite);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

// The thanks card over the ad card; its dimmed back keeps taps off the card under it.
SceneObject& ThanksPanel(engine::Scene& scene, SceneObject& layout, const GameData& data,
                         engine::Button*& thank) {
  SceneObject& thanks = ui::Fill(scene, "ThanksPanel", layout);
  ui::AddImage(thanks, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Card", thanks, at::kThanksCard, "ad.thanks.title");
  Picture(scene, "Coin", card, "icon_coin", at::kThanksCoin);
  ui::Label(scene, "ThanksText", card, {.key = "ad.thanks.text", .fontSize = 52}, at::kThanksText);
  AddCoinPlate(scene, "ThanksMoneyText", card, at::kThanksMoneyText, data.settings);
  thank = &ui::PillButton(scene, "ThankButton", thanks, {.key = "ad.thanks.ok"}, at::kThankButton);
  thanks.SetActive(false);
  return thanks;
}

}  // namespace

AdPanel MakeAdPanel(engine::Scene& scene, SceneObject& canvas, const GameData& data) {
  SceneObject& layout = ui::Fill(scene, "AdLayout", canvas);
  ui::AddImage(layout, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Panel", layout, at::kCard, "ad.title");
  AddCoinPlate(scene, "MoneyText", card, at::kMoneyText, data.settings);

  // The offer: what one video pays.
  SceneObject& well = ui::Place(scene, "CoinWell", card, at::kCoinWell);
  engine::Image& wellImage = ui::AddImage(well, "", kWell);
  wellImage.SetCornerRadius(at::kCoinWell.size.x / 2);
  wellImage.SetRaycastTarget(false);
  Picture(scene, "Coin", card, "icon_coin", at::kCoin);
  ui::Label(scene, "RewardText", card,
            {.text = "+500", .fontSize = 104, .color = Palette::kTitle, .shadow = true},
            at::kRewardText);
  ui::Label(scene, "OfferText", card,
            {.key = "ad.offer", .fontSize = 40, .color = Palette::kInkSoft}, at::kOfferText);

  engine::Button& adButton = ui::PillButton(
      scene, "AdButton", card, {.key = "ad.watch", .icon = "icon_play"}, at::kAdButton);

  // The latest status line, in small print on a sunk tray; long lines wrap.
  SceneObject& tray = ui::Place(scene, "InfoTray", card, at::kInfoTray);
  engine::Image& trayImage = ui::AddImage(tray, "", kTray);
  trayImage.SetCornerRadius(28);
  trayImage.SetRaycastTarget(false);
  engine::Text& info =
      ui::Label(scene, "infoText", card,
                {.key = "ad.info", .fontSize = 28, .color = Palette::kInkSoft}, at::kInfoText);
  info.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
  info.SetWrap(true);

  // The cancel button is the layout's own child, where the run's other panels have theirs.
  engine::Button& cancel =
      ui::PillButton(scene, "CancelButton", layout, {.key = "common.close"}, at::kCancelButton);
  engine::Button* thank = nullptr;
  SceneObject& thanks = ThanksPanel(scene, layout, data, thank);
  layout.SetActive(false);

  SceneObject& owner = scene.CreateObject("AdController", &canvas);
  auto& controller = owner.AddComponent<RewardAdController>();
  controller.AdButton = adButton;
  controller.CancelButton = cancel;
  controller.ThankButton = *thank;
  controller.Panel = layout;
  controller.ThanksPanel = thanks;
  controller.infoText = info;
  controller.settings = data.settings;
  return {layout, controller};
}

}  // namespace game
