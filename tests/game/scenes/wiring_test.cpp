#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reference_fields.h"
#include "engine/io/files.h"
#include "game/Scripts/GameDrivers.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DestroyCheck.h"
#include "game/Scripts/Manager/InputManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/UI/MoneyDisplay.h"
#include "game/Scripts/UI/SettingsMenu.h"
#include "scene_fields.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<int> Ids(const std::vector<const FruitTemplate*>& catalogue) {
  std::vector<int> ids;
  for (const FruitTemplate* templ : catalogue)
    ids.push_back(templ && templ->FuriteData ? templ->FuriteData->Id : -1);
  return ids;
}

// Every field a scene must have set is set once the scene is built, and every object a builder
// handed over under a field's name is what that field points at (a misspelt or forgotten
// name shows up as unused). Which object each field names is in docs/scenes.md, which
// ReferenceDocTest holds to the built scenes.
TEST_F(SceneTest, EveryRequiredFieldIsSetAndEveryHandedOverObjectFoundItsField) {
  // The loading scene comes last: loaded on its own, it says that it has no target.
  for (const char* name : {"GameStart", "GameScene", "LoadingScene"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "LoadingScene") {
      EXPECT_THAT(ErrorLines(), IsEmpty());
    }
    Load(name);
    const std::vector<SceneField> fields = SceneFields(Scene());
    for (const SceneField& field : fields) {
      if (field.view.need != engine::ReferenceNeed::Required) continue;
      const std::vector<engine::Json> entries = NamedEntries(field.view);
      bool set = !entries.empty();
      for (const engine::Json& entry : entries)
        set = set && entry.is_string() && !entry.get<std::string>().empty();
      EXPECT_TRUE(set) << field.owner << " " << field.behaviour << "." << field.view.name << ": "
                       << field.view.value;
    }

    // The menu's and the run's builders keep their list with the scene.
    const engine::ReferenceTargets* targets = Scene().FindService<engine::ReferenceTargets>();
    if (std::string(name) != "LoadingScene") {
      ASSERT_NE(targets, nullptr);
    }
    if (!targets) continue;
    EXPECT_THAT(targets->Unused(), IsEmpty());
    for (const std::string& target : targets->Names()) {
      const engine::SceneObject* object = targets->Find(target);
      ASSERT_NE(object, nullptr) << target;
      const size_t dot = target.find('.');
      bool found = false;
      for (const SceneField& field : fields) {
        found = found || (target.substr(0, dot) == field.behaviour &&
                          target.substr(dot + 1) == field.view.name &&
                          field.view.value == engine::Json(object->Path()));
      }
      EXPECT_TRUE(found) << target << " -> " << object->Path();
    }
  }
}

// What a built scene's behaviours, and those of the templates on its shelf, reach without a
// field (their kUses) is in the scene: a run without its audio manager fails here rather than
// at its first merge. An optional one may be missing, but names a behaviour some scene holds.
TEST_F(SceneTest, EveryBehaviourReachedWithoutAFieldIsInTheScene) {
  std::set<std::string, std::less<>> held;  // by any scene
  std::vector<SceneUse> optional;
  for (const char* name : {"GameStart", "GameScene", "LoadingScene"}) {
    SCOPED_TRACE(name);
    Load(name);
    const auto holders = Holders(Scene());
    for (const auto& [type, path] : holders)
      held.insert(type);
    std::vector<SceneUse> uses = SceneUses(Scene());
    SeeShelf(Scene(), [&](const engine::Scene& previews) {
      for (SceneUse& use : SceneUses(previews))
        uses.push_back(std::move(use));
    });
    for (const SceneUse& u : uses) {
      if (u.use.need != engine::ReferenceNeed::Required) {
        optional.push_back(u);
        continue;
      }
      EXPECT_TRUE(holders.count(u.use.behaviour))
          << u.owner << " " << u.behaviour << " reaches " << u.use.behaviour << ", which " << name
          << " does not hold";
    }
  }
  for (const SceneUse& u : optional)
    EXPECT_TRUE(held.count(u.use.behaviour)) << u.behaviour << " reaches " << u.use.behaviour;
}

