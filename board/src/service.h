#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/src/db.h"
#include "board/src/verifier.h"

namespace board {

using Json = nlohmann::json;

// An answer: the status and its JSON body (an error is {"error": "..."}), and for 429 the
// seconds to wait.
struct Reply {
  int status = 200;
  Json body = Json::object();
  int retryAfter = 0;
};

Reply Error(int status, const std::string& why);

struct Rules {
  int devicePerHour = 30;    // submissions of one device
  int addressPerHour = 300;  // of one address (many phones share one behind a carrier's NAT)
  int friendsAtMost = 100;
  int64_t buildSeenWithin = 24 * 3600;  // a build no worker has named for a day is gone
  int maxAttempts = 3;                  // a job whose worker died this often is refused
};

// A job a worker took: its lease is its owner's until lease_until.
struct Job {
  std::string id;
  std::string build;
  std::string replay;
  int attempts = 0;
};

// The board's every operation on the store, free of HTTP. KEY is the device key's hex.
class Board {
 public:
  Board(Database& db, Rules rules) : db_(db), rules_(rules) {}
  // The builds this process verifies with itself: accepted even before a worker names them.
  void SetLocalBuilds(std::vector<std::string> builds) { localBuilds_ = std::move(builds); }
  const Rules& rules() const { return rules_; }

  // 0 when the bucket has room for one more this hour (counting it), else seconds to wait.
  int Allow(const std::string& bucket, int perHour, int64_t now);

  Reply Submit(const std::string& key, const std::string& bytes, int64_t now);
  Reply Run(const std::string& id);
  // The replay bytes of a verified run, or nullopt.
  std::optional<std::string> Replay(const std::string& id);
  Reply Top(const std::string& day);
  Reply PlayerRank(const std::string& day, const std::string& key);
  Reply Friends(const std::string& day, const std::string& key);
  Reply SetNickname(const std::string& key, const std::string& nickname, int64_t now);
  Reply Player(const std::string& key);
  Reply AddFriend(const std::string& key, const std::string& code, int64_t now);
  Reply RemoveFriend(const std::string& key, const std::string& code, int64_t now);
  Reply DeletePlayer(const std::string& key);

  // Known from a player's first signed request.
  void Know(Connection& c, const std::string& key, int64_t now);

  // The queue. Claim takes the oldest queued job of one of these builds whose lease is free.
  std::optional<Job> Claim(const std::string& owner, const std::vector<std::string>& builds,
                           int64_t now, int leaseSeconds);
  // Writes the verdict when the job is still this owner's; false when its lease was lost.
  bool Finish(const Job& job, const std::string& owner, const Verdict& verdict, int64_t now);
  // Hands the job back untried, to be taken again after `after` seconds.
  void Release(const Job& job, const std::string& owner, int64_t now, int after);
  void SeenBuilds(const std::vector<std::string>& builds, int64_t now);

  // Fills the store directly (the benchmark's large days): `players` verified runs of day.
  void Seed(const std::string& day, int64_t players, uint64_t seed);

 private:
  Json Entries(const std::vector<Row>& rows, int64_t firstRank);
  Json FriendsOf(Connection& c, const std::string& key);
  int64_t DayTotal(Connection& c, const std::string& day);

  Database& db_;
  Rules rules_;
  std::vector<std::string> localBuilds_;
};

}  // namespace board
