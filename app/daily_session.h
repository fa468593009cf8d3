#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay_file.h"
#include "engine/automation/recorder.h"
#include "engine/automation/script_player.h"
#include "engine/input/input_event.h"

namespace engine {
class Engine;
class StateDumper;
}  // namespace engine

namespace game {
class GameContext;
}

namespace fruitbox {

class BoardClient;

// The daily challenge's part of the frame loop. It records every daily run from the frame its
// scene is built to the frame it ends, and keeps the replay in the data folder's replays/.
// When the start menu asks, it plays the day's best replay (or a run of the board) back
// through the real game: on a throwaway data folder with records of its own, so that nothing
// the replay does reaches the player's files, with the window's input held back but for
// Escape (back), which leaves it. A replay of this build plays whatever screen recorded it:
// the game sees the recorded screen, fitted into this one, on the recorded frame time.
class DailySession {
 public:
  // context is the game's (the player's records); it outlives the session. board, when given,
  // is sent every daily run that ends (it outlives the session).
  DailySession(engine::Engine& engine, engine::StateDumper& dumper, game::GameContext& context,
               const Options& options, BoardClient* board = nullptr);
  ~DailySession();
  DailySession(const DailySession&) = delete;
  DailySession& operator=(const DailySession&) = delete;

  // The frame's input is gathered in events, of which the first `fromWindow` came from the
  // window and are already queued. While a replay plays they are taken back and the
  // replay's given instead (fromWindow becomes 0).
  void BeforeFrame(std::vector<engine::InputEvent>& events, size_t& fromWindow);
  // After the frame: a daily run that began or ended, a watch asked for or over.
  void AfterFrame();

  // A daily run or a replay is on: frames run on the fixed frame time.
  bool FixedStep() const;
  bool Watching() const { return player_ != nullptr; }

 private:
  void StartRecording();
  void FinishRecording();
  void StartWatch();
  void StopWatch();

  engine::Engine& engine_;
  engine::StateDumper& dumper_;
  game::GameContext& context_;
  Options options_;
  BoardClient* board_;
  unsigned long scenesBuilt_ = 0;
  std::vector<engine::InputEvent> lastEvents_;  // the input of the frame just run

  // The daily run being recorded.
  std::unique_ptr<engine::Recorder> recorder_;
  ReplayHeader recording_;
  long recordedFrames_ = 0;

  // The replay being watched, the records it plays on, and where they lie.
  std::unique_ptr<engine::ScriptPlayer> player_;
  std::unique_ptr<game::GameContext> watchContext_;
  bool retireWatch_ = false;  // the watch's scene goes at the next load, then its records
  std::string playerFolder_;
  std::string watchFolder_;
};

// A new empty folder for records nobody keeps, or "" with an error line.
std::string MakeThrowawayFolder();

}  // namespace fruitbox
