#pragma once

#include "engine/core/math.h"
#include "engine/ui/layout_group.h"
#include "game/scenes/templates.h"
#include "game/scenes/ui_kit.h"

// Where the run scene's HUD and menus, the start menu and its panels, and the shop place their
// parts, in canvas units of the 1080 x 1920 reference frame (world layout: layout.h). One row
// per part, named as the part's object.
namespace game::hud_layout {

using ui::RoundSize;
using ui::Spot;

// --- The HUD, origin at the frame's bottom-left corner ---

// Top band, above the box's rim: pause, score, and the preview "next + next = merge".
inline constexpr Spot kPauseButton{
    .anchor = {0, 0}, .size = RoundSize(124), .position = {92, 1818}};
inline constexpr Spot kScorePlate{.anchor = {0, 0}, .size = {330, 172}, .position = {380, 1818}};
inline constexpr Spot kScoreCaption{.anchor = {0.5f, 1}, .size = {300, 50}, .position = {0, -36}};
inline constexpr Spot kScoreText{.anchor = {0, 0}, .size = {310, 100}, .position = {380, 1790}};
inline constexpr Spot kNextPlate{.anchor = {0, 0}, .size = {440, 172}, .position = {800, 1818}};
inline constexpr Spot kNextCaption{.anchor = {0, 1}, .size = {140, 44}, .position = {92, -32}};
inline constexpr Spot kMergeCaption{.anchor = {1, 1}, .size = {140, 44}, .position = {-74, -32}};
inline constexpr Spot kNextFurite{.anchor = {0, 0}, .size = {100, 100}, .position = {672, 1786}};
inline constexpr Spot kPlus{.anchor = {0, 0}, .size = {40, 60}, .position = {738, 1786}};
inline constexpr Spot kNextFurite2{.anchor = {0, 0}, .size = {78, 78}, .position = {800, 1786}};
inline constexpr Spot kEquals{.anchor = {0, 0}, .size = {40, 60}, .position = {860, 1786}};
inline constexpr Spot kNextFuriteEquals{
    .anchor = {0, 0}, .size = {100, 100}, .position = {944, 1786}};

// Just above the rim: the sound switch under the pause button, the level, the experience bar
// and the button of the owned-items menu.
inline constexpr Spot kSoundToggle{.anchor = {0, 0}, .size = RoundSize(92), .position = {92, 1674}};
inline constexpr Spot kLevelPlate{.anchor = {0, 0}, .size = {170, 58}, .position = {250, 1676}};
inline constexpr Spot kLevelCaption{.anchor = {0, 0.5f}, .size = {84, 50}, .position = {49, 0}};
inline constexpr Spot kLevelText{.anchor = {0, 0}, .size = {70, 54}, .position = {290, 1677}};
inline constexpr Spot kExpBar{.anchor = {0, 0}, .size = {500, 48}, .position = {605, 1676}};
// The fill grows rightwards from the bar's left edge; its width is the experience's share.
inline constexpr Spot kExpBarFill{
    .anchor = {0, 0.5f}, .size = {0, 48}, .position = {0, 0}, .pivot = {0, 0.5f}};
inline constexpr Spot kExpText{.anchor = {0, 0}, .size = {300, 44}, .position = {605, 1677}};
inline constexpr Spot kPlayerItemsButton{
    .anchor = {0, 0}, .size = RoundSize(92), .position = {988, 1674}};

// The owned-items menu drops down under its button, its top-right corner fixed; its height
// fits its tiles, four to a row.
inline constexpr int kItemColumns = 4;
inline constexpr float kItemSpacing = 10;
inline constexpr engine::Padding kItemPadding{.left = 18, .right = 18, .top = 64, .bottom = 52};
inline constexpr float kItemMenuWidth = kItemColumns * kItemTileSize.x +
                                        (kItemColumns - 1) * kItemSpacing + kItemPadding.left +
                                        kItemPadding.right;
inline constexpr Spot kPlayerItemsMenu{
    .anchor = {0, 0}, .size = {kItemMenuWidth, 0}, .position = {1036, 1614}, .pivot = {1, 1}};

// Bottom band, below the floor: the summons on the left, the drop on the right (where a
// downward swipe drops too). A summon's count badge sits on its top-right corner.
inline constexpr Spot kInvincibleFruitItemButton{
    .anchor = {0, 0}, .size = RoundSize(150), .position = {120, 112}};
inline constexpr Spot kArrowItemButton{
    .anchor = {0, 0}, .size = RoundSize(150), .position = {300, 112}};
inline constexpr Spot kBadge{.anchor = {1, 1}, .size = {64, 64}, .position = {-8, -10}};
inline constexpr Spot kBadgeCount{.size = {64, 64}, .position = {0, 1}};
// Beside the summons, between them and the drop: what their badges count.
inline constexpr Spot kSummonCaption{.anchor = {0, 0}, .size = {250, 100}, .position = {530, 112}};
inline constexpr Spot kDownButton{.anchor = {0, 0}, .size = {360, 140}, .position = {850, 112}};

// A daily run: its plate in the bottom band between the summons and the drop, where the
// summons' caption stood. A replay's mark, with how to leave it, stands there instead, on a
// canvas of its own above every menu.
inline constexpr Spot kDailyPlate{.anchor = {0, 0}, .size = {270, 124}, .position = {522, 112}};
inline constexpr Spot kDailyCaption{.size = {250, 56}, .position = {0, 22}};
inline constexpr Spot kDailyDate{.size = {250, 42}, .position = {0, -30}};
inline constexpr int kReplayCanvasOrder = 50;
inline constexpr Spot kReplayMark{.anchor = {0, 0}, .size = {284, 176}, .position = {522, 112}};
inline constexpr Spot kReplayMarkText{.size = {264, 60}, .position = {0, 46}};
inline constexpr Spot kReplayLeave{.size = {264, 84}, .position = {0, -36}};

// --- The menus, centred on the canvas; positions from the card's centre ---

inline constexpr engine::Vec2 kPauseCard{760, 1160};
inline constexpr engine::Vec2 kGameOverCard{760, 1040};
// A menu's score and level rows, measured down from its card's top edge; the figures are
// the menu's own children, at the rows' height.
inline constexpr float kScoreRowFromTop = 250;
inline constexpr float kLevelRowFromTop = 362;
inline constexpr float kRowInset = 140;  // the rows are this much narrower than the card
inline constexpr float kRowHeight = 96;
inline constexpr Spot kRowCaption{.anchor = {0, 0.5f}, .size = {200, 80}, .position = {120, 0}};
inline constexpr engine::Vec2 kRowFigureSize{420, 90};
inline constexpr float kRowFigureX = 90;

inline constexpr Spot kResumeButton{.size = {480, 150}, .position = {0, 50}};
inline constexpr Spot kPauseRestartButton{.size = {480, 150}, .position = {0, -110}};
inline constexpr Spot kPauseQuitButton{.size = {480, 150}, .position = {0, -270}};
inline constexpr Spot kShopButton{.size = {232, 120}, .position = {-124, -430}};
inline constexpr Spot kAdButton{.size = {232, 120}, .position = {124, -430}};
// How far the whole pause menu (card, rows, buttons, title) sits below the canvas centre.
inline constexpr float kPauseMenuDrop = -110;
// The sprite-font title above the pause card (its size.y is the glyphs' height).
inline constexpr Spot kPauseTitle{.size = {0, 120}, .position = {0, 700}};
// The coin balance on the pause card, under its title ribbon.
inline constexpr Spot kPauseMoneyPlate{.size = {250, 72}, .position = {0, 424}};

// Under the game-over card's rows: a new best's band (the ribbon over its burst, the figure
// counting up beside it), the coins the run earned, then the buttons.
inline constexpr Spot kNewBest{.size = {620, 110}, .position = {0, 32}};
inline constexpr Spot kNewBestBurst{.size = {150, 150}, .position = {-150, 0}};
inline constexpr Spot kNewBestRibbon{.size = {280, 96}, .position = {-150, 0}};
inline constexpr Spot kNewBestRibbonText{.size = {240, 60}, .position = {0, 4}};
inline constexpr Spot kNewBestFigure{.size = {300, 90}, .position = {160, 0}};
inline constexpr Spot kRunCoins{.size = {620, 56}, .position = {0, -52}};
inline constexpr Spot kGameOverRestartButton{.size = {480, 150}, .position = {0, -185}};
inline constexpr Spot kGameOverQuitButton{.size = {480, 150}, .position = {0, -345}};

// The level-up panel: a wide card under its ribbon, a line of help, the option cards side by
// side and the keys under them. 1000 wide leaves 40 on either side of the reference frame.
inline constexpr engine::Vec2 kLevelUpCard{1000, 880};
inline constexpr Spot kLevelUpHint{.size = {900, 60}, .position = {0, 240}};
inline constexpr float kOptionSpacing = 18;
inline constexpr engine::Vec2 kOptionCardSize{300, 500};
inline constexpr Spot kLevelUpOptionsContainer{
    .size = {3 * kOptionCardSize.x + 2 * kOptionSpacing, kOptionCardSize.y}, .position = {0, -50}};
inline constexpr Spot kLevelUpKeys{.size = {900, 50}, .position = {0, -370}};

// One option card (LevelUpOption), from its top edge down: a rim and its face (the tinted
// part), the icon in its well with the owned mark on the well's corner, the name, the level
// and the effect.
inline constexpr float kOptionRim = 6;
inline constexpr Spot kOptionFace{
    .size = {kOptionCardSize.x - 2 * kOptionRim, kOptionCardSize.y - 2 * kOptionRim}};
inline constexpr Spot kOptionWell{
    .anchor = {0.5f, 1}, .size = {256, 166}, .position = {0, -22}, .pivot = {0.5f, 1}};
inline constexpr Spot kOptionIcon{.anchor = {0.5f, 1}, .size = {128, 128}, .position = {0, -105}};
inline constexpr Spot kOptionOwnedTag{
    .anchor = {1, 1}, .size = {176, 46}, .position = {-12, -12}, .pivot = {1, 1}};
inline constexpr Spot kOptionName{.anchor = {0.5f, 1}, .size = {280, 84}, .position = {0, -234}};
inline constexpr Spot kOptionLevel{.anchor = {0.5f, 1}, .size = {150, 44}, .position = {0, -302}};
inline constexpr Spot kOptionDescription{
    .anchor = {0.5f, 1}, .size = {276, 156}, .position = {0, -410}};

// The ad panel (also the start menu's), from its card's centre: the balance under the ribbon,
// the offer (a coin, "+500" and a line on the deal), the ad button, the latest status line in
// a sunk tray, and the cancel button at the foot. The thanks card opens over it.
namespace ad_panel {
inline constexpr engine::Vec2 kCard{880, 1260};
inline constexpr Spot kMoneyText{.size = {250, 72}, .position = {0, 424}};
inline constexpr Spot kCoinWell{.size = {230, 230}, .position = {0, 236}};
inline constexpr Spot kCoin{.size = {170, 170}, .position = {0, 236}};
inline constexpr Spot kRewardText{.size = {400, 120}, .position = {0, 66}};
inline constexpr Spot kOfferText{.size = {720, 64}, .position = {0, -28}};
inline constexpr Spot kAdButton{.size = {560, 160}, .position = {0, -162}};
inline constexpr Spot kInfoTray{.size = {760, 150}, .position = {0, -340}};
inline constexpr Spot kInfoText{.size = {720, 126}, .position = {0, -340}};
inline constexpr Spot kCancelButton{.size = {380, 130}, .position = {0, -520}};
// The thanks card covers the status line (which still tells of the video) and shows the
// balance itself.
inline constexpr engine::Vec2 kThanksCard{800, 840};
inline constexpr Spot kThanksCoin{.size = {170, 170}, .position = {0, 170}};
inline constexpr Spot kThanksText{.size = {620, 80}, .position = {0, 30}};
inline constexpr Spot kThanksMoneyText{.size = {250, 72}, .position = {0, -80}};
inline constexpr Spot kThankButton{.size = {380, 130}, .position = {0, -260}};
}  // namespace ad_panel

// A card's foot buttons sit this far above its bottom edge (the settings', the shop's).
inline constexpr float kFootButtonRise = 110;

// --- The start menu, from the frame's centre ---
namespace start_menu {

// Top bar: the sound switch, then the coins and both special-fruit stocks on plates.
inline constexpr float kTopBarY = 860;
inline constexpr Spot kSoundToggle{.size = RoundSize(96), .position = {-450, kTopBarY}};
inline constexpr float kPlateHeight = 84;
inline constexpr Spot kCoinPlate{.size = {300, kPlateHeight}, .position = {-170, kTopBarY}};
inline constexpr Spot kInvinciblePlate{.size = {220, kPlateHeight}, .position = {130, kTopBarY}};
inline constexpr Spot kArrowPlate{.size = {220, kPlateHeight}, .position = {380, kTopBarY}};
// In a plate: the icon at its left and the figure beside it, as wide as the plate less the
// icon's room.
inline constexpr Spot kPlateIcon{.anchor = {0, 0.5f}, .size = {70, 70}, .position = {48, 0}};
inline constexpr float kPlateIconRoom = 100;
inline constexpr Spot kPlateFigure{.size = {0, 70}, .position = {36, 0}};

// The sprite-font title (its size.y is the glyphs' height) over the game's name.
inline constexpr Spot kSpriteTitle{.size = {0, 150}, .position = {0, 620}};
inline constexpr Spot kTitle{.size = {700, 140}, .position = {0, 470}};

// A little pile of the chain's fruits under the title, each a "Fruit".
struct PileFruit {
  const char* sprite;
  Spot spot;
};
inline constexpr PileFruit kFruitPile[] = {
    {"fruit_11", {.size = {300, 300}, .position = {-140, 60}}},
    {"fruit_09", {.size = {220, 220}, .position = {130, 20}}},
    {"fruit_07", {.size = {160, 160}, .position = {40, 210}}},
    {"fruit_05", {.size = {120, 120}, .position = {-260, 235}}},
    {"fruit_03", {.size = {100, 100}, .position = {225, 160}}},
    {"fruit_01", {.size = {76, 76}, .position = {40, 330}}},
    {"fruit_invincible", {.size = {100, 100}, .position = {300, -50}}},
};

// The best score on its plate, then the start button.
inline constexpr Spot kBestPlate{.size = {560, 90}, .position = {0, -210}};
inline constexpr Spot kBestText{.size = {520, 80}};
inline constexpr Spot kStartButton{.size = {560, 170}, .position = {0, -385}};

// The daily row, between the start button and the row of menu buttons: the daily button,
// today's best and the streak on a plate, the watch button and the board's round button.
inline constexpr Spot kDailyButton{.size = {360, 140}, .position = {-300, -575}};
inline constexpr Spot kDailyPlate{.size = {250, 140}, .position = {15, -575}};
inline constexpr Spot kDailyBestText{.size = {230, 56}, .position = {0, 26}};
inline constexpr Spot kDailyStreakText{.size = {230, 46}, .position = {0, -32}};
inline constexpr Spot kWatchButton{.size = {160, 140}, .position = {240, -575}};
inline constexpr Spot kBoardButton{.size = RoundSize(136), .position = {410, -575}};

// The row of menu buttons at the foot: the shop, the settings and the quit button, centred
// on the frame (two of them where the application cannot quit), a pitch apart.
inline constexpr float kMenuRowY = -735;
inline constexpr engine::Vec2 kMenuButtonSize{300, 130};
inline constexpr float kMenuButtonPitch = 330;  // a button's width and the gap to the next
// The index-th of count buttons in the row.
constexpr Spot MenuRowButton(int index, int count) {
  return {
      .size = kMenuButtonSize,
      .position = {kMenuButtonPitch * (static_cast<float>(index) - (count - 1) / 2.0f), kMenuRowY}};
}
inline constexpr int kShopButton = 0;
inline constexpr int kSettingsButton = 1;
inline constexpr int kQuitButton = 2;

// The shop's card lies over the upper part of the menu down past the start button, which it
// hides whole, leaving the top bar and the row of menu buttons free.
inline constexpr Spot kShopCard{.size = {940, 1250}, .position = {0, 135}};

// The settings card opens over a dim of the whole screen (the menu and the shop stay seen,
// dimmed, and take no taps until it closes). The dim is this many reference frames wide,
// enough for any screen around the frame (a 1920 x 1080 window is about three frames wide).
inline constexpr Spot kSettingsCard{.size = {900, 1290}, .position = {0, 60}};
inline constexpr float kScreenDimFrames = 8;
// In the card, from its centre: the best score, the three sliders' rows, the language row, the
// vibration switch, and at the foot the guide's button beside the close button.
inline constexpr Spot kGuideButton{.size = {360, 130},
                                   .position = {-200, -kSettingsCard.size.y / 2 + kFootButtonRise}};
inline constexpr Spot kCloseButton{.size = {360, 130},
                                   .position = {200, -kSettingsCard.size.y / 2 + kFootButtonRise}};
inline constexpr Spot kBestRow{.size = {800, 110}, .position = {0, 430}};
inline constexpr Spot kBestRowCaption{.anchor = {0, 0.5f}, .size = {360, 80}, .position = {200, 0}};
inline constexpr Spot kHighScoreText{.anchor = {1, 0.5f}, .size = {300, 80}, .position = {-180, 0}};
// A slider's row: its caption above the track, the value beside it. The track ends short of
// the value, so that the knob at its end stays clear of "100%".
inline constexpr engine::Vec2 kSliderRowSize{800, 170};
// The three slider rows' heights in the card, top to bottom.
inline constexpr float kVolumeSliderRowY = 260;
inline constexpr float kBgmVolumeSliderRowY = 90;
inline constexpr float kSwipeSensitivitySliderRowY = -80;
inline constexpr Spot kSliderCaption{
    .anchor = {0, 1}, .size = {600, 60}, .position = {20, -30}, .pivot = {0, 0.5f}};
inline constexpr Spot kSlider{
    .anchor = {0, 0}, .size = {560, 56}, .position = {20, 50}, .pivot = {0, 0.5f}};
inline constexpr Spot kSliderHandle{.size = RoundSize(84)};
inline constexpr Spot kSliderValue{.anchor = {1, 0}, .size = {150, 70}, .position = {-80, 50}};
// The language row: its caption, and a button per language from the row's right edge, the
// one shown wearing a check badge on its corner (not a ring, which is the keyboard's focus).
inline constexpr Spot kLanguageRow{.size = {800, 120}, .position = {0, -225}};
inline constexpr Spot kLanguageCaption{
    .anchor = {0, 0.5f}, .size = {300, 70}, .position = {20, 0}, .pivot = {0, 0.5f}};
inline constexpr Spot kLanguageButton{.anchor = {1, 0.5f}, .size = {220, 100}};
inline constexpr float kChineseButtonX = -360;
inline constexpr float kEnglishButtonX = -120;
inline constexpr Spot kChosen{.anchor = {1, 1}, .size = {56, 56}, .position = {-8, -6}};
// The vibration row: its caption, and the switch where the English button stands above.
inline constexpr Spot kHapticsRow{.size = {800, 120}, .position = {0, -365}};

// The first-run guide's card, from its centre: a row of pictures and words for each thing to
// learn, and the button that closes it.
inline constexpr engine::Vec2 kGuideCard{900, 1400};
inline constexpr engine::Vec2 kGuideRowSize{820, 220};
inline constexpr Spot kSteer{.size = kGuideRowSize, .position = {0, 400}};
inline constexpr Spot kDrop{.size = kGuideRowSize, .position = {0, 160}};
inline constexpr Spot kMerge{.size = kGuideRowSize, .position = {0, -80}};
inline constexpr Spot kRedLine{.size = kGuideRowSize, .position = {0, -320}};
inline constexpr Spot kWords{
    .anchor = {0, 0.5f}, .size = {484, 200}, .position = {322, 0}, .pivot = {0, 0.5f}};
// Left of the words, from the row's left edge: pictures, and signs in a box of kSignSize.
inline constexpr engine::Vec2 kSignSize{80, 80};
constexpr Spot GuidePicture(engine::Vec2 size, engine::Vec2 position) {
  return {.anchor = {0, 0.5f}, .size = size, .position = position};
}
constexpr Spot GuideSign(engine::Vec2 position) {
  return GuidePicture(kSignSize, position);
}
// Steer: the dropper with its fruit, between arrows left and right.
inline constexpr Spot kSteerDropper = GuidePicture({180, 126}, {150, 30});
inline constexpr Spot kSteerFruit = GuidePicture({70, 70}, {150, -50});
inline constexpr Spot kSteerLeft = GuideSign({45, 30});
inline constexpr Spot kSteerRight = GuideSign({255, 30});
// Drop: a fruit over a downward arrow, and the drop button.
inline constexpr Spot kDropFruit = GuidePicture({80, 80}, {90, 50});
inline constexpr Spot kDropArrow = GuideSign({90, -40});
inline constexpr Spot kDropButton = GuidePicture({90, 90}, {215, 0});
// Merge: fruit + fruit = the next fruit.
inline constexpr Spot kMergeFruit = GuidePicture({66, 66}, {50, 0});
inline constexpr Spot kMergePlus = GuideSign({105, 0});
inline constexpr Spot kMergeOtherFruit = GuidePicture({66, 66}, {160, 0});
inline constexpr Spot kMergeEquals = GuideSign({212, 0});
inline constexpr Spot kMergeNextFruit = GuidePicture({84, 84}, {270, 0});
// The red line, a fruit just over it.
inline constexpr Spot kRedLineLine = GuidePicture({260, 30}, {160, -10});
inline constexpr Spot kRedLineFruit = GuidePicture({80, 80}, {160, 50});
inline constexpr Spot kKnowButton{.size = {520, 160}, .position = {0, -560}};

}  // namespace start_menu

// --- The shop's card (the run's and the start menu's), from its centre ---
namespace shop {

// The run's card; the start menu's is kShopCard.
inline constexpr engine::Vec2 kCard{900, 1400};
// The balance and both stocks under the ribbon, their tops this far below the card's, in the
// start menu's order: coins, invincible fruits, arrows.
inline constexpr float kFiguresY = -210;
inline constexpr engine::Vec2 kFigurePlateSize{236, 76};
inline constexpr Spot kMoneyTextPlate{
    .anchor = {0.5f, 1}, .size = kFigurePlateSize, .position = {-256, kFiguresY}};
inline constexpr Spot kInvincibleFruitTextPlate{
    .anchor = {0.5f, 1}, .size = kFigurePlateSize, .position = {0, kFiguresY}};
inline constexpr Spot kArrowTextPlate{
    .anchor = {0.5f, 1}, .size = kFigurePlateSize, .position = {256, kFiguresY}};

// One product row (ShopItemUI), from its centre.
inline constexpr engine::Vec2 kRowSize{780, 250};
inline constexpr float kRowRim = 4;  // the warm rim around the row's white face
inline constexpr float kIconSize = 128;
inline constexpr Spot kIconWell{
    .anchor = {0, 0.5f}, .size = {kIconSize, kIconSize}, .position = {88, 0}};
inline constexpr Spot kItemIcon{.anchor = {0, 0.5f}, .size = {108, 108}, .position = {88, 0}};
// The sold-out stamp on the icon's lower right, the level badge on its upper left.
inline constexpr Spot kSoldOut{.anchor = {0, 0.5f}, .size = {76, 76}, .position = {128, -38}};
inline constexpr Spot kLevelPanel{.anchor = {0, 0.5f}, .size = {96, 44}, .position = {60, 62}};
inline constexpr Spot kLevelCaption{.anchor = {0, 0.5f}, .size = {40, 40}, .position = {26, 1}};
inline constexpr Spot kItemLevel{.anchor = {0, 0.5f}, .size = {44, 40}, .position = {64, 1}};
// The name, the description and the next level's line start at one left edge.
inline constexpr float kTextLeft = 176;
inline constexpr Spot kItemName{
    .anchor = {0, 1}, .size = {370, 50}, .position = {kTextLeft, -16}, .pivot = {0, 1}};
inline constexpr Spot kItemDescription{
    .anchor = {0, 1}, .size = {370, 80}, .position = {kTextLeft, -64}, .pivot = {0, 1}};
inline constexpr Spot kItemNext{
    .anchor = {0, 0}, .size = {370, 80}, .position = {kTextLeft, 10}, .pivot = {0, 0}};
// The price with its coin over the buy button.
inline constexpr Spot kCoin{.anchor = {1, 1}, .size = {40, 40}, .position = {-182, -40}};
inline constexpr Spot kItemPrice{
    .anchor = {1, 1}, .size = {150, 44}, .position = {-154, -40}, .pivot = {0, 0.5f}};
inline constexpr Spot kBuyButton{.anchor = {1, 0}, .size = {196, 90}, .position = {-120, 60}};

// The rows scroll in a sunk tray between the figures and the foot buttons: as wide as a row
// and the column's padding, as tall as the card less what the figures and the buttons take.
inline constexpr float kRowSpacing = 14;
inline constexpr engine::Padding kColumnPadding{.left = 20, .right = 20, .top = 18, .bottom = 18};
inline constexpr float kFiguresAndButtonsHeight = 510;
inline constexpr float kProductsWidth = kRowSize.x + kColumnPadding.left + kColumnPadding.right;
inline constexpr float kProductsY = -10;
// The foot buttons, kFootButtonRise above the card's bottom edge.
inline constexpr Spot kAdButton{.size = {330, 130}, .position = {-190, 0}};
// The back button is the shop root's child: its height is the card's plus the foot's.
inline constexpr Spot kCloseButton{.size = {330, 130}, .position = {190, 0}};

}  // namespace shop

// --- The start menu's board panel, from its card's centre ---
// Every control is a thumb's size (ui::kMinTouch): the lists are on three pages, one shown at
// a time under their tabs.
namespace board_panel {

inline constexpr engine::Vec2 kCard{960, 1600};
inline constexpr float kCardY = 20;
inline constexpr float kLineWidth = 860;
inline constexpr Spot kStatusText{.size = {kLineWidth, 56}, .position = {0, 640}};
inline constexpr Spot kMeText{.size = {kLineWidth, 56}, .position = {0, 588}};
// The tabs: the day's top, the friends, the player's own.
inline constexpr engine::Vec2 kTabSize{280, 130};
inline constexpr float kTabsY = 470;
inline constexpr float kTabPitch = 295;
inline constexpr Spot kTopTab{.size = kTabSize, .position = {-kTabPitch, kTabsY}};
inline constexpr Spot kFriendTab{.size = kTabSize, .position = {0, kTabsY}};
inline constexpr Spot kMeTab{.size = kTabSize, .position = {kTabPitch, kTabsY}};
inline constexpr Spot kChosenTab{.size = {310, 160}};
// A page fills the card between the tabs and the notice line.
inline constexpr Spot kPage{.size = {kLineWidth, 820}, .position = {0, -20}};
// Lists of rows from the page's top: the rank, the name over its score, and a watch button.
// A name's line holds 16 of the widest characters at 32 units.
inline constexpr int kTopRows = 5;
inline constexpr int kFriendRows = 3;
inline constexpr int kRunRows = 4;
inline constexpr engine::Vec2 kRowSize{kLineWidth, 136};
inline constexpr float kRowPitch = 146;
inline constexpr Spot kTopList{.anchor = {0.5f, 1}, .size = {kLineWidth, 730}, .pivot = {0.5f, 1}};
inline constexpr Spot kFriendList{
    .anchor = {0.5f, 1}, .size = {kLineWidth, 438}, .pivot = {0.5f, 1}};
inline constexpr Spot kRank{.anchor = {0, 0.5f}, .size = {80, 60}, .position = {45, 0}};
inline constexpr Spot kName{
    .anchor = {0, 0.5f}, .size = {545, 54}, .position = {95, 26}, .pivot = {0, 0.5f}};
inline constexpr Spot kScore{
    .anchor = {0, 0.5f}, .size = {545, 48}, .position = {95, -30}, .pivot = {0, 0.5f}};
inline constexpr Spot kRowWatch{.anchor = {1, 0.5f}, .size = {200, 130}, .position = {-103, 0}};
// The player's runs, two lines each, under their caption.
inline constexpr Spot kRunCaption{
    .anchor = {0.5f, 1}, .size = {kLineWidth, 50}, .position = {0, -30}};
inline constexpr Spot kRunList{
    .anchor = {0.5f, 1}, .size = {kLineWidth, 376}, .position = {0, -60}, .pivot = {0.5f, 1}};
inline constexpr float kRunPitch = 94;
inline constexpr engine::Vec2 kRunRowSize{kLineWidth, 88};
// The friend code on the friends' page, the name and the deletion on the player's, each row
// with its button at the right; a long name goes under its caption.
inline constexpr Spot kCodeRow{.size = {kLineWidth, 140}, .position = {0, -300}};
inline constexpr Spot kNameRow{.size = {kLineWidth, 140}, .position = {0, -130}};
inline constexpr Spot kRowText{
    .anchor = {0, 0.5f}, .size = {540, 110}, .position = {20, 0}, .pivot = {0, 0.5f}};
inline constexpr Spot kRowButton{.anchor = {1, 0.5f}, .size = {270, 130}, .position = {-140, 0}};
inline constexpr Spot kDeleteButton{.size = {460, 130}, .position = {0, -310}};
inline constexpr Spot kNoticeText{.size = {kLineWidth, 50}, .position = {0, -565}};
inline constexpr Spot kCloseButton{.size = {380, 130}, .position = {0, -680}};

}  // namespace board_panel

}  // namespace game::hud_layout
