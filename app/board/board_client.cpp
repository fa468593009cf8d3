/*
 * Carries finished daily runs from a folder on disk to a web board, and keeps one view of what the
 * board answers. Submit writes a run to the outbox; Tick hands back answers and, when the next try
 * is due, sends the oldest file, and the answer goes through Sent, which either files the run in
 * runs_ or passes to Failed for a later try. Refresh and the player's own actions send requests
 * whose answers are written into view_, and its serial goes up to show a change. The answer
 * callbacks hold a bare this pointer and rely on the transport running them on the frame thread,
 * so no state here is locked.
 */
#include "app/board/board_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/replay_file.h"
#include "engine/core/log.h"
#include "engine/io/checksum.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_file.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "game/Scripts/Model/Nickname.h"

namespace fruitbox {

namespace {

namespace fs = std::filesystem;

constexpr int kRunsKept = 20;
constexpr size_t kReplayMaxBytes = 256 * 1024;  // the board's limit; larger ones it refuses

// A missing key and a value of another type both give "", so callers read answers and records
// without checking them first.
std::string Text(const engine::Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The clamp comes before the cast because casting a double beyond the range of long long is
// undefined. Infinity and NaN count as 0.
long long Number(const engine::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return 0;
  const double value = it->get<double>();
  return std::isfinite(value) ? static_cast<long long>(std::clamp(value, -1e15, 1e15)) : 0;
}

// Keeps the value inside a 32-bit int: 3000000000 comes out as 2000000000 rather than wrapping to
// a negative number.
int Int(const engine::Json& object, const char* key) {
  return static_cast<int>(std::clamp<long long>(Number(object, key), -2000000000, 2000000000));
}

// A body that is not a JSON object becomes an empty one, so the fields read from it take their
// defaults.
engine::Json Body(const BoardResponse& response) {
  std::optional<engine::Json> json = engine::ParseJson(response.body);
  return json && json->is_object() ? *json : engine::Json::object();
}

// Items that are not objects are skipped, and the list stops at 100 entries however many the
// answer holds.
std::vector<BoardEntry> Entries(const engine::Json& body, const char* key) {
  std::vector<BoardEntry> entries;
  auto it = body.find(key);
  if (it == body.end() || !it->is_array()) return entries;
  for (const engine::Json& item : *it) {
    if (!item.is_object()) continue;
    entries.push_back({.rank = Int(item, "rank"),
                       .nickname = Text(item, "nickname"),
                       .score = Int(item, "score"),
                       .frames = static_cast<long>(Number(item, "frames")),
                       .run = Text(item, "run")});
    if (entries.size() >= 100) break;
  }
  return entries;
}

BoardRequest Get(std::string path) {
  BoardRequest request;
  request.method = "GET";
  request.path = std::move(path);
  return request;
}

// An unknown or empty name gives Waiting. Refresh counts on this to notice an answer without a
// usable state.
BoardRun::State StateNamed(const std::string& name) {
  if (name == "queued") return BoardRun::State::Queued;
  if (name == "verified") return BoardRun::State::Verified;
  if (name == "refused") return BoardRun::State::Refused;
  return BoardRun::State::Waiting;
}

// Must stay the inverse of StateNamed: these words are written to the runs record and read back at
// the next start.
const char* StateName(BoardRun::State state) {
  switch (state) {
    case BoardRun::State::Queued:
      return "queued";
    case BoardRun::State::Verified:
      return "verified";
    case BoardRun::State::Refused:
      return "refused";
    case BoardRun::State::Waiting:
      break;
  }
  return "waiting";
}

// A run id goes into a path: only what ids are made of.
bool IsToken(const std::string& text) {
  // With no slash, dot or percent sign let through, an id stays one path segment: "a/../b" fails,
  // "run_12-a" passes.
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
  });
}

}  // namespace

