#include <memory>
#include <string>

#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Ad/RewardAdController.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/ProductController.h"
#include "game/Scripts/Manager/StartSence/MenuNavigation.h"
#include "game/Scripts/Manager/StartSence/StartGameManager.h"
#include "game/Scripts/PerformanceOptimizer.h"
#include "game/Scripts/UI/BoardPanel.h"
#include "game/Scripts/UI/FirstGuide.h"
#include "game/Scripts/UI/ItemDisplay.h"
#include "game/Scripts/UI/MoneyDisplay.h"
#include "game/Scripts/UI/SettingsController.h"
#include "game/Scripts/UI/SliderValueText.h"
#include "game/Scripts/UI/SpriteMover.h"
#include "game/data/GameData.h"
#include "game/scenes/ad_panel.h"
#include "game/scenes/board_panel.h"
#include "game/scenes/game_context.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/shop_panel.h"
#include "game/scenes/templates.h"
#include "game/scenes/toast_layer.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using ui::Palette;
namespace at = hud_layout::start_menu;

// Clouds and a few fruits in the world behind the menu, each bobbing on its own.
void MakeDecorations(engine::Scene& scene) {
  struct Piece {
    const char* name;
    const char* sprite;
    Vec2 size, position;
    float distance;
  };
  const Piece pieces[] = {
      {"Cloud", "cloud", {2.6f, 1.3f}, {-2.9f, 7.3f}, 0.35f},
      {"Cloud", "cloud", {2.0f, 1.0f}, {3.0f, 6.6f}, 0.3f},
      {"Cloud", "cloud", {1.6f, 0.8f}, {-3.4f, 2.6f}, 0.25f},
      {"DriftFruit", "fruit_02", {0.8f, 0.8f}, {3.6f, 3.0f}, 0.5f},
      {"DriftFruit", "fruit_08", {1.0f, 1.0f}, {-3.75f, -2.5f}, 0.5f},
      {"DriftFruit", "fruit_invincible", {0.75f, 0.75f}, {3.75f, -2.9f}, 0.4f},
  };
  for (const Piece& piece : pieces) {
    SceneObject& object = scene.CreateObject(piece.name);
    object.SetPosition({piece.position.x, piece.position.y, 0});
    auto& art = object.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, piece.sprite));
    art.SetLayer(WorldLayer::kBackground + 1);
    art.SetDrawSize(piece.size);
    object.AddComponent<SpriteMover>().Configure(piece.distance, 1, 3);
  }
}

// A rounded plate at spot with an icon on its left and a figure; returns the figure's label.
engine::Text& FigurePlate(engine::Scene& scene, const char* name, SceneObject& parent,
                          const char* icon, const char* labelName, const ui::Spot& spot) {
  SceneObject& plate = ui::Place(scene, name, parent, spot);
  ui::AddImage(plate, "", Palette::kPaper).SetCornerRadius(40);
  SceneObject& picture = ui::Place(scene, "Icon", plate, at::kPlateIcon);
  ui::AddImage(picture, icon).SetPreserveAspect(true);
  ui::Spot figure = at::kPlateFigure;
  figure.size.x = spot.size.x - at::kPlateIconRoom;
  return ui::Label(scene, labelName, plate, {.text = "0", .fontSize = 44}, figure);
}

