#include <string>
#include <vector>

#include "board/src/db.h"

namespace board {

namespace {

// The schema, one step per version, never edited once shipped: a change is a new step. Both
// stores run the same text; BLOB is the one word their dialects spell differently.
const std::vector<std::string> kMigrations = {
    // 1: players, runs and the queue, each day's best per player, friends, rate windows, and
    // the game builds some worker can verify.
    R"(
CREATE TABLE players (
  device TEXT PRIMARY KEY,
  code TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  created_at BIGINT NOT NULL
);
CREATE INDEX players_code ON players (code, created_at);
CREATE TABLE runs (
  id TEXT PRIMARY KEY,
  player TEXT NOT NULL,
  day TEXT NOT NULL,
  build TEXT NOT NULL,
  digest TEXT NOT NULL UNIQUE,
  replay BLOB NOT NULL,
  state TEXT NOT NULL,
  score BIGINT,
  frames BIGINT,
  reason TEXT,
  attempts INTEGER NOT NULL DEFAULT 0,
  lease_owner TEXT,
  lease_until BIGINT NOT NULL DEFAULT 0,
  submitted_at BIGINT NOT NULL,
  verified_at BIGINT
);
CREATE INDEX runs_queue ON runs (state, submitted_at);
CREATE INDEX runs_player ON runs (player);
CREATE TABLE best (
  day TEXT NOT NULL,
  player TEXT NOT NULL,
  neg_score BIGINT NOT NULL,
  frames BIGINT NOT NULL,
  run TEXT NOT NULL,
  PRIMARY KEY (day, player)
);
CREATE INDEX best_order ON best (day, neg_score, frames, run);
CREATE TABLE days (
  day TEXT PRIMARY KEY,
  players BIGINT NOT NULL
);
CREATE TABLE friends (
  player TEXT NOT NULL,
  friend TEXT NOT NULL,
  PRIMARY KEY (player, friend)
);
CREATE INDEX friends_back ON friends (friend);
CREATE TABLE rate (
  bucket TEXT NOT NULL,
  window_start BIGINT NOT NULL,
  count BIGINT NOT NULL,
  PRIMARY KEY (bucket, window_start)
);
CREATE TABLE builds (
  build TEXT PRIMARY KEY,
  seen_at BIGINT NOT NULL
);
)",
    // 2: the players of each score of a day, so that a rank is a sum over the day's scores
    // (a few thousand) rather than a count over its players (millions).
    R"(
CREATE TABLE day_scores (
  day TEXT NOT NULL,
  neg_score BIGINT NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY (day, neg_score)
);
INSERT INTO day_scores (day, neg_score, players)
  SELECT day, neg_score, COUNT(*) FROM best GROUP BY day, neg_score;
)",
};

std::string ForDialect(const std::string& sql, Dialect dialect) {
  if (dialect == Dialect::Sqlite) return sql;
  std::string out = sql;
  for (size_t at = 0; (at = out.find(" BLOB ", at)) != std::string::npos; at += 7)
    out.replace(at, 6, " BYTEA ");
  return out;
}

// Splits a migration into statements (none of them holds a ';' of its own).
std::vector<std::string> Statements(const std::string& sql) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = sql.find(';', start)) != std::string::npos; start = at + 1) {
    std::string s = sql.substr(start, at - start);
    if (s.find_first_not_of(" \n\t") != std::string::npos) out.push_back(s);
  }
  return out;
}

}  // namespace

int Migrate(Database& db) {
  return db.Transaction([&](Connection& c) {
    // Servers and workers starting together: one migrates, the others wait and find it done.
    if (db.dialect() == Dialect::Postgres) c.Exec("SELECT pg_advisory_xact_lock(7340034)");
    c.Exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
        "applied_at BIGINT NOT NULL)");
    std::vector<Row> rows = c.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    int version = std::stoi(rows.at(0).at(0).value_or("0"));
    for (int v = version + 1; v <= static_cast<int>(kMigrations.size()); ++v) {
      for (const std::string& s : Statements(ForDialect(kMigrations[v - 1], db.dialect())))
        c.Exec(s);
      c.Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)",
             {v, static_cast<int64_t>(time(nullptr))});
    }
    return static_cast<int>(kMigrations.size()) > version ? static_cast<int>(kMigrations.size())
                                                          : version;
  });
}

}  // namespace board
