#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DestroyCheck.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/InputManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/ItemButton.h"
#include "game/data/GameData.h"
#include "game/scenes/layout.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/templates.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;
using ui::Palette;

// The draw catalogue: the five smallest fruits, the orange and the two special fruits.
constexpr int kDrawCatalogue[] = {
    1, 2, 3, 4, 5, Const::OrangeId, Const::InvincibleFruitId, Const::ArrowId};
// The merge chain by level, and the fruits only a summon hangs.
constexpr int kMergeChain[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kSpecialFruits[] = {Const::InvincibleFruitId, Const::ArrowId};

std::vector<const FruitTemplate*> FruitsById(std::span<const int> ids) {
  std::vector<const FruitTemplate*> out;
  for (int id : ids) {
    if (const FruitTemplate* templ = Templates().Fruit(id)) out.push_back(templ);
  }
  return out;
}

// A wooden part of the box with a solid collider; size is what is drawn, the collider may be
// thicker on the outside (offset) so that nothing tunnels through.
SceneObject& Plank(engine::Scene& scene, const char* name, SceneObject& box, const char* sprite,
                   Vec2 at, Vec2 size, Vec2 colliderSize, Vec2 colliderOffset) {
  SceneObject& part = scene.CreateObject(name, &box);
  part.SetLocalPosition({at.x, at.y, 0});
  auto& art = part.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, sprite));
  art.SetDrawSize(size);
  art.SetLayer(WorldLayer::kBox);
  auto& collider = part.AddComponent<engine::BoxCollider>();
  collider.SetSize(colliderSize);
  collider.SetOffset(colliderOffset);
  collider.SetFriction(0.5f);
  return part;
}

// The box: floor and walls, and across its top the overflow zone, all in the box's space so
// that the box items widen and heighten them together.
SceneObject& MakeBox(engine::Scene& scene) {
  using namespace layout;
  SceneObject& box = scene.CreateObject("Box");
  box.SetPosition({kBoxPosition.x, kBoxPosition.y, 0});
  auto local = [](float worldY) { return worldY - kBoxPosition.y; };

  const float outer = kBoxInnerWidth + 2 * kWallThickness;
  const float bottom = kFloorCentre - kFloorThickness / 2;
  // The floor's collider reaches one unit down; it is no wider than the walls' colliders, so
  // a fruit outside the box falls past it.
  const float reach = 0.65f;
  Plank(scene, "Floor", box, "box_floor", {0, local(kFloorCentre)}, {outer, kFloorThickness},
        {outer + 2 * reach, kFloorThickness + 1}, {0, -0.5f});

  const float wallHeight = kWallTop - bottom;
  const float wallY = local(bottom + wallHeight / 2);
  const float wallX = kBoxInnerWidth / 2 + kWallThickness / 2;
  Plank(scene, "LeftWall", box, "box_wall", {-wallX, wallY}, {kWallThickness, wallHeight},
        {kWallThickness + reach, wallHeight}, {-reach / 2, 0});
  Plank(scene, "RightWall", box, "box_wall", {wallX, wallY}, {kWallThickness, wallHeight},
        {kWallThickness + reach, wallHeight}, {reach / 2, 0});

  // The warning line is the zone's lower edge; the zone reaches up to the walls' top.
  SceneObject& line = scene.CreateObject("OverflowLine", &box);
  line.SetLocalPosition({0, local(kOverflowLineY), 0});
  auto& art = line.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, "overflow_line"));
  art.SetDrawSize({kBoxInnerWidth, 0.24f});
  art.SetLayer(WorldLayer::kOverflowLine);
  auto& zone = line.AddComponent<engine::BoxCollider>();
  const float zoneHeight = kWallTop - kOverflowLineY;
  zone.SetSize({kBoxInnerWidth, zoneHeight});
  zone.SetOffset({0, zoneHeight / 2});
  zone.SetTrigger(true);
  line.AddComponent<DestroyCheck>();
  return box;
}

SceneObject& MakeStamp(engine::Scene& scene) {
  SceneObject& stamp = scene.CreateObject("Stamp");
  stamp.SetPosition({0, layout::kStampY, 0});
  auto& art = stamp.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, "dropper"));
  art.SetDrawSize(layout::kStampSize);
  art.SetLayer(WorldLayer::kDropper);
  return stamp;
}

