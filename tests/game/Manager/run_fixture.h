/*
 * Builds a small but complete run scene in code, and gives tests the handles to drive it and the
 * readers to check it. FruitKinds makes the fruit definitions and templates, the Add functions
 * make single scene parts, and BuildRun joins them: it enters objects under reference names and
 * wires the HUD manager and the run controller from those names. RunTest registers BuildRun as a
 * scene loader, so a load fills run with new pointers, and its readers collect sounds, log lines
 * and live fruits. The managers get templates by pointer, so the FruitKinds object has to live as
 * long as the scene built from it.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DestroyCheck.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/Scripts/Manager/GameManager.h"
#include "game/Scripts/Manager/InputManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/Settings.h"
#include "game/Scripts/UI/ItemButton.h"
#include "game/Scripts/UI/LevelUpOption.h"
#include "game/fixtures/app_fixture.h"
#include "game/scenes/templates.h"
#include "support/temp_folder.h"

namespace run_test {

using game_test::Clip;
using game_test::kFrame;

// A 1 x 1 picture that is never drawn, so that a renderer's bounds are its object's scale.
inline const engine::Sprite* UnitSprite() {
  // Static, so the pointer handed to the renderers stays valid for the rest of the test program.
  static const engine::Sprite sprite{"unit", "", {1, 1}, {0.5f, 0.5f}, 1};
  return &sprite;
}

// The fruits of the tests: a chain of six levels (ids 1 to 6, the orange being level 6 and
// the top), the invincible fruit and the arrow fruit. A fruit's diameter is its scale.
class FruitKinds {
 public:
  FruitKinds() {
    // The steps between levels grow by one: 2, 3, 4, 5, 6. Level 3 is worth 6 points and the top
    // level 21.
    const int points[] = {1, 3, 6, 10, 15, 21};
    for (int level = 1; level <= 6; ++level) {
      char sprite[16];
      std::snprintf(sprite, sizeof sprite, "fruit_%02d", level);
      // In the chain, id and level are the same number. The diameter grows by 0.2 a level: 0.4 +
      // 0.2 * 1 = 0.6 for level 1 and 0.4 + 0.2 * 6 = 1.6 for level 6.
      Add(level, level, points[level - 1], 0.4f + 0.2f * static_cast<float>(level), sprite);
    }
    // The two special fruits are worth no points, and their levels lie far outside 1 to 6, so
    // neither shares a level with a fruit of the chain.
    Add(Const::InvincibleFruitId, 110, 0, 1.0f, "fruit_invincible");
    Add(Const::ArrowId, 220, 0, 0.8f, "fruit_arrow");
  }
  // Not copyable: the pointers that Template gives out lead into this object's own map, and a copy
  // would hold its templates at other addresses.
  FruitKinds(const FruitKinds&) = delete;
  FruitKinds& operator=(const FruitKinds&) = delete;

  // The address stays good while this object lives, because a std::map does not move its elements.
  // An unknown id throws std::out_of_range.
  const FruitTemplate* Template(int id) const { return &templates_.at(id); }
  std::shared_ptr<const FuriteEntity> Definition(int id) const { return definitions_.at(id); }
  float Diameter(int id) const { return definitions_.at(id)->scaleSize; }

  // Keeps the order of ids, and repeats an id given twice, so the caller decides which fruit
  // stands at which index. An unknown id throws through Template.
  std::vector<const FruitTemplate*> Catalogue(const std::vector<int>& ids) const {
    std::vector<const FruitTemplate*> out;
    for (int id : ids)
      out.push_back(Template(id));
    return out;
  }
  // The fruit of level n stands at index n - 1.
  std::vector<const FruitTemplate*> Chain() const { return Catalogue({1, 2, 3, 4, 5, 6}); }

 private:
  // Puts one shared definition both into definitions_ and into the template made from it, so
  // Definition returns the very record the template was given.
  void Add(int id, int level, int point, float diameter, const char* sprite) {
    auto definition = std::make_shared<FuriteEntity>();
    definition->Id = id;
    definition->Name = "fruit " + std::to_string(id);
    definition->Point = point;
    definition->Level = level;
    definition->scaleSize = diameter;
    definition->sprite = sprite;
    definitions_[id] = definition;
    // Worked out here and captured by value together with the diameter, because the builder runs
    // later, when the template is instantiated, and these locals are gone by then.
    bool arrow = id == Const::ArrowId;
    templates_.emplace(
        id, MakeFruitTemplate("Fruit" + std::to_string(id), definition,
                              [diameter, arrow](engine::SceneObject& root) {
                                root.SetTag("Player");
                                root.SetLocalScale({diameter, diameter, diameter});
                                root.AddComponent<engine::SpriteRenderer>(UnitSprite());
                                root.AddComponent<engine::RigidBody>();
                                // Only the arrow is a trigger: it reports overlaps without pushing
                                // other bodies, while the other fruits collide as solid ones.
                                root.AddComponent<engine::CircleCollider>().SetTrigger(arrow);
                              }));
  }

  std::map<int, std::shared_ptr<FuriteEntity>> definitions_;
  std::map<int, FruitTemplate> templates_;
};

// MaxLevel is 10 and Value is 1 whatever the arguments, so an item at its top level is made by
// passing level 10. Items that must be told apart by id need one passed in, since the default is 0
// for all of them.
inline std::shared_ptr<ItemEntity> Item(ItemType type, float baseValue, int level, int id = 0) {
  auto item = std::make_shared<ItemEntity>();
  item->Id = id;
  item->Type = type;
  item->Level = level;
  item->MaxLevel = 10;
  item->Value = 1;
  item->BaseValue = baseValue;
  return item;
}

// The popup and the explosion of the merge resolver.
inline const engine::Template* ScorePopupTemplate() {
  // Static, so that a LevelManager can keep the address; the builder inside runs anew for each
  // popup made from it.
  static const engine::Template templ{"ScorePopup", [](engine::SceneObject& root) {
                                        root.AddComponent<engine::Canvas>();
                                        // The text sits on a child and not on the root, so code
                                        // that looks for it has to search below the root.
                                        engine::SceneObject& label =
                                            root.GetScene().CreateObject("Label", &root);
                                        label.AddComponent<engine::Text>();
                                      }};
  return &templ;
}
inline const engine::Template* ExplosionTemplate() {
  static const engine::Template templ{"Explosion", [](engine::SceneObject& root) {
                                        root.AddComponent<engine::SpriteRenderer>(UnitSprite());
                                      }};
  return &templ;
}

// Writes down what the hub announces, subscribed while enabled as the HUD is.
class EventLog : public engine::Behaviour {
 public:
  // Holds one line per announcement in order of arrival, such as "score 3", "level 2", "exp 3/10"
  // or "money 5". The four events share the list, so a test can check their order among each other
  // too.
  std::vector<std::string> lines;
  // Tells whether the run controller already had a current fruit when the score was announced,
  // provided that announcement was the first line of the log. If another event comes first, it
  // stays false.
  bool fruitHungAtFirstScore = false;

 protected:
  void OnEnable() override {
    // The hub has to exist before this component is enabled. BuildRun therefore adds the hub
    // first, and leaves the log out of a scene without one.
    GameEventMain& hub = *GameEventMain::current;
    // The first argument is the key of the subscription: OnDisable passes the same pointer to
    // remove it, so the lambda is not called on a disabled log.
    hub.OnScoreChange.Subscribe(this, [this](int score) {
      if (lines.empty()) fruitHungAtFirstScore = GameManager::Instance->CurrentFruit() != nullptr;
      lines.push_back("score " + std::to_string(score));
    });
    hub.OnLevelChange.Subscribe(
        this, [this](int level) { lines.push_back("level " + std::to_string(level)); });
    hub.OnExperienceChange.Subscribe(this, [this](int experience, int maxExperience) {
      lines.push_back("exp " + std::to_string(experience) + "/" + std::to_string(maxExperience));
    });
    hub.OnMoneyChange.Subscribe(
        this, [this](int money) { lines.push_back("money " + std::to_string(money)); });
  }
  void OnDisable() override {
    // If the hub has gone first, as can happen while a scene is taken down, there is nothing left
    // to unsubscribe from.
    if (!GameEventMain::current) return;
    GameEventMain& hub = *GameEventMain::current;
    hub.OnScoreChange.Unsubscribe(this);
    hub.OnLevelChange.Unsubscribe(this);
    hub.OnExperienceChange.Unsubscribe(this);
    hub.OnMoneyChange.Unsubscribe(this);
  }
};

// A HUD manager that writes down the level-up menu's moves.
class SpyUIManager : public UIManager {
 public:
  std::vector<std::string> moves;
  // The three overrides do not call the base class, so a test sees which move was asked for while
  // the menu's own selection logic does not run.
  void SelectNextOption() override { moves.push_back("next"); }
  void SelectPreviousOption() override { moves.push_back("previous"); }
  void ConfirmSelection() override { moves.push_back("confirm"); }
};

// --- Parts of a run scene, each added by hand where a test needs it ---

using game_test::AddCanvas;
using game_test::AddHub;
using game_test::AddIdleController;

// The run's audio manager: no music, one collision clip of a quarter second.
inline AudioManager& AddAudio(engine::Scene& scene, std::shared_ptr<Settings> settings) {
  AudioManager& audio = game_test::AddAudio(scene, std::move(settings), "Audio");
  // With a single clip in the list, a test knows the name of the clip to expect for a collision.
  audio.colliderClips = {Clip("collide", 0.25f)};
  return audio;
}

inline LevelManager& AddLevelManager(engine::Scene& scene, const FruitKinds& fruits) {
  LevelManager& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  // The chain only: the invincible and arrow fruits are left out, so an index here always stands
  // for a level, index 0 being level 1.
  levels.FuritePrefabs = fruits.Chain();
  levels.ScoreTextPrefab = ScorePopupTemplate();
  levels.ExplosionPrefab = ExplosionTemplate();
  return levels;
}

// A box 7 units wide inside, its floor's top at y = 0 and its walls 20 units high.
inline engine::SceneObject& AddBox(engine::Scene& scene, float friction = 0.4f) {
  engine::SceneObject& box = scene.CreateObject("Box");
  auto wall = [&](const char* name, engine::Vec2 at, engine::Vec2 size) {
    // A child of the box, so the position below is relative to it and the three parts move
    // together with the box.
    engine::SceneObject& part = scene.CreateObject(name, &box);
    part.SetLocalPosition(at);
    auto& collider = part.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetFriction(friction);
  };
  // The floor's 9 units reach from -4.5 to 4.5, the outer faces of both walls, which leaves no gap
  // in the corners.
  wall("Floor", {0, -0.5f}, {9, 1});
  // Centred 4 from the middle and 1 wide, a wall has its inner face at 4 - 0.5 = 3.5, which leaves
  // 7 units between the two. Centred at y = 10 and 20 high, it stands from y = 0 to y = 20.
  wall("LeftWall", {-4, 10}, {1, 20});
  wall("RightWall", {4, 10}, {1, 20});
  return box;
}

inline engine::Text& AddLabel(engine::Scene& scene, const char* name, engine::SceneObject* parent) {
  return scene.CreateObject(name, parent).AddComponent<engine::Text>();
}

inline ItemButton& AddItemButton(engine::Scene& scene, const char* name,
                                 engine::SceneObject* parent) {
  engine::SceneObject& object = scene.CreateObject(name, parent);
  ItemButton& item = object.AddComponent<ItemButton>();
  // These references are set by hand, because the targets in BuildRun wire the fields of the two
  // managers and not those of an item button.
  item.image = object.AddComponent<engine::Image>();
  item.button = object.AddComponent<engine::Button>();
  item.Count = AddLabel(scene, "Count", &object);
  return item;
}

// What a test can tweak in the whole run scene before it is built.
// The game's own option card and owned-item tile.
inline const game::GameTemplates& HudTemplates() {
  // Made once, from empty game data, and kept static because BuildRun stores the addresses of two
  // of its templates in the HUD manager.
  static const game::GameTemplates templates = game::MakeTemplates(GameData{});
  return templates;
}

struct RunOptions {
  // Ids in the order in which GameManager receives their templates. A test can shorten the list,
  // but an id that FruitKinds does not know throws while the scene is built.
  std::vector<int> catalogue{1, 2, 3, 4, 5, 6, Const::InvincibleFruitId, Const::ArrowId};
  ItemList allItems{};
  ItemList playerItems{};
  engine::Vec3 stampAt{0, 12, 0};
  // False leaves out both the hub and the event log, and switches the HUD manager off.
  bool withHub = true;
};

// The parts of a built run scene.
struct RunParts {
  // These pointers own nothing: they lead into the scene and are good until it is unloaded. In a
  // run without a hub, hub and events stay null.
  GameEventMain* hub = nullptr;
  EventLog* events = nullptr;
  AudioManager* audio = nullptr;
  LevelManager* levels = nullptr;
  SpyUIManager* ui = nullptr;
  GameManager* game = nullptr;
  InputManager* input = nullptr;
  engine::SceneObject* box = nullptr;
  engine::SceneObject* stamp = nullptr;
  engine::SceneObject* pauseMenu = nullptr;
  engine::SceneObject* gameOverMenu = nullptr;
  engine::SceneObject* levelUpMenu = nullptr;
  engine::SceneObject* levelUpOptions = nullptr;  // the cards' parent
  engine::Image* nextFurite = nullptr;
  engine::Image* nextFurite2 = nullptr;
  engine::Image* nextFuriteEquals = nullptr;
  engine::Button* downButton = nullptr;
  ItemButton* invincibleButton = nullptr;
  ItemButton* arrowButton = nullptr;
};

// The run scene as the game has it, small: every object the run controller, the input
// handler and the merge resolver reach, handed over by the game's own wiring.
inline RunParts BuildRun(engine::Scene& scene, const FruitKinds& fruits,
                         std::shared_ptr<Settings> settings, const RunOptions& options) {
  RunParts parts;
  if (options.withHub) {
    parts.hub = &AddHub(scene);
    parts.events = &scene.CreateObject("EventLog").AddComponent<EventLog>();
  }
  parts.audio = &AddAudio(scene, settings);
  parts.levels = &AddLevelManager(scene, fruits);
  parts.box = &AddBox(scene);

  engine::SceneObject& stamp = scene.CreateObject("Stamp");
  stamp.SetPosition(options.stampAt);
  stamp.AddComponent<engine::SpriteRenderer>(UnitSprite()).SetDrawSize({1, 0.5f});
  parts.stamp = &stamp;

  engine::SceneObject& canvas = AddCanvas(scene);
  parts.nextFurite = &scene.CreateObject("NextFurite", &canvas).AddComponent<engine::Image>();
  parts.nextFurite2 = &scene.CreateObject("NextFurite2", &canvas).AddComponent<engine::Image>();
  parts.nextFuriteEquals =
      &scene.CreateObject("NextFuriteEquals", &canvas).AddComponent<engine::Image>();
  parts.downButton = &scene.CreateObject("DownButton", &canvas).AddComponent<engine::Button>();
  parts.invincibleButton = &AddItemButton(scene, "InvincibleButton", &canvas);
  parts.arrowButton = &AddItemButton(scene, "ArrowButton", &canvas);
  parts.pauseMenu = &scene.CreateObject("PauseMenu", &canvas);
  parts.gameOverMenu = &scene.CreateObject("GameOverMenu", &canvas);
  parts.levelUpMenu = &scene.CreateObject("LevelUpMenu", &canvas);
  parts.levelUpOptions = &scene.CreateObject("LevelUpOptionsContainer", parts.levelUpMenu);

  // Objects are entered under the names of the manager fields they belong to, and the Wire calls
  // below hand them over by those names. An entry must therefore be added before the Wire call
  // that uses it.
  engine::ReferenceTargets targets;
  targets.Add("GameManager.Box", *parts.box);
  targets.Add("GameManager.Stamp", stamp);
  targets.Add("GameManager.NextFurite", *parts.nextFurite);
  targets.Add("GameManager.NextFurite2", *parts.nextFurite2);
  targets.Add("GameManager.NextFuriteEquals", *parts.nextFuriteEquals);
  targets.Add("GameManager.DownButton", *parts.downButton);
  targets.Add("GameManager.InvincibleFruitItemButton", *parts.invincibleButton);
  targets.Add("GameManager.ArrowItemButton", *parts.arrowButton);
  targets.Add("GameManager.pauseMenu", *parts.pauseMenu);
  targets.Add("GameManager.gameOverMenu", *parts.gameOverMenu);
  // One object under two names: the run controller and the HUD manager both refer to this menu and
  // must get the same one.
  targets.Add({"GameManager.levelUpMenu", "UIManager.LevelUpMenu"}, *parts.levelUpMenu);
  targets.Add("UIManager.LevelUpOptionsContainer", *parts.levelUpOptions);

  SpyUIManager& ui = scene.CreateObject("UIManager").AddComponent<SpyUIManager>();
  targets.Add("UIManager.ScoreText", AddLabel(scene, "ScoreText", &canvas));
  targets.Add("UIManager.LevelText", AddLabel(scene, "LevelText", &canvas));
  targets.Add("UIManager.ExpText", AddLabel(scene, "ExpText", &canvas));
  targets.Add("UIManager.PlayerItemsMenu", scene.CreateObject("PlayerItemsMenu", &canvas));
  // The HUD subscribes to the hub when enabled: a scene without a hub has it switched off.
  ui.SetEnabled(options.withHub);
  targets.Add("UIManager.PauseScoreText", AddLabel(scene, "PauseScore", parts.pauseMenu));
  targets.Add("UIManager.PauseLevelText", AddLabel(scene, "PauseLevel", parts.pauseMenu));
  targets.Add("UIManager.GameOverScoreText", AddLabel(scene, "GameOverScore", parts.gameOverMenu));
  targets.Add("UIManager.GameOverPauseLevelText",
              AddLabel(scene, "GameOverLevel", parts.gameOverMenu));
  // The type is named because the reference table belongs to UIManager, while ui itself is a
  // SpyUIManager.
  targets.Wire<UIManager>(ui, "UIManager", UIManager::kReferences);
  ui.LevelUpOptionPrefab = &HudTemplates().levelUpOption;
  ui.ItemPrefab = &HudTemplates().itemTile;
  parts.ui = &ui;
  // The menus are closed only after their labels have been added and wired, so a run starts with
  // all three hidden.
  for (engine::SceneObject* menu : {parts.pauseMenu, parts.gameOverMenu, parts.levelUpMenu})
    menu->SetActive(false);

  GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
  targets.Wire(game, "GameManager", GameManager::kReferences);
  // Asked only after both managers are wired, since the run controller's entries would still count
  // as unused before that. A target whose name no manager's table asks for fails the test here.
  EXPECT_TRUE(targets.Unused().empty());
  game.AllItems = options.allItems;
  game.PlayerItems = options.playerItems;
  game.FuritePrefabs = fruits.Catalogue(options.catalogue);
  game.DefaultFuriteSprite = UnitSprite();
  game.settings = settings;
  parts.game = &game;

  InputManager& input = scene.CreateObject("Input").AddComponent<InputManager>();
  input.Settings = settings;
  parts.input = &input;
  return parts;
}

// The shared fixture with the run's fruits; each case starts with no scene to load after a
// loading scene.
class RunTest : public game_test::AppTest {
 protected:
  RunTest() : AppTest(7) {}
  void Fresh() override {
    // The target scene name is static and would carry over from one case to the next, so it is
    // cleared after the shared reset.
    AppTest::Fresh();
    LoadingManager::TargetSceneName.clear();
  }

  // Registers "GameScene" as the run scene of options (rebuilt on every load, parts refreshed)
  // and the two scenes a run leads to, then loads the run.
  void LoadRun(RunOptions options = {}) {
    World().RegisterScene("LoadingScene", [](engine::Scene& scene) {
      scene.CreateObject("LoadingManager").AddComponent<LoadingManager>();
    });
    World().RegisterScene("GameStart",
                          [](engine::Scene& scene) { scene.CreateObject("StartMenu"); });
    // The options are captured by value because the loader runs again on each later load, long
    // after LoadRun has returned. A test must read run again after a reload, as pointers taken
    // from it before lead into the old scene.
    Load("GameScene", [this, options](engine::Scene& scene) {
      run = BuildRun(scene, fruits, settings, options);
    });
  }

  // A key down in the next frame and up in the one after; runs both frames.
  void Press(engine::Key key) {
    app.GetInput().Push(engine::InputEvent::KeyDown(key));
    app.GetInput().Push(engine::InputEvent::KeyUp(key));
    Frames(2);
  }
  // Only queues the event. The test runs the frames itself, so it can queue several fingers or
  // phases before the next one.
  void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at) {
    app.GetInput().Push(engine::InputEvent::Touch(finger, phase, at));
  }

  // The sounds since the last call, as "source clip kind@pitch", one-shots only unless all.
  std::vector<std::string> Sounds(bool all = false) {
    std::vector<std::string> out;
    // Taking the events empties the mixer's list, so the kinds skipped below are gone too: a later
    // call with all set does not bring them back.
    for (const engine::AudioEvent& e : app.GetMixer().TakeEvents()) {
      if (!all && e.kind != engine::AudioEventKind::OneShot) continue;
      char pitch[16];
      // Two decimals let tests compare the pitch as text: 1.054 is written as 1.05.
      std::snprintf(pitch, sizeof pitch, "%.2f", static_cast<double>(e.pitch));
      out.push_back(e.source + " " + e.clip + " " +
                    std::string(engine::AudioEventKindName(e.kind)) + "@" + pitch);
    }
    return out;
  }

  // Lines of the log that start with prefix, in order.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : sink.Lines()) {
      // A search with rfind from position 0 can match only at the very start of the line. An empty
      // prefix matches every line.
      if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
    }
    return out;
  }

  // Every live fruit of the scene with that id.
  std::vector<engine::SceneObject*> FruitsWithId(int id) {
    std::vector<engine::SceneObject*> out;
    Scene().ForEachObject([&](engine::SceneObject& o) {
      auto* fruit = o.GetComponent<FruitController>();
      // A destroyed fruit can still be in the scene while it waits for removal, so pending ones
      // are skipped. The data is checked first because a fruit without it has no id to compare.
      if (fruit && fruit->FuriteData && fruit->FuriteData->Id == id && !o.IsDestroyPending())
        out.push_back(&o);
    });
    return out;
  }
  int FruitCount() {
    int count = 0;
    Scene().ForEachObject([&](engine::SceneObject& o) {
      // Counts a fruit even when it has no data, which FruitsWithId leaves out, so the sum over
      // the ids can be lower than this count.
      if (o.GetComponent<FruitController>() && !o.IsDestroyPending()) ++count;
    });
    return count;
  }

  // Belongs to the fixture and not to the scene, so a reload gets the same template addresses
  // while run is filled anew.
  FruitKinds fruits;
  RunParts run;
};

}  // namespace run_test
