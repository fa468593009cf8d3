#pragma once

#include <string>

#include "app/replay_file.h"

namespace fruitbox {

// How many recent daily runs the replays folder keeps beside each day's best.
inline constexpr int kRecentReplays = 5;

// Keeps a finished daily run's replay in folder (created when missing): as the newest of the
// recent runs ("recent-000042.replay", the oldest beyond kRecentReplays removed), and as the
// day's best ("best-2026-12-25.replay") when it beats the one there (or that one cannot be
// used). Best replays of days older than the daily record keeps are removed. Every file is
// written atomically; a failure is an error line and costs nothing else.
void KeepDailyReplay(const std::string& folder, const ReplayHeader& header,
                     const std::string& bytes);

}  // namespace fruitbox
