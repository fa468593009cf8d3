/*
 * Builds the reward ad's panel under a canvas and creates the controller that runs it. While the
 * layout is put together, each object the controller refers to is noted in one set of targets,
 * under the controller's name and the field's. The controller is made at the end and wired from
 * that set, so a target has to be added before the wiring. The layout and the thanks card inside
 * it both start hidden.
 */
#include "game/scenes/ad_panel.h"

#include "engine/core/reference_fields.h"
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

// A picture that is only decoration: it keeps its sprite's proportions whatever the shape of the
// spot, and it takes no taps, so it cannot block what lies under it.
engine::Image& Picture(engine::Scene& scene, const char* name, SceneObject& parent,
                       const char* sprite, const ui::Spot& spot) {
  engine::Image& image = ui::AddImage(ui::Place(scene, name, parent, spot), sprite);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

// The thanks card over the ad card; its dimmed back keeps taps off the card under it. The card
// and its button go into targets for the controller.
void ThanksPanel(engine::Scene& scene, SceneObject& layout, const GameData& data,
                 engine::ReferenceTargets& targets) {
  SceneObject& thanks = ui::Fill(scene, "ThanksPanel", layout);
  ui::AddImage(thanks, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Card", thanks, at::kThanksCard, "ad.thanks.title");
  Picture(scene, "Coin", card, "icon_coin", at::kThanksCoin);
  ui::Label(scene, "ThanksText", card, {.key = "ad.thanks.text", .fontSize = 52}, at::kThanksText);
  AddCoinPlate(scene, "ThanksMoneyText", card, at::kThanksMoneyText, data.settings);
  // The button's parent is the full-size layer and not the card, so its spot is measured against
  // the whole layout; moving the card does not move it.
  targets.Add(
      "RewardAdController.ThankButton",
      ui::PillButton(scene, "ThankButton", thanks, {.key = "ad.thanks.ok"}, at::kThankButton));
  // Hidden on its own, apart from the layout, so that showing the layout brings up the offer
  // without the thanks.
  thanks.SetActive(false);
  targets.Add("RewardAdController.ThanksPanel", thanks);
}

}  // namespace

AdPanel MakeAdPanel(engine::Scene& scene, SceneObject& canvas, const GameData& data) {
  engine::ReferenceTargets targets;
  SceneObject& layout = ui::Fill(scene, "AdLayout", canvas);
  targets.Add("RewardAdController.Panel", layout);
  ui::AddImage(layout, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Panel", layout, at::kCard, "ad.title");
  AddCoinPlate(scene, "MoneyText", card, at::kMoneyText, data.settings);

  // The offer: what one video pays.
  SceneObject& well = ui::Place(scene, "CoinWell", card, at::kCoinWell);
  engine::Image& wellImage = ui::AddImage(well, "", kWell);
  // Half the width as corner radius turns a square well into a circle: a side of 300 gets a radius
  // of 150.
  wellImage.SetCornerRadius(at::kCoinWell.size.x / 2);
  wellImage.SetRaycastTarget(false);
  Picture(scene, "Coin", card, "icon_coin", at::kCoin);
  // The amount is given as text and not as a key, so it is not looked up in the language tables
  // like the labels around it.
  ui::Label(scene, "RewardText", card,
            {.text = "+500", .fontSize = 104, .color = Palette::kTitle, .shadow = true},
            at::kRewardText);
  ui::Label(scene, "OfferText", card,
            {.key = "ad.offer", .fontSize = 40, .color = Palette::kInkSoft}, at::kOfferText);

  targets.Add("RewardAdController.AdButton",
              ui::PillButton(scene, "AdButton", card, {.key = "ad.watch", .icon = "icon_play"},
                             at::kAdButton));

  // The latest status line, in small print on a sunk tray; long lines wrap.
  SceneObject& tray = ui::Place(scene, "InfoTray", card, at::kInfoTray);
  engine::Image& trayImage = ui::AddImage(tray, "", kTray);
  trayImage.SetCornerRadius(28);
  trayImage.SetRaycastTarget(false);
  engine::Text& info =
      ui::Label(scene, "infoText", card,
                {.key = "ad.info", .fontSize = 32, .color = Palette::kInkSoft}, at::kInfoText);
  info.SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Top);
  info.SetWrap(true);
  targets.Add("RewardAdController.infoText", info);

  // The cancel button is the layout's own child, where the run's other panels have theirs.
  targets.Add(
      "RewardAdController.CancelButton",
      ui::PillButton(scene, "CancelButton", layout, {.key = "common.close"}, at::kCancelButton));
  // Made after the layout's other children, since it has to cover the card and the cancel button.
  ThanksPanel(scene, layout, data, targets);
  layout.SetActive(false);

  // The controller's object hangs from the canvas and not from the layout, so hiding the layout
  // does not switch the controller off with it.
  SceneObject& owner = scene.CreateObject("AdController", &canvas);
  auto& controller = owner.AddComponent<RewardAdController>();
  // Matches each field in kReferences with the target of the same name after the prefix, so a
  // renamed field needs its Add call above renamed too.
  targets.Wire(controller, "RewardAdController", RewardAdController::kReferences);
  // The same shared player record that the two coin plates were given, so the controller and the
  // plates work from one balance.
  controller.settings = data.settings;
  // Only makes sense after the wiring, since until then no target has been used.
  targets.ReportUnused();
  return {layout, controller};
}

}  // namespace game
