#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/Scripts/Manager/FruitController.h"
#include "game/Scripts/Model/DailyDate.h"
#include "game/Scripts/Model/DailyRecords.h"
#include "game/Scripts/Model/FuriteEntity.h"
#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/LevelCurve.h"
#include "game/Scripts/Model/Settings.h"
#include "game/Scripts/UI/ItemButton.h"

// The run controller: owns the run's figures (score, level, experience), the dropper and the
// fruit hanging from it, the next-fruit draw, the run's owned items and the pause and
// game-over states. One per run scene, reached through Instance.
class GameManager : public engine::SingleInstance<GameManager> {
 public:
  engine::Ref<engine::Camera> MainCamera;  // no operation reads it
  int Score = 0;
  int Level = 1;
  int Experience = 0;
  int MaxExperience = kFirstMaxExperience;
  ItemList AllItems;     // every item a level-up may offer (shared catalogue records)
  ItemList PlayerItems;  // owned in this run, in order of acquisition; never cleared
  engine::Ref<engine::SceneObject> Box;    // scaled by owned box items
  engine::Ref<engine::SceneObject> Stamp;  // the dropper; needs a SpriteRenderer
  // The draw catalogue: every fruit that can hang from the dropper, the orange and the two
  // special fruits included. Not owned: templates live with the scene builder.
  std::vector<const FruitTemplate*> FuritePrefabs;
  std::vector<const FruitTemplate*> FuriteSpecialPrefabs;  // no operation reads it
  engine::Ref<engine::Image> NextFurite;
  engine::Ref<engine::Image> NextFurite2;
  engine::Ref<engine::Image> NextFuriteEquals;  // what two next fruits merge into

 private:
  engine::Ref<engine::SceneObject> currentFruit;  // hanging from the dropper, or none
  engine::Ref<engine::RigidBody> currentFruitRigidbody;
  std::shared_ptr<const FuriteEntity> nextFuriteEntity;  // what the next spawn creates

 public:
  float moveSpeed = 5;
  float minX = -5;
  float maxX = 5;
  engine::Ref<engine::SceneObject> pauseMenu;
  engine::Ref<engine::SceneObject> gameOverMenu;
  engine::Ref<engine::SceneObject> gameStart;  // no operation reads it
  engine::Ref<engine::SceneObject> levelUpMenu;
  // Shown by NextFuriteEquals when the next fruit merges into nothing. Not owned: sprites
  // live in the sprite library.
  const engine::Sprite* DefaultFuriteSprite = nullptr;

 private:
  engine::Vec3 currentFruitTransform;  // where the hanging fruit was placed
  int dropsThisRun = 0;                // counts drops, to alternate the release spin

 public:
  std::shared_ptr<Settings> settings;  // the shared player record
  engine::Ref<engine::Button> DownButton;
  engine::Ref<ItemButton> InvincibleFruitItemButton;
  engine::Ref<ItemButton> ArrowItemButton;

  // A daily run: no summons (both buttons show 0, the stock is not touched). A daily run
  // that counts names its day and the daily record, which its result goes to when it ends;
  // a watched replay names none.
  bool noSummons = false;
  std::optional<DailyDate> dailyDate;
  std::shared_ptr<DailyRecords> dailyRecords;

 private:
  int currentInvincibleFruitCount = 0;  // invincible fruits still usable in this run
  int currentArrowCount = 0;            // arrow fruits still usable in this run
  bool isDropping = false;              // from a drop until the next spawn
  bool isLevelUpMenuActive = false;     // a level-up offer is open
  bool isPaused = false;                // the pause menu is up
  bool isGameOver = false;              // the run has ended; only a restart or quit leaves it
  bool isLeaving = false;               // a restart or quit is loading another scene
  bool dailySubmitted = false;          // the daily result is in the record
  int bestAtStart = 0;                  // the best score as the run began
  int runCoins = 0;                     // the coins this run's points paid

 public:
  // The run's clock follows its state alone: it runs only while playing.
  enum class RunState { Playing, Paused, OfferOpen, Over };
  RunState CurrentRunState() const;

  void AddScore(int points);
  void GameOver();
  // The game-over panel's moment (GameOverMoment on gameOverMenu): the coins the run earned,
  // and a celebration when the score beat the best the run began with.
  void ShowGameOverMoment();
  void PauseGame();
  void ResumeGame();
  void RestartGame();
  void QuitGame();