BoardClient::BoardClient(std::string folder, DeviceKey key,
                         std::unique_ptr<BoardTransport> transport, Clock clock,
                         WallClock wallClock)
    : folder_(std::move(folder)),
      key_(key),
      publicHex_(key.PublicHex()),
      transport_(std::move(transport)),
      clock_(std::move(clock)),
      wallClock_(std::move(wallClock)) {
  if (!clock_) {
    // A steady clock does not jump when the system time is set, so the waits between tries keep
    // their length.
    clock_ = [] {
      using namespace std::chrono;
      return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
  }
  if (!wallClock_) wallClock_ = [] { return static_cast<long long>(std::time(nullptr)); };
  view_.status = BoardView::Status::Loading;
  // Worked out from the key itself, so the player's code can be shown before the board has
  // answered.
  view_.code = FriendCode(publicHex_);
  LoadRuns();
  // Due at once: runs left over from an earlier session go out from the first Tick.
  nextAttempt_ = clock_();
  Changed();
}

BoardClient::~BoardClient() = default;

BoardRequest BoardClient::Signed(std::string method, std::string path, std::string body,
                                 std::string contentType) const {
  // Read once, because the time in the header must be the very text that was signed.
  const std::string time = std::to_string(wallClock_());
  BoardRequest request{.method = std::move(method),
                       .path = std::move(path),
                       .body = std::move(body),
                       .contentType = std::move(contentType),
                       .headers = {}};
  // The signature covers method, path, time and body, one newline between each, as in "PUT",
  // "/v1/players/...", "1700000000" and the JSON. It is built from request's fields because the
  // parameters have been moved from by now. A change to the order or the separators must be made
  // on the board too.
  const std::string message =
      request.method + "\n" + request.path + "\n" + time + "\n" + request.body;
  request.headers = {{"Fruitbox-Key", publicHex_},
                     {"Fruitbox-Time", time},
                     {"Fruitbox-Signature", key_.SignHex(message)}};
  return request;
}

void BoardClient::Ask(BoardRequest request, std::function<void(const BoardResponse&)> done) {
  transport_->Send(std::move(request), std::move(done));
}

// The folder is listed anew on each call, and the files in it are the only record of what waits. A
// folder that does not exist yet gives an empty list, since the error goes into the code instead
// of being thrown.
std::vector<std::string> BoardClient::Outbox() const {
  std::vector<std::string> paths;
  std::error_code error;
  const fs::path outbox = fs::path(folder_) / kOutboxFolder;
  for (const auto& entry : fs::directory_iterator(outbox, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 7 && name.substr(name.size() - 7) == ".replay" && name.front() != '.' &&
        entry.is_regular_file(error))
      paths.push_back(entry.path().string());
  }
  // Named by date, then by the time they were kept: oldest first.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A replay that does not parse is kept all the same under the date 0000-00-00, which sorts before
// real dates, so it is the first to be sent and the first to be dropped when the folder is full.
void BoardClient::Submit(const std::string& replayBytes) {
  const std::string outbox = engine::PathJoin(folder_, kOutboxFolder);
  std::error_code error;
  fs::create_directories(outbox, error);
  ReplayRead replay = ParseReplay(replayBytes);
  const std::string date = replay.status == ReplayRead::Status::Ok
                               ? DailyDateText(replay.header.date)
                               : std::string("0000-00-00");
  // The date, the order it was kept in and the bytes' checksum ("2026-12-25-000042-...."):
  // sorted oldest first.
  long next = 0;
  // The number starts after the 11 characters of "2026-12-25-", and strtol stops at the dash
  // behind it. With 000042 as the highest in the folder the new run gets 43; an empty folder
  // starts again at 0. The search covers files of every date.
  for (const std::string& path : Outbox()) {
    const std::string file = fs::path(path).filename().string();
    if (file.size() > 18) next = std::max(next, std::strtol(file.c_str() + 11, nullptr, 10) + 1);
  }
  char order[16];
  // The modulo holds the number to six digits, since sorting the names as text matches their
  // number order only at equal width.
  std::snprintf(order, sizeof order, "%06ld", next % 1000000);
  const std::string name =
      date + "-" + order + "-" + engine::HexDigits(engine::Fnv1a64(replayBytes)) + ".replay";
  // Makes the next due Tick look in the folder again; without it a run kept after an empty look
  // would stay unsent.
  outboxEmpty_ = false;
  if (engine::WriteWholeFile(engine::PathJoin(outbox, name), replayBytes)) {
    engine::Log::Info("board: run of " + date + " in the outbox");
    // A board that never answers must not fill the folder: the oldest runs go first (the
    // board takes only today's and yesterday's anyway; the replays stay in replays/).
    std::vector<std::string> waiting = Outbox();
    // The addition stands on the left so that nothing is subtracted from an unsigned size: with 22
    // files the indexes 0 and 1 go, with 5 files none.
    for (size_t i = 0; i + kOutboxKept < waiting.size(); ++i) {
      std::error_code ignored;
      fs::remove(waiting[i], ignored);
    }
    ShowRuns();
  }
}

// Poll comes first, so that an answer arriving now can clear sending_ and let the next run leave
// in the same call. One run is under way at a time.
void BoardClient::Tick() {
  transport_->Poll();
  if (!sending_ && !outboxEmpty_ && clock_() >= nextAttempt_) SendNext();
}

void BoardClient::Drain(double seconds) {
  // The deadline is the real one whatever the retry clock says.
  using namespace std::chrono;
  const auto end =
      steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
  for (;;) {
    Tick();
    // A run whose retry lies in the future does not count as due. After a failed send the drain
    // therefore ends once nothing is in flight, rather than using up all the seconds.
    const bool outboxDue = !outboxEmpty_ && !Outbox().empty() && nextAttempt_ <= clock_();
    if ((!outboxDue && transport_->InFlight() == 0) || steady_clock::now() >= end) return;
    // Blocks the calling thread in short naps, so the loop does not spin while the transport
    // works.
    std::this_thread::sleep_for(milliseconds(5));
  }
}

void BoardClient::SendNext() {
  const std::vector<std::string> outbox = Outbox();
  // Remembering an empty folder spares Tick a directory listing on each frame until Submit clears
  // the flag.
  outboxEmpty_ = outbox.empty();
  if (outbox.empty()) return;
  const std::string path = outbox.front();
  std::string why;
  // The limit is 1 MiB, four times what the board takes, so a replay somewhat too large is still
  // sent and comes back as a refusal with a reason.
  std::optional<std::string> bytes = engine::ReadWholeFile(path, &why, kReplayMaxBytes * 4);
  if (!bytes) {
    // Unreadable here is unreadable next time too: it leaves, with a line (the replay itself
    // stays in replays/).
    engine::Log::Error("board: cannot send " + path + ": " + why);
    std::error_code ignored;
    fs::remove(path, ignored);
    // nextAttempt_ is left as it was, so the next Tick goes straight on to the file after this
    // one.
    return;
  }
  // Parsed before the bytes are moved into the request. Score and date travel with the callback
  // because Sent deletes the file and still needs them for the list.
  ReplayRead replay = ParseReplay(*bytes);
  const int claimed = replay.status == ReplayRead::Status::Ok ? replay.header.score : 0;
  const std::string date =
      replay.status == ReplayRead::Status::Ok ? DailyDateText(replay.header.date) : "";
  // Set before the request leaves, so that no later Tick sends the same file again while its
  // answer is awaited.
  sending_ = true;
  Ask(Signed("POST", "/v1/runs", std::move(*bytes), "application/octet-stream"),
      [this, path, claimed, date](const BoardResponse& response) {
        sending_ = false;
        Sent(path, claimed, date, response);
      });
}

// Ends in one of three ways: the run waits and its file stays, the board took it, or the board
// refused it. The file is deleted only in the last two.
void BoardClient::Sent(const std::string& path, int claimed, const std::string& date,
                       const BoardResponse& response) {
  const int status = response.status;
  // 404 and 405 say no board answers there (a page's static server, a proxy without the
  // board), 401 that this device's clock is far from the board's (the signature holds): the
  // run waits, as it does when nothing answers, rather than being lost.
  if (status == 0 || status >= 500 || status == 429 || status == 401 || status == 404 ||
      status == 405) {
    Failed(response);
    return;
  }
  // Any answer that settles a run shows the board is there: the back-off starts over and the next
  // run is due at once.
  failures_ = 0;
  nextAttempt_ = clock_();
  std::error_code ignored;
  // Must come before ShowRuns, which lists the folder as well as runs_ and would otherwise show
  // this run twice.
  fs::remove(path, ignored);
  const engine::Json body = Body(response);
  BoardRun run;
  run.id = Text(body, "id");
  run.date = date;
  run.claimed = claimed;
  if (status == 202 || status == 200) {
    run.state = BoardRun::State::Queued;
    // Without a usable id the run stays in the list as queued, but Refresh has nothing to ask
    // about and passes it over.
    if (!IsToken(run.id)) run.id.clear();
    engine::Log::Info("board: run of " + date + " sent");
  } else {
    // The board will never take it: kept as refused, with its reason, for the panel.
    run.state = BoardRun::State::Refused;
    run.reason = Text(body, "error");
    // A refusal without an "error" text still gets a reason to show, such as "HTTP 413".
    if (run.reason.empty()) run.reason = "HTTP " + std::to_string(status);
    engine::Log::Info("board: run of " + date + " refused (" + std::to_string(status) +
                      "): " + run.reason);
  }
  runs_.insert(runs_.begin(), run);
  // The newest run is at the front, so cutting the tail drops the oldest.
  if (runs_.size() > static_cast<size_t>(kRunsKept)) runs_.resize(kRunsKept);
  SaveRuns();
  ShowRuns();
}

// The file is not touched, so the next due Tick finds it again. failures_ lives in memory only,
// and a new start begins with the short wait.
void BoardClient::Failed(const BoardResponse& response) {
  double wait = 0;
  if (response.status == 429) {
    // A 429 names its own wait and leaves failures_ alone. It is held between a second and an
    // hour, so a retryAfter of 0 waits 1 s.
    wait = std::clamp(static_cast<double>(response.retryAfter), 1.0, 3600.0);
  } else {
    ++failures_;
    // Doubles from 2 s: the first failure waits 2, the second 4, the eighth 256, and from the
    // ninth on 512 is cut to 300. The bound of 20 on the exponent keeps the power small however
    // long the board is away.
    wait = std::min(kFirstRetrySeconds * std::pow(2.0, std::min(failures_ - 1, 20)),
                    kLongestRetrySeconds);
  }
  nextAttempt_ = clock_() + wait;
  engine::Log::Info("board: the run waits in the outbox (" +
                    (response.status == 0 ? std::string("no answer")
                                          : "HTTP " + std::to_string(response.status)) +
                    "); next try in " + std::to_string(static_cast<int>(wait)) + " s");
}

void BoardClient::LoadRuns() {
  runs_.clear();
  std::optional<engine::Json> record =
      engine::LoadRecordFile(engine::PathJoin(folder_, kRunsRecord));
  if (!record) return;
  auto it = record->find("runs");
  if (it == record->end() || !it->is_array()) return;
  for (const engine::Json& item : *it) {
    if (!item.is_object()) continue;
    BoardRun run{.id = Text(item, "id"),
                 .date = Text(item, "date"),
                 .claimed = Int(item, "claimed"),
                 .state = StateNamed(Text(item, "state")),
                 .score = Int(item, "score"),
                 .rank = Int(item, "rank"),
                 .reason = Text(item, "reason")};
    // The id later becomes part of a request path, so a row with a malformed one is dropped. An
    // empty id is fine, as a refused run may have none.
    if (!run.id.empty() && !IsToken(run.id)) continue;
    runs_.push_back(run);
    if (runs_.size() >= static_cast<size_t>(kRunsKept)) break;
  }
  ShowRuns();
}

// Holds only runs the board has answered for; those still waiting live as files in the outbox. The
// keys must match those LoadRuns reads.
void BoardClient::SaveRuns() {
  engine::Json runs = engine::Json::array();
  for (const BoardRun& run : runs_) {
    runs.push_back({{"id", run.id},
                    {"date", run.date},
                    {"claimed", run.claimed},
                    {"state", StateName(run.state)},
                    {"score", run.score},
                    {"rank", run.rank},
                    {"reason", run.reason}});
  }
  engine::SaveRecordFile(engine::PathJoin(folder_, kRunsRecord), {{"runs", runs}});
}

// Rebuilds the whole list, reading and parsing each outbox file, so it is meant for moments when
// something changed and not for each frame.
void BoardClient::ShowRuns() {
  view_.runs.clear();
  // Waiting runs first (newest first), then those sent.
  std::vector<std::string> outbox = Outbox();
  for (auto it = outbox.rbegin(); it != outbox.rend(); ++it) {
    std::string why;
    std::optional<std::string> bytes = engine::ReadWholeFile(*it, &why, kReplayMaxBytes * 4);
    ReplayRead replay = bytes ? ParseReplay(*bytes) : ReplayRead{};
    // A file that cannot be read or parsed still gets its row, with BoardRun's defaults in place
    // of date and score.
    BoardRun run;
    if (bytes && replay.status == ReplayRead::Status::Ok) {
      run.date = DailyDateText(replay.header.date);
      run.claimed = replay.header.score;
    }
    view_.runs.push_back(run);
  }
  view_.runs.insert(view_.runs.end(), runs_.begin(), runs_.end());
  Changed();
}

void BoardClient::Refresh(const DailyDate& day) {
  // One refresh at a time, because refreshing_ and refreshFailed_ are shared by all its answers. A
  // call made meanwhile is ignored, even for another day.
  if (refreshing_ > 0) return;
  const std::string date = DailyDateText(day);
  view_.date = date;
  view_.notice.clear();
  // A view that is already Ready stays so, and its old contents remain on show until the new
  // answers replace them.
  if (view_.status != BoardView::Status::Ready) view_.status = BoardView::Status::Loading;
  Changed();
  refreshFailed_ = false;
  // Shared bookkeeping that each callback below must run exactly once, whatever the answer: a
  // missed call would leave refreshing_ above 0 and block later refreshes. It returns true only
  // when there is a body to read. With missingIsFine a 404 returns false without counting as a
  // failure, since the board may simply know nothing of this player.
  auto answered = [this](const BoardResponse& response, bool missingIsFine) {
    const bool failed = response.status == 0 || response.status >= 500 ||
                        (response.status >= 400 && !(missingIsFine && response.status == 404));
    if (failed) refreshFailed_ = true;
    // The last answer settles the status, and one failure among them is enough for Unreachable.
    if (--refreshing_ == 0) {
      view_.status = refreshFailed_ ? BoardView::Status::Unreachable : BoardView::Status::Ready;
    }
    Changed();
    return !failed && response.status < 300;
  };
  std::vector<std::pair<BoardRequest, std::function<void(const BoardResponse&)>>> asks;
  asks.push_back(
      {Get("/v1/daily/" + date + "/top"), [this, answered](const BoardResponse& response) {
         if (!answered(response, false)) return;
         const engine::Json body = Body(response);
         view_.total = Int(body, "total");
         view_.top = Entries(body, "entries");
       }});
  asks.push_back({Get("/v1/daily/" + date + "/players/" + publicHex_),
                  [this, answered](const BoardResponse& response) {
                    // Cleared before the answer is judged, so that a 404 leaves the player shown
                    // as not ranked.
                    view_.ranked = false;
                    if (!answered(response, true)) return;
                    const engine::Json body = Body(response);
                    view_.ranked = true;
                    view_.rank = Int(body, "rank");
                    auto it = body.find("percentile");
                    view_.percentile =
                        it != body.end() && it->is_number() ? it->get<double>() : 0.0;
                    view_.score = Int(body, "score");
                  }});
  asks.push_back({Get("/v1/daily/" + date + "/friends/" + publicHex_),
                  [this, answered](const BoardResponse& response) {
                    if (!answered(response, true)) return;
                    view_.friends = Entries(Body(response), "entries");
                  }});
  asks.push_back(
      {Get("/v1/players/" + publicHex_), [this, answered](const BoardResponse& response) {
         if (!answered(response, true)) return;
         const engine::Json body = Body(response);
         view_.nickname = Text(body, "nickname");
         // The code worked out from the key stays when the answer brings none.
         if (std::string code = Text(body, "code"); !code.empty()) view_.code = code;
       }});
  // The state of every run the board has not decided yet.
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i].state != BoardRun::State::Queued || runs_[i].id.empty()) continue;
    // The callback keeps a copy of the id and searches for it on arrival, because runs_ may have
    // grown, been cut or been cleared by then and an index or reference would no longer hold.
    const std::string id = runs_[i].id;
    asks.push_back({Get("/v1/runs/" + id), [this, answered, id](const BoardResponse& response) {
                      if (!answered(response, true)) return;
                      const engine::Json body = Body(response);
                      for (BoardRun& run : runs_) {
                        if (run.id != id) continue;
                        run.state = StateNamed(Text(body, "state"));
                        // Waiting would mean the run is still in the outbox, which it has left. An
                        // answer without a known state puts it back to queued, to be asked about
                        // at the next refresh.
                        if (run.state == BoardRun::State::Waiting)
                          run.state = BoardRun::State::Queued;
                        run.score = Int(body, "score");
                        run.rank = Int(body, "rank");
                        run.reason = Text(body, "reason");
                      }
                      SaveRuns();
                      ShowRuns();
                    }});
  }
  // Counted before the first request goes out, so no answer can bring it to 0 early. With two
  // queued runs it is 4 + 2 = 6.
  refreshing_ = static_cast<int>(asks.size());
  for (auto& [request, done] : asks)
    Ask(std::move(request), std::move(done));
}

