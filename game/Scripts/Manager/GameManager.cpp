/*
 * Runs one game from the first hanging fruit to the result panel. A drop releases the fruit, draws
 * the next one and schedules its spawn; points reported through AddScore feed the score, the coins
 * and the experience, and enough experience opens an item offer that SelectItem closes. Pause,
 * offer and game over are separate flags, and UpdateRunClock turns them into a running or stopped
 * clock, so a flag has to change before that call. OnStart must draw before it spawns, because the
 * spawn reads nextFuriteEntity. Figures the player sees go out through GameEventMain, while
 * lasting ones are written to the shared settings record.
 */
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
#include "game/Scripts/Manager/HapticFeedback.h"
#include "game/Scripts/Manager/LevelManager.h"
#include "game/Scripts/Manager/LoadingManager.h"
#include "game/Scripts/Manager/UIManager.h"
#include "game/Scripts/Model/Coins.h"
#include "game/Scripts/Model/FuriteDraw.h"
#include "game/Scripts/Model/ItemEffects.h"
#include "game/Scripts/Model/LevelCurve.h"
#include "game/Scripts/UI/GameOverMoment.h"
#include "game/data/FruitTuning.h"

namespace {

// Both the template and its definition must exist; engine::Checked guards each step, so a
// catalogue entry without a definition fails here rather than being skipped.
int FruitId(const FruitTemplate* templ) {
  return engine::Checked(engine::Checked(templ).FuriteData.get()).Id;
}

// The first template of catalogue whose fruit has the id, or nullptr.
const FruitTemplate* FindById(const std::vector<const FruitTemplate*>& catalogue, int id) {
  // Entries are read in order up to the match, so one without a definition fails the search even
  // when a later entry has the id.
  for (const FruitTemplate* templ : catalogue) {
    if (FruitId(templ) == id) return templ;
  }
  return nullptr;
}

// After a drop, the next fruit hangs from the dropper this many seconds (scaled) later, so
// that the dropped one is clear of it.
constexpr float kSpawnDelay = 0.5f;

// A level-up offers this many items, fewer when fewer are left.
constexpr int kOfferSize = 3;
// While an offer is open, pending level-ups look again this often (scaled seconds).
constexpr float kOfferPollSeconds = 0.1f;

}  // namespace

void GameManager::OnCreate() {
  if (!ClaimInstance()) return;
  // DropFruit schedules its respawn through Invoke under this exact name, so the two strings must
  // stay the same. The lambda picks the overload without an id.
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
  // The draw fills nextFuriteEntity, which SpawnNewFruit reads below. The box effects of items
  // already held come in between, so the box has its starting size before a fruit hangs over it.
  LoadNextFurite();
  ApplyPlayerItemsEffects();
  SpawnNewFruit();

  GameEventMain& hub = *GameEventMain::current;
  hub.ScoreChange(Score);
  hub.LevelChange(Level);
  hub.ExperienceChange(Experience, MaxExperience);

  Settings& record = engine::Checked(settings.get());
  // Taken before any points are scored: AddScore raises HistoryHigh as soon as the score passes
  // it, after which the record no longer tells what the best was when the run began.
  bestAtStart = record.HistoryHigh;
  runCoins = 0;
  // The run gets the smaller of the record's two figures: with 5 and 3 it starts with 3, and with
  // noSummons it starts with none whatever the record holds.
  currentInvincibleFruitCount =
      noSummons ? 0 : std::min(record.InvincibleFruit, record.InvincibleFruitCount);
  currentArrowCount = noSummons ? 0 : std::min(record.Arrow, record.ArrowCount);
  InvincibleFruitItemButton->SetCount(currentInvincibleFruitCount);
  ArrowItemButton->SetCount(currentArrowCount);

  engine::Ref<GameManager> self(this);
  DownButton->onClick.AddListener([self] { self->DropFruit(); });
  InvincibleFruitItemButton->button->onClick.AddListener([self] { self->SetInvincibleFruit(); });
  ArrowItemButton->button->onClick.AddListener([self] { self->SetArrowFruit(); });
}

// --- Scoring and the run's states ---

