#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/Scripts/Model/DailyDate.h"

// The daily challenge as the scenes and the runner share it: which day counts as today, the
// daily run the run scene plays (if any), and the start menu's request to watch a replay.
// Written by the start menu, the runner and the replay; read by the run scene's builder.
class DailyChallenge {
 public:
  struct Run {
    DailyDate date;
    uint64_t seed = 0;
    bool watching = false;           // a replay: it records and saves nothing
    float swipeSensitivity = 0.09f;  // the player's, as the run was played
  };

  // Every daily run steps on this frame time, on the window as headless, and so do its
  // replays.
  static constexpr float kFrameTime = 1.0f / 60;

  // --date: the day taken as today; unset, the UTC date of the wall clock.
  static std::optional<DailyDate> dateOverride;
  // The daily run of the run scene; unset in any other run. Kept over a restart.
  static std::optional<Run> current;
  // Set by the start menu's watch button; the runner takes it (and clears it).
  static bool watchRequested;
  // A replay to watch instead of the day's best (a run of the board), its file's bytes; the
  // runner takes it with the request.
  static std::string watchReplay;

  // The day's date, read now.
  static DailyDate Today();
  // A daily run of today: its seed from the date, read once here. A sensitivity outside the
  // settings' range (a hand-edited record) is taken to its nearest end, as the slider shows it.
  static Run NewRun(float swipeSensitivity);

  // The replays of daily runs: the folder "replays" in the data folder, the best replay of a
  // day ("best-2026-12-25.replay") and the recent runs ("recent-000042.replay").
  static std::string ReplayFolder();
  static std::string BestReplayPath(const DailyDate& date);
};