  // Takes item from the open offer: a new item joins PlayerItems as a copy, an owned one goes
  // up a level; then the panel closes and the box follows the item.
  void SelectItem(const ItemEntity& item);
  int GetItemLevel(const ItemEntity& item) const;

  // The dropper: direction is signed, negative moves left, at moveSpeed over this frame's
  // scaled duration.
  void MoveStamp(float direction);
  // The dropper by a distance in world units (a finger's steering), within the same range.
  void MoveStampBy(float distance);
  void DropFruit();

  // For tests, dumps and screens: the state behind the private fields.
  engine::SceneObject* CurrentFruit() const { return currentFruit.Get(); }
  const std::shared_ptr<const FuriteEntity>& NextFuriteEntity() const { return nextFuriteEntity; }
  engine::Vec3 CurrentFruitTransform() const { return currentFruitTransform; }
  int CurrentInvincibleFruitCount() const { return currentInvincibleFruitCount; }
  int CurrentArrowCount() const { return currentArrowCount; }
  bool IsDropping() const { return isDropping; }
  bool IsLevelUpMenuActive() const { return isLevelUpMenuActive; }

  static const engine::ReferenceField<GameManager> kReferences[];
  static constexpr engine::Use kUses[] = {
      {"AudioManager"}, {"LevelManager"}, {"UIManager"}, {"GameEventMain"}};
  std::span<const engine::Use> Uses() const override { return kUses; }
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // The next-fruit draw and the catalogue lookups.
  void LoadNextFurite();
  const FruitTemplate* FindFuriteEntityById(int id) const;
  const FruitTemplate* FindFuriteEntityByIdFromLevelManager(int id) const;

  // The dropper.
  void SpawnNewFruit();
  // Swaps the hanging fruit for the fruit of id; false when refused (a fruit still falling,
  // or no template for id), and then nothing changed.
  bool SpawnNewFruit(int id);
  // Hangs templ under the dropper; floorShrink replaces a shrink factor <= 0 by 0.1.
  void PlaceFruit(const FruitTemplate& templ, int id, bool floorShrink);

  // A daily run's score into the daily record, once, when the run ends or is left.
  void SubmitDailyResult();

  // Sets the time scale from CurrentRunState(); the one writer of the run's clock.
  void UpdateRunClock();

  // Experience and level-ups.
  void AddExperience(int points);
  engine::Routine CheckLevelUp();
  void LevelUp();
  void ShowLevelUpMenu();

  // The offer: up to count distinct catalogue records, drawn uniformly from those not owned
  // at their maximum level.
  ItemList GetRandomItems(int count) const;
  void UpgradeItem(ItemEntity& item);

  // Item effects and summons.
  void ApplyPlayerItemsEffects();
  void PlayItemsEffects(const ItemEntity& item);
  void SetInvincibleFruit();
  void SetArrowFruit();
};

inline const engine::ReferenceField<GameManager> GameManager::kReferences[] = {
    engine::Reference<&GameManager::MainCamera>("MainCamera"),
    engine::Reference<&GameManager::Box>("Box"),
    engine::Reference<&GameManager::Stamp>("Stamp"),
    engine::Reference<&GameManager::FuritePrefabs>("FuritePrefabs"),
    engine::Reference<&GameManager::FuriteSpecialPrefabs>("FuriteSpecialPrefabs"),
    engine::Reference<&GameManager::NextFurite>("NextFurite"),
    engine::Reference<&GameManager::NextFurite2>("NextFurite2"),
    engine::Reference<&GameManager::NextFuriteEquals>("NextFuriteEquals"),
    engine::Reference<&GameManager::currentFruit>("currentFruit", engine::ReferenceNeed::RunTime),
    engine::Reference<&GameManager::currentFruitRigidbody>("currentFruitRigidbody",
                                                           engine::ReferenceNeed::RunTime),
    engine::Reference<&GameManager::pauseMenu>("pauseMenu"),
    engine::Reference<&GameManager::gameOverMenu>("gameOverMenu"),
    engine::Reference<&GameManager::gameStart>("gameStart"),
    engine::Reference<&GameManager::levelUpMenu>("levelUpMenu"),
    engine::Reference<&GameManager::DownButton>("DownButton"),
    engine::Reference<&GameManager::InvincibleFruitItemButton>("InvincibleFruitItemButton"),
    engine::Reference<&GameManager::ArrowItemButton>("ArrowItemButton"),
};
