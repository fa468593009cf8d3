#include "game/Scripts/Model/LanguageChoice.h"

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_file.h"

namespace LanguageChoice {

namespace {

std::string FilePath() {
  return engine::PathJoin(engine::DataFolder(), kFileName);
}

}  // namespace

std::optional<Language> Load() {
  std::optional<engine::Json> record = engine::LoadRecordFile(FilePath());
  if (!record) return std::nullopt;
  std::string code;
  Language language = Language::Chinese;
  // A value of the wrong kind is an error line of ReadField's own.
  const bool read = engine::ReadField(*record, "language", code);
  if (read && LanguageOfLocale(code, language)) return language;
  if (read || !record->contains("language")) {
    engine::Log::Error(FilePath() + " names no language the game speaks (zh or en); ignored");
  }
  return std::nullopt;
}

void Save(Language language) {
  engine::Json record = engine::Json::object();
  record["language"] = LanguageCode(language);
  engine::SaveRecordFile(FilePath(), record);
}

Language FromLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    Language language = Language::Chinese;
    if (LanguageOfLocale(locale, language)) return language;
  }
  return Language::Chinese;
}

Language Apply(const std::vector<std::string>& systemLocales) {
  Language language = Load().value_or(FromLocales(systemLocales));
  GameTexts::Shared().SetCurrent(language);
  return language;
}

void Choose(Language language) {
  GameTexts::Shared().SetCurrent(language);
  Save(language);
  engine::Log::Info(std::string("Language: ") + LanguageCode(language));
}

}  // namespace LanguageChoice
