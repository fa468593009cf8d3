#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/UI/ExpBarFill.h"
#include "game/Scripts/UI/ItemButton.h"
#include "game/Scripts/UI/LocalizedText.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

// The run scene's heads-up display, in the reference frame; where each part sits is in
// hud_layout.h.
namespace game {

namespace {

using engine::SceneObject;
using ui::Palette;
namespace at = hud_layout;

// A paper plate of the HUD: a rounded cream panel with a warm rim.
SceneObject& Plate(engine::Scene& scene, const char* name, SceneObject& parent,
                   const ui::Spot& spot) {
  SceneObject& rim = ui::Place(scene, name, parent, spot);
  ui::AddImage(rim, "", Palette::kPlateEdge).SetCornerRadius(spot.size.y * 0.3f);
  SceneObject& face = ui::Place(scene, "Face", rim, {.size = {spot.size.x - 10, spot.size.y - 10}});
  ui::AddImage(face, "", Palette::kPaper).SetCornerRadius(spot.size.y * 0.3f - 5);
  return rim;
}

// The preview images of the next fruit: "A + A = B".
engine::Image& Preview(engine::Scene& scene, const char* name, SceneObject& hud,
                       const ui::Spot& spot) {
  SceneObject& object = ui::Place(scene, name, hud, spot);
  engine::Image& image = ui::AddImage(object, "fruit_01");
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

// A special-fruit button: the round button with the fruit on its face and a count badge.
ItemButton& SpecialButton(engine::Scene& scene, const char* name, SceneObject& hud,
                          const char* icon, const ui::Spot& spot) {
  engine::Button& button = ui::RoundButton(scene, name, hud, icon, spot);
  SceneObject& object = button.Owner();
  SceneObject& badge = ui::Place(scene, "Badge", object, at::kBadge);
  ui::AddImage(badge, "badge").SetRaycastTarget(false);
  engine::Text& count =
      ui::Label(scene, "Count", badge, {.text = "0", .fontSize = 38, .color = Palette::kWhite},
                at::kBadgeCount);
  auto& item = object.AddComponent<ItemButton>();
  item.image = object.FindChild("Icon")->GetComponent<engine::Image>();
  item.Count = count;
  item.button = button;
  return item;
}

// The owned items: a card of tiles that drops down under its button. Its children are the
// tiles only (each rebuild destroys them all), so the card's face and title are its own.
SceneObject& PlayerItems(engine::Scene& scene, SceneObject& root) {
  engine::Button& itemsButton =
      ui::RoundButton(scene, "PlayerItemsButton", root, "icon_items", at::kPlayerItemsButton);
  SceneObject& items = ui::Place(scene, "PlayerItemsMenu", root, at::kPlayerItemsMenu);
  ui::AddImage(items, "", Palette::kTray).SetCornerRadius(32);
  engine::Text& title = ui::AddText(items, "", 38, Palette::kWhite);
  title.SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Top);
  Localize(title, "hud.items");
  engine::Text& hint = ui::AddText(items, "", 32, Palette::kCream);
  hint.SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Bottom);
  Localize(hint, "hud.itemsHint");
  auto& grid = items.AddComponent<engine::GridLayout>();
  grid.SetCellSize(kItemTileSize);
  grid.SetSpacing({at::kItemSpacing, at::kItemSpacing});
  grid.SetColumns(at::kItemColumns);
  grid.SetPadding(at::kItemPadding);
  grid.SetAlignment(engine::ChildAlignment::UpperLeft);
  grid.SetFitContent(true);
  // A tap on the open card closes it too.
  engine::Button& close = items.AddComponent<engine::Button>();
  ui::AddButtonSound(items);
  engine::Ref<SceneObject> menu(items);
  itemsButton.onClick.AddAuthoredListener([menu] { menu->SetActive(!menu->ActiveSelf()); });
  close.onClick.AddAuthoredListener([menu] { menu->SetActive(false); });
  items.SetActive(false);
  return items;
}

}  // namespace