void GameManager::AddScore(int points) {
  // Addition saturates, so a huge total stays at the limit instead of wrapping to a negative
  // score.
  Score = engine::SaturatingAdd(Score, points);
  AddExperience(points);
  GameEventMain::current->ScoreChange(Score);
  Settings& record = engine::Checked(settings.get());
  // The best is raised during the run, not at its end, so it is kept even if the run is left
  // early.
  if (Score > record.HistoryHigh) record.SetHistoryHigh(Score);
  record.AddMoney(CoinsForPoints(points));
  runCoins = engine::SaturatingAdd(runCoins, CoinsForPoints(points));
  // Merges of the step that ended the run still score and pay: the panel shows them too.
  if (isGameOver) {
    UIManager::Instance->UpdateGameOverMenu(Score, Level);
    ShowGameOverMoment();
  }
}

void GameManager::GameOver() {
  AudioManager::Instance->PlayGameOverSound();
  // Set before UpdateRunClock, which stops the clock because of it, and read by AddScore, which
  // from now on refreshes the panel with each further gain.
  isGameOver = true;
  UpdateRunClock();
  SubmitDailyResult();
  UIManager::Instance->UpdateGameOverMenu(Score, Level);
  gameOverMenu->SetActive(true);
  HapticFeedback::GameOver(GetWorld());
  ShowGameOverMoment();
}

void GameManager::ShowGameOverMoment() {
  // The component is optional: without it the menu still opens and only this display is left out.
  if (auto* moment = gameOverMenu->GetComponent<GameOverMoment>())
    moment->Show(bestAtStart, Score, runCoins);
}

void GameManager::PauseGame() {
  isPaused = true;
  UpdateRunClock();
  UIManager::Instance->UpdatePauseMenu(Score, Level);
  pauseMenu->SetActive(true);
}

void GameManager::ResumeGame() {
  // Leaves the pause menu only: an open offer or a finished run keeps the clock stopped.
  isPaused = false;
  UpdateRunClock();
  pauseMenu->SetActive(false);
}

void GameManager::RestartGame() {
  SubmitDailyResult();
  // Must precede UpdateRunClock: it overrides a paused, offering or finished state, any of which
  // would otherwise leave the scale at 0 for the next scene.
  isLeaving = true;
  UpdateRunClock();
  // Names the scene being played as the one to load, read while it is still active, so a restart
  // returns to the same scene by way of LoadingScene.
  LoadingManager::TargetSceneName = GetWorld().ActiveSceneName();
  AudioManager::Instance->StopAllSounds();
  GetWorld().LoadScene("LoadingScene");
  Destroy(Owner());
}

void GameManager::QuitGame() {
  SubmitDailyResult();
  isLeaving = true;
  UpdateRunClock();
  AudioManager::Instance->StopAllSounds();
  GetWorld().LoadScene("GameStart");
  Destroy(Owner());
}

void GameManager::SubmitDailyResult() {
  // Game over, restart and quit all come through here, and the flag lets only the first submit, so
  // restarting from the result panel does not enter the score twice. Without both a record store
  // and a date nothing is sent.
  if (dailySubmitted || !dailyRecords || !dailyDate) return;
  dailySubmitted = true;
  dailyRecords->Submit(*dailyDate, Score);
}

GameManager::RunState GameManager::CurrentRunState() const {
  // The order is the priority when several flags are set. Pausing over an open offer gives Paused,
  // and once isPaused is cleared the same run reads OfferOpen again, so the clock stays stopped.
  if (isGameOver) return RunState::Over;
  if (isPaused) return RunState::Paused;
  if (isLevelUpMenuActive) return RunState::OfferOpen;
  return RunState::Playing;
}

void GameManager::UpdateRunClock() {
  // The next scene starts with the clock running, whatever this run's state was.
  bool running = isLeaving || CurrentRunState() == RunState::Playing;
  // DropFruit refuses to act at scale 0 and AppPause pauses only at exactly 1, so both depend on
  // these two values.
  GetTime().SetScale(running ? 1.0f : 0.0f);
}

// --- The next-fruit draw ---