SceneObject& MakeKillZone(engine::Scene& scene) {
  SceneObject& zone = scene.CreateObject("KillZone");
  zone.SetPosition({0, layout::kKillZoneY, 0});
  auto& collider = zone.AddComponent<engine::BoxCollider>();
  collider.SetSize(layout::kKillZoneSize);
  collider.SetTrigger(true);
  zone.AddComponent<KillZone>();
  return zone;
}

AudioManager& MakeAudio(engine::Scene& scene) {
  SceneObject& object = scene.CreateObject("AudioManager");
  auto& audio = object.AddComponent<AudioManager>();
  engine::Mixer& mixer = scene.GetWorld().Get<engine::Mixer>();
  audio.settings = SharedGameData().settings;
  audio.bgmSource = std::make_unique<engine::AudioSource>(mixer, "bgmSource");
  audio.bgmSource->SetLoop(true);
  audio.sfxSource = std::make_unique<engine::AudioSource>(mixer, "sfxSource");
  audio.sfxSource2 = std::make_unique<engine::AudioSource>(mixer, "sfxSource2");
  audio.soundOnSprite = ui::SpriteNamed(scene, "icon_sound_on");
  audio.soundOffSprite = ui::SpriteNamed(scene, "icon_sound_off");
  if (engine::ClipRef music = SoundClip("music")) audio.bgmClips.push_back(music);
  audio.dropFruitClip = SoundClip("drop");
  audio.combinationClip = SoundClip("merge");
  audio.levelUpClip = SoundClip("levelup");
  audio.gameOverClip = SoundClip("gameover");
  for (const char* name : {"collide1", "collide2", "collide3"}) {
    if (engine::ClipRef clip = SoundClip(name)) audio.colliderClips.push_back(clip);
  }
  return audio;
}

// A paper plate of the HUD: a rounded cream panel with a warm rim.
SceneObject& Plate(engine::Scene& scene, const char* name, SceneObject& parent, Vec2 centre,
                   Vec2 size) {
  SceneObject& rim = ui::Place(scene, std::string(name), parent,
                               {.anchor = {0, 0}, .size = size, .position = centre});
  ui::AddImage(rim, "", Palette::kPlateEdge).SetCornerRadius(size.y * 0.3f);
  SceneObject& face = ui::Place(scene, "Face", rim, {.size = {size.x - 10, size.y - 10}});
  ui::AddImage(face, "", Palette::kPaper).SetCornerRadius(size.y * 0.3f - 5);
  return rim;
}

