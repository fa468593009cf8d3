/*
 * Keeps a short history of daily results, keyed by date text, whose alphabetical order is also
 * date order. Activate sets the path and loads, and must come before Save can write. Submit is the
 * way a finished run enters: it updates the list, trims it and saves. BestOn and Streak only read,
 * through Find.
 */
#include "game/Scripts/Model/DailyRecords.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"

void DailyRecords::Activate() {
  filePath = engine::PathJoin(engine::DataFolder(), kFileName);
  Load();
}

void DailyRecords::Load() {
  std::optional<engine::Json> record = engine::LoadRecordFile(filePath);
  if (!record) return;
  const auto days = record->find("Days");
  if (days == record->end() || !days->is_array()) {
    engine::Log::Error("Cannot load " + filePath + ": it has no \"Days\" list; kept " +
                       std::to_string(Days.size()) + " days");
    return;
  }
  // Built apart from Days, so the early returns above leave the values in memory untouched.
  std::vector<Day> loaded;
  for (const engine::Json& entry : *days) {
    Day day;
    // A bad date or best costs just this entry; Runs may be missing without losing the day.
    if (!entry.is_object() || !engine::ReadField(entry, "Date", day.Date) ||
        !ParseDailyDate(day.Date) || !engine::ReadField(entry, "Best", day.Best)) {
      engine::Log::Error("Cannot use a day of " + filePath + ": " + engine::DumpCompact(entry));
      continue;
    }
    engine::ReadField(entry, "Runs", day.Runs);
    auto same = std::find_if(loaded.begin(), loaded.end(),
                             [&](const Day& other) { return other.Date == day.Date; });
    // A repeated date keeps the higher best, so 40 and 70 give 70, and the run count of its first
    // entry.
    if (same != loaded.end()) {
      same->Best = std::max(same->Best, day.Best);
      continue;
    }
    loaded.push_back(day);
  }
  // The text form sorts as the dates do.
  std::sort(loaded.begin(), loaded.end(),
            [](const Day& a, const Day& b) { return a.Date < b.Date; });
  if (loaded.size() > static_cast<size_t>(kDays))
    loaded.erase(loaded.begin(), loaded.end() - kDays);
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
    // Saturates, so the count stops at the largest int instead of overflowing.
    day->Runs = engine::SaturatingAdd(day->Runs, 1);
  }
  // The window includes date itself, hence kDays - 1: for 2026-12-30 the oldest day kept is
  // 2026-12-01.
  const std::string oldest = DailyDateText(CivilFromDays(DaysFromCivil(date) - (kDays - 1)));
  std::erase_if(Days, [&](const Day& d) { return d.Date < oldest; });
  std::sort(Days.begin(), Days.end(), [](const Day& a, const Day& b) { return a.Date < b.Date; });
  // Days later than date pass the filter above, for example after the clock was set back, so the
  // count needs its own limit.
  if (Days.size() > static_cast<size_t>(kDays)) Days.erase(Days.begin(), Days.end() - kDays);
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
