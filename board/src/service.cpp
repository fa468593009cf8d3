/*
 * Keeps the daily boards, players, friends and the queue of runs in the database, and answers the
 * server's requests from it. Submit checks a replay and queues it, Claim leases it to a worker,
 * and Finish records the verdict or Release hands it back. Only a verified run reaches the best
 * table, which holds one row per player and day. The days and day_scores tables are counts derived
 * from best, so each change to best must adjust them in the same transaction, or ranks and totals
 * drift. Scores are stored negated, so that ascending order puts the best first.
 */
#include "board/src/service.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "app/board/device_key.h"
#include "board/src/crypto.h"
#include "board/src/replay.h"

namespace board {

namespace {

// Columns arrive as text, and NULL reads as 0.
int64_t Int(const std::optional<std::string>& v) {
  return v ? std::stoll(*v) : 0;
}
std::string Text(const std::optional<std::string>& v) {
  return v.value_or("");
}

// The order of a day's board: higher score first, then fewer frames, then the earlier run id
// (unique, so every entry has a rank of its own). Written as row values, which both stores
// read as one range of the best_order index.
const char* kAbove = "(b.neg_score, b.frames, b.run) < (?, ?, ?)";
// Both comparisons are strict, so an entry is neither above nor below itself.
const char* kBelow = "(b.neg_score, b.frames, b.run) > (?, ?, ?)";

// The day's players whose best is above (negScore, frames, run): those of higher scores from
// the day's score counts (a few thousand rows at most, however many players), then those of
// the same score ahead of it.
int64_t Above(Connection& c, const std::string& day, int64_t negScore, int64_t frames,
              const std::string& run) {
  // SUM over no rows is NULL, hence the COALESCE. For a score of 500 on a day with three players
  // at 700 and one at 600, this gives 4.
  int64_t higher = Int(
      c.Query("SELECT COALESCE(SUM(players), 0) FROM day_scores WHERE day = ? AND neg_score < ?",
              {day, negScore})
          .at(0)
          .at(0));
  // Adds those who tie on score but have fewer frames, or equal frames and an earlier run id. With
  // 2 of them, the example's result is 6 and the rank 7.
  int64_t tied = Int(c.Query("SELECT COUNT(*) FROM best b WHERE b.day = ? AND b.neg_score = ? AND "
                             "(b.frames, b.run) < (?, ?)",
                             {day, negScore, frames, run})
                         .at(0)
                         .at(0));
  return higher + tied;
}

// Adds change to the count for one score, creating the row if needed. A change of -1 takes a
// player away; a row that falls to 0 stays, adding nothing to later sums.
void CountScore(Connection& c, const std::string& day, int64_t negScore, int64_t change) {
  c.Exec(
      "INSERT INTO day_scores (day, neg_score, players) VALUES (?, ?, ?) "
      "ON CONFLICT (day, neg_score) DO UPDATE SET players = day_scores.players + excluded.players",
      {day, negScore, change});
}

// Entries reads these columns by position, so their order here must match its indexes.
const char* kEntryColumns = "b.run, b.neg_score, b.frames, p.nickname";

}  // namespace

Reply Error(int status, const std::string& why) {
  Reply r;
  r.status = status;
  r.body = {{"error", why}};
  return r;
}

// Counts one request against a bucket and returns 0 if it may go ahead, else the seconds until the
// next window. A limit of 0 or less switches the check off and counts nothing.
int Board::Allow(const std::string& bucket, int perHour, int64_t now) {
  if (perHour <= 0) return 0;
  // Windows are fixed clock hours: at 7500 the window starts at 7200, and a refused caller is told
  // to wait 7200 + 3600 - 7500 = 3300 seconds.
  int64_t window = now - now % 3600;
  int64_t count = db_.Transaction([&](Connection& c) {
    // Counting and reading are one statement, so two requests at once cannot both see the same
    // count. Refused requests are counted too.
    std::vector<Row> rows = c.Query(
        "INSERT INTO rate (bucket, window_start, count) VALUES (?, ?, 1) "
        "ON CONFLICT (bucket, window_start) DO UPDATE SET count = rate.count + 1 "
        "RETURNING count",
        {bucket, window});
    // Old windows go now and then, not on every request.
    if (std::hash<std::string>{}(bucket) % 64 == static_cast<size_t>(now % 64))
      c.Exec("DELETE FROM rate WHERE window_start < ?", {window - 3600});
    return Int(rows.at(0).at(0));
  });
  // With a limit of 10, the tenth request passes and the eleventh waits.
  if (count <= perHour) return 0;
  return static_cast<int>(window + 3600 - now);
}

// Makes sure the device has a player row, and is harmless to repeat: an existing row keeps its
// nickname and created_at. It uses the caller's connection, so the row belongs to the caller's
// transaction.
void Board::Know(Connection& c, const std::string& key, int64_t now) {
  // The game's own rule, so that the code a player is shown is the one the board knows.
  c.Exec(
      "INSERT INTO players (device, code, nickname, created_at) VALUES (?, ?, '', ?) "
      "ON CONFLICT (device) DO NOTHING",
      {key, fruitbox::FriendCode(key), now});
}

Reply Board::Submit(const std::string& key, const std::string& bytes, int64_t now) {
  std::string why;
  std::optional<ReplayFacts> facts = ReadReplayFacts(bytes, why);
  if (!facts) return Error(422, why);
  // Yesterday counts too, so a run played just before midnight UTC can still be sent after it.
  std::string today = UtcDay(now), yesterday = UtcDay(now - 86400);
  if (facts->day != today && facts->day != yesterday)
    return Error(422, "the replay's day " + facts->day + " is neither today (" + today +
                          ") nor yesterday in UTC");
  // The configured builds are tried first and spare a query. Other builds count only while some
  // worker has reported them within buildSeenWithin seconds.
  bool known =
      std::find(localBuilds_.begin(), localBuilds_.end(), facts->build) != localBuilds_.end() ||
      db_.With([&](Connection& c) {
        return !c.Query("SELECT 1 FROM builds WHERE build = ? AND seen_at >= ?",
                        {facts->build, now - rules_.buildSeenWithin})
                    .empty();
      });
  if (!known) return Error(422, "this board cannot verify game build " + facts->build);
  // This lookup settles the ordinary repeat before it uses up the device's allowance; it cannot
  // stop two copies arriving together.
  bool seen = db_.With([&](Connection& c) {
    return !c.Query("SELECT 1 FROM runs WHERE digest = ?", {facts->digest}).empty();
  });
  if (seen) return Error(409, "this replay was submitted before");
  // Only a run that would be queued counts against the device: a refusal costs the board
  // little, and the address's own limit is counted before any of this.
  if (int wait = Allow("d:" + key, rules_.devicePerHour, now)) {
    Reply r = Error(429, "too many submissions from this device; try again later");
    r.retryAfter = wait;
    return r;
  }
  std::string id = RandomHex(12);
  // A copy sent meanwhile is caught by the digest's unique key.
  try {
    db_.Transaction([&](Connection& c) {
      // The runs row names the player, so the player row goes in first, within the same
      // transaction.
      Know(c, key, now);
      c.Exec(
          "INSERT INTO runs (id, player, day, build, digest, replay, state, submitted_at) "
          "VALUES (?, ?, ?, ?, ?, ?, 'queued', ?)",
          {id, key, facts->day, facts->build, facts->digest, Value::Blob(bytes), now});
    });
  } catch (const DbError& e) {
    if (e.kind() == DbError::Kind::Unique) return Error(409, "this replay was submitted before");
    // Other database errors pass on to the server's exception handler, which answers 500.
    throw;
  }
  Reply r;
  // 202 because no verdict exists yet; the client asks for the id until the state changes.
  r.status = 202;
  r.body = {{"id", id}, {"state", "queued"}};
  return r;
}

Reply Board::Run(const std::string& id) {
  return db_.With([&](Connection& c) {
    std::vector<Row> rows = c.Query(
        "SELECT id, day, state, score, frames, reason, player FROM runs WHERE id = ?", {id});
    if (rows.empty()) return Error(404, "no run " + id);
    const Row& row = rows[0];
    Reply r;
    r.body = {{"id", Text(row[0])}, {"date", Text(row[1])}, {"state", Text(row[2])}};
    if (Text(row[2]) == "verified") {
      int64_t score = Int(row[3]), frames = Int(row[4]);
      // Where this run stands among the other players' bests of its day.
      std::string day = Text(row[1]);
      // Above counts every player's best, including that of the player who made this run.
      int64_t better = Above(c, day, -score, frames, id);
      std::vector<Row> own =
          c.Query("SELECT neg_score, frames, run FROM best WHERE day = ? AND player = ?",
                  {day, Text(row[6])});
      // If the player's own best is ahead of this run, it must not push the run down. With that
      // best at 900, another player at 800 and this run at 700, Above gives 2, one is taken off,
      // and the rank is 2. When this run is itself the best, the tuples are equal and nothing is
      // taken off.
      if (!own.empty() && std::make_tuple(Int(own[0][0]), Int(own[0][1]), Text(own[0][2])) <
                              std::make_tuple(-score, frames, id))
        --better;
      r.body["score"] = score;
      r.body["frames"] = frames;
      r.body["rank"] = better + 1;
    } else if (Text(row[2]) == "refused") {
      r.body["reason"] = Text(row[5]);
    }
    return r;
  });
}

std::optional<std::string> Board::Replay(const std::string& id) {
  return db_.With([&](Connection& c) -> std::optional<std::string> {
    std::vector<Row> rows =
        c.Query("SELECT replay FROM runs WHERE id = ? AND state = 'verified'", {id});
    if (rows.empty()) return std::nullopt;
    return Text(rows[0][0]);
  });
}

// Numbers the rows upward from firstRank, so they must come in board order without gaps. Scores
// are negated back for the client.
Json Board::Entries(const std::vector<Row>& rows, int64_t firstRank) {
  Json entries = Json::array();
  int64_t rank = firstRank;
  for (const Row& row : rows)
    entries.push_back({{"rank", rank++},
                       {"nickname", Text(row[3])},
                       {"score", -Int(row[1])},
                       {"frames", Int(row[2])},
                       {"run", Text(row[0])}});
  return entries;
}

// Reads the kept total instead of counting best; a day without a row has 0 players.
int64_t Board::DayTotal(Connection& c, const std::string& day) {
  std::vector<Row> rows = c.Query("SELECT players FROM days WHERE day = ?", {day});
  return rows.empty() ? 0 : Int(rows[0][0]);
}

Reply Board::Top(const std::string& day) {
  return db_.With([&](Connection& c) {
    std::vector<Row> rows =
        c.Query(std::string("SELECT ") + kEntryColumns +
                    " FROM best b JOIN players p ON p.device = b.player WHERE b.day = ? "
                    "ORDER BY b.neg_score, b.frames, b.run LIMIT 100",
                {day});
    Reply r;
    r.body = {{"date", day}, {"total", DayTotal(c, day)}, {"entries", Entries(rows, 1)}};
    return r;
  });
}

Reply Board::PlayerRank(const std::string& day, const std::string& key) {
  return db_.With([&](Connection& c) {
    std::vector<Row> mine =
        c.Query("SELECT run, neg_score, frames FROM best WHERE day = ? AND player = ?", {day, key});
    if (mine.empty()) return Error(404, "this player has no verified run on " + day);
    std::string run = Text(mine[0][0]);
    int64_t negScore = Int(mine[0][1]), frames = Int(mine[0][2]);
    // The order follows the placeholders: the day for the shared WHERE, then the three values of
    // the row comparison. The queries above and below share it.
    std::vector<Value> params = {day, negScore, frames, run};
    int64_t rank = Above(c, day, negScore, frames, run) + 1;
    // If the day's counter reads lower than the rank, the rank is used, so the divisor below is at
    // least 1 and the percentile cannot go negative.
    int64_t total = std::max(DayTotal(c, day), rank);
    std::string from = std::string("SELECT ") + kEntryColumns +
                       " FROM best b JOIN players p ON p.device = b.player WHERE b.day = ? AND ";
    // Sorted backwards so that LIMIT keeps the five nearest above rather than the day's first
    // five; the next line turns them into board order.
    std::vector<Row> above = c.Query(
        from + kAbove + " ORDER BY b.neg_score DESC, b.frames DESC, b.run DESC LIMIT 5", params);
    std::vector<Row> around(above.rbegin(), above.rend());
    // The player's own row is fetched again because mine lacks the nickname and has no alias for
    // the shared columns.
    std::vector<Row> self = c.Query(from + "b.player = ?", {day, key});
    around.insert(around.end(), self.begin(), self.end());
    std::vector<Row> below =
        c.Query(from + kBelow + " ORDER BY b.neg_score, b.frames, b.run LIMIT 5", params);
    around.insert(around.end(), below.begin(), below.end());
    Reply r;
    // The share of the day's players whose best is not above this one, to a tenth of a percent.
    double percentile =
        std::floor(1000.0 * static_cast<double>(total - rank + 1) / static_cast<double>(total)) /
        10.0;
    // With 7 players and rank 3, the percentile is floor(1000 * 5 / 7) / 10 = 71.4, and rank 1
    // gives 100. The list starts at the rank less the rows found above: rank 3 has two above it
    // and starts at 1.
    r.body = {{"date", day},
              {"total", total},
              {"rank", rank},
              {"percentile", percentile},
              {"score", -negScore},
              {"run", run},
              {"around", Entries(around, rank - static_cast<int64_t>(above.size()))}};
    return r;
  });
}

// Ranks here run within the group, from 1, not over the whole day. Friendship goes one way: the
// list holds those this player added, not those who added the player.
Reply Board::Friends(const std::string& day, const std::string& key) {
  return db_.With([&](Connection& c) {
    std::vector<Row> rows =
        c.Query(std::string("SELECT ") + kEntryColumns +
                    " FROM best b JOIN players p ON p.device = b.player WHERE b.day = ? AND "
                    "(b.player = ? OR b.player IN (SELECT friend FROM friends WHERE player = ?)) "
                    "ORDER BY b.neg_score, b.frames, b.run",
                {day, key, key});
    Reply r;
    r.body = {{"date", day}, {"entries", Entries(rows, 1)}};
    return r;
  });
}

// Uses the caller's connection, so AddFriend and RemoveFriend return the list with their own
// change in it.
Json Board::FriendsOf(Connection& c, const std::string& key) {
  Json friends = Json::array();
  for (const Row& row :
       c.Query("SELECT p.nickname, p.code FROM friends f JOIN players p ON p.device = f.friend "
               "WHERE f.player = ? ORDER BY p.code",
               {key}))
    friends.push_back({{"nickname", Text(row[0])}, {"code", Text(row[1])}});
  return friends;
}

Reply Board::SetNickname(const std::string& key, const std::string& nickname, int64_t now) {
  std::string why = WhyNotANickname(nickname);
  if (!why.empty()) return Error(422, why);
  return db_.Transaction([&](Connection& c) {
    // Without this, the UPDATE would match no row for a device the board has not met.
    Know(c, key, now);
    c.Exec("UPDATE players SET nickname = ? WHERE device = ?", {nickname, key});
    Reply r;
    r.body = {{"nickname", nickname}, {"code", fruitbox::FriendCode(key)}};
    return r;
  });
}

Reply Board::Player(const std::string& key) {
  return db_.With([&](Connection& c) {
    std::vector<Row> rows = c.Query("SELECT nickname, code FROM players WHERE device = ?", {key});
    if (rows.empty()) return Error(404, "no such player");
    Reply r;
    r.body = {
        {"nickname", Text(rows[0][0])}, {"code", Text(rows[0][1])}, {"friends", FriendsOf(c, key)}};
    return r;
  });
}

Reply Board::AddFriend(const std::string& key, const std::string& code, int64_t now) {
  return db_.Transaction([&](Connection& c) {
    Know(c, key, now);
    // Two devices may share a code (40 bits): the one the board knew first is the friend.
    std::vector<Row> found = c.Query(
        "SELECT device FROM players WHERE code = ? ORDER BY created_at, device LIMIT 1", {code});
    if (found.empty()) return Error(404, "no player has the code " + code);
    std::string other = Text(found[0][0]);
    if (other == key) return Error(422, "that is this player's own code");
    int64_t count = Int(c.Query("SELECT COUNT(*) FROM friends WHERE player = ?", {key})[0][0]);
    // Checked apart from the count, so adding an existing friend again succeeds even at the limit
    // and leaves the list as it was.
    bool already =
        !c.Query("SELECT 1 FROM friends WHERE player = ? AND friend = ?", {key, other}).empty();
    if (!already && count >= rules_.friendsAtMost)
      return Error(422,
                   "a player has at most " + std::to_string(rules_.friendsAtMost) + " friends");
    if (!already) c.Exec("INSERT INTO friends (player, friend) VALUES (?, ?)", {key, other});
    Reply r;
    r.body = {{"friends", FriendsOf(c, key)}};
    return r;
  });
}

Reply Board::RemoveFriend(const std::string& key, const std::string& code, int64_t now) {
  return db_.Transaction([&](Connection& c) {
    Know(c, key, now);
    // Matches on the code rather than one device, so if several friends share a code, they all go.
    c.Exec(
        "DELETE FROM friends WHERE player = ? AND friend IN "
        "(SELECT device FROM players WHERE code = ?)",
        {key, code});
    Reply r;
    r.body = {{"friends", FriendsOf(c, key)}};
    return r;
  });
}

// Removes the player's rows and takes the player out of the day counts. A worker still verifying
// one of the runs then finds no row in Finish, which returns false.
Reply Board::DeletePlayer(const std::string& key) {
  return db_.Transaction([&](Connection& c) {
    // This must come before best is deleted, as its rows tell which days and scores to count down.
    for (const Row& row : c.Query("SELECT day, neg_score FROM best WHERE player = ?", {key})) {
      c.Exec("UPDATE days SET players = players - 1 WHERE day = ?", {Text(row[0])});
      CountScore(c, Text(row[0]), Int(row[1]), -1);
    }
    c.Exec("DELETE FROM best WHERE player = ?", {key});
    c.Exec("DELETE FROM runs WHERE player = ?", {key});
    // Both directions go, so other players' lists do not keep a deleted friend.
    c.Exec("DELETE FROM friends WHERE player = ? OR friend = ?", {key, key});
    // The same "d:" bucket that Submit counts in.
    c.Exec("DELETE FROM rate WHERE bucket = ?", {"d:" + key});
    c.Exec("DELETE FROM players WHERE device = ?", {key});
    Reply r;
    r.body = {{"deleted", true}};
    return r;
  });
}

// Leases the oldest queued run of a build this worker can play, or returns nullopt if there is
// none. The attempt is counted here, not in Finish, so a worker that dies midway has still used
// one.
std::optional<Job> Board::Claim(const std::string& owner, const std::vector<std::string>& builds,
                                int64_t now, int leaseSeconds) {
  if (builds.empty()) return std::nullopt;
  std::string in;
  // Same order as the placeholders: the owner, the lease's new end, the present time, then one
  // value per build. Two builds make the list "?, ?".
  std::vector<Value> params = {owner, now + leaseSeconds, now};
  for (const std::string& b : builds) {
    in += in.empty() ? "?" : ", ?";
    params.push_back(b);
  }
  // PostgreSQL: workers on many machines each skip the rows another is taking. SQLite: the
  // write lock of BEGIN IMMEDIATE already lets one taker in at a time.
  std::string skip = db_.dialect() == Dialect::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
  return db_.Transaction([&](Connection& c) -> std::optional<Job> {
    // A run never leased has lease_until 0 and qualifies at once; one whose lease ran out
    // qualifies again, which is how runs return from lost workers. The state stays 'queued' while
    // leased.
    std::vector<Row> rows = c.Query(
        "UPDATE runs SET lease_owner = ?, lease_until = ?, attempts = attempts + 1 "
        "WHERE id = (SELECT id FROM runs WHERE state = 'queued' AND lease_until < ? AND build "
        "IN (" +
            in + ") ORDER BY submitted_at, id LIMIT 1" + skip +
            ") RETURNING id, build, replay, attempts",
        params);
    if (rows.empty()) return std::nullopt;
    return Job{Text(rows[0][0]), Text(rows[0][1]), Text(rows[0][2]),
               static_cast<int>(Int(rows[0][3]))};
  });
}

// Records a verdict and, for a verified run, updates the day's board. False means the run was no
// longer this owner's to finish, and nothing was written; true covers both kinds of verdict.
bool Board::Finish(const Job& job, const std::string& owner, const Verdict& verdict, int64_t now) {
  bool verified = verdict.kind == Verdict::Kind::Verified;
  return db_.Transaction([&](Connection& c) {
    // Only the lease's owner writes, and only over a queued run: a verdict counts once.
    std::vector<Row> rows = c.Query(
        "UPDATE runs SET state = ?, score = ?, frames = ?, reason = ?, verified_at = ?, "
        "lease_owner = NULL WHERE id = ? AND lease_owner = ? AND state = 'queued' "
        "RETURNING player, day",
        {verified ? "verified" : "refused", verified ? Value(verdict.score) : Value(),
         verified ? Value(verdict.frames) : Value(), verified ? Value() : Value(verdict.reason),
         now, job.id, owner});
    if (rows.empty()) return false;
    // A refused run leaves the board tables untouched.
    if (!verified) return true;
    std::string player = Text(rows[0][0]), day = Text(rows[0][1]);
    std::vector<Row> best = c.Query(
        "SELECT neg_score, frames, run FROM best WHERE day = ? AND player = ?", {day, player});
    int64_t negScore = -verdict.score;
    // The player's first verified run of the day: the only case where the day gains a player.
    if (best.empty()) {
      c.Exec("INSERT INTO best (day, player, neg_score, frames, run) VALUES (?, ?, ?, ?, ?)",
             {day, player, negScore, verdict.frames, job.id});
      c.Exec(
          "INSERT INTO days (day, players) VALUES (?, 1) "
          "ON CONFLICT (day) DO UPDATE SET players = days.players + 1",
          {day});
      CountScore(c, day, negScore, 1);
    } else {
      auto old = std::make_tuple(Int(best[0][0]), Int(best[0][1]), Text(best[0][2]));
      // Smaller is better in each part: with the score tied at -500, 3900 frames replace 4000. A
      // worse run stays verified but changes nothing here.
      if (std::make_tuple(negScore, verdict.frames, job.id) < old) {
        c.Exec("UPDATE best SET neg_score = ?, frames = ?, run = ? WHERE day = ? AND player = ?",
               {negScore, verdict.frames, job.id, day, player});
        // Moves the player from the old score's count to the new one. If only the frames improved,
        // the two cancel out. The day's total stays, as the player is already in it.
        CountScore(c, day, std::get<0>(old), -1);
        CountScore(c, day, negScore, 1);
      }
    }
    return true;
  });
}

// Gives a leased run back without a verdict. The attempt Claim counted is taken off again, and the
// run rests for a while: released at 1000 with after 30, it can be claimed from 1031, since Claim
// needs lease_until to be below the present time.
void Board::Release(const Job& job, const std::string& owner, int64_t now, int after) {
  db_.Transaction([&](Connection& c) {
    c.Exec(
        "UPDATE runs SET lease_owner = NULL, lease_until = ?, attempts = attempts - 1 "
        "WHERE id = ? AND lease_owner = ? AND state = 'queued'",
        {now + after, job.id, owner});
  });
}

// Has to be repeated for as long as the builds are on offer: once seen_at is older than
// buildSeenWithin, Submit refuses them unless they are in localBuilds_.
void Board::SeenBuilds(const std::vector<std::string>& builds, int64_t now) {
  db_.Transaction([&](Connection& c) {
    for (const std::string& b : builds)
      c.Exec(
          "INSERT INTO builds (build, seen_at) VALUES (?, ?) "
          "ON CONFLICT (build) DO UPDATE SET seen_at = excluded.seen_at",
          {b, now});
  });
}

// Fills a day with made-up verified players, each with one run. The generator's sequence is fixed
// by the C++ standard and reduced with %, so the same seed gives the same keys; seeding twice with
// it would collide on the primary keys.
void Board::Seed(const std::string& day, int64_t players, uint64_t seed) {
  std::mt19937_64 random(seed);
  const int64_t batch = 500;  // rows per statement: few round trips, well under any limit
  for (int64_t done = 0; done < players; done += batch) {
    // The last batch may be short: 1200 players go in as 500, 500 and 200.
    int64_t n = std::min(batch, players - done);
    std::string p, r, b;
    std::vector<Value> pv, rv, bv;
    std::map<int64_t, int64_t> scores;
    for (int64_t i = 0; i < n; ++i) {
      std::string raw(32, '\0');
      for (char& ch : raw)
        ch = static_cast<char>(random());
      // The player key is all 32 bytes and the run id the first 12, giving the 64 and 24 hex
      // digits the routes expect.
      std::string key = Hex(raw), run = Hex(raw.substr(0, 12));
      int64_t score = static_cast<int64_t>(random() % 6000);
      int64_t frames = 3000 + static_cast<int64_t>(random() % 20000);
      const char* sep = i ? ", " : "";
      p += sep + std::string("(?, ?, ?, 0)");
      pv.insert(pv.end(), {key, fruitbox::FriendCode(key), "p" + std::to_string(done + i)});
      r += sep + std::string("(?, ?, ?, 'seed', ?, ?, 'verified', ?, ?, 0, 0)");
      // The key doubles as the digest, which must be unique across runs.
      rv.insert(rv.end(), {run, key, day, key, Value::Blob(""), score, frames});
      b += sep + std::string("(?, ?, ?, ?, ?)");
      bv.insert(bv.end(), {day, key, -score, frames, run});
      // Players are tallied by score, so each distinct score in the batch needs one CountScore
      // call instead of one per player.
      ++scores[-score];
    }
    // One transaction per batch, so best and its two count tables agree after each batch, not just
    // at the end.
    db_.Transaction([&](Connection& c) {
      c.Exec("INSERT INTO players (device, code, nickname, created_at) VALUES " + p, pv);
      c.Exec(
          "INSERT INTO runs (id, player, day, build, digest, replay, state, score, frames, "
          "submitted_at, verified_at) VALUES " +
              r,
          rv);
      c.Exec("INSERT INTO best (day, player, neg_score, frames, run) VALUES " + b, bv);
      c.Exec(
          "INSERT INTO days (day, players) VALUES (?, ?) "
          "ON CONFLICT (day) DO UPDATE SET players = days.players + ?",
          {day, n, n});
      for (const auto& [negScore, count] : scores)
        CountScore(c, day, negScore, count);
    });
  }
}

}  // namespace board
