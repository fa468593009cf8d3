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

void Settings::LoadSettings() {
  std::optional<engine::Json> record = engine::LoadRecordFile(filePath);
  if (record) ReadFields(*record);
}

void Settings::SaveSettings() {
  if (filePath.empty()) {
    engine::Log::Error("Cannot save the settings: the record was never activated");
    return;
  }
  engine::SaveRecordFile(filePath, ToJson());
}

engine::Json Settings::ToJson() const {
  engine::Json record = engine::Json::object();
  record["volume"] = engine::JsonFloat(volume);
  record["bgmVolume"] = engine::JsonFloat(bgmVolume);
  record["isMuted"] = isMuted;
  record["Money"] = Money;
  record["HistoryHigh"] = HistoryHigh;
  record["firstTime"] = firstTime;
  record["swipeSensitivity"] = engine::JsonFloat(swipeSensitivity);
  record["InvincibleFruitCount"] = InvincibleFruitCount;
  record["ArrowCount"] = ArrowCount;
  record["InvincibleFruit"] = InvincibleFruit;
  record["Arrow"] = Arrow;
  return record;
}

void Settings::ReadFields(const engine::Json& record) {
  engine::ReadField(record, "volume", volume);
  engine::ReadField(record, "bgmVolume", bgmVolume);
  engine::ReadField(record, "isMuted", isMuted);
  engine::ReadField(record, "Money", Money);
  engine::ReadField(record, "HistoryHigh", HistoryHigh);
  engine::ReadField(record, "firstTime", firstTime);
  engine::ReadField(record, "swipeSensitivity", swipeSensitivity);
  engine::ReadField(record, "InvincibleFruitCount", InvincibleFruitCount);
  engine::ReadField(record, "ArrowCount", ArrowCount);
  engine::ReadField(record, "InvincibleFruit", InvincibleFruit);
  engine::ReadField(record, "Arrow", Arrow);
}

void Settings::SetVolume(float value) {
  volume = value;
  SaveSettings();
}

void Settings::SetBgmVolume(float value) {
  bgmVolume = value;
  SaveSettings();
}

void Settings::SetIsMuted(bool value) {
  isMuted = value;
  SaveSettings();
}

void Settings::SetHistoryHigh(int value) {
  HistoryHigh = value;
  SaveSettings();
}

void Settings::SetFirstTime(bool value) {
  firstTime = value;
  SaveSettings();
}

void Settings::SetSwipeSensitivity(float value) {
  swipeSensitivity = value;
  SaveSettings();
}

void Settings::SetInvincibleFruitCount(int value) {
  InvincibleFruitCount = value;
  SaveSettings();
}

void Settings::SetArrowCount(int value) {
  ArrowCount = value;
  SaveSettings();
}

void Settings::SetInvincibleFruit(int value) {
  InvincibleFruit = value;
  SaveSettings();
}

void Settings::SetArrow(int value) {
  Arrow = value;
  SaveSettings();
}

void Settings::AddMoney(int amount) {
  Money = engine::SaturatingAdd(Money, amount);
  AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeMoney(Money); });
}

void Settings::SubtractMoney(int amount) {
  Money = engine::SaturatingSubtract(Money, amount);
  AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeMoney(Money); });
}

void Settings::AddInvincibleFruit(int amount) {
  InvincibleFruit = engine::SaturatingAdd(InvincibleFruit, amount);
  AnnounceThenSave(
      [this](GameEventMain& hub) { hub.ChangeItem(Const::InvincibleFruitId, InvincibleFruit); });
}

void Settings::SubtractInvincibleFruit(int amount) {
  InvincibleFruit = engine::SaturatingSubtract(InvincibleFruit, amount);
  AnnounceThenSave(
      [this](GameEventMain& hub) { hub.ChangeItem(Const::InvincibleFruitId, InvincibleFruit); });
}

void Settings::AddArrow(int amount) {
  Arrow = engine::SaturatingAdd(Arrow, amount);
  AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeItem(Const::ArrowId, Arrow); });
}

void Settings::SubtractArrow(int amount) {
  Arrow = engine::SaturatingSubtract(Arrow, amount);
  AnnounceThenSave([this](GameEventMain& hub) { hub.ChangeItem(Const::ArrowId, Arrow); });
}

void Settings::AnnounceThenSave(const std::function<void(GameEventMain&)>& announce) {
  // A failing subscriber ends the caller's operation, but the change is already in memory and
  // must reach the file as well.
  try {
    if (GameEventMain* hub = GameEventMain::current.Get()) announce(*hub);
  } catch (...) {
    SaveSettings();
    throw;
  }
  SaveSettings();
}
