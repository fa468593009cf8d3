#include "game/Scripts/Manager/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/Coins.h"
#include "game/Scripts/Model/FuriteDraw.h"
#include "game/Scripts/Model/ItemEffects.h"
#include "game/Scripts/Model/LevelCurve.h"
#include "game/data/FruitTuning.h"

namespace {

int FruitId(const FruitTemplate* templ) {
  return engine::Checked(engine::Checked(templ).FuriteData.get()).Id;
}

// The first template of catalogue whose fruit has the id, or nullptr.
const FruitTemplate* FindById(const std::vector<const FruitTemplate*>& catalogue, int id) {
  for (const FruitTemplate* templ : catalogue) {
    if (FruitId(templ) == id) return templ;
  }
  return nullptr;
}

// After a drop, the next fruit hangs from the dropper this many seconds (scaled) later, so
// that the dropped one is clear of it.
constexpr float kSpawnDelay = 0.5f;

}  // namespace

void GameManager::OnCreate() {
  if (!ClaimInstance()) return;
  DefineOperation("SpawnNewFruit", [this] { SpawnNewFruit(); });
  // Reachable by name too, so that scripts and tests can draw again without a drop.
  DefineOperation("LoadNextFurite", [this] { LoadNextFurite(); });
}

void GameManager::OnStart() {
  // A second controller in the scene is on its way out and starts no run.
  if (!IsInstance()) return;

  Score = 0;
  Level = 1;
  Experience = 0;
  MaxExperience = kFirstMaxExperience;
  LoadNextFurite();
  ApplyPlayerItemsEffects();
  SpawnNewFruit();

  GameEventMain& hub = *GameEventMain::current;
  hub.ScoreChange(Score);
  hub.LevelChange(Level);
  hub.ExperienceChange(Experience, MaxExperience);

  Settings& record = engine::Checked(settings.get());
  currentInvincibleFruitCount = std::min(record.InvincibleFruit, record.InvincibleFruitCount);
  currentArrowCount = std::min(record.Arrow, record.ArrowCount);
  InvincibleFruitItemButton->SetCount(currentInvincibleFruitCount);
  ArrowItemButton->SetCount(currentArrowCount);

  engine::Ref<GameManager> self(this);
  DownButton->onClick.AddListener([self] { self->DropFruit(); });
  InvincibleFruitItemButton->button->onClick.AddListener([self] { self->SetInvincibleFruit(); });
  ArrowItemButton->button->onClick.AddListener([self] { self->SetArrowFruit(); });
}

// --- Scoring and the run's states ---

void GameManager::AddScore(int points) {
  Score = engine::SaturatingAdd(Score, points);
  AddExperience(points);
  GameEventMain::current->ScoreChange(Score);
  Settings& record = engine::Checked(settings.get());
  if (Score > record.HistoryHigh) record.SetHistoryHigh(Score);
  record.AddMoney(CoinsForPoints(points));
}

void GameManager::GameOver() {
  AudioManager::Instance->PlayGameOverSound();
  GetTime().SetScale(0);
  UIManager::Instance->UpdateGameOverMenu(Score, Level);
  gameOverMenu->SetActive(true);
}

void GameManager::PauseGame() {
  GetTime().SetScale(0);
  UIManager::Instance->UpdatePauseMenu(Score, Level);
  pauseMenu->SetActive(true);
}

void GameManager::ResumeGame() {
  GetTime().SetScale(1);
  pauseMenu->SetActive(false);
}

void GameManager::RestartGame() {
  GetTime().SetScale(1);
  LoadingManager::TargetSceneName = GetWorld().ActiveSceneName();
  AudioManager::Instance->StopAllSounds();
  GetWorld().LoadScene("LoadingScene");
  Destroy(Owner());
}

void GameManager::QuitGame() {
  GetTime().SetScale(1);
  AudioManager::Instance->StopAllSounds();
  GetWorld().LoadScene("GameStart");
  Destroy(Owner());
}

