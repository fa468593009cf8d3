/*
 * Decides which language the screens show and remembers the player's pick. At a start, Apply takes
 * the saved record, or failing that the system's locales, and sets the result on the shared texts;
 * Choose sets and saves a new pick. Both the file's code and the locales are read by
 * LanguageOfLocale.
 */
#include "game/Scripts/Model/LanguageChoice.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_fields.h"
#include "engine/io/record_file.h"

namespace LanguageChoice {

namespace {

std::string FilePath() {
  return engine::PathJoin(engine::DataFolder(), kFileName);
}

// The saved choice: its language's code.
struct LanguageRecord {
  std::string language;
};
using LanguageField = engine::RecordField<LanguageRecord>;
const LanguageField kLanguageFields[] = {
    LanguageField::Saved<&LanguageRecord::language>("language"),
};

}  // namespace

std::optional<Language> Load() {
  std::optional<engine::Json> record = engine::LoadRecordFile(FilePath());
  if (!record) return std::nullopt;
  LanguageRecord saved;
  // A value of the wrong kind is an error line of ReadField's own.
  if (!engine::ReadFields(*record, saved, kLanguageFields)) return std::nullopt;
  // Merely a starting value: it is returned only after LanguageOfLocale has set it.
  Language language = Language::Chinese;
  if (LanguageOfLocale(saved.language, language)) return language;
  engine::Log::Error(FilePath() + " names no language the game speaks (zh or en); ignored");
  return std::nullopt;
}

void Save(Language language) {
  engine::SaveRecordFile(
      FilePath(), engine::WriteFields(LanguageRecord{LanguageCode(language)}, kLanguageFields));
}

Language FromLocales(const std::vector<std::string>& locales) {
  // List order decides: "fr_FR", "en_US", "zh_CN" gives English.
  for (const std::string& locale : locales) {
    Language language = Language::Chinese;
    if (LanguageOfLocale(locale, language)) return language;
  }
  return Language::Chinese;
}

Language Apply(const std::vector<std::string>& systemLocales) {
  // A language taken from the locales is not saved, so later starts follow the system until the
  // player chooses.
  Language language = Load().value_or(FromLocales(systemLocales));
  GameTexts::Shared().SetCurrent(language);
  return language;
}

void Choose(Language language) {
  // Set before saving, so the choice holds for this session even if the write fails.
  GameTexts::Shared().SetCurrent(language);
  Save(language);
  engine::Log::Info(std::string("Language: ") + LanguageCode(language));
}

}  // namespace LanguageChoice
