#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Ad/RewardAdController.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/GameOverMoment.h"
#include "game/Scripts/UI/InputHint.h"
#include "game/scenes/ad_panel.h"
#include "game/scenes/game_context.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/shop_panel.h"
#include "game/scenes/toast_layer.h"
#include "game/scenes/ui_kit.h"

// The run scene's menus and panels; where each part sits is in hud_layout.h.
namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using ui::Palette;
namespace at = hud_layout;

struct MenuLabels {
  engine::Text* score = nullptr;
  engine::Text* level = nullptr;
};

// One of a menu's rows, fromTop units below its card's top: a rounded band (row) with its
// caption, and the figure, a child of the menu itself so that tools find it by a short path.
struct MenuRowDef {
  const char* row;
  const char* captionName;
  const char* caption;
  const char* figureName;
  const char* figure;
  float fromTop;
};

engine::Text& MenuRow(engine::Scene& scene, SceneObject& menu, SceneObject& panel, Vec2 card,
                      const MenuRowDef& def) {
  const float y = card.y / 2 - def.fromTop;
  SceneObject& row =
      ui::Place(scene, def.row, panel,
                {.size = {card.x - at::kRowInset, at::kRowHeight}, .position = {0, y}});
  ui::AddImage(row, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(30);
  ui::Label(scene, def.captionName, row,
            {.key = def.caption, .fontSize = 44, .color = Palette::kInkSoft}, at::kRowCaption);
  engine::Text& figure =
      ui::Label(scene, def.figureName, menu, {.text = def.figure, .fontSize = 60},
                {.size = at::kRowFigureSize, .position = {at::kRowFigureX, y}});
  figure.SetAlignment(engine::TextAlign::Left);
  return figure;
}

// The game-over panel's moment (GameOverMoment): the coins the run earned, and a new best's
// band, hidden until a run beats the best it began with.
void MakeGameOverMoment(engine::Scene& scene, SceneObject& over) {
  auto& moment = over.AddComponent<GameOverMoment>();
  moment.coinsText =
      ui::Label(scene, "RunCoinsText", over,
                {.text = "", .fontSize = 40, .color = Palette::kInkSoft}, at::kRunCoins);
  SceneObject& band = ui::Place(scene, "NewBest", over, at::kNewBest);
  SceneObject& burst = ui::Place(scene, "Burst", band, at::kNewBestBurst);
  moment.burst = ui::AddImage(burst, "explosion", {1, 0.85f, 0.3f, 0.9f});
  moment.burst->SetPreserveAspect(true);
  moment.burst->SetRaycastTarget(false);
  SceneObject& ribbon = ui::Place(scene, "Ribbon", band, at::kNewBestRibbon);
  ui::AddImage(ribbon, "best_tag").SetRaycastTarget(false);
  ui::Label(scene, "RibbonText", ribbon,
            {.key = "over.newBestRibbon", .fontSize = 40, .color = Palette::kWhite, .shadow = true},
            at::kNewBestRibbonText);
  moment.newBestFigure =
      ui::Label(scene, "NewBestFigure", band,
                {.text = "0", .fontSize = 64, .color = Palette::kTitle}, at::kNewBestFigure);
  moment.newBest = band;
  band.SetActive(false);
  if (GameContext* context = scene.GetWorld().Find<GameContext>()) {
    moment.newBestClip = context->sounds.Get("newbest");
    if (const engine::ClipRef over = context->sounds.Get("gameover"))
      moment.soundDelay = over->Length();
  }
}

// A full-screen menu: the dimmed game behind it (which also stops taps from reaching the
// HUD), a paper card, the run's score and level.
SceneObject& MenuBase(engine::Scene& scene, const char* name, SceneObject& canvas,
                      const char* title, Vec2 card, const char* scoreName, const char* levelName,
                      MenuLabels& labels) {
  SceneObject& menu = ui::Fill(scene, name, canvas);
  ui::AddImage(menu, "", Palette::kDim);
  SceneObject& panel = ui::PaperPanel(scene, "Panel", menu, card, title);
  labels.score = &MenuRow(scene, menu, panel, card,
                          {.row = "ScoreRow",
                           .captionName = "ScoreCaption",
                           .caption = "common.score",
                           .figureName = scoreName,
                           .figure = "0",
                           .fromTop = at::kScoreRowFromTop});
  labels.level = &MenuRow(scene, menu, panel, card,
                          {.row = "LevelRow",
                           .captionName = "LevelCaption",
                           .caption = "common.level",
                           .figureName = levelName,
                           .figure = "1",
                           .fromTop = at::kLevelRowFromTop});
  return menu;
}

// Binds a menu button to an operation of a manager, as authored wiring.
template <class Manager>
void Bind(engine::Button& button, Manager& manager, void (Manager::*operation)()) {
  engine::Ref<Manager> target(manager);
  button.onClick.AddAuthoredListener([target, operation] { ((*target).*operation)(); });
}

// The level-up offer: the banner, a line of help, the cards side by side (the container's
// children are the cards only: each offer destroys them all) and the keys under them.
SceneObject& LevelUpPanel(engine::Scene& scene, SceneObject& canvas,
                          engine::ReferenceTargets& targets) {
  SceneObject& levelUp = ui::Fill(scene, "LevelUpMenu", canvas);
  ui::AddImage(levelUp, "", Palette::kDim);
  SceneObject& panel = ui::PaperPanel(scene, "Panel", levelUp, at::kLevelUpCard, "levelUp.title");
  ui::Label(scene, "Hint", panel,
            {.key = "levelUp.hint", .fontSize = 40, .color = Palette::kInkSoft}, at::kLevelUpHint);
  engine::Text& keys = ui::Label(scene, "Keys", panel,
                                 {.key = "levelUp.tap", .fontSize = 32, .color = Palette::kInkSoft},
                                 at::kLevelUpKeys);
  auto& hint = keys.Owner().AddComponent<InputHint>();
  hint.label = keys;
  hint.touchKey = "levelUp.tap";
  hint.keyKey = "levelUp.keys";
  SceneObject& options =
      ui::Place(scene, "LevelUpOptionsContainer", levelUp, at::kLevelUpOptionsContainer);
  auto& cards = options.AddComponent<engine::HorizontalLayout>();
  cards.SetSpacing(at::kOptionSpacing);
  cards.SetAlignment(engine::ChildAlignment::MiddleCenter);
  levelUp.SetActive(false);
  targets.Add({"GameManager.levelUpMenu", "UIManager.LevelUpMenu"}, levelUp);
  targets.Add("UIManager.LevelUpOptionsContainer", options);
  return levelUp;
}

}  // namespace

