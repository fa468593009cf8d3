#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Model/DailyDate.h"

// What the start menu's board panel knows of the daily board, and what it may ask of it. The
// application makes the one link (app/board/), which talks to the server off the frame; the
// game only reads the view it keeps and asks. Nothing here ever changes what a run does.
struct BoardEntry {
  int rank = 0;
  std::string nickname;  // "" for a player who has not picked one
  int score = 0;
  long frames = 0;
  std::string run;  // the run's id on the board
};

// One of the player's own daily runs, as the outbox and the board see it.
struct BoardRun {
  enum class State { Waiting, Queued, Verified, Refused };
  std::string id;    // "" while it waits in the outbox
  std::string date;  // YYYY-MM-DD
  int claimed = 0;   // the score the game saw
  State state = State::Waiting;
  int score = 0;  // the board's, when verified
  int rank = 0;
  std::string reason;  // when refused
};

struct BoardView {
  enum class Status {
    Off,          // no board named (no --board, or the page has none)
    Loading,      // asked, no answer yet
    Ready,        // the board answered
    Unreachable,  // it did not answer, or answered with an error
  };
  Status status = Status::Off;
  std::string date;  // the day shown
  int total = 0;     // players on the day's board
  std::vector<BoardEntry> top;
  bool ranked = false;  // the player has a verified run that day
  int rank = 0;
  double percentile = 0;  // of the day's players at or below the player's score
  int score = 0;
  std::vector<BoardEntry> friends;
  std::vector<BoardRun> runs;  // newest first
  std::string nickname;
  std::string code;  // the friend code others add
  // The answer to the last thing asked (a nickname refused, an unknown code, ...), a text
  // key of assets/text, or "".
  std::string notice;
  // Counts every change, so that the panel redraws only when there is something new.
  unsigned long serial = 0;
};

class BoardLink {
 public:
  virtual ~BoardLink() = default;

  virtual const BoardView& View() const = 0;
  // Asks for the day's board, the player's rank, friends and runs again.
  virtual void Refresh(const DailyDate& day) = 0;
  virtual void SetNickname(const std::string& nickname) = 0;
  virtual void AddFriend(const std::string& code) = 0;
  // Every run, friendship and name the board holds of the player.
  virtual void DeleteEverything() = 0;
  // Fetches a verified run's replay and asks the runner to play it (DailyChallenge).
  virtual void Watch(const std::string& run) = 0;

  // The application's link, or null (the panel then says the board cannot be reached).
  static BoardLink* current;
};