void BoardClient::SetNickname(const std::string& nickname) {
  // A name that fails the local check costs no request; the reason goes straight into the notice.
  if (std::string why = WhyNotANickname(nickname); !why.empty()) {
    view_.notice = why;
    Changed();
    return;
  }
  const engine::Json body = {{"nickname", nickname}};
  Ask(Signed("PUT", "/v1/players/" + publicHex_, engine::DumpCompact(body), "application/json"),
      [this](const BoardResponse& response) {
        const engine::Json answer = Body(response);
        if (response.status == 200) {
          // Shows the name as the board gives it back, not as it was typed.
          view_.nickname = Text(answer, "nickname");
          if (std::string code = Text(answer, "code"); !code.empty()) view_.code = code;
          view_.notice = "board.name.saved";
        } else {
          view_.notice = response.status == 422 ? "board.name.bad" : "board.unreachable";
        }
        Changed();
      });
}

// Typed codes are put into the plain form first: "abcd-1234" and "ABCD 1234" both become
// "ABCD1234". Other characters are kept and make the form check fail.
void BoardClient::AddFriend(const std::string& typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    code += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  if (!IsFriendCodeForm(code)) {
    view_.notice = "board.friend.unknown";
    Changed();
    return;
  }
  const engine::Json body = {{"code", code}};
  Ask(Signed("POST", "/v1/players/" + publicHex_ + "/friends", engine::DumpCompact(body),
             "application/json"),
      [this](const BoardResponse& response) {
        if (response.status == 200) {
          view_.notice = "board.friend.added";
          Changed();
          if (!view_.date.empty()) {
            if (auto day = ParseDailyDate(view_.date)) Refresh(*day);
          }
          return;
        }
        view_.notice = response.status == 404 ? "board.friend.unknown" : "board.unreachable";
        Changed();
      });
}

