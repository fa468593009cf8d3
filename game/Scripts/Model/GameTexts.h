#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The languages the game's screens are written in.
enum class Language { Chinese, English };
inline constexpr int kLanguageCount = 2;

// "zh" or "en": the language's table is assets/text/<code>.json.
const char* LanguageCode(Language language);
// The language of a locale ("zh", "zh_CN", "zh-Hant-TW", "en_GB.UTF-8"), in either case;
// false for any other.
bool LanguageOfLocale(std::string_view locale, Language& out);

// One text in both languages, indexed by Language.
struct LocalText {
  std::array<std::string, kLanguageCount> text;
  const std::string& In(Language language) const { return text[static_cast<size_t>(language)]; }
  // In(language), or fallback when that is empty.
  const std::string& Or(Language language, const std::string& fallback) const {
    const std::string& shown = In(language);
    return shown.empty() ? fallback : shown;
  }
};

// Every text a player reads, one table per language keyed by name, and the language the
// screens show. Screens look their texts up when they are built and when the language
// changes, never per frame.
class GameTexts {
 public:
  // The game's tables, read from FRUITBOX_ASSET_DIR "/text" on first use; Chinese shown.
  static GameTexts& Shared();

  // Reads zh.json and en.json of folder, replacing the tables. A missing or bad file is one
  // error line and leaves that table empty; a value that is not a string is left out.
  void Load(const std::string& folder);

  Language Current() const { return current_; }
  void SetCurrent(Language language) { current_ = language; }

  // The text of key in the current language, or in language. A key the table lacks gives
  // the key itself, with one error line per key.
  const std::string& Get(std::string_view key) const { return Get(current_, key); }
  const std::string& Get(Language language, std::string_view key) const;
  // Both languages' texts of key.
  LocalText Both(std::string_view key) const;
  bool Has(Language language, std::string_view key) const;
  // Every key of a language's table, in order.
  std::vector<std::string> Keys(Language language) const;

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  std::array<Table, kLanguageCount> tables_;
  Language current_ = Language::Chinese;
  mutable std::map<std::string, std::string, std::less<>> missing_;  // reported once each
};

// pattern with every "{0}", "{1}", ... replaced by that argument; other braces stay.
std::string FillIn(std::string_view pattern, const std::vector<std::string>& args);

// The shared tables' text of key in the language shown.
inline const std::string& Tr(std::string_view key) {
  return GameTexts::Shared().Get(key);
}