// The preview images of the next fruit: "A + A = B".
engine::Image& Preview(engine::Scene& scene, const char* name, SceneObject& hud, Vec2 centre,
                       float size) {
  SceneObject& object =
      ui::Place(scene, name, hud, {.anchor = {0, 0}, .size = {size, size}, .position = centre});
  engine::Image& image = ui::AddImage(object, "fruit_01");
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

// A special-fruit button: the round button with the fruit on its face and a count badge.
ItemButton& SpecialButton(engine::Scene& scene, const char* name, SceneObject& hud,
                          const char* icon, Vec2 centre) {
  engine::Button& button = ui::RoundButton(
      scene, name, hud, icon, {.anchor = {0, 0}, .size = ui::RoundSize(150), .position = centre});
  SceneObject& object = button.Owner();
  SceneObject& badge = ui::Place(scene, "Badge", object,
                                 {.anchor = {1, 1}, .size = {64, 64}, .position = {-8, -10}});
  ui::AddImage(badge, "badge").SetRaycastTarget(false);
  engine::Text& count =
      ui::Label(scene, "Count", badge, {.text = "0", .fontSize = 38, .color = Palette::kWhite},
                {.size = {64, 64}, .position = {0, 1}});
  auto& item = object.AddComponent<ItemButton>();
  item.image = object.FindChild("Icon")->GetComponent<engine::Image>();
  item.Count = count;
  item.button = button;
  return item;
}

struct Hud {
  SceneObject* root = nullptr;
  engine::Text* score = nullptr;
  engine::Text* level = nullptr;
  engine::Text* experience = nullptr;
  engine::Image* next = nullptr;
  engine::Image* next2 = nullptr;
  engine::Image* nextEquals = nullptr;
  SceneObject* playerItems = nullptr;
  engine::Button* pause = nullptr;
  engine::Toggle* sound = nullptr;
  engine::Button* drop = nullptr;
  ItemButton* invincible = nullptr;
  ItemButton* arrow = nullptr;
};

// The heads-up display in the reference frame: the top band above the box's rim, the bottom
// band below its floor. Canvas units, origin at the frame's bottom-left corner.
Hud MakeHud(engine::Scene& scene, SceneObject& canvas) {
  Hud hud;
  SceneObject& root = ui::MakeFrame(scene, "HUD", canvas);
  hud.root = &root;

  // Top band.
  hud.pause =
      &ui::RoundButton(scene, "PauseButton", root, "icon_pause",
                       {.anchor = {0, 0}, .size = ui::RoundSize(124), .position = {92, 1818}});

  SceneObject& scorePlate = Plate(scene, "ScorePlate", root, {380, 1818}, {330, 172});
  ui::Label(scene, "ScoreCaption", scorePlate,
            {.text = "分数", .fontSize = 38, .color = Palette::kInkSoft},
            {.anchor = {0.5f, 1}, .size = {300, 50}, .position = {0, -36}});
  hud.score = &ui::Label(scene, "ScoreText", root, {.text = "0", .fontSize = 84},
                         {.anchor = {0, 0}, .size = {310, 100}, .position = {380, 1790}});

  SceneObject& nextPlate = Plate(scene, "NextPlate", root, {800, 1818}, {440, 172});
  ui::Label(scene, "NextCaption", nextPlate,
            {.text = "下一个", .fontSize = 34, .color = Palette::kInkSoft},
            {.anchor = {0, 1}, .size = {140, 44}, .position = {92, -32}});
  ui::Label(scene, "MergeCaption", nextPlate,
            {.text = "合成", .fontSize = 34, .color = Palette::kInkSoft},
            {.anchor = {1, 1}, .size = {140, 44}, .position = {-74, -32}});
  hud.next = &Preview(scene, "NextFurite", root, {672, 1786}, 100);
  ui::Label(scene, "Plus", root, {.text = "+", .fontSize = 56, .color = Palette::kInkSoft},
            {.anchor = {0, 0}, .size = {40, 60}, .position = {738, 1786}});
  hud.next2 = &Preview(scene, "NextFurite2", root, {800, 1786}, 78);
  ui::Label(scene, "Equals", root, {.text = "=", .fontSize = 56, .color = Palette::kInkSoft},
            {.anchor = {0, 0}, .size = {40, 60}, .position = {860, 1786}});
  hud.nextEquals = &Preview(scene, "NextFuriteEquals", root, {944, 1786}, 100);

  // Just above the rim: the sound switch under the pause button, the level, the experience
  // bar and the button of the owned-items menu.
  hud.sound =
      &ui::RoundToggle(scene, "SoundToggle", root, "icon_sound_on",
                       {.anchor = {0, 0}, .size = ui::RoundSize(92), .position = {92, 1674}});

  SceneObject& levelPlate = Plate(scene, "LevelPlate", root, {250, 1676}, {170, 58});
  ui::Label(scene, "LevelCaption", levelPlate,
            {.text = "等级", .fontSize = 34, .color = Palette::kInkSoft},
            {.anchor = {0, 0.5f}, .size = {76, 50}, .position = {46, 0}});
  hud.level = &ui::Label(scene, "LevelText", root, {.text = "1", .fontSize = 40},
                         {.anchor = {0, 0}, .size = {70, 54}, .position = {290, 1677}});

  constexpr float kBarWidth = 500;
  SceneObject& bar = ui::Place(
      scene, "ExpBar", root, {.anchor = {0, 0}, .size = {kBarWidth, 48}, .position = {605, 1676}});
  ui::AddImage(bar, "bar_back");
  SceneObject& fill =
      ui::Place(scene, "Fill", bar,
                {.anchor = {0, 0.5f}, .size = {0, 48}, .position = {0, 0}, .pivot = {0, 0.5f}});
  // Tinted a little deeper than the art, so that the white figures on it stay readable.
  ui::AddImage(fill, "bar_fill", {0.55f, 0.8f, 0.92f, 1}).SetRaycastTarget(false);
  fill.AddComponent<ExpBarFill>().fullWidth = kBarWidth;
  hud.experience =
      &ui::Label(scene, "ExpText", root,
                 {.text = "0/100", .fontSize = 34, .color = Palette::kWhite, .shadow = true},
                 {.anchor = {0, 0}, .size = {300, 44}, .position = {605, 1677}});
  // A dark shadow keeps the figures readable on the bright fill too.
  root.FindChild("ExpTextShadow")
      ->GetComponent<engine::Text>()
      ->SetColor({0.24f, 0.1f, 0.3f, 0.9f});

  // The owned items: a card of tiles that drops down under its button. Its children are the
  // tiles only (each rebuild destroys them all), so the card's face and title are its own.
  engine::Button& itemsButton =
      ui::RoundButton(scene, "PlayerItemsButton", root, "icon_items",
                      {.anchor = {0, 0}, .size = ui::RoundSize(92), .position = {988, 1674}});
  const float columns = 4;
  const float spacing = 10;
  const engine::Padding padding{.left = 18, .right = 18, .top = 64, .bottom = 52};
  const float menuWidth =
      columns * kItemTileSize.x + (columns - 1) * spacing + padding.left + padding.right;
  SceneObject& items = ui::Place(
      scene, "PlayerItemsMenu", root,
      {.anchor = {0, 0}, .size = {menuWidth, 0}, .position = {1036, 1614}, .pivot = {1, 1}});
  ui::AddImage(items, "", Palette::kTray).SetCornerRadius(32);
  ui::AddText(items, "我的道具", 38, Palette::kWhite)
      .SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Top);
  ui::AddText(items, "升级时选的道具都在这里", 26, Palette::kCream)
      .SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Bottom);
  auto& grid = items.AddComponent<engine::GridLayout>();
  grid.SetCellSize(kItemTileSize);
  grid.SetSpacing({spacing, spacing});
  grid.SetColumns(static_cast<int>(columns));
  grid.SetPadding(padding);
  grid.SetAlignment(engine::ChildAlignment::UpperLeft);
  grid.SetFitContent(true);
  // A tap on the open card closes it too.
  engine::Button& close = items.AddComponent<engine::Button>();
  ui::AddButtonSound(items);
  engine::Ref<SceneObject> menu(items);
  itemsButton.onClick.AddAuthoredListener([menu] { menu->SetActive(!menu->ActiveSelf()); });
  close.onClick.AddAuthoredListener([menu] { menu->SetActive(false); });
  items.SetActive(false);
  hud.playerItems = &items;

  // Bottom band: the summons on the left, the drop on the right (where a downward swipe
  // drops too).
  hud.invincible =
      &SpecialButton(scene, "InvincibleFruitItemButton", root, "item_invincible", {120, 112});
  hud.arrow = &SpecialButton(scene, "ArrowItemButton", root, "item_arrow", {300, 112});
  hud.drop = &ui::PillButton(scene, "DownButton", root, {.text = "放下", .icon = "icon_drop"},
                             {.anchor = {0, 0}, .size = {360, 140}, .position = {850, 112}});
  return hud;
}