// The code's own word for what it reaches: every "X::Instance" and every use of the hub in a
// behaviour's source is in that behaviour's kUses, so that the test above sees it. A file is
// the behaviour of its name (one the scenes build, or one read from its header below); the hub's
// own files and the record that announces on it are no behaviour that reaches it.
TEST_F(SceneTest, EveryInstanceAndHubTheCodeReachesIsDeclaredInItsUses) {
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> declared;
  for (const char* name : {"GameStart", "GameScene", "LoadingScene"}) {
    Load(name);
    auto note = [&](const engine::Scene& scene) {
      ForEachComponent(scene, [&](const engine::Component& component, const engine::SceneObject&) {
        auto& uses = declared[component.TypeName()];
        for (const engine::Use& use : component.Uses())
          uses.insert(std::string(use.behaviour));
      });
    };
    note(Scene());
    SeeShelf(Scene(), note);
  }
  // A behaviour no scene builds today and the labels' base, read from their headers.
  for (const engine::Use& use : SettingsMenu::kUses)
    declared["SettingsMenu"].insert(std::string(use.behaviour));
  for (const engine::Use& use : HubFigure<MoneyDisplay>::kUses)
    declared["HubFigure"].insert(std::string(use.behaviour));
  const std::set<std::string, std::less<>> notBehaviours = {"GameEventMain", "HubCheck",
                                                            "Settings"};
  const std::regex instance(R"(\b(\w+)::Instance\b)");
  const std::regex hub(R"(\bGameEventMain::current\b|\bHubOrComplain\()");
  const std::filesystem::path scripts = FRUITBOX_TEST_DIR "/../game/Scripts";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scripts)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    const std::optional<std::string> text = engine::ReadWholeFile(path.string());
    ASSERT_TRUE(text.has_value()) << path;
    ++files;
    std::set<std::string> reached;
    for (auto it = std::sregex_iterator(text->begin(), text->end(), instance);
         it != std::sregex_iterator(); ++it)
      reached.insert((*it)[1]);
    if (std::regex_search(*text, hub)) reached.insert("GameEventMain");
    const std::string self = path.stem().string();
    reached.erase(self);
    if (reached.empty() || notBehaviours.count(self)) continue;
    auto uses = declared.find(self);
    ASSERT_NE(uses, declared.end())
        << path << " reaches other behaviours, but " << self << " is no behaviour of a built scene";
    for (const std::string& other : reached)
      EXPECT_TRUE(uses->second.count(other))
          << self << " reaches " << other << " (" << path << ") without it in its kUses";
  }
  EXPECT_GT(files, 0) << scripts;
}

// What the tables cannot say: the catalogues' contents and the records everyone shares.
TEST_F(SceneTest, TheRunHoldsTheGamesCataloguesAndSharesItsRecords) {
  Load("GameScene");
  GameManager& game = Game();
  // The catalogues: what can hang, and the merge chain by level.
  EXPECT_THAT(Ids(game.FuritePrefabs), ElementsAre(1, 2, 3, 4, 5, 6, 110, 220));
  EXPECT_THAT(Ids(game.FuriteSpecialPrefabs), ElementsAre(110, 220));
  EXPECT_THAT(Ids(LevelManager::Instance->FuritePrefabs),
              ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_NE(game.DefaultFuriteSprite, nullptr);
  EXPECT_EQ(game.AllItems, context->data.items);

  // Everyone shares the one player record.
  auto& record = context->data.settings;
  EXPECT_EQ(game.settings, record);
  EXPECT_EQ(AudioManager::Instance->settings, record);
  InputManager* input = nullptr;
  Scene().ForEachObject([&](engine::SceneObject& o) {
    if (!input) input = o.GetComponent<InputManager>();
  });
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->Settings, record);

  AudioManager& audio = *AudioManager::Instance;
  EXPECT_TRUE(audio.sfxSource && audio.sfxSource2 && audio.bgmSource);
  EXPECT_TRUE(audio.dropFruitClip && audio.combinationClip && audio.gameOverClip &&
              audio.levelUpClip);
  EXPECT_EQ(audio.colliderClips.size(), 3u);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(SceneTest, TheRunSceneHoldsEachBehaviourOfItsLoopOnce) {
  Load("GameScene");
  int inputs = 0;
  int overflowZones = 0;
  int drivers = 0;
  Scene().ForEachObject([&](engine::SceneObject& o) {
    inputs += o.GetComponent<InputManager>() != nullptr;
    overflowZones += o.GetComponent<DestroyCheck>() != nullptr;
    drivers += o.GetComponent<GameDrivers>() != nullptr;
  });
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(overflowZones, 1);
  EXPECT_EQ(drivers, 1);
}

// A few seconds of everything a player does: no reference is missing anywhere.
TEST_F(SceneTest, AFewSecondsOfPlayTouchNoMissingReference) {
  Load("GameScene");
  for (engine::Key key : {engine::Key::Space, engine::Key::N, engine::Key::Space, engine::Key::M,
                          engine::Key::Left, engine::Key::Right, engine::Key::Return,
                          engine::Key::Escape, engine::Key::Escape, engine::Key::Space}) {
    Press(key);
    Seconds(0.7f);
  }
  app->GetInput().Push(engine::InputEvent::KeyDown(engine::Key::Left));
  Seconds(0.5f);
  app->GetInput().Push(engine::InputEvent::KeyUp(engine::Key::Left));
  Tap("Canvas/HUD/DownButton");
  Seconds(0.7f);
  Tap("Canvas/HUD/InvincibleFruitItemButton");
  Seconds(3);
  EXPECT_EQ(TimeScale(), 1);
  // Labels the run rewrites take their shadows along.
  UIManager::Instance->ExpText->SetText("35/100");
  Frames(1);
  Scene().ForEachObject([&](engine::SceneObject& shadow) {
    const std::string& name = shadow.Name();
    if (name.size() < 6 || name.compare(name.size() - 6, 6, "Shadow") != 0) return;
    engine::SceneObject* label = shadow.Parent()->FindChild(name.substr(0, name.size() - 6));
    ASSERT_NE(label, nullptr) << shadow.Path();
    EXPECT_EQ(shadow.GetComponent<engine::Text>()->GetText(),
              label->GetComponent<engine::Text>()->GetText())
        << shadow.Path();
  });
  EXPECT_NE(Game().NextFurite->GetSprite(), nullptr);
  EXPECT_NE(Game().NextFuriteEquals->GetSprite(), nullptr);
  EXPECT_THAT(ErrorLines(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
