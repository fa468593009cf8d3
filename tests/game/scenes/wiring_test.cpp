#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/reference_fields.h"
#include "game/Scripts/GameDrivers.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DestroyCheck.h"
#include "game/Scripts/Manager/InputManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/UIManager.h"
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
