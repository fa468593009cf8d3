#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/board/board_http.h"
#include "app/board/device_key.h"
#include "game/Scripts/Board/BoardLink.h"

namespace fruitbox {

// The game's side of the daily board. A finished daily run goes to the outbox folder
// "board-outbox/" in the data folder first, then is signed and sent; it leaves the outbox
// when the board has it (202) or refuses it for good (a 4xx but 429), and stays otherwise,
// tried again with a growing wait; what one start could not send, the next start sends. The
// runs sent are kept in "board-runs.json" to show their state. Everything runs on the frame
// thread but the transport's requests; nothing here changes what a run does.
class BoardClient final : public BoardLink {
 public:
  static constexpr const char* kOutboxFolder = "board-outbox";
  static constexpr const char* kRunsRecord = "board-runs.json";
  static constexpr double kFirstRetrySeconds = 2;
  static constexpr double kLongestRetrySeconds = 300;
  static constexpr size_t kOutboxKept = 20;  // runs waiting, at most

  using Clock = std::function<double()>;         // seconds, for the waits between tries
  using WallClock = std::function<long long()>;  // Unix seconds, for the signatures

  // folder is the data folder. The clocks default to the steady clock and the wall clock.
  BoardClient(std::string folder, DeviceKey key, std::unique_ptr<BoardTransport> transport,
              Clock clock = {}, WallClock wallClock = {});
  ~BoardClient() override;

  // Keeps a finished daily run's replay (its bytes as the game stores them) in the outbox;
  // Tick sends it.
  void Submit(const std::string& replayBytes);
  // Once a frame: answers handed back, the next run of the outbox sent when it is due.
  void Tick();
  // A session that ends: Ticks until the outbox is sent and nothing is asked, or seconds
  // have passed.
  void Drain(double seconds);
  // The runs waiting in the outbox, oldest first (file paths).
  std::vector<std::string> Outbox() const;
  // When the next send is tried (Clock seconds).
  double NextAttempt() const { return nextAttempt_; }
  const std::string& PublicKey() const { return publicHex_; }

  const BoardView& View() const override { return view_; }
  void Refresh(const DailyDate& day) override;
  void SetNickname(const std::string& nickname) override;
  void AddFriend(const std::string& code) override;
  void DeleteEverything() override;
  void Watch(const std::string& run) override;

 private:
  BoardRequest Signed(std::string method, std::string path, std::string body = {},
                      std::string contentType = {}) const;
  void Ask(BoardRequest request, std::function<void(const BoardResponse&)> done);
  void SendNext();
  void Sent(const std::string& path, int claimed, const std::string& date,
            const BoardResponse& response);
  void Failed(const BoardResponse& response);
  void LoadRuns();
  void SaveRuns();
  void ShowRuns();
  void Changed() { ++view_.serial; }

  std::string folder_;
  DeviceKey key_;
  std::string publicHex_;
  std::unique_ptr<BoardTransport> transport_;
  Clock clock_;
  WallClock wallClock_;
  BoardView view_;
  std::vector<BoardRun> runs_;  // sent, newest first
  bool sending_ = false;
  bool outboxEmpty_ = false;  // the last look found nothing, and nothing was kept since
  int failures_ = 0;
  double nextAttempt_ = 0;
  int refreshing_ = 0;  // answers of the last Refresh still to come
  bool refreshFailed_ = false;
};

}  // namespace fruitbox