struct MenuLabels {
  engine::Text* score = nullptr;
  engine::Text* level = nullptr;
};

// A full-screen menu: the dimmed game behind it (which also stops taps from reaching the
// HUD), a paper card, the run's score and level.
SceneObject& MenuBase(engine::Scene& scene, const char* name, SceneObject& canvas,
                      const char* title, Vec2 panelSize, const char* scoreName,
                      const char* levelName, MenuLabels& labels) {
  SceneObject& menu = ui::Fill(scene, name, canvas);
  ui::AddImage(menu, "", Palette::kDim);
  SceneObject& panel = ui::PaperPanel(scene, "Panel", menu, panelSize, title);
  float top = panelSize.y / 2;
  SceneObject& scoreRow = ui::Place(scene, "ScoreRow", panel,
                                    {.size = {panelSize.x - 140, 96}, .position = {0, top - 250}});
  ui::AddImage(scoreRow, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(30);
  ui::Label(scene, "ScoreCaption", scoreRow,
            {.text = "分数", .fontSize = 44, .color = Palette::kInkSoft},
            {.anchor = {0, 0.5f}, .size = {200, 80}, .position = {120, 0}});
  SceneObject& levelRow = ui::Place(scene, "LevelRow", panel,
                                    {.size = {panelSize.x - 140, 96}, .position = {0, top - 362}});
  ui::AddImage(levelRow, "", {0.98f, 0.88f, 0.72f, 1}).SetCornerRadius(30);
  ui::Label(scene, "LevelCaption", levelRow,
            {.text = "等级", .fontSize = 44, .color = Palette::kInkSoft},
            {.anchor = {0, 0.5f}, .size = {200, 80}, .position = {120, 0}});
  // The figures are the menu's own children, so that tools find them by a short path.
  labels.score = &ui::Label(scene, scoreName, menu, {.text = "0", .fontSize = 60},
                            {.size = {420, 90}, .position = {90, top - 250}});
  labels.level = &ui::Label(scene, levelName, menu, {.text = "1", .fontSize = 60},
                            {.size = {420, 90}, .position = {90, top - 362}});
  labels.score->SetAlignment(engine::TextAlign::Left);
  labels.level->SetAlignment(engine::TextAlign::Left);
  return menu;
}

// Binds a menu button to an operation of the run controller, as authored wiring.
void Bind(engine::Button& button, engine::Ref<GameManager> game, void (GameManager::*operation)()) {
  button.onClick.AddAuthoredListener([game, operation] { ((*game).*operation)(); });
}

// Binds a button to an operation of the HUD manager, as authored wiring.
void Bind(engine::Button& button, engine::Ref<UIManager> hud, void (UIManager::*operation)()) {
  button.onClick.AddAuthoredListener([hud, operation] { ((*hud).*operation)(); });
}

// A panel that later screens fill; authored now so that the references to it hold.
SceneObject& PlaceholderPanel(engine::Scene& scene, const char* name, SceneObject& canvas,
                              const char* title, Vec2 size) {
  SceneObject& menu = ui::Fill(scene, name, canvas);
  ui::AddImage(menu, "", Palette::kDim);
  ui::PaperPanel(scene, "Panel", menu, size, title);
  menu.SetActive(false);
  return menu;
}

// The button at the foot of a panel that closes it.
engine::Button& CloseButton(engine::Scene& scene, SceneObject& panel) {
  return ui::PillButton(scene, "CloseButton", panel, {.text = "关闭"},
                        {.size = {400, 140}, .position = {0, -470}});
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  const GameData& data = SharedGameData();

  // The hub first: everything that subscribes when enabled finds it.
  scene.CreateObject("GameEventMain").AddComponent<GameEventMain>();

  scene.Service<engine::PhysicsWorld>().SetGravity(FruitPhysics::kGravity);
  SceneObject& view = MakeView(scene);
  SceneObject& box = MakeBox(scene);
  SceneObject& stamp = MakeStamp(scene);
  MakeKillZone(scene);

  AudioManager& audio = MakeAudio(scene);
  auto& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  levels.FuritePrefabs = FruitsById(kMergeChain);
  levels.ScoreTextPrefab = &Templates().scorePopup;
  levels.ExplosionPrefab = &Templates().explosion;

  auto& hudManager = scene.CreateObject("UIManager").AddComponent<UIManager>();
  auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
  scene.CreateObject("InputManager").AddComponent<InputManager>().Settings = data.settings;

  SceneObject& canvas = ui::MakeScreenCanvas(scene, "Canvas");
  Hud hud = MakeHud(scene, canvas);

  SceneObject& levelUp = PlaceholderPanel(scene, "LevelUpMenu", canvas, "升级！", {860, 1000});
  SceneObject& options = ui::Place(scene, "LevelUpOptionsContainer", levelUp,
                                   {.size = {800, 560}, .position = {0, -60}});
  auto& cards = options.AddComponent<engine::HorizontalLayout>();
  cards.SetSpacing(20);
  cards.SetAlignment(engine::ChildAlignment::MiddleCenter);

  MenuLabels pauseLabels;
  SceneObject& pause = MenuBase(scene, "PauseMenu", canvas, "暂停", {760, 1160}, "PauseScoreText",
                                "PauseLevelText", pauseLabels);
  engine::Ref<GameManager> controller(game);
  engine::Ref<UIManager> hudRef(hudManager);
  Bind(ui::PillButton(scene, "ResumeButton", pause, {.text = "继续", .icon = "icon_play"},
                      {.size = {480, 150}, .position = {0, 50}}),
       controller, &GameManager::ResumeGame);
  Bind(ui::PillButton(scene, "RestartButton", pause, {.text = "重新开始", .icon = "icon_restart"},
                      {.size = {480, 150}, .position = {0, -110}}),
       controller, &GameManager::RestartGame);
  Bind(ui::PillButton(scene, "QuitButton", pause, {.text = "退出", .icon = "icon_home"},
                      {.size = {480, 150}, .position = {0, -270}}),
       controller, &GameManager::QuitGame);
  Bind(ui::PillButton(scene, "ShopButton", pause, {.text = "商店", .icon = "icon_coin"},
                      {.size = {232, 120}, .position = {-124, -430}}),
       hudRef, &UIManager::ShowShop);
  Bind(ui::PillButton(scene, "AdButton", pause, {.text = "领金币", .icon = "icon_play"},
                      {.size = {232, 120}, .position = {124, -430}}),
       hudRef, &UIManager::ShowAd);
  AddMenuNavigation(pause);
  SpriteTitle(scene, pause, "PAUSE", {0, 700}, 120);
  pause.SetActive(false);

  MenuLabels overLabels;
  SceneObject& over = MenuBase(scene, "GameOverMenu", canvas, "游戏结束", {760, 880},
                               "GameOverScoreText", "GameOverPauseLevelText", overLabels);
  Bind(ui::PillButton(scene, "RestartButton", over, {.text = "重新开始", .icon = "icon_restart"},
                      {.size = {480, 150}, .position = {0, -100}}),
       controller, &GameManager::RestartGame);
  Bind(ui::PillButton(scene, "QuitButton", over, {.text = "退出", .icon = "icon_home"},
                      {.size = {480, 150}, .position = {0, -265}}),
       controller, &GameManager::QuitGame);
  AddMenuNavigation(over);
  over.SetActive(false);

  // The in-run shop and ad panels open over the pause menu, so they come after it, and are
  // tall enough to cover it.
  const Vec2 panelSize{880, 1260};
  SceneObject& shop = PlaceholderPanel(scene, "ShopLayout", canvas, "商店", panelSize);
  Bind(CloseButton(scene, shop), hudRef, &UIManager::HideShop);
  SceneObject& ad = PlaceholderPanel(scene, "AdLayout", canvas, "看视频领金币", panelSize);
  Bind(CloseButton(scene, ad), hudRef, &UIManager::HideAd);

  Bind(*hud.pause, controller, &GameManager::PauseGame);

  // The run controller.
  game.MainCamera = view.GetComponent<engine::Camera>();
  game.AllItems = data.items;
  game.Box = box;
  game.Stamp = stamp;
  game.FuritePrefabs = FruitsById(kDrawCatalogue);
  game.FuriteSpecialPrefabs = FruitsById(kSpecialFruits);
  game.NextFurite = hud.next;
  game.NextFurite2 = hud.next2;
  game.NextFuriteEquals = hud.nextEquals;
  game.minX = -layout::kDropperRange;
  game.maxX = layout::kDropperRange;
  game.pauseMenu = pause;
  game.gameOverMenu = over;
  game.gameStart = hud.root;
  game.levelUpMenu = levelUp;
  game.DefaultFuriteSprite = ui::SpriteNamed(scene, "fruit_unknown");
  game.settings = data.settings;
  game.DownButton = hud.drop;
  game.InvincibleFruitItemButton = hud.invincible;
  game.ArrowItemButton = hud.arrow;

  // The HUD manager.
  hudManager.ScoreText = hud.score;
  hudManager.LevelText = hud.level;
  hudManager.ExpText = hud.experience;
  hudManager.PauseScoreText = pauseLabels.score;
  hudManager.PauseLevelText = pauseLabels.level;
  hudManager.GameOverScoreText = overLabels.score;
  hudManager.GameOverPauseLevelText = overLabels.level;
  hudManager.LevelUpMenu = levelUp;
  hudManager.LevelUpOptionsContainer = options;
  hudManager.ShopLayout = shop;
  hudManager.adLayout = ad;
  hudManager.PlayerItemsMenu = hud.playerItems;
  hudManager.ItemPrefab = &Templates().itemTile;

  audio.soundToggle = hud.sound;
}

}  // namespace game
