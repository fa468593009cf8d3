/*
 * Keeps a pool of at most limit_ connections to either store, the kind chosen by the prefix of the
 * address. A Lease takes an idle connection, opens one if there is room, or waits on freed_; its
 * destructor gives the connection back. The mutex guards idle_ and open_, which counts leased and
 * idle connections alike.
 */
#include "board/src/db.h"

#include <string_view>

namespace board {

namespace {

bool IsPostgres(std::string_view where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::string& where, int connections) {
  Dialect dialect = IsPostgres(where) ? Dialect::Postgres : Dialect::Sqlite;
  std::unique_ptr<Database> db(new Database(dialect, where, connections < 1 ? 1 : connections));
  // Fail now, with the store's own words, rather than at the first request.
  db->idle_.push_back(db->Connect());
  db->open_ = 1;
  return db;
}

Database::Database(Dialect dialect, std::string where, int connections)
    : dialect_(dialect), where_(std::move(where)), limit_(connections) {}

Database::~Database() = default;

std::unique_ptr<Connection> Database::Connect() {
  return dialect_ == Dialect::Postgres ? ConnectPostgres(where_) : ConnectSqlite(where_);
}

Database::Lease::Lease(Database& d) : db(d) {
  std::unique_lock lock(db.mutex_);
  db.freed_.wait(lock, [&] { return !db.idle_.empty() || db.open_ < db.limit_; });
  if (!db.idle_.empty()) {
    connection = std::move(db.idle_.back());
    db.idle_.pop_back();
    return;
  }
  // The place is claimed before unlocking, so other threads cannot pass the limit while this one
  // connects without holding them up.
  ++db.open_;
  lock.unlock();
  try {
    connection = db.Connect();
  } catch (...) {
    lock.lock();
    --db.open_;
    db.freed_.notify_one();
    throw;
  }
}

Database::Lease::~Lease() {
  std::lock_guard lock(db.mutex_);
  if (broken || !connection->Healthy()) {
    // The connection itself closes when the lease's members are destroyed.
    --db.open_;
  } else {
    db.idle_.push_back(std::move(connection));
  }
  db.freed_.notify_one();
}

}  // namespace board
