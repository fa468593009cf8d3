#include <memory>
#include <string>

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
#include "game/Scripts/UI/FirstGuide.h"
#include "game/Scripts/UI/ItemDisplay.h"
#include "game/Scripts/UI/MoneyDisplay.h"
#include "game/Scripts/UI/SettingsController.h"
#include "game/Scripts/UI/SliderValueText.h"
#include "game/Scripts/UI/SpriteMover.h"
#include "game/data/GameData.h"
#include "game/scenes/ad_panel.h"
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

// A rounded plate with an icon on its left and a figure; returns the figure's label.
engine::Text& FigurePlate(engine::Scene& scene, const char* name, SceneObject& parent,
                          const char* icon, const char* labelName, Vec2 position, float width) {
  SceneObject& plate = ui::Place(scene, name, parent, {.size = {width, 84}, .position = position});
  ui::AddImage(plate, "", Palette::kPaper).SetCornerRadius(40);
  SceneObject& picture =
      ui::Place(scene, "Icon", plate, {.anchor = {0, 0.5f}, .size = {70, 70}, .position = {48, 0}});
  ui::AddImage(picture, icon).SetPreserveAspect(true);
  return ui::Label(scene, labelName, plate, {.text = "0", .fontSize = 44},
                   {.size = {width - 100, 70}, .position = {36, 0}});
}

// The shop lies over the upper part of the menu down past the start button, which it hides
// whole, leaving the top bar of figures and the row of menu buttons free.
constexpr Vec2 kShopPanelSize{940, 1250};
constexpr Vec2 kShopPanelPosition{0, 135};
// The settings card opens over a dim of the whole screen (the menu and the shop stay seen,
// dimmed, and take no taps until it closes).
constexpr Vec2 kSettingsCardSize{900, 1200};
constexpr Vec2 kSettingsCardPosition{0, 60};
// Wide enough to dim any screen around the reference frame (a 1920 x 1080 window is about
// three frames wide).
constexpr float kScreenDimFrames = 8;

// The settings panel's holder: the dim, and the paper card with a close button at its foot.
// Hidden at start.
SceneObject& SettingsHolder(engine::Scene& scene, SceneObject& frame, engine::Button*& close) {
  const Vec2 size = kSettingsCardSize;
  SceneObject& holder = ui::Place(scene, "SettingsPanel", frame,
                                  {.size = engine::Canvas::kDefaultReference * kScreenDimFrames});
  ui::AddImage(holder, "", Palette::kDim);
  SceneObject& card = ui::PaperPanel(scene, "Panel", holder, size, "settings.title");
  card.GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, size, kSettingsCardPosition,
                                             {0.5f, 0.5f});
  close = &ui::PillButton(scene, "CloseButton", card, {.key = "common.close"},
                          {.size = {360, 130}, .position = {0, -size.y / 2 + 110}});
  holder.SetActive(false);
  return holder;
}

// One row of the settings panel: caption, slider, value beside it. The track ends short of
// the value, so that the knob at its end stays clear of "100%".
constexpr float kTrackLength = 560;
engine::Slider& SliderRow(engine::Scene& scene, SceneObject& card, const char* name,
                          std::string_view caption, float y, float min, float max, bool percent) {
  SceneObject& row =
      ui::Place(scene, std::string(name) + "Row", card, {.size = {800, 170}, .position = {0, y}});
  ui::Label(scene, "Caption", row, {.key = caption, .fontSize = 44, .color = Palette::kInkSoft},
            {.anchor = {0, 1}, .size = {600, 60}, .position = {20, -30}, .pivot = {0, 0.5f}})
      .SetAlignment(engine::TextAlign::Left);
  SceneObject& track = ui::Place(
      scene, name, row,
      {.anchor = {0, 0}, .size = {kTrackLength, 56}, .position = {20, 50}, .pivot = {0, 0.5f}});
  ui::AddImage(track, "bar_back");
  auto& slider = track.AddComponent<engine::Slider>();
  SceneObject& fill = ui::Fill(scene, "Fill", track);
  ui::AddImage(fill, "bar_fill").SetRaycastTarget(false);
  SceneObject& handle = ui::Place(scene, "Handle", track, {.size = ui::RoundSize(84)});
  ui::AddImage(handle, "button_round").SetRaycastTarget(false);
  slider.SetFillRect(fill.GetComponent<engine::UiRect>());
  slider.SetHandleRect(handle.GetComponent<engine::UiRect>());
  slider.SetRange(min, max);
  engine::Text& value = ui::Label(scene, "Value", row, {.text = "", .fontSize = 46},
                                  {.anchor = {1, 0}, .size = {150, 70}, .position = {-80, 50}});
  auto& echo = row.AddComponent<SliderValueText>();
  echo.slider = slider;
  echo.label = value;
  echo.percent = percent;
  return slider;
}