HudParts MakeHud(engine::Scene& scene, SceneObject& canvas, engine::ReferenceTargets& targets) {
  SceneObject& root = ui::MakeFrame(scene, "HUD", canvas);
  targets.Add("GameManager.gameStart", root);

  // Top band.
  engine::Button& pauseButton =
      ui::RoundButton(scene, "PauseButton", root, "icon_pause", at::kPauseButton);

  SceneObject& scorePlate = Plate(scene, "ScorePlate", root, at::kScorePlate);
  ui::Label(scene, "ScoreCaption", scorePlate,
            {.key = "common.score", .fontSize = 38, .color = Palette::kInkSoft}, at::kScoreCaption);
  targets.Add("UIManager.ScoreText",
              ui::Label(scene, "ScoreText", root, {.text = "0", .fontSize = 84}, at::kScoreText));

  SceneObject& nextPlate = Plate(scene, "NextPlate", root, at::kNextPlate);
  ui::Label(scene, "NextCaption", nextPlate,
            {.key = "hud.next", .fontSize = 34, .color = Palette::kInkSoft}, at::kNextCaption);
  ui::Label(scene, "MergeCaption", nextPlate,
            {.key = "hud.merge", .fontSize = 34, .color = Palette::kInkSoft}, at::kMergeCaption);
  targets.Add("GameManager.NextFurite", Preview(scene, "NextFurite", root, at::kNextFurite));
  ui::Label(scene, "Plus", root, {.text = "+", .fontSize = 56, .color = Palette::kInkSoft},
            at::kPlus);
  targets.Add("GameManager.NextFurite2", Preview(scene, "NextFurite2", root, at::kNextFurite2));
  ui::Label(scene, "Equals", root, {.text = "=", .fontSize = 56, .color = Palette::kInkSoft},
            at::kEquals);
  targets.Add("GameManager.NextFuriteEquals",
              Preview(scene, "NextFuriteEquals", root, at::kNextFuriteEquals));

  // Just above the rim.
  targets.Add("AudioManager.soundToggle",
              ui::RoundToggle(scene, "SoundToggle", root, "icon_sound_on", at::kSoundToggle));

  SceneObject& levelPlate = Plate(scene, "LevelPlate", root, at::kLevelPlate);
  ui::Label(scene, "LevelCaption", levelPlate,
            {.key = "common.level", .fontSize = 34, .color = Palette::kInkSoft}, at::kLevelCaption);
  targets.Add("UIManager.LevelText",
              ui::Label(scene, "LevelText", root, {.text = "1", .fontSize = 40}, at::kLevelText));

  SceneObject& bar = ui::Place(scene, "ExpBar", root, at::kExpBar);
  ui::AddImage(bar, "bar_back");
  SceneObject& fill = ui::Place(scene, "Fill", bar, at::kExpBarFill);
  // Tinted a little deeper than the art, so that the white figures on it stay readable.
  ui::AddImage(fill, "bar_fill", {0.55f, 0.8f, 0.92f, 1}).SetRaycastTarget(false);
  fill.AddComponent<ExpBarFill>().fullWidth = at::kExpBar.size.x;
  targets.Add("UIManager.ExpText",
              ui::Label(scene, "ExpText", root,
                        {.text = "0/100", .fontSize = 34, .color = Palette::kWhite, .shadow = true},
                        at::kExpText));
  // A dark shadow keeps the figures readable on the bright fill too.
  root.FindChild("ExpTextShadow")
      ->GetComponent<engine::Text>()
      ->SetColor({0.24f, 0.1f, 0.3f, 0.9f});

  SceneObject& playerItemsMenu = PlayerItems(scene, root);
  targets.Add("UIManager.PlayerItemsMenu", playerItemsMenu);

  // Bottom band.
  targets.Add("GameManager.InvincibleFruitItemButton",
              SpecialButton(scene, "InvincibleFruitItemButton", root, "item_invincible",
                            at::kInvincibleFruitItemButton));
  targets.Add("GameManager.ArrowItemButton",
              SpecialButton(scene, "ArrowItemButton", root, "item_arrow", at::kArrowItemButton));
  // The badges count what this run may still summon, not the stock the start menu shows.
  ui::Label(scene, "SummonCaption", root,
            {.key = "hud.summonCaption", .fontSize = 32, .color = Palette::kInkSoft},
            at::kSummonCaption);
  targets.Add("GameManager.DownButton",
              ui::PillButton(scene, "DownButton", root, {.key = "hud.drop", .icon = "icon_drop"},
                             at::kDownButton));
  return {root, pauseButton, playerItemsMenu};
}

}  // namespace game
