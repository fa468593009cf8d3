#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/Model/GameTexts.h"

// The player's language, kept in a small record of its own, "language.json" in the data
// folder ({"language": "en"}), beside and apart from the player record.
namespace LanguageChoice {

inline constexpr const char* kFileName = "language.json";

// The saved choice; nullopt when none is saved. A bad file is moved aside (one error line).
std::optional<Language> Load();
// Writes the choice at once, atomically.
void Save(Language language);

// The first locale that is Chinese or English; Chinese when none is.
Language FromLocales(const std::vector<std::string>& locales);

// The language a start shows: the saved choice, else the first of systemLocales that the game
// speaks, else Chinese. Shown on the shared texts from now on.
Language Apply(const std::vector<std::string>& systemLocales);

// The player's choice: shown from now on and saved; one plain line "Language: zh" (or en).
void Choose(Language language);

}  // namespace LanguageChoice