void GameManager::LoadNextFurite() {
  // Pairs each template with its id, so that DrawWeights can weigh the fruits by id and by the
  // items held, while the result still leads back to the template.
  std::vector<DrawFruit<const FruitTemplate*>> catalogue;
  for (const FruitTemplate* templ : FuritePrefabs)
    catalogue.push_back({templ, FruitId(templ)});
  std::vector<DrawEntry<const FruitTemplate*>> map =
      DrawWeights(catalogue, PlayerItems, [](const std::string& line) { engine::Log::Info(line); });

  // Each call takes one number from engine::Random, which GetRandomItems draws from as well. An
  // extra or missing draw in either place would change the later fruits of a run repeated from the
  // same seed.
  int r = engine::Random::Range(0, kDrawTotal);
  engine::Log::Info("randomValue: " + std::to_string(r));
  std::optional<DrawPick> pick = PickDrawEntry(map, r);
  // The early return leaves the previous nextFuriteEntity and its preview images in place.
  if (!pick) {
    engine::Log::Error("GameManager.LoadNextFurite: FuritePrefabs holds no fruit to draw");
    return;
  }
  // A pick can come back unmatched; its index is used all the same, and only this log line is left
  // out.
  if (pick->matched) engine::Log::Info("匹配到水果轮数: " + std::to_string(pick->index));
  const FruitTemplate* picked = map[pick->index].key;

  nextFuriteEntity = picked->FuriteData;
  engine::SpriteLibrary& sprites = GetWorld().Get<engine::SpriteLibrary>();
  const engine::Sprite* sprite = sprites.Get(nextFuriteEntity->sprite);
  NextFurite->SetSprite(sprite);
  NextFurite->SetPreserveAspect(true);
  NextFurite2->SetSprite(sprite);
  // The level plus one is used as an id: for a fruit of Level 3 this looks up Id 4 in
  // LevelManager's catalogue, not in the one drawn from. When there is no such fruit, the default
  // sprite is shown.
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
  // Ends the wait that began with the drop; from here on summons are accepted again.
  isDropping = false;
  int id = engine::Checked(nextFuriteEntity.get()).Id;
  if (const FruitTemplate* templ = FindFuriteEntityById(id)) {
    PlaceFruit(*templ, id, true);
  } else {
    engine::Log::Error("未找到对应的水果预制体，Id: " + std::to_string(id));
  }
}

bool GameManager::SpawnNewFruit(int id) {
  // Between a drop and the delayed respawn a summon is refused, since the respawn would otherwise
  // hang a second fruit beside it.
  if (isDropping) return false;
  const FruitTemplate* templ = FindFuriteEntityById(id);
  if (!templ) {
    // The hanging fruit stays: a summon that cannot be carried out costs the player nothing.
    engine::Log::Error("未找到对应的水果预制体，Id: " + std::to_string(id));
    return false;
  }
  // The hanging fruit goes only after the template is found. It is not brought back later: the
  // next drop draws anew.
  if (currentFruit) Destroy(*currentFruit);
  PlaceFruit(*templ, id, false);
  return true;
}

void GameManager::PlaceFruit(const FruitTemplate& templ, int id, bool floorShrink) {
  engine::SceneObject& stamp = *Stamp;
  engine::SceneObject& fruit = Instantiate(&templ, stamp.Position());
  currentFruit = fruit;
  currentFruitRigidbody = nullptr;
  // Factors multiply across items: 0.9 and 0.8 give 0.72 of the template's scale. This comes
  // before the measuring below, so the fruit hangs by its final height.
  for (const auto& owned : PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    fruit.SetLocalScale(fruit.LocalScale() * ShrinkFactor(item, id, floorShrink));
  }
  float fruitHeight =
      engine::Checked(fruit.GetComponent<engine::SpriteRenderer>()).Bounds().Size().y;
  float stampHeight =
      engine::Checked(stamp.GetComponent<engine::SpriteRenderer>()).Bounds().Size().y;
  // Half of each height puts the fruit's top edge at the dropper's bottom edge when both are
  // centred on their positions: heights 1.0 and 0.6 give 0.8, so a dropper at y 4 holds the fruit
  // at 3.2.
  float h = fruitHeight / 2 + stampHeight / 2;
  engine::Vec3 at = stamp.Position();
  currentFruitTransform = {at.x, at.y - h, at.z};
  fruit.SetPosition(currentFruitTransform);
  currentFruitRigidbody = engine::Checked(fruit.GetComponent<engine::RigidBody>());
  // Kinematic keeps the fruit from falling, and MoveStampBy takes it as the sign that the fruit
  // still hangs.
  currentFruitRigidbody->SetKinematic(true);
}

