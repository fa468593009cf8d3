/*
 * Keeps the player record in memory and mirrors it to disk as one JSON object. Activate fixes the
 * path and loads the record; until it has run, setters still change memory but their saves return
 * false. Plain setters go straight to SaveSettings, while coin changes, stock adders and
 * subtractors, and Become pass through AnnounceThenSave, so subscribers run before the write.
 * Reading and writing share kSettingsFields, so a new field persists only once it is listed there.
 */
#include "game/Scripts/Model/Settings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Events/GameEventMain.h"

void Settings::Activate() {
  filePath = engine::PathJoin(engine::DataFolder(), kFileName);
  LoadSettings();
}

// Tells the hub nothing about the loaded values, and a key that fails to read does not stop the
// other fields from loading.
void Settings::LoadSettings() {
  std::optional<engine::Json> record = engine::LoadRecordFile(filePath);
  if (record) ReadFields(*record);
}

bool Settings::SaveSettings() {
  if (filePath.empty()) {
    engine::Log::Error("Cannot save the settings: the record was never activated");
    return false;
  }
  return engine::SaveRecordFile(filePath, ToJson());
}

engine::Json Settings::ToJson() const {
  return engine::WriteFields(*this, kSettingsFields);
}

bool Settings::ReadFields(const engine::Json& record) {
  return engine::ReadFields(record, *this, kSettingsFields);
}

// Reads into a throwaway Settings, so the check leaves the live record and its file untouched.
// {"Arrow":3} is turned down for lacking "Money" before any field is read.
std::string Settings::WhyNotAPurchaseRecord(const engine::Json& record) {
  if (!record.is_object()) return "not a JSON object";
  if (!record.contains("Money")) return "it has no \"Money\"";
  Settings scratch;
  if (!scratch.ReadFields(record)) return "it holds an unusable value";
  return "";
}

bool Settings::SetVolume(float value) {
  volume = value;
  return SaveSettings();
}

bool Settings::SetBgmVolume(float value) {
  bgmVolume = value;
  return SaveSettings();
}

bool Settings::SetIsMuted(bool value) {
  isMuted = value;
  return SaveSettings();
}

bool Settings::SetHistoryHigh(int value) {
  HistoryHigh = value;
  return SaveSettings();
}

bool Settings::SetFirstTime(bool value) {
  firstTime = value;
  return SaveSettings();
}

bool Settings::SetSwipeSensitivity(float value) {
  swipeSensitivity = value;
  return SaveSettings();
}

bool Settings::SetInvincibleFruitCount(int value) {
  InvincibleFruitCount = value;
  return SaveSettings();
}

bool Settings::SetArrowCount(int value) {
  ArrowCount = value;
  return SaveSettings();
}

// Unlike the adders and subtractors, the two stock setters do not announce, so ChangeItem
// subscribers are not told.
bool Settings::SetInvincibleFruit(int value) {
  InvincibleFruit = value;
  return SaveSettings();
}

bool Settings::SetArrow(int value) {
  Arrow = value;
  return SaveSettings();
}

bool Settings::SetMoney(int value) {
  Money = value;
  return AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeMoney(Money); });
}

// The old values are copied first because ReadFields overwrites them. All fields are in place
// before the first announcement: going from Money 500, Arrow 2 to 300 and 3 sends
// ChangeMoney(300), then the arrow stock 3, then saves once.
bool Settings::Become(const engine::Json& record) {
  const int money = Money;
  const int invincibleFruit = InvincibleFruit;
  const int arrow = Arrow;
  ReadFields(record);
  return AnnounceThenSave([&](GameEventMain& hub) {
    if (Money != money) hub.ChangeMoney(Money);
    if (InvincibleFruit != invincibleFruit)
      hub.ChangeItem(Const::InvincibleFruitId, InvincibleFruit);
    if (Arrow != arrow) hub.ChangeItem(Const::ArrowId, Arrow);
  });
}

// Near the top of the range, 2147483000 plus 1000 stops at 2147483647.
bool Settings::AddMoney(int amount) {
  Money = engine::SaturatingAdd(Money, amount);
  return AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeMoney(Money); });
}

// Does not check the balance: 30 minus 50 leaves -20, so a caller must first make sure the coins
// suffice.
bool Settings::SubtractMoney(int amount) {
  Money = engine::SaturatingSubtract(Money, amount);
  return AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeMoney(Money); });
}

bool Settings::AddInvincibleFruit(int amount) {
  InvincibleFruit = engine::SaturatingAdd(InvincibleFruit, amount);
  return AnnounceThenSave(
      [this](GameEventMain& hub) { hub.ChangeItem(Const::InvincibleFruitId, InvincibleFruit); });
}

bool Settings::SubtractInvincibleFruit(int amount) {
  InvincibleFruit = engine::SaturatingSubtract(InvincibleFruit, amount);
  return AnnounceThenSave(
      [this](GameEventMain& hub) { hub.ChangeItem(Const::InvincibleFruitId, InvincibleFruit); });
}

bool Settings::AddArrow(int amount) {
  Arrow = engine::SaturatingAdd(Arrow, amount);
  return AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeItem(Const::ArrowId, Arrow); });
}

bool Settings::SubtractArrow(int amount) {
  Arrow = engine::SaturatingSubtract(Arrow, amount);
  return AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeItem(Const::ArrowId, Arrow); });
}

bool Settings::AnnounceThenSave(const std::function<void(GameEventMain&)>& announce) {
  // A failing subscriber ends the caller's operation, but the change is already in memory and
  // must reach the file as well.
  try {
    // Without a live hub the change is only saved. A subscriber may call a setter here: that saves
    // at once, and the outer save then writes the whole record again, including that change.
    if (GameEventMain* hub = GameEventMain::current.Get()) announce(*hub);
  } catch (...) {
    // The save's result is dropped here, as the caller receives the exception instead of a bool.
    SaveSettings();
    throw;
  }
  return SaveSettings();
}
