#include "game/Scripts/Model/DailyRecords.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"

void DailyRecords::Activate() {
  filePath = engine::PathJoin(engine::DataFolder(), kFileName);
  Load();
}

namespace {

// Moves the damaged file aside so that the next save cannot destroy what it holds; the ending
// of the error line says where it went.
std::string KeptAside(const std::string& path) {
  std::string why;
  std::string bad = engine::SetAside(path, why);
  return bad.empty() ? "; cannot move it aside (" + why + ")" : "; kept it as " + bad;
}

// Whether entry's key holds a value that reads as a T (a string, or a 32-bit integer).
template <class T>
bool Holds(const engine::Json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return false;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string();
  } else {
    return it->is_number_integer() && *it >= std::numeric_limits<int>::min() &&
           *it <= std::numeric_limits<int>::max();
  }
}

}  // namespace

void DailyRecords::Load() {
  std::optional<engine::Json> record = engine::LoadRecordFile(filePath);
  if (!record) return;
  const auto days = record->find("Days");
  if (days == record->end() || !days->is_array()) {
    engine::Log::Error("Cannot load " + filePath + ": it has no \"Days\" list" +
                       KeptAside(filePath));
    return;
  }
  std::vector<Day> loaded;
  int unusable = 0;
  std::string first;
  for (const engine::Json& entry : *days) {
    Day day;
    // Checked before it is read, so that the file's one line is all it costs.
    if (!entry.is_object() || !Holds<std::string>(entry, "Date") || !Holds<int>(entry, "Best") ||
        !engine::ReadField(entry, "Date", day.Date) || !ParseDailyDate(day.Date) ||
        !engine::ReadField(entry, "Best", day.Best)) {
      if (unusable++ == 0) first = engine::TextExcerpt(engine::DumpCompact(entry), 60);
      continue;
    }
    if (Holds<int>(entry, "Runs")) {
      engine::ReadField(entry, "Runs", day.Runs);
    } else if (entry.contains("Runs") && unusable++ == 0) {
      first = engine::TextExcerpt(engine::DumpCompact(entry), 60);  // the day stays, its runs 0
    }
    auto same = std::find_if(loaded.begin(), loaded.end(),
                             [&](const Day& other) { return other.Date == day.Date; });
    if (same != loaded.end()) {
      same->Best = std::max(same->Best, day.Best);
      continue;
    }
    loaded.push_back(day);
  }
  // One line for the file, however many days it spoils, and the file kept as it was.
  if (unusable > 0) {
    engine::Log::Error("Cannot use " + std::to_string(unusable) + " of the days of " + filePath +
                       " (the first: " + first + ")" + KeptAside(filePath));
  }
  // The text form sorts as the dates do. Which days go is Submit's to say: only it knows
  // today, and today's result must stay.
  std::sort(loaded.begin(), loaded.end(),
            [](const Day& a, const Day& b) { return a.Date < b.Date; });
  Days = std::move(loaded);
}

void DailyRecords::Save() {
  if (filePath.empty()) {
    engine::Log::Error("Cannot save the daily records: the record was never activated");
    return;
  }
  engine::SaveRecordFile(filePath, ToJson());
}

void DailyRecords::Submit(const DailyDate& date, int score) {
  const std::string text = DailyDateText(date);
  auto day = std::find_if(Days.begin(), Days.end(), [&](const Day& d) { return d.Date == text; });
  if (day == Days.end()) {
    Days.push_back({text, score, 1});
  } else {
    day->Best = std::max(day->Best, score);
    day->Runs = engine::SaturatingAdd(day->Runs, 1);
  }
  const std::string oldest = DailyDateText(CivilFromDays(DaysFromCivil(date) - (kDays - 1)));
  std::erase_if(Days, [&](const Day& d) { return d.Date < oldest; });
  std::sort(Days.begin(), Days.end(), [](const Day& a, const Day& b) { return a.Date < b.Date; });
  // Days after today come from a clock set ahead. When they crowd the kept days, the furthest
  // of them go first: today's result is always kept.
  int later = 0;
  while (Days.size() > static_cast<size_t>(kDays) && Days.back().Date > text) {
    Days.pop_back();
    ++later;
  }
  if (later > 0) {
    engine::Log::Error("Dropped " + std::to_string(later) + " days of " + filePath +
                       " dated after today (" + text +
                       "), played with the clock set ahead, to keep today's");
  }
  Save();
}

// The pointer leads into Days and holds only until that list changes.
const DailyRecords::Day* DailyRecords::Find(const std::string& date) const {
  for (const Day& day : Days) {
    if (day.Date == date) return &day;
  }
  return nullptr;
}

int DailyRecords::BestOn(const DailyDate& date) const {
  const Day* day = Find(DailyDateText(date));
  // -1 keeps an unplayed day apart from one with a best of 0.
  return day ? day->Best : -1;
}

int DailyRecords::Streak(const DailyDate& today) const {
  long day = DaysFromCivil(today);
  // An unplayed today does not break the streak: with the 23rd and 24th played, the 25th still
  // shows 2. The loop stops at the first gap.
  if (!Find(DailyDateText(today))) --day;
  int streak = 0;
  while (Find(DailyDateText(CivilFromDays(day)))) {
    ++streak;
    --day;
  }
  return streak;
}

engine::Json DailyRecords::ToJson() const {
  engine::Json days = engine::Json::array();
  for (const Day& day : Days)
    days.push_back({{"Date", day.Date}, {"Best", day.Best}, {"Runs", day.Runs}});
  engine::Json record = engine::Json::object();
  record["Days"] = std::move(days);
  return record;
}