void MakeMenus(engine::Scene& scene, SceneObject& canvas, const GameData& data, GameManager& game,
               UIManager& ui, const HudParts& hud, engine::ReferenceTargets& targets) {
  SceneObject& levelUp = LevelUpPanel(scene, canvas, targets);

  MenuLabels pauseLabels;
  SceneObject& pause = MenuBase(scene, "PauseMenu", canvas, "pause.title", at::kPauseCard,
                                "PauseScoreText", "PauseLevelText", pauseLabels);
  Bind(ui::PillButton(scene, "ResumeButton", pause, {.key = "pause.resume", .icon = "icon_play"},
                      at::kResumeButton),
       game, &GameManager::ResumeGame);
  Bind(ui::PillButton(scene, "RestartButton", pause,
                      {.key = "common.restart", .icon = "icon_restart"}, at::kPauseRestartButton),
       game, &GameManager::RestartGame);
  Bind(ui::PillButton(scene, "QuitButton", pause, {.key = "common.quit", .icon = "icon_home"},
                      at::kPauseQuitButton),
       game, &GameManager::QuitGame);
  Bind(ui::PillButton(scene, "ShopButton", pause, {.key = "common.shop", .icon = "icon_coin"},
                      at::kShopButton),
       ui, &UIManager::ShowShop);
  Bind(ui::PillButton(scene, "AdButton", pause, {.key = "common.freeCoins", .icon = "icon_play"},
                      at::kAdButton),
       ui, &UIManager::ShowAd);
  AddMenuNavigation(pause);
  SpriteTitle(scene, pause, "PAUSE", at::kPauseTitle.position, at::kPauseTitle.size.y);
  AddCoinPlate(scene, "PauseMoneyText", pause, at::kPauseMoneyPlate, data.settings);
  // The card and its title sit lower than the game-over card, so that the title clears the
  // HUD's experience bar.
  for (const auto& part : pause.Children()) {
    engine::UiRect& rect = engine::Checked(part->GetComponent<engine::UiRect>());
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2{0, at::kPauseMenuDrop});
  }
  pause.SetActive(false);
  targets.Add("GameManager.pauseMenu", pause);
  targets.Add("UIManager.PauseScoreText", *pauseLabels.score);
  targets.Add("UIManager.PauseLevelText", *pauseLabels.level);

  MenuLabels overLabels;
  SceneObject& over = MenuBase(scene, "GameOverMenu", canvas, "over.title", at::kGameOverCard,
                               "GameOverScoreText", "GameOverPauseLevelText", overLabels);
  Bind(
      ui::PillButton(scene, "RestartButton", over,
                     {.key = "common.restart", .icon = "icon_restart"}, at::kGameOverRestartButton),
      game, &GameManager::RestartGame);
  Bind(ui::PillButton(scene, "QuitButton", over, {.key = "common.quit", .icon = "icon_home"},
                      at::kGameOverQuitButton),
       game, &GameManager::QuitGame);
  MakeGameOverMoment(scene, over);
  AddMenuNavigation(over);
  over.SetActive(false);
  targets.Add("GameManager.gameOverMenu", over);
  targets.Add("UIManager.GameOverScoreText", *overLabels.score);
  targets.Add("UIManager.GameOverPauseLevelText", *overLabels.level);

  // The in-run shop and ad panels open over the pause menu, so they come after it.
  ProductController& shopController = MakeShopPanel(scene, "ShopLayout", canvas, data);
  SceneObject& shop = shopController.Owner();
  AdPanel adPanel = MakeAdPanel(scene, canvas, data);
  SceneObject& ad = adPanel.layout;
  Bind(*adPanel.controller.CancelButton, ui, &UIManager::HideAd);
  shopController.adLayout = ad;
  MakeToastLayer(scene);
  targets.Add("UIManager.ShopLayout", shop);
  targets.Add("UIManager.adLayout", ad);

  // What the back key sees, topmost first as the canvas draws them: the ad panel's thanks card
  // and the ad panel over the shop, the shop over the menus, the menus over the HUD's
  // owned-items card. The menus have no close control: the run controller answers for them.
  RewardAdController& adController = adPanel.controller;
  ui.panelLayers = {
      {adController.ThanksPanel, adController.ThankButton},
      {ad, adController.CancelButton},
      {shop, shopController.backButton},
      {over, {}},
      {pause, {}},
      {levelUp, {}},
      {hud.playerItemsMenu, *hud.playerItemsMenu.GetComponent<engine::Button>()},
  };

  Bind(hud.pauseButton, game, &GameManager::PauseGame);
}

}  // namespace game