void GameManager::MoveStamp(float direction) {
  MoveStampBy(direction * moveSpeed * GetTime().DeltaTime());
}

void GameManager::MoveStampBy(float distance) {
  engine::SceneObject& stamp = *Stamp;
  engine::Vec3 at = stamp.Position();
  float x = at.x + distance;
  if (x < minX) x = minX;
  if (x > maxX) x = maxX;
  stamp.SetPosition({x, at.y, at.z});
  // The fruit takes the dropper's clamped x rather than the distance, so it stays lined up at the
  // edges: with maxX 2, a move of 0.3 from 1.9 puts both at 2.
  if (currentFruit && currentFruitRigidbody && currentFruitRigidbody->IsKinematic()) {
    engine::Vec3 fruitAt = currentFruit->Position();
    currentFruit->SetPosition({x, fruitAt.y, fruitAt.z});
  }
}

void GameManager::DropFruit() {
  // Ignores the button while the run is paused, offering items or over.
  if (GetTime().Scale() == 0) return;
  // Empty from a drop until the next spawn, so repeated presses release one fruit only.
  if (!currentFruit) return;
  isDropping = true;
  if (auto* fruit = currentFruit->GetComponent<FruitController>()) fruit->isDropping = true;
  currentFruitRigidbody->SetKinematic(false);
  currentFruitRigidbody->SetSimulated(true);
  // A round fruit never balances on another: a tiny spin, alternating and drawn from no random
  // source, tips a stack over without changing where the fruit lands or the run's draws.
  float spin = ++dropsThisRun % 2 ? FruitTuning::kReleaseSpin : -FruitTuning::kReleaseSpin;
  currentFruitRigidbody->SetAngularVelocity(spin);
  // Letting go of both handles stops MoveStampBy from dragging the falling fruit and keeps a later
  // summon from destroying it.
  currentFruit = nullptr;
  currentFruitRigidbody = nullptr;
  // Drawn now, hung later: the preview changes at once, and the delayed spawn uses this result.
  LoadNextFurite();
  Invoke("SpawnNewFruit", kSpawnDelay);
  AudioManager::Instance->PlayDropFruitSound();
}

// --- Experience ---

void GameManager::AddExperience(int points) {
  // Each bonus is worked out from the bare points, so bonuses add up and do not compound: 10
  // points with two bonuses of 2 give 14.
  Experience += points;
  for (const auto& owned : PlayerItems)
    Experience += ExperienceBonus(engine::Checked(owned.get()), points);
  StartRoutine(CheckLevelUp());
  GameEventMain::current->ExperienceChange(Experience, MaxExperience);
}

// Every gain starts its own routine, so several may wait on one offer. Each tests the experience
// again after waiting and ends if an earlier one has used it up.
engine::Routine GameManager::CheckLevelUp() {
  for (;;) {
    // A gain that arrives while an offer is open waits for it too, so that every level-up
    // that can open an offer gets its own, one at a time.
    while (isLevelUpMenuActive)
      co_await engine::WaitSeconds{kOfferPollSeconds};
    if (Experience < MaxExperience) co_return;
    // Takes off the old threshold before LevelUp replaces it, so the surplus carries over: 130 of
    // 100 leaves 30 towards the next level. The loop then tests that surplus against the new
    // threshold.
    Experience -= MaxExperience;
    LevelUp();
  }
}

void GameManager::LevelUp() {
  Level += 1;
  MaxExperience = MaxExperienceForLevel(Level);
  GameEventMain& hub = *GameEventMain::current;
  hub.LevelChange(Level);
  hub.ExperienceChange(Experience, MaxExperience);
  AudioManager::Instance->PlayLevelUpSound();
  ShowLevelUpMenu();
}

void GameManager::ShowLevelUpMenu() {
  // Once every catalogue item is owned, level-ups no longer stop the run.
  if (PlayerItems.size() >= AllItems.size()) return;
  // A run that is over offers nothing: its menu stays on top and its clock stopped.
  if (isGameOver) return;
  // Set before the clock is updated, which it stops, and it holds back the waiting CheckLevelUp
  // routines until SelectItem clears it.
  isLevelUpMenuActive = true;
  UpdateRunClock();
  levelUpMenu->SetActive(true);
  ItemList items = GetRandomItems(kOfferSize);
  UIManager::Instance->UpdateLevelUpMenu(items);
}