// --- The next-fruit draw ---

void GameManager::LoadNextFurite() {
  std::vector<DrawFruit<const FruitTemplate*>> catalogue;
  for (const FruitTemplate* templ : FuritePrefabs)
    catalogue.push_back({templ, FruitId(templ)});
  std::vector<DrawEntry<const FruitTemplate*>> map =
      DrawWeights(catalogue, PlayerItems, [](const std::string& line) { engine::Log::Info(line); });

  int r = engine::Random::Range(0, kDrawTotal);
  engine::Log::Info("randomValue: " + std::to_string(r));
  std::optional<DrawPick> pick = PickDrawEntry(map, r);
  if (!pick) {
    engine::Log::Error("GameManager.LoadNextFurite: FuritePrefabs holds no fruit to draw");
    return;
  }
  if (pick->matched) engine::Log::Info("匹配到水果轮数: " + std::to_string(pick->index));
  const FruitTemplate* picked = map[pick->index].key;

  nextFuriteEntity = picked->FuriteData;
  engine::SpriteLibrary& sprites = GetWorld().Get<engine::SpriteLibrary>();
  const engine::Sprite* sprite = sprites.Get(nextFuriteEntity->sprite);
  NextFurite->SetSprite(sprite);
  NextFurite->SetPreserveAspect(true);
  NextFurite2->SetSprite(sprite);
  const FruitTemplate* merged = FindFuriteEntityByIdFromLevelManager(nextFuriteEntity->Level + 1);
  if (merged && merged->FuriteData) {
    NextFuriteEquals->SetSprite(sprites.Get(merged->FuriteData->sprite));
  } else {
    NextFuriteEquals->SetSprite(DefaultFuriteSprite);
  }
}

const FruitTemplate* GameManager::FindFuriteEntityById(int id) const {
  return FindById(FuritePrefabs, id);
}

const FruitTemplate* GameManager::FindFuriteEntityByIdFromLevelManager(int id) const {
  return FindById(LevelManager::Instance->FuritePrefabs, id);
}

// --- The dropper ---

void GameManager::SpawnNewFruit() {
  isDropping = false;
  int id = engine::Checked(nextFuriteEntity.get()).Id;
  if (const FruitTemplate* templ = FindFuriteEntityById(id)) {
    PlaceFruit(*templ, id, true);
  } else {
    engine::Log::Error("未找到对应的水果预制体，Id: " + std::to_string(id));
  }
}

bool GameManager::SpawnNewFruit(int id) {
  if (isDropping) return false;
  const FruitTemplate* templ = FindFuriteEntityById(id);
  if (!templ) {
    // The hanging fruit stays: a summon that cannot be carried out costs the player nothing.
    engine::Log::Error("未找到对应的水果预制体，Id: " + std::to_string(id));
    return false;
  }
  if (currentFruit) Destroy(*currentFruit);
  PlaceFruit(*templ, id, false);
  return true;
}

void GameManager::PlaceFruit(const FruitTemplate& templ, int id, bool floorShrink) {
  engine::SceneObject& stamp = *Stamp;
  engine::SceneObject& fruit = Instantiate(&templ, stamp.Position());
  currentFruit = fruit;
  currentFruitRigidbody = nullptr;
  for (const auto& owned : PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    fruit.SetLocalScale(fruit.LocalScale() * ShrinkFactor(item, id, floorShrink));
  }
  float fruitHeight =
      engine::Checked(fruit.GetComponent<engine::SpriteRenderer>()).Bounds().Size().y;
  float stampHeight =
      engine::Checked(stamp.GetComponent<engine::SpriteRenderer>()).Bounds().Size().y;
  float h = fruitHeight / 2 + stampHeight / 2;
  engine::Vec3 at = stamp.Position();
  currentFruitTransform = {at.x, at.y - h, at.z};
  fruit.SetPosition(currentFruitTransform);
  currentFruitRigidbody = engine::Checked(fruit.GetComponent<engine::RigidBody>());
  currentFruitRigidbody->SetKinematic(true);
}