// Local data is cleared only after the board confirms with 200, so a failed request leaves outbox
// and list as they were. The device key stays, and later runs go out under the same player.
void BoardClient::DeleteEverything() {
  Ask(Signed("DELETE", "/v1/players/" + publicHex_), [this](const BoardResponse& response) {
    if (response.status != 200) {
      view_.notice = "board.unreachable";
      Changed();
      return;
    }
    // What waits to be sent would put it back: the outbox goes too (the replays stay).
    for (const std::string& path : Outbox()) {
      std::error_code ignored;
      fs::remove(path, ignored);
    }
    runs_.clear();
    SaveRuns();
    view_.ranked = false;
    view_.friends.clear();
    view_.nickname.clear();
    view_.notice = "board.deleted";
    ShowRuns();
    engine::Log::Info("board: everything of this device deleted from the board");
    if (!view_.date.empty()) {
      if (auto day = ParseDailyDate(view_.date)) Refresh(*day);
    }
  });
}

void BoardClient::Watch(const std::string& run) {
  // An entry without a replay id ends here too, since an empty text is no token.
  if (!IsToken(run)) return;
  Ask(Get("/v1/runs/" + run + "/replay"), [this, run](const BoardResponse& response) {
    if (response.status != 200 || response.body.empty()) {
      view_.notice = "board.watch.failed";
      Changed();
      return;
    }
    // Hands the replay to the game through two shared fields: the bytes first, then the flag that
    // asks for them to be played.
    DailyChallenge::watchReplay = response.body;
    DailyChallenge::watchRequested = true;
    engine::Log::Info("board: watching run " + run);
  });
}

}  // namespace fruitbox