// --- Item offers ---

ItemList GameManager::GetRandomItems(int count) const {
  ItemList pool = AllItems;
  for (const auto& owned : PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    // An owned item below its top level stays in the pool, since choosing it again upgrades it;
    // only finished ones are removed.
    if (item.Level < item.MaxLevel) continue;
    std::erase_if(pool, [&](const std::shared_ptr<ItemEntity>& entry) {
      return engine::Checked(entry.get()).Id == item.Id;
    });
  }
  ItemList drawn;
  int n = std::min(count, static_cast<int>(pool.size()));
  for (int i = 0; i < n; ++i) {
    // Each drawn entry leaves the pool, so an offer never repeats one: for three out of five, the
    // range shrinks from 5 to 4 to 3.
    int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    drawn.push_back(pool[static_cast<size_t>(index)]);
    pool.erase(pool.begin() + index);
  }
  return drawn;
}

void GameManager::SelectItem(const ItemEntity& item) {
  engine::Log::Info("选择了道具：" + item.Name);
  auto owned = std::find_if(PlayerItems.begin(), PlayerItems.end(),
                            [&](const auto& entry) { return entry && entry->Id == item.Id; });
  if (owned != PlayerItems.end()) {
    UpgradeItem(**owned);
  } else {
    // The run holds its own copy, so later upgrades raise that copy's level and not the catalogue
    // entry's.
    PlayerItems.push_back(item.RunCopy());
  }
  levelUpMenu->SetActive(false);
  isLevelUpMenuActive = false;
  UpdateRunClock();
  // The effect is worked from the item passed in, not from the run's copy upgraded above.
  PlayItemsEffects(item);
  GameEventMain::current->ItemUpdate(PlayerItems);
}

void GameManager::UpgradeItem(ItemEntity& item) {
  // At the top level this does nothing, which keeps Level within MaxLevel, the test GetRandomItems
  // uses to retire an item.
  if (item.Level < item.MaxLevel) item.Level += 1;
}

int GameManager::GetItemLevel(const ItemEntity& item) const {
  return item.Level;
}

// --- Item effects and summons ---

void GameManager::ApplyPlayerItemsEffects() {
  for (const auto& owned : PlayerItems) {
    const ItemEntity& item = engine::Checked(owned.get());
    // Each box item scales the result of the one before, and only the scale changes here; a choice
    // made during the run may also move the box.
    if (IsBoxItem(item)) Box->SetLocalScale(BoxScaleAtRunStart(Box->LocalScale(), item));
  }
}

void GameManager::PlayItemsEffects(const ItemEntity& item) {
  if (!IsBoxItem(item)) return;
  engine::SceneObject& box = *Box;
  BoxPlacement after = BoxAfterChoice({box.Position(), box.LocalScale()}, item);
  box.SetPosition(after.position);
  box.SetLocalScale(after.scale);
}

void GameManager::SetInvincibleFruit() {
  if (currentInvincibleFruitCount < 1) return;
  // A summon the dropper refuses (a fruit still falling) spends nothing.
  if (!SpawnNewFruit(Const::InvincibleFruitId)) return;
  // The run's count, the button's count and the saved record each lose one, and must go down
  // together to stay in step.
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
  out["noSummons"] = noSummons;
  out["bestAtStart"] = bestAtStart;
  out["runCoins"] = runCoins;
  out["dailyDate"] = dailyDate ? DailyDateText(*dailyDate) : std::string();
  engine::Json& items = out["PlayerItems"];
  items = engine::Json::array();
  for (const auto& item : PlayerItems) {
    // Empty entries are skipped here, although the item effects treat them as an error, so a dump
    // can still be made of such a list.
    if (!item) continue;
    items.push_back({{"Id", item->Id},
                     {"Type", static_cast<int>(item->Type)},
                     {"Name", item->Name},
                     {"Level", item->Level},
                     {"MaxLevel", item->MaxLevel},
                     {"BaseValue", item->BaseValue}});
  }
  engine::DumpReferences<GameManager>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> GameManager::ReferenceFields() const {
  return engine::ViewReferences<GameManager>(*this, kReferences);
}