// The settings panel: the best score and the three sliders.
SceneObject& MakeSettingsPanel(engine::Scene& scene, SceneObject& frame, const GameData& data,
                               engine::Button*& close) {
  SceneObject& panel = SettingsHolder(scene, frame, close);
  SceneObject& card = *panel.FindChild("Panel");
  SceneObject& best = ui::Place(scene, "BestRow", card, {.size = {800, 110}, .position = {0, 380}});
  ui::AddImage(best, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(36);
  ui::Label(scene, "Caption", best,
            {.key = "settings.best", .fontSize = 44, .color = Palette::kInkSoft},
            {.anchor = {0, 0.5f}, .size = {360, 80}, .position = {200, 0}});
  engine::Text& high = ui::Label(scene, "HighScoreText", best, {.text = "0", .fontSize = 56},
                                 {.anchor = {1, 0.5f}, .size = {300, 80}, .position = {-180, 0}});

  auto& controller = panel.AddComponent<SettingsController>();
  controller.settings = data.settings;
  // The sensitivity scales a finger's pixels into the dropper's speed; from a quarter to a
  // little over three times the shipped 0.09, a slow or a brisk dropper on any phone.
  controller.volumeSlider =
      SliderRow(scene, card, "VolumeSlider", "settings.effects", 200, 0, 1, true);
  controller.bmgVolumeSlider =
      SliderRow(scene, card, "BgmVolumeSlider", "settings.music", 20, 0, 1, true);
  controller.swipeSensitivitySlider =
      SliderRow(scene, card, "SwipeSensitivitySlider", "settings.swipe", -160, 0.02f, 0.3f, false);
  controller.highScoreText = high;
  // The controller puts the record's values on the sliders when the panel first shows; they
  // stand there from the start too, so that the scene's warm-up makes the fills they show.
  const Settings& record = *data.settings;
  controller.volumeSlider->SetValueWithoutNotify(record.volume);
  controller.bmgVolumeSlider->SetValueWithoutNotify(record.bgmVolume);
  controller.swipeSensitivitySlider->SetValueWithoutNotify(record.swipeSensitivity);

  // The language, each button in its own language.
  SceneObject& language =
      ui::Place(scene, "LanguageRow", card, {.size = {800, 120}, .position = {0, -320}});
  ui::Label(scene, "Caption", language,
            {.key = "settings.language", .fontSize = 44, .color = Palette::kInkSoft},
            {.anchor = {0, 0.5f}, .size = {300, 70}, .position = {20, 0}, .pivot = {0, 0.5f}})
      .SetAlignment(engine::TextAlign::Left);
  const struct {
    const char* name;
    const char* key;
    float x;
    engine::Ref<engine::Button>& field;
  } choices[] = {{"ChineseButton", "language.zh", -360, controller.chineseButton},
                 {"EnglishButton", "language.en", -120, controller.englishButton}};
  for (const auto& choice : choices) {
    engine::Button& button =
        ui::PillButton(scene, choice.name, language, {.key = choice.key},
                       {.anchor = {1, 0.5f}, .size = {220, 100}, .position = {choice.x, 0}});
    // The language shown wears a golden ring, as a selected button does.
    SceneObject& chosen = ui::Place(scene, "Chosen", button.Owner(), {.size = {250, 124}});
    ui::AddImage(chosen, "select_ring").SetRaycastTarget(false);
    chosen.SetActive(false);
    choice.field = button;
  }
  return panel;
}

// One picture-and-words row of the guide.
SceneObject& GuideRow(engine::Scene& scene, SceneObject& card, const char* name, float y,
                      std::string_view words) {
  SceneObject& row = ui::Place(scene, name, card, {.size = {820, 220}, .position = {0, y}});
  ui::AddImage(row, "", {0.98f, 0.9f, 0.76f, 1}).SetCornerRadius(40);
  engine::Text& label = ui::Label(
      scene, "Words", row, {.key = words, .fontSize = 30},
      {.anchor = {0, 0.5f}, .size = {484, 200}, .position = {322, 0}, .pivot = {0, 0.5f}});
  // A line too long for the card at a small screen's font size goes on under itself.
  label.SetAlignment(engine::TextAlign::Left);
  label.SetWrap(true);
  return row;
}

void Picture(engine::Scene& scene, SceneObject& row, const char* sprite, Vec2 size, Vec2 at) {
  SceneObject& picture =
      ui::Place(scene, "Picture", row, {.anchor = {0, 0.5f}, .size = size, .position = at});
  ui::AddImage(picture, sprite).SetPreserveAspect(true);
}

void Sign(engine::Scene& scene, SceneObject& row, const char* text, Vec2 at, float size = 60) {
  ui::Label(scene, "Sign", row, {.text = text, .fontSize = size, .color = Palette::kTitle},
            {.anchor = {0, 0.5f}, .size = {80, 80}, .position = at});
}

// The first-run guide over the whole menu: steer, drop, merge, the red line.
SceneObject& MakeGuide(engine::Scene& scene, SceneObject& canvas, engine::Button*& know) {
  SceneObject& guide = ui::Fill(scene, "FirstGuide", canvas);
  ui::AddImage(guide, "", Palette::kDim);
  SceneObject& frame = ui::MakeFrame(scene, "Frame", guide);
  SceneObject& card = ui::PaperPanel(scene, "Panel", frame, {900, 1400}, "guide.title");

  SceneObject& steer = GuideRow(scene, card, "Steer", 400, "guide.steer");
  Picture(scene, steer, "dropper", {180, 126}, {150, 30});
  Picture(scene, steer, "fruit_02", {70, 70}, {150, -50});
  Sign(scene, steer, "←", {45, 30});
  Sign(scene, steer, "→", {255, 30});

  SceneObject& drop = GuideRow(scene, card, "Drop", 160, "guide.drop");
  Picture(scene, drop, "fruit_02", {80, 80}, {90, 50});
  Sign(scene, drop, "↓", {90, -40}, 70);
  Picture(scene, drop, "icon_drop", {90, 90}, {215, 0});

  SceneObject& merge = GuideRow(scene, card, "Merge", -80, "guide.merge");
  Picture(scene, merge, "fruit_03", {66, 66}, {50, 0});
  Sign(scene, merge, "+", {105, 0}, 50);
  Picture(scene, merge, "fruit_03", {66, 66}, {160, 0});
  Sign(scene, merge, "=", {212, 0}, 50);
  Picture(scene, merge, "fruit_04", {84, 84}, {270, 0});

  SceneObject& line = GuideRow(scene, card, "RedLine", -320, "guide.line");
  Picture(scene, line, "overflow_line", {260, 30}, {160, -10});
  Picture(scene, line, "fruit_05", {80, 80}, {160, 50});

  know = &ui::PillButton(scene, "KnowButton", card, {.key = "guide.ok", .icon = "icon_play"},
                         {.size = {520, 160}, .position = {0, -560}});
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

  // Top bar: the sound switch, the coins and both special-fruit stocks. The three figures
  // follow the hub through the shop's displays once they are wired to these labels.
  engine::Toggle& sound = ui::RoundToggle(scene, "SoundToggle", frame, "icon_sound_on",
                                          {.size = ui::RoundSize(96), .position = {-450, 860}});
  engine::Text& money =
      FigurePlate(scene, "CoinPlate", frame, "icon_coin", "MoneyText", {-170, 860}, 300);
  auto& moneyDisplay = money.Owner().AddComponent<MoneyDisplay>();
  moneyDisplay.moneyText = money;
  moneyDisplay.settings = data.settings;
  const struct {
    const char* plate;
    const char* icon;
    const char* label;
    float x;
    int id;
  } stocks[] = {
      {"InvinciblePlate", "item_invincible", "InvincibleFruitText", 130, Const::InvincibleFruitId},
      {"ArrowPlate", "item_arrow", "ArrowText", 380, Const::ArrowId}};
  for (const auto& stock : stocks) {
    engine::Text& figure =
        FigurePlate(scene, stock.plate, frame, stock.icon, stock.label, {stock.x, 860}, 220);
    auto& display = figure.Owner().AddComponent<ItemDisplay>();
    display.itemValueText = figure;
    display.settings = data.settings;
    display.id = stock.id;
  }

  SpriteTitle(scene, frame, "FRUITBOX", {0, 620}, 150);
  ui::Label(scene, "Title", frame,
            {.key = "logo", .fontSize = 110, .color = Palette::kTitle, .shadow = true},
            {.size = {700, 140}, .position = {0, 470}});

  // A little pile of the chain's fruits.
  struct Piece {
    const char* sprite;
    float size, x, y;
  };
  const Piece pile[] = {{"fruit_11", 300, -140, 60},        {"fruit_09", 220, 130, 20},
                        {"fruit_07", 160, 40, 210},         {"fruit_05", 120, -260, 235},
                        {"fruit_03", 100, 225, 160},        {"fruit_01", 76, 40, 330},
                        {"fruit_invincible", 100, 300, -50}};
  for (const Piece& piece : pile) {
    SceneObject& fruit = ui::Place(
        scene, "Fruit", frame, {.size = {piece.size, piece.size}, .position = {piece.x, piece.y}});
    ui::AddImage(fruit, piece.sprite).SetPreserveAspect(true);
  }

  SceneObject& best =
      ui::Place(scene, "BestPlate", frame, {.size = {560, 90}, .position = {0, -210}});
  ui::AddImage(best, "", Palette::kPaper).SetCornerRadius(40);
  ui::Label(
      scene, "BestText", best,
      {.key = "start.best", .args = {std::to_string(data.settings->HistoryHigh)}, .fontSize = 48},
      {.size = {520, 80}});

  namespace at = hud_layout::start_menu;
  engine::Button& start = ui::PillButton(
      scene, "StartButton", frame, {.key = "start.play", .icon = "icon_play"}, at::kStartButton);
  // Three buttons in a row, or two centred where the application cannot quit.
  const float rowStart = context.canQuit ? -330 : -165;
  engine::Button& shop =
      ui::PillButton(scene, "ShopButton", frame, {.key = "common.shop", .icon = "icon_coin"},
                     {.size = {300, 130}, .position = {rowStart, at::kMenuRowY}});
  engine::Button& settingsButton =
      ui::PillButton(scene, "SettingsButton", frame, {.key = "start.settings"},
                     {.size = {300, 130}, .position = {rowStart + 330, at::kMenuRowY}});
  engine::Button* quit = nullptr;
  if (context.canQuit) {
    quit = &ui::PillButton(scene, "QuitButton", frame, {.key = "common.quit", .icon = "icon_home"},
                           {.size = {300, 130}, .position = {330, at::kMenuRowY}});
  }

  DailyRow daily = MakeDailyRow(scene, frame);

  engine::Button* settingsClose = nullptr;
  // The shop leaves the menu's row of buttons reachable; the settings open over both.
  ProductController& shopController =
      MakeShopPanel(scene, "ShopPanel", frame, data, {},
                    {.size = kShopPanelSize, .position = kShopPanelPosition, .dim = false});
  SceneObject& shopPanel = shopController.Owner();
  SceneObject& settingsPanel = MakeSettingsPanel(scene, frame, data, settingsClose);
  // The shop's ad button opens the reward-ad panel over both panels.
  AdPanel adPanel = MakeAdPanel(scene, canvas, data);
  shopController.adLayout = adPanel.layout;
  engine::Button* know = nullptr;
  SceneObject& guidePanel = MakeGuide(scene, canvas, know);

  MakeAudio(scene, context).soundToggle = sound;
  MakeToastLayer(scene);

  auto& manager = scene.CreateObject("StartGameManager").AddComponent<StartGameManager>();
  manager.startButton = start;
  if (quit) manager.quitButton = *quit;
  manager.shopButton = shop;
  manager.settingsButton = settingsButton;
  manager.shopPanel = shopPanel;
  manager.settingsPanel = settingsPanel;
  manager.settings = data.settings;
  manager.AllItems = data.items;
  manager.AllProducts = data.products;
  manager.dailyButton = daily.dailyButton;
  manager.dailyBestText = daily.bestText;
  manager.dailyStreakText = daily.streakText;
  manager.watchButton = daily.watchButton;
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
      {settingsPanel, *settingsClose},
      {shopPanel, shopController.backButton},
  };

  auto& navigation = frame.AddComponent<MenuNavigation>();
  navigation.startButton = start;
  if (quit) navigation.quitButton = *quit;
  navigation.modalButton = *know;

  auto& guide = scene.CreateObject("FirstGuide").AddComponent<FirstGuide>();
  guide.guidePanel = guidePanel;
  guide.knowButton = *know;
  guide.settings = data.settings;
}

}  // namespace game