// The settings panel's holder: the dim, and the paper card with a close button at its foot.
// Hidden at start.
SceneObject& SettingsHolder(engine::Scene& scene, SceneObject& frame, engine::Button*& close) {
  const ui::Spot& spot = at::kSettingsCard;
  SceneObject& holder =
      ui::Place(scene, "SettingsPanel", frame,
                {.size = engine::Canvas::kDefaultReference * at::kScreenDimFrames});
  ui::AddImage(holder, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Panel", holder, spot.size, "settings.title");
  card.GetComponent<engine::UiRect>()->Place(spot.anchor, spot.size, spot.position, spot.pivot);
  close = &ui::PillButton(scene, "CloseButton", card, {.key = "common.close"}, at::kCloseButton);
  holder.SetActive(false);
  return holder;
}

// One row of the settings panel at height y of the card: caption, slider, value beside it.
engine::Slider& SliderRow(engine::Scene& scene, SceneObject& card, const char* name,
                          std::string_view caption, float y, float min, float max, bool percent) {
  SceneObject& row = ui::Place(scene, std::string(name) + "Row", card,
                               {.size = at::kSliderRowSize, .position = {0, y}});
  ui::Label(scene, "Caption", row, {.key = caption, .fontSize = 44, .color = Palette::kInkSoft},
            at::kSliderCaption)
      .SetAlignment(engine::TextAlign::Left);
  SceneObject& track = ui::Place(scene, name, row, at::kSlider);
  ui::AddImage(track, "bar_back");
  auto& slider = track.AddComponent<engine::Slider>();
  SceneObject& fill = ui::Fill(scene, "Fill", track);
  ui::AddImage(fill, "bar_fill").SetRaycastTarget(false);
  SceneObject& handle = ui::Place(scene, "Handle", track, at::kSliderHandle);
  ui::AddImage(handle, "button_round").SetRaycastTarget(false);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  slider.SetHandleRect(handle.GetComponent<engine::UiRect>());
  slider.SetRange(min, max);
  engine::Text& value =
      ui::Label(scene, "Value", row, {.text = "", .fontSize = 46}, at::kSliderValue);
  auto& echo = row.AddComponent<SliderValueText>();
  echo.slider = slider;
  echo.label = value;
  echo.percent = percent;
  return slider;
}

// The settings panel: the best score, the three sliders, the language, the vibration switch
// and the guide's button (guide); its SettingsController is wired from targets.
SceneObject& MakeSettingsPanel(engine::Scene& scene, SceneObject& frame, const GameData& data,
                               engine::ReferenceTargets& targets, engine::Button*& close,
                               engine::Button*& guide) {
  SceneObject& panel = SettingsHolder(scene, frame, close);
  SceneObject& card = *panel.FindChild("Panel");
  SceneObject& best = ui::Place(scene, "BestRow", card, at::kBestRow);
  ui::AddImage(best, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(36);
  ui::Label(scene, "Caption", best,
            {.key = "settings.best", .fontSize = 44, .color = Palette::kInkSoft},
            at::kBestRowCaption);
  engine::Text& high =
      ui::Label(scene, "HighScoreText", best, {.text = "0", .fontSize = 56}, at::kHighScoreText);
  targets.Add("SettingsController.highScoreText", high);

  auto& controller = panel.AddComponent<SettingsController>();
  controller.settings = data.settings;
  // The sensitivity scales a finger's pixels into the dropper's speed.
  targets.Add("SettingsController.volumeSlider",
              SliderRow(scene, card, "VolumeSlider", "settings.effects", at::kVolumeSliderRowY, 0,
                        1, true));
  targets.Add("SettingsController.bmgVolumeSlider",
              SliderRow(scene, card, "BgmVolumeSlider", "settings.music", at::kBgmVolumeSliderRowY,
                        0, 1, true));
  targets.Add("SettingsController.swipeSensitivitySlider",
              SliderRow(scene, card, "SwipeSensitivitySlider", "settings.swipe",
                        at::kSwipeSensitivitySliderRowY, Settings::kMinSwipeSensitivity,
                        Settings::kMaxSwipeSensitivity, false));

  // The language, each button in its own language.
  SceneObject& language = ui::Place(scene, "LanguageRow", card, at::kLanguageRow);
  ui::Label(scene, "Caption", language,
            {.key = "settings.language", .fontSize = 44, .color = Palette::kInkSoft},
            at::kLanguageCaption)
      .SetAlignment(engine::TextAlign::Left);
  const struct {
    const char* name;
    const char* key;
    float x;
    const char* field;
  } choices[] = {
      {"ChineseButton", "language.zh", at::kChineseButtonX, "SettingsController.chineseButton"},
      {"EnglishButton", "language.en", at::kEnglishButtonX, "SettingsController.englishButton"}};
  for (const auto& choice : choices) {
    ui::Spot spot = at::kLanguageButton;
    spot.position.x = choice.x;
    engine::Button& button =
        ui::PillButton(scene, choice.name, language, {.key = choice.key}, spot);
    // The language shown wears a check badge: chosen, which the focus ring cannot be taken for.
    SceneObject& chosen = ui::Place(scene, "Chosen", button.Owner(), at::kChosen);
    ui::AddImage(chosen, "check_badge").SetRaycastTarget(false);
    chosen.SetActive(false);
    targets.Add(choice.field, button);
  }
  // The vibration switch reads On or Off.
  SceneObject& haptics = ui::Place(scene, "HapticsRow", card, at::kHapticsRow);
  ui::Label(scene, "Caption", haptics,
            {.key = "settings.haptics", .fontSize = 44, .color = Palette::kInkSoft},
            at::kLanguageCaption)
      .SetAlignment(engine::TextAlign::Left);
  ui::Spot hapticsSpot = at::kLanguageButton;
  hapticsSpot.position.x = at::kEnglishButtonX;
  targets.Add("SettingsController.hapticsButton",
              ui::PillButton(scene, "HapticsButton", haptics, {.key = "settings.on"}, hapticsSpot));
  guide = &ui::PillButton(scene, "GuideButton", card, {.key = "settings.guide"}, at::kGuideButton);
  targets.Wire(controller, "SettingsController", SettingsController::kReferences);
  // The controller puts the record's values on the sliders when the panel first shows; they
  // stand there from the start too, so that the scene's warm-up makes the fills they show.
  const Settings& record = *data.settings;
  controller.volumeSlider->SetValueWithoutNotify(record.volume);
  controller.bmgVolumeSlider->SetValueWithoutNotify(record.bgmVolume);
  controller.swipeSensitivitySlider->SetValueWithoutNotify(record.swipeSensitivity);
  return panel;
}

// One picture-and-words row of the guide.
SceneObject& GuideRow(engine::Scene& scene, SceneObject& card, const char* name,
                      const ui::Spot& spot, std::string_view words) {
  SceneObject& row = ui::Place(scene, name, card, spot);
  ui::AddImage(row, "", {0.98f, 0.9f, 0.76f, 1}).SetCornerRadius(40);
  engine::Text& label = ui::Label(scene, "Words", row, {.key = words, .fontSize = 34}, at::kWords);
  // A line too long for the card at a small screen's font size goes on under itself.
  label.SetAlignment(engine::TextAlign::Left);
  label.SetWrap(true);
  return row;
}

void Picture(engine::Scene& scene, SceneObject& row, const char* sprite, const ui::Spot& spot) {
  SceneObject& picture = ui::Place(scene, "Picture", row, spot);
  ui::AddImage(picture, sprite).SetPreserveAspect(true);
}

void Sign(engine::Scene& scene, SceneObject& row, const char* text, const ui::Spot& spot,
          float size = 60) {
  ui::Label(scene, "Sign", row, {.text = text, .fontSize = size, .color = Palette::kTitle}, spot);
}

// The first-run guide over the whole menu: steer, drop, merge, the red line; the panel and its
// button are added to targets for the FirstGuide.
SceneObject& MakeGuide(engine::Scene& scene, SceneObject& canvas, engine::ReferenceTargets& targets,
                       engine::Button*& know) {
  SceneObject& guide = ui::Fill(scene, "FirstGuide", canvas);
  ui::AddImage(guide, "", Palette::kDim);
  SceneObject& frame = ui::MakeFrame(scene, "Frame", guide);
  SceneObject& card = ui::PaperPanel(scene, "Panel", frame, at::kGuideCard, "guide.title");

  SceneObject& steer = GuideRow(scene, card, "Steer", at::kSteer, "guide.steer");
  Picture(scene, steer, "dropper", at::kSteerDropper);
  Picture(scene, steer, "fruit_02", at::kSteerFruit);
  Sign(scene, steer, "←", at::kSteerLeft);
  Sign(scene, steer, "→", at::kSteerRight);

  SceneObject& drop = GuideRow(scene, card, "Drop", at::kDrop, "guide.drop");
  Picture(scene, drop, "fruit_02", at::kDropFruit);
  Sign(scene, drop, "↓", at::kDropArrow, 70);
  Picture(scene, drop, "icon_drop", at::kDropButton);

  SceneObject& merge = GuideRow(scene, card, "Merge", at::kMerge, "guide.merge");
  Picture(scene, merge, "fruit_03", at::kMergeFruit);
  Sign(scene, merge, "+", at::kMergePlus, 50);
  Picture(scene, merge, "fruit_03", at::kMergeOtherFruit);
  Sign(scene, merge, "=", at::kMergeEquals, 50);
  Picture(scene, merge, "fruit_04", at::kMergeNextFruit);

  SceneObject& line = GuideRow(scene, card, "RedLine", at::kRedLine, "guide.line");
  Picture(scene, line, "overflow_line", at::kRedLineLine);
  Picture(scene, line, "fruit_05", at::kRedLineFruit);

  know = &ui::PillButton(scene, "KnowButton", card, {.key = "guide.ok", .icon = "icon_play"},
                         at::kKnowButton);
  targets.Add("FirstGuide.guidePanel", guide);
  targets.Add("FirstGuide.knowButton", *know);
  guide.SetActive(false);
  return guide;
}

}  // namespace

void BuildGameStart(engine::Scene& scene, GameContext& context) {
  // The hub first: the coin and stock labels subscribe to it when enabled.
  scene.CreateObject("GameEventMain").AddComponent<GameEventMain>();
  MakeView(scene);
  MakeDecorations(scene);
  const GameData& data = context.data;
  scene.CreateObject("PerformanceOptimizer").AddComponent<PerformanceOptimizer>();

  SceneObject& canvas = ui::MakeScreenCanvas(scene, "Canvas");
  SceneObject& frame = ui::MakeFrame(scene, "Frame", canvas);
  // The objects the menu's behaviours point at, each under its field's name; kept with the
  // scene so that a test can see what was handed over.
  auto& targets = scene.Service<engine::ReferenceTargets>();

  // Top bar: the sound switch, the coins and both special-fruit stocks. The three figures
  // follow the hub through the shop's displays once they are wired to these labels.
  engine::Toggle& sound =
      ui::RoundToggle(scene, "SoundToggle", frame, "icon_sound_on", at::kSoundToggle);
  engine::Text& money =
      FigurePlate(scene, "CoinPlate", frame, "icon_coin", "MoneyText", at::kCoinPlate);
  auto& moneyDisplay = money.Owner().AddComponent<MoneyDisplay>();
  moneyDisplay.moneyText = money;
  moneyDisplay.settings = data.settings;
  const struct {
    const char* plate;
    const char* icon;
    const char* label;
    const ui::Spot& spot;
    int id;
  } stocks[] = {{"InvinciblePlate", "item_invincible", "InvincibleFruitText", at::kInvinciblePlate,
                 Const::InvincibleFruitId},
                {"ArrowPlate", "item_arrow", "ArrowText", at::kArrowPlate, Const::ArrowId}};
  for (const auto& stock : stocks) {
    engine::Text& figure =
        FigurePlate(scene, stock.plate, frame, stock.icon, stock.label, stock.spot);
    auto& display = figure.Owner().AddComponent<ItemDisplay>();
    display.itemValueText = figure;
    display.settings = data.settings;
    display.id = stock.id;
  }

  SpriteTitle(scene, frame, "FRUITBOX", at::kSpriteTitle.position, at::kSpriteTitle.size.y);
  ui::Label(scene, "Title", frame,
            {.key = "logo", .fontSize = 110, .color = Palette::kTitle, .shadow = true}, at::kTitle);

  for (const at::PileFruit& piece : at::kFruitPile) {
    SceneObject& fruit = ui::Place(scene, "Fruit", frame, piece.spot);
    ui::AddImage(fruit, piece.sprite).SetPreserveAspect(true);
  }

  SceneObject& best = ui::Place(scene, "BestPlate", frame, at::kBestPlate);
  ui::AddImage(best, "", Palette::kPaper).SetCornerRadius(40);
  ui::Label(
      scene, "BestText", best,
      {.key = "start.best", .args = {std::to_string(data.settings->HistoryHigh)}, .fontSize = 48},
      at::kBestText);

  engine::Button& start = ui::PillButton(
      scene, "StartButton", frame, {.key = "start.play", .icon = "icon_play"}, at::kStartButton);
  targets.Add({"StartGameManager.startButton", "MenuNavigation.startButton"}, start);
  // Three buttons in a row, or two centred where the application cannot quit.
  const int menuButtons = context.canQuit ? 3 : 2;
  engine::Button& shop =
      ui::PillButton(scene, "ShopButton", frame, {.key = "common.shop", .icon = "icon_coin"},
                     at::MenuRowButton(at::kShopButton, menuButtons));
  engine::Button& settingsButton =
      ui::PillButton(scene, "SettingsButton", frame, {.key = "start.settings"},
                     at::MenuRowButton(at::kSettingsButton, menuButtons));
  targets.Add("StartGameManager.shopButton", shop);
  targets.Add("StartGameManager.settingsButton", settingsButton);
  engine::Button* quit = nullptr;
  if (context.canQuit) {
    quit = &ui::PillButton(scene, "QuitButton", frame, {.key = "common.quit", .icon = "icon_home"},
                           at::MenuRowButton(at::kQuitButton, menuButtons));
    targets.Add({"StartGameManager.quitButton", "MenuNavigation.quitButton"}, *quit);
  }

  MakeDailyRow(scene, frame, targets);
  MakeBoardButton(scene, frame);

  engine::Button* settingsClose = nullptr;
  engine::Button* guideAgain = nullptr;
  // The shop leaves the menu's row of buttons reachable; the settings open over both.
  ProductController& shopController =
      MakeShopPanel(scene, "ShopPanel", frame, data,
                    {.size = at::kShopCard.size, .position = at::kShopCard.position, .dim = false});
  SceneObject& shopPanel = shopController.Owner();
  SceneObject& settingsPanel =
      MakeSettingsPanel(scene, frame, data, targets, settingsClose, guideAgain);
  // The board opens over both.
  BoardPanel& board = MakeBoardPanel(scene, frame);
  targets.Add("StartGameManager.shopPanel", shopPanel);
  targets.Add("StartGameManager.settingsPanel", settingsPanel);
  // The shop's ad button opens the reward-ad panel over both panels.
  AdPanel adPanel = MakeAdPanel(scene, canvas, data);
  shopController.adLayout = adPanel.layout;
  engine::Button* know = nullptr;
  SceneObject& guidePanel = MakeGuide(scene, canvas, targets, know);

  targets.Add("AudioManager.soundToggle", sound);
  targets.Wire(MakeAudio(scene, context), "AudioManager", AudioManager::kReferences);
  MakeToastLayer(scene);

  auto& manager = scene.CreateObject("StartGameManager").AddComponent<StartGameManager>();
  targets.Wire(manager, "StartGameManager", StartGameManager::kReferences);
  manager.settings = data.settings;
  manager.AllItems = data.items;
  manager.AllProducts = data.products;
  manager.dailyRecords = data.daily;
  engine::Ref<StartGameManager> managerRef(manager);
  settingsClose->onClick.AddAuthoredListener([managerRef] { managerRef->ToggleSettingsPanel(); });
  // What the back key sees, topmost first as the canvas draws them: the guide over everything,
  // the ad panel's thanks card and the ad panel over both panels, the settings over the shop.
  // The guide has no close control: it must be read.
  RewardAdController& adController = adPanel.controller;
  manager.panelLayers = {
      {guidePanel, {}},
      {adController.ThanksPanel, adController.ThankButton},
      {adPanel.layout, adController.CancelButton},
      {*board.boardPanel, *board.closeButton},
      {settingsPanel, *settingsClose},
      {shopPanel, shopController.backButton},
  };

  targets.Add("MenuNavigation.modalButton", *know);
  targets.Wire(frame.AddComponent<MenuNavigation>(), "MenuNavigation", MenuNavigation::kReferences);

  auto& guide = scene.CreateObject("FirstGuide").AddComponent<FirstGuide>();
  targets.Wire(guide, "FirstGuide", FirstGuide::kReferences);
  guide.settings = data.settings;
  engine::Ref<FirstGuide> guideRef(guide);
  guideAgain->onClick.AddAuthoredListener([guideRef] { guideRef->Show(); });
  targets.ReportUnused();
}

}  // namespace game
