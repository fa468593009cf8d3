#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "game/Scripts/GameDrivers.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DestroyCheck.h"
#include "game/Scripts/Manager/InputManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The path of the object a reference points at, or "<unset>".
template <class T>
std::string PathOf(const engine::Ref<T>& ref) {
  if (!ref) return "<unset>";
  if constexpr (std::is_same_v<T, engine::SceneObject>) {
    return ref->Path();
  } else {
    return ref->Owner().Path();
  }
}

std::vector<int> Ids(const std::vector<const FruitTemplate*>& catalogue) {
  std::vector<int> ids;
  for (const FruitTemplate* templ : catalogue)
    ids.push_back(templ && templ->FuriteData ? templ->FuriteData->Id : -1);
  return ids;
}

// Tools and outside tests find the objects by these names: each field names its object.
TEST_F(SceneTest, EveryReferenceOfTheRunPointsAtTheObjectOfItsName) {
  Load("GameScene");
  GameManager& game = Game();
  UIManager& hud = *UIManager::Instance;
  const std::vector<std::pair<std::string, std::string>> fields = {
      {PathOf(game.MainCamera), "MainCamera"},
      {PathOf(game.Box), "Box"},
      {PathOf(game.Stamp), "Stamp"},
      {PathOf(game.NextFurite), "Canvas/HUD/NextFurite"},
      {PathOf(game.NextFurite2), "Canvas/HUD/NextFurite2"},
      {PathOf(game.NextFuriteEquals), "Canvas/HUD/NextFuriteEquals"},
      {PathOf(game.pauseMenu), "Canvas/PauseMenu"},
      {PathOf(game.gameOverMenu), "Canvas/GameOverMenu"},
      {PathOf(game.gameStart), "Canvas/HUD"},
      {PathOf(game.levelUpMenu), "Canvas/LevelUpMenu"},
      {PathOf(game.DownButton), "Canvas/HUD/DownButton"},
      {PathOf(game.InvincibleFruitItemButton), "Canvas/HUD/InvincibleFruitItemButton"},
      {PathOf(game.ArrowItemButton), "Canvas/HUD/ArrowItemButton"},
      {PathOf(game.InvincibleFruitItemButton->button), "Canvas/HUD/InvincibleFruitItemButton"},
      {PathOf(game.InvincibleFruitItemButton->image), "Canvas/HUD/InvincibleFruitItemButton/Icon"},
      {PathOf(game.InvincibleFruitItemButton->Count),
       "Canvas/HUD/InvincibleFruitItemButton/Badge/Count"},
      {PathOf(game.ArrowItemButton->button), "Canvas/HUD/ArrowItemButton"},
      {PathOf(game.ArrowItemButton->image), "Canvas/HUD/ArrowItemButton/Icon"},
      {PathOf(game.ArrowItemButton->Count), "Canvas/HUD/ArrowItemButton/Badge/Count"},
      {PathOf(hud.ScoreText), "Canvas/HUD/ScoreText"},
      {PathOf(hud.LevelText), "Canvas/HUD/LevelText"},
      {PathOf(hud.ExpText), "Canvas/HUD/ExpText"},
      {PathOf(hud.PauseScoreText), "Canvas/PauseMenu/PauseScoreText"},
      {PathOf(hud.PauseLevelText), "Canvas/PauseMenu/PauseLevelText"},
      {PathOf(hud.GameOverScoreText), "Canvas/GameOverMenu/GameOverScoreText"},
      {PathOf(hud.GameOverPauseLevelText), "Canvas/GameOverMenu/GameOverPauseLevelText"},
      {PathOf(hud.LevelUpMenu), "Canvas/LevelUpMenu"},
      {PathOf(hud.LevelUpOptionsContainer), "Canvas/LevelUpMenu/LevelUpOptionsContainer"},
      {PathOf(hud.PlayerItemsMenu), "Canvas/HUD/PlayerItemsMenu"},
      {PathOf(hud.ShopLayout), "Canvas/ShopLayout"},
      {PathOf(hud.adLayout), "Canvas/AdLayout"},
  };
  for (const auto& [actual, expected] : fields)
    EXPECT_EQ(actual, expected);

  // The catalogues: what can hang, and the merge chain by level.
  EXPECT_THAT(Ids(game.FuritePrefabs), ElementsAre(1, 2, 3, 4, 5, 6, 110, 220));
  EXPECT_THAT(Ids(game.FuriteSpecialPrefabs), ElementsAre(110, 220));
  EXPECT_THAT(Ids(LevelManager::Instance->FuritePrefabs),
              ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_NE(LevelManager::Instance->ExplosionPrefab, nullptr);
  EXPECT_NE(LevelManager::Instance->ScoreTextPrefab, nullptr);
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
