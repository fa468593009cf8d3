#pragma once

#include "engine/core/math.h"
#include "engine/ui/layout_group.h"
#include "game/scenes/templates.h"
#include "game/scenes/ui_kit.h"

// Where the run scene's HUD and menus place their parts, in canvas units of the 1080 x 1920
// reference frame (world layout: layout.h). One row per part, named as the part's object.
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

// A daily run: its plate in the bottom band between the summons and the drop. A replay's
// mark, with how to leave it, lies over the summons (which a daily run has none of), on a
// canvas of its own above every menu.
inline constexpr Spot kDailyPlate{.anchor = {0, 0}, .size = {270, 124}, .position = {522, 112}};
inline constexpr Spot kDailyCaption{.size = {250, 56}, .position = {0, 22}};
inline constexpr Spot kDailyDate{.size = {250, 42}, .position = {0, -30}};
inline constexpr int kReplayCanvasOrder = 50;
inline constexpr Spot kReplayMark{.anchor = {0, 0}, .size = {350, 220}, .position = {205, 120}};
inline constexpr Spot kReplayMarkText{.size = {320, 64}, .position = {0, 50}};
inline constexpr Spot kReplayLeave{.size = {320, 60}, .position = {0, -30}};

// --- The menus, centred on the canvas; positions from the card's centre ---

inline constexpr engine::Vec2 kPauseCard{760, 1160};
inline constexpr engine::Vec2 kGameOverCard{760, 880};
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

inline constexpr Spot kGameOverRestartButton{.size = {480, 150}, .position = {0, -100}};
inline constexpr Spot kGameOverQuitButton{.size = {480, 150}, .position = {0, -265}};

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

// The start menu's daily row, from the frame's centre, between the start button and the row
// of menu buttons: the daily button, today's best and the streak on a plate, the watch
// button. The start button and the menu row sit as kStartButton and kMenuRowY say.
namespace start_menu {
inline constexpr Spot kStartButton{.size = {560, 170}, .position = {0, -385}};
inline constexpr float kMenuRowY = -735;
inline constexpr Spot kDailyButton{.size = {400, 140}, .position = {-240, -575}};
inline constexpr Spot kDailyPlate{.size = {300, 140}, .position = {135, -575}};
inline constexpr Spot kDailyBestText{.size = {280, 56}, .position = {0, 26}};
inline constexpr Spot kDailyStreakText{.size = {280, 46}, .position = {0, -32}};
inline constexpr Spot kWatchButton{.size = {180, 140}, .position = {400, -575}};
}  // namespace start_menu

}  // namespace game::hud_layout
