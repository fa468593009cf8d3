/*
 * Files a finished daily run in the replays folder, whose file names are the only index: they are
 * parsed afresh on each call to find the recent runs and the bests. The run is first written as
 * the newest recent one, then weighed against the day's best, and last the outdated bests go.
 * Other names in the folder are left out of both lists and so are not removed here.
 */
#include "app/replay_store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"
#include "game/Scripts/Model/DailyRecords.h"

namespace fruitbox {

namespace {

namespace fs = std::filesystem;

// The number of a "recent-NNNNNN.replay" name, or -1.
long RecentNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "recent-";
  constexpr std::string_view kSuffix = ".replay";
  // The length, 7 + 6 + 7 characters, is tested first, so the substr calls below stay in range.
  if (name.size() != kPrefix.size() + 6 + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return -1;
  long number = 0;
  for (char c : name.substr(kPrefix.size(), 6)) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

// The date of a "best-YYYY-MM-DD.replay" name.
std::optional<DailyDate> BestDate(const std::string& name) {
  if (name.size() != 5 + 10 + 7 || name.rfind("best-", 0) != 0 || name.substr(15) != ".replay")
    return std::nullopt;
  return ParseDailyDate(name.substr(5, 10));
}

void Remove(const fs::path& path) {
  // remove returns false without an error when the file is already gone, which is no failure here.
  std::error_code error;
  if (!fs::remove(path, error) && error)
    engine::Log::Error("Cannot remove the replay " + path.string() + ": " + error.message());
}

}  // namespace

void KeepDailyReplay(const std::string& folder, const ReplayHeader& header,
                     const std::string& bytes) {
  std::error_code error;
  // A link planted at the folder's name is never written through.
  if (fs::is_symlink(fs::symlink_status(folder, error))) {
    engine::Log::Error("Cannot keep the daily replay: " + folder +
                       " is a link, not a folder; left it as it is");
    return;
  }
  fs::create_directories(folder, error);
  // Asked without following links, so a link that took the name since the first test is refused
  // too.
  if (!fs::is_directory(fs::symlink_status(folder, error))) {
    engine::Log::Error("Cannot keep the daily replay: no folder " + folder);
    return;
  }
  engine::SettleLastSyncedCopies(folder);
  std::vector<std::pair<long, fs::path>> recent;
  std::vector<std::pair<DailyDate, fs::path>> bests;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (long number = RecentNumber(name); number >= 0) recent.emplace_back(number, entry.path());
    if (auto date = BestDate(name)) bests.emplace_back(*date, entry.path());
  }
  std::sort(recent.begin(), recent.end());

  // One past the highest number: after recent-000042 comes recent-000043, and an empty folder
  // starts at 1.
  const long next = recent.empty() ? 1 : (recent.back().first + 1) % 1000000;
  char name[32];
  std::snprintf(name, sizeof name, "recent-%06ld.replay", next);
  // Older runs are removed only once the new one is written, so a failed write costs none of them.
  if (engine::WriteWholeFile(engine::PathJoin(folder, name), bytes)) {
    recent.emplace_back(next, fs::path(folder) / name);
    while (recent.size() > static_cast<size_t>(kRecentReplays)) {
      Remove(recent.front().second);
      recent.erase(recent.begin());
    }
  }

  const std::string best =
      engine::PathJoin(folder, "best-" + DailyDateText(header.date) + ".replay");
  std::string why;
  std::optional<std::string> old = ReadReplayBytes(best, why);
  // old still holds a value after the move, only its text is gone, so the tests of old below still
  // tell whether the file was read.
  ReplayRead kept = old ? ParseReplay(std::move(*old)) : ReplayRead{};
  const bool there = fs::symlink_status(best, error).type() != fs::file_type::not_found;
  // A missing best also leaves old empty; there tells that ordinary case from a file that exists
  // but cannot be read.
  const bool damaged = there && (!old || kept.status != ReplayRead::Status::Ok);
  if (damaged) {
    // Kept for a look, with one line, rather than replaced unseen.
    const std::string damage = old ? kept.why : why;
    // SetAside gets why for its own reason, hence the copy in damage above.
    std::string aside = engine::SetAside(best, why);
    engine::Log::Error(
        "Cannot use the day's best replay " + best + " (" + damage + ")" +
        (aside.empty() ? "; cannot move it aside (" + why + ")" : "; kept it as " + aside));
    if (aside.empty()) return;
  }
  // A best from another version is replaced whatever its score. On equal scores the earlier run
  // stays.
  const bool better =
      !old || damaged || kept.header.version != header.version || header.score > kept.header.score;
  if (better) engine::WriteWholeFile(best, bytes);

  // The window counts back from the run's own date and includes it, so kDays days are kept.
  const long oldest = DaysFromCivil(header.date) - (DailyRecords::kDays - 1);
  for (const auto& [date, path] : bests) {
    if (DaysFromCivil(date) < oldest) Remove(path);
  }
}

}  // namespace fruitbox
