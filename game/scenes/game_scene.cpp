#include <array>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template_shelf.h"
#include "engine/physics/physics_world.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/GameDrivers.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/InputManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/ItemUI.h"
#include "game/Scripts/UI/LevelUpOption.h"
#include "game/data/FruitTuning.h"
#include "game/scenes/game_context.h"
#include "game/scenes/layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

// The run scene: the world, the managers, the HUD and the menus, and the references that tie
// them together.
namespace game {

namespace {

template <size_t N>
std::vector<const FruitTemplate*> FruitsById(const GameTemplates& templates,
                                             const std::array<int, N>& ids) {
  std::vector<const FruitTemplate*> out;
  for (int id : ids) {
    if (const FruitTemplate* templ = templates.Fruit(id)) out.push_back(templ);
  }
  return out;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, GameContext& context) {
  const GameData& data = context.data;
  const GameTemplates& templates = context.templates;
  // A daily run draws from the day's seed from its first draw on, and steers with the
  // sensitivity its replay records: a replay's is the one it was played with (its record is a
  // throwaway one), a run's the record's within the settings' range (as the slider shows it).
  const std::optional<DailyChallenge::Run>& daily = DailyChallenge::current;
  if (daily) engine::Random::Seed(daily->seed);
  if (daily) data.settings->swipeSensitivity = daily->swipeSensitivity;

  // The hub first: everything that subscribes when enabled finds it.
  scene.CreateObject("GameEventMain").AddComponent<GameEventMain>();

  scene.Service<engine::PhysicsWorld>().SetGravity(FruitTuning::kGravity);
  // Every template the run makes, so that their pictures are made before the first frame.
  for (const engine::Template* templ : templates.All())
    scene.Service<engine::TemplateShelf>().Add(*templ);
  // What the managers point at, added by each part's builder as it makes it, wired below; the
  // scene keeps the list, so that a test can see that every entry found its field.
  auto& targets = scene.Service<engine::ReferenceTargets>();
  targets.Add("GameManager.MainCamera", MakeView(scene));
  targets.Add("GameManager.Box", MakeBox(scene));
  targets.Add("GameManager.Stamp", MakeStamp(scene));
  MakeKillZone(scene);

  AudioManager& audio = MakeAudio(scene, context);
  auto& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  levels.FuritePrefabs = FruitsById(templates, FruitTuning::kMergeChain);
  levels.ScoreTextPrefab = &templates.scorePopup;
  levels.ExplosionPrefab = &templates.explosion;

  auto& hudManager = scene.CreateObject("UIManager").AddComponent<UIManager>();
  auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
  scene.CreateObject("InputManager").AddComponent<InputManager>().Settings = data.settings;
  scene.CreateObject("GameDrivers").AddComponent<GameDrivers>();

  engine::SceneObject& canvas = ui::MakeScreenCanvas(scene, "Canvas");
  HudParts hud = MakeHud(scene, canvas, targets);
  if (daily) MakeDailyHud(scene, hud.root, *daily);
  MakeMenus(scene, canvas, data, game, hudManager, hud, targets);

  // The run controller: the scene's objects, and what the data gives it.
  targets.Wire(game, "GameManager", GameManager::kReferences);
  // A daily run plays as a new player would: the items as authored, no summons.
  game.AllItems = daily ? data.authoredItems : data.items;
  game.noSummons = daily.has_value();
  if (daily && !daily->watching) {
    game.dailyDate = daily->date;
    game.dailyRecords = data.daily;
  }
  game.FuritePrefabs = FruitsById(templates, FruitTuning::kDrawCatalogue);
  game.FuriteSpecialPrefabs = FruitsById(templates, FruitTuning::kSpecialFruits);
  game.minX = -layout::kDropperRange;
  game.maxX = layout::kDropperRange;
  game.DefaultFuriteSprite = ui::SpriteNamed(scene, "fruit_unknown");
  game.settings = data.settings;

  // The HUD manager.
  targets.Wire(hudManager, "UIManager", UIManager::kReferences);
  hudManager.ItemPrefab = &templates.itemTile;
  hudManager.LevelUpOptionPrefab = &templates.levelUpOption;
  // The offer's cards and the owned-items tiles take an item's icon and texts when they are
  // made: each item's look is warmed as a new card and tile would show it.
  auto& shelf = scene.Service<engine::TemplateShelf>();
  for (const std::shared_ptr<ItemEntity>& item : game.AllItems) {
    if (!item) continue;
    shelf.Add(templates.levelUpOption, [item](engine::SceneObject& card) {
      engine::Checked(card.GetComponent<LevelUpOption>()).Initialize(*item, false, 1, [] {});
    });
    shelf.Add(templates.itemTile, [item](engine::SceneObject& tile) {
      engine::Checked(tile.GetComponent<ItemUI>()).Initialize(*item);
    });
  }

  targets.Wire(audio, "AudioManager", AudioManager::kReferences);
}

}  // namespace game
