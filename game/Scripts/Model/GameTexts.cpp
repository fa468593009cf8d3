/*
 * Keeps one key-to-text table per language and answers lookups from them, giving the key itself
 * where a table has no entry so that a screen still has something to draw. Load fills the tables
 * and forgets which gaps were reported; Get notes each new gap in missing_, so even a const lookup
 * can change the shared object. FillIn uses no table and works on any pattern handed to it.
 */
#include "game/Scripts/Model/GameTexts.h"

#include <cctype>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

const char* LanguageCode(Language language) {
  return language == Language::English ? "en" : "zh";
}

bool LanguageOfLocale(std::string_view locale, Language& out) {
  // The language is the part before the first '_', '-' or '.'.
  size_t end = locale.find_first_of("_-.@");
  // Without a separator, end is npos and substr takes the whole string, so a bare "en" works as
  // well as "EN_gb".
  std::string lead(locale.substr(0, end));
  for (char& c : lead)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lead == "zh") {
    out = Language::Chinese;
    return true;
  }
  if (lead == "en") {
    out = Language::English;
    return true;
  }
  // out is left untouched here, so a caller's initial value survives an unknown locale.
  return false;
}

GameTexts& GameTexts::Shared() {
  static GameTexts* texts = [] {
    auto* made = new GameTexts;  // lives for the process: screens keep no copies
    made->Load(FRUITBOX_ASSET_DIR "/text");
    return made;
  }();
  return *texts;
}

void GameTexts::Load(const std::string& folder) {
  for (int i = 0; i < kLanguageCount; ++i) {
    Table& table = tables_[static_cast<size_t>(i)];
    // Cleared before reading, so a failed file leaves no texts of an earlier folder behind.
    table.clear();
    const std::string path =
        engine::PathJoin(folder, std::string(LanguageCode(static_cast<Language>(i))) + ".json");
    std::string why;
    std::optional<std::string> text = engine::ReadAsset(path, &why);
    std::optional<engine::Json> json;
    if (text) json = engine::ParseJson(*text, &why);
    if (!json || !json->is_object()) {
      engine::Log::Error("Cannot load the texts " + path + ": " +
                         (text && json ? "not a JSON object" : why));
      continue;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
      if (it->is_string()) table.emplace(it.key(), it->get<std::string>());
    }
  }
  // This also ends the life of any reference Get returned for a missing key.
  missing_.clear();
}

const std::string& GameTexts::Get(Language language, std::string_view key) const {
  const Table& table = tables_[static_cast<size_t>(language)];
  auto it = table.find(key);
  if (it != table.end()) return it->second;
  // The language is part of the name, so a key absent from both tables is reported once for each
  // of them.
  std::string name = std::string(LanguageCode(language)) + ":" + std::string(key);
  auto seen = missing_.find(name);
  if (seen == missing_.end()) {
    engine::Log::Error("No text \"" + std::string(key) + "\" in " + LanguageCode(language) +
                       ".json");
    // Map nodes do not move, so the returned reference stays valid while further gaps are added.
    seen = missing_.emplace(name, std::string(key)).first;
  }
  return seen->second;
}

LocalText GameTexts::Both(std::string_view key) const {
  LocalText both;
  for (int i = 0; i < kLanguageCount; ++i)
    both.text[static_cast<size_t>(i)] = Get(static_cast<Language>(i), key);
  return both;
}

bool GameTexts::Has(Language language, std::string_view key) const {
  const Table& table = tables_[static_cast<size_t>(language)];
  return table.find(key) != table.end();
}

std::vector<std::string> GameTexts::Keys(Language language) const {
  std::vector<std::string> keys;
  for (const auto& [key, text] : tables_[static_cast<size_t>(language)])
    keys.push_back(key);
  return keys;
}

std::string FillIn(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Just one digit is recognised: "{10}" has '0' where the closing brace is expected and is
    // copied as it stands.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
      size_t index = static_cast<size_t>(pattern[i + 1] - '0');
      if (index < args.size()) {
        out += args[index];
        // The loop's own step passes the third character. Inserted text is not scanned again, so
        // "{1}" inside an argument stays.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}
