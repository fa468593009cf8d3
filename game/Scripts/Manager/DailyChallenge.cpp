/*
 * Settles which day counts as today, turns that day into a run's seed and clamped sensitivity, and
 * builds the path of its best replay.
 */
#include "game/Scripts/Manager/DailyChallenge.h"

#include <algorithm>
#include <cmath>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/Scripts/Model/Settings.h"

std::optional<DailyDate> DailyChallenge::dateOverride;
std::optional<DailyChallenge::Run> DailyChallenge::current;
bool DailyChallenge::watchRequested = false;
std::string DailyChallenge::watchReplay;

DailyDate DailyChallenge::Today() {
  return dateOverride ? *dateOverride : TodayUtc();
}

DailyChallenge::Run DailyChallenge::NewRun(float swipeSensitivity) {
  Run run;
  run.date = Today();
  // Seeded from the stored date, not a second Today() call, so the two agree even across midnight.
  run.seed = DailySeed(run.date);
  // NaN compares false with both bounds, so std::clamp would return it unchanged; a default
  // Settings supplies the value instead.
  run.swipeSensitivity = std::isnan(swipeSensitivity)
                             ? Settings().swipeSensitivity
                             : std::clamp(swipeSensitivity, Settings::kMinSwipeSensitivity,
                                          Settings::kMaxSwipeSensitivity);
  return run;
}

std::string DailyChallenge::ReplayFolder() {
  return engine::PathJoin(engine::DataFolder(), "replays");
}

std::string DailyChallenge::BestReplayPath(const DailyDate& date) {
  return engine::PathJoin(ReplayFolder(), "best-" + DailyDateText(date) + ".replay");
}
