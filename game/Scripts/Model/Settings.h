#pragma once

#include <functional>
#include <string>

#include "engine/io/json.h"
#include "engine/io/record_fields.h"

class GameEventMain;

// The player record: audio settings, swipe sensitivity, coins, best score, the first-run flag
// and the special-fruit stocks and per-run caps. One record is shared by every behaviour for
// the whole application (it is not copyable). It keeps itself on disk: every operation below
// but LoadSettings writes the whole record to "settings.json" in the data folder before it
// returns, and says whether it reached the disk (true) or could not be written (false, with an
// error line; the value stays in memory). Nothing is clamped to a game range, but the adders and
// subtractors hold the integers at the 32-bit range: a full balance stays full instead of turning
// negative.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";
  // The settings slider's range of the swipe sensitivity: from a quarter to a little over
  // three times the shipped 0.09, a slow or a brisk dropper on any phone.
  static constexpr float kMinSwipeSensitivity = 0.02f;
  static constexpr float kMaxSwipeSensitivity = 0.3f;

  float volume = 1;     // effects gain
  float bgmVolume = 1;  // music gain
  bool isMuted = false;
  int Money = 0;
  int HistoryHigh = 0;    // best score
  bool firstTime = true;  // until the first-run guide is dismissed
  float swipeSensitivity = 0.09f;
  int InvincibleFruitCount = 0;  // most invincible fruits one run may use
  int ArrowCount = 0;            // most arrow fruits one run may use
  int InvincibleFruit = 0;       // invincible fruits owned
  int Arrow = 0;                 // arrow fruits owned

  Settings() = default;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // filePath := the data folder joined with "settings.json", then LoadSettings. Done when
  // the record is loaded with the game's data.
  void Activate();
  const std::string& FilePath() const { return filePath; }

  // Overwrites the fields whose keys the file holds; the others keep their values. No file:
  // nothing changes. A file that cannot be read or parsed changes nothing, with one error line
  // and a .bad copy beside it; a key with an unusable value keeps its field, with an error line.
  void LoadSettings();
  bool SaveSettings();

  bool SetVolume(float value);
  bool SetBgmVolume(float value);
  bool SetIsMuted(bool value);
  bool SetHistoryHigh(int value);
  bool SetFirstTime(bool value);
  bool SetSwipeSensitivity(float value);
  bool SetInvincibleFruitCount(int value);
  bool SetArrowCount(int value);
  bool SetInvincibleFruit(int value);
  bool SetArrow(int value);

  // Change the value, announce it on GameEventMain::current when a hub lives (coins through
  // ChangeMoney, stocks through ChangeItem with 110 or 220), then save. Subscribers see the
  // new value in the record; the file is written after they have run (even when one fails).
  bool SetMoney(int value);
  bool AddMoney(int amount);
  bool SubtractMoney(int amount);
  bool AddInvincibleFruit(int amount);
  bool SubtractInvincibleFruit(int amount);
  bool AddArrow(int amount);
  bool SubtractArrow(int amount);

  // Takes the fields whose keys record holds (the others keep their values, as loading does),
  // announces the coins and the stocks that changed, then saves.
  bool Become(const engine::Json& record);

  // The saved form: kSettingsFields in order.
  engine::Json ToJson() const;
  // Overwrites the fields whose keys record holds (the loading rule of LoadSettings). False
  // when a key holds an unusable value (that field keeps its value, with an error line).
  bool ReadFields(const engine::Json& record);
  // Why record cannot be a purchase's settings record: it is not an object, has no "Money" (a
  // purchase always takes coins) or holds an unusable value. A key it lacks (a setting added
  // after the build that wrote it) is no fault: that field keeps the record's value, as it does
  // when the file is loaded. "" when it can.
  static std::string WhyNotAPurchaseRecord(const engine::Json& record);

 private:
  bool AnnounceThenSave(const std::function<void(GameEventMain&)>& announce);

  std::string filePath;
};

// The saved fields of settings.json, in file order; all are read back.
using SettingsField = engine::RecordField<Settings>;
inline const SettingsField kSettingsFields[] = {
    SettingsField::Saved<&Settings::volume>("volume"),
    SettingsField::Saved<&Settings::bgmVolume>("bgmVolume"),
    SettingsField::Saved<&Settings::isMuted>("isMuted"),
    SettingsField::Saved<&Settings::Money>("Money"),
    SettingsField::Saved<&Settings::HistoryHigh>("HistoryHigh"),
    SettingsField::Saved<&Settings::firstTime>("firstTime"),
    SettingsField::Saved<&Settings::swipeSensitivity>("swipeSensitivity"),
    SettingsField::Saved<&Settings::InvincibleFruitCount>("InvincibleFruitCount"),
    SettingsField::Saved<&Settings::ArrowCount>("ArrowCount"),
    SettingsField::Saved<&Settings::InvincibleFruit>("InvincibleFruit"),
    SettingsField::Saved<&Settings::Arrow>("Arrow"),
};