void GameManager::MoveStamp(float direction) {
  engine::SceneObject& stamp = *Stamp;
  engine::Vec3 at = stamp.Position();
  float x = at.x + direction * moveSpeed * GetTime().DeltaTime();
  if (x < minX) x = minX;
  if (x > maxX) x = maxX;
  stamp.SetPosition({x, at.y, at.z});
  if (currentFruit && currentFruitRigidbody && currentFruitRigidbody->IsKinematic()) {
    engine::Vec3 fruitAt = currentFruit->Position();
    currentFruit->SetPosition({x, fruitAt.y, fruitAt.z});
  }
}

void GameManager::DropFruit() {
  if (GetTime().Scale() == 0) return;
  if (!currentFruit) return;
  isDropping = true;
  if (auto* fruit = currentFruit->GetComponent<FruitController>()) fruit->isDropping = true;
  currentFruitRigidbody->SetKinematic(false);
  currentFruitRigidbody->SetSimulated(true);
  // A round fruit never balances on another: a tiny spin, alternating and drawn from no random
  // source, tips a stack over without changing where the fruit lands or the run's draws.
  float spin = ++dropsThisRun % 2 ? FruitTuning::kReleaseSpin : -FruitTuning::kReleaseSpin;
  currentFruitRigidbody->SetAngularVelocity(spin);
  currentFruit = nullptr;
  currentFruitRigidbody = nullptr;
  LoadNextFurite();
  Invoke("SpawnNewFruit", kSpawnDelay);
  AudioManager::Instance->PlayDropFruitSound();
}

// --- Experience ---

void GameManager::AddExperience(int points) {
  Experience += points;
  for (const auto& owned : PlayerItems)
    Experience += ExperienceBonus(engine::Checked(owned.get()), points);
  StartRoutine(CheckLevelUp());
  GameEventMain::current->ExperienceChange(Experience, MaxExperience);
}

engine::Routine GameManager::CheckLevelUp() {
  // Seam: raising the level when Experience reaches MaxExperience, and the item offer that
  // stops the run, come with the level-up screens.
  co_return;
}

// --- Item effects and summons ---

void GameManager::ApplyPlayerItemsEffects() {
  for (const auto& owned : PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    if (IsBoxItem(item)) Box->SetLocalScale(BoxScaleAtRunStart(Box->LocalScale(), item));
  }
}

void GameManager::SetInvincibleFruit() {
  if (currentInvincibleFruitCount < 1) return;
  // A summon the dropper refuses (a fruit still falling) spends nothing.
  if (!SpawnNewFruit(Const::InvincibleFruitId)) return;
  currentInvincibleFruitCount -= 1;
  InvincibleFruitItemButton->SubCount();
  engine::Checked(settings.get()).SubtractInvincibleFruit(1);
}

void GameManager::SetArrowFruit() {
  if (currentArrowCount < 1) return;
  if (!SpawnNewFruit(Const::ArrowId)) return;
  currentArrowCount -= 1;
  ArrowItemButton->SubCount();
  engine::Checked(settings.get()).SubtractArrow(1);
}

void GameManager::DumpState(engine::Json& out) const {
  out["Score"] = Score;
  out["Level"] = Level;
  out["Experience"] = Experience;
  out["MaxExperience"] = MaxExperience;
  out["currentInvincibleFruitCount"] = currentInvincibleFruitCount;
  out["currentArrowCount"] = currentArrowCount;
  out["isDropping"] = isDropping;
  out["isLevelUpMenuActive"] = isLevelUpMenuActive;
  out["nextFurite"] = nextFuriteEntity ? nextFuriteEntity->Id : 0;
  engine::Json& items = out["PlayerItems"];
  items = engine::Json::array();
  for (const auto& item : PlayerItems) {
    if (!item) continue;
    items.push_back(
        {{"Id", item->Id}, {"Type", static_cast<int>(item->Type)}, {"Level", item->Level}});
  }
}
