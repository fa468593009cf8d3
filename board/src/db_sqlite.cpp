#include <sqlite3.h>

#include "board/src/db.h"

namespace board {

namespace {

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use one at the
    // same time; the pool's leases see to that.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // A failed open usually still leaves a handle to close, and its message has to be copied
      // before that. Closing a null handle does nothing.
      sqlite3_close(db_);
      throw DbError(DbError::Kind::Other, "cannot open " + path + ": " + why);
    }
    // One writer and many readers share the file; a writer waits for the lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_, 10000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // SQLite keeps this setting per connection, not in the file, so each new connection has to set
    // it.
    Exec("PRAGMA foreign_keys=ON");
  }
  ~SqliteConnection() override { sqlite3_close(db_); }

  void Begin() override { Exec("BEGIN IMMEDIATE"); }

  std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params) override {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
      Fail();
    // Finalizes the statement on return and on a throw. Fail reads the error message before this
    // runs.
    struct Finalize {
      sqlite3_stmt* s;
      ~Finalize() { sqlite3_finalize(s); }
    } finalize{stmt};
    for (size_t i = 0; i < params.size(); ++i) {
      const Value& v = params[i];
      // SQLite numbers parameters from 1.
      int at = static_cast<int>(i + 1);
      switch (v.kind) {
        case Value::Kind::Null:
          sqlite3_bind_null(stmt, at);
          break;
        case Value::Kind::Int:
          sqlite3_bind_int64(stmt, at, v.number);
          break;
        case Value::Kind::Text:
          // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
          sqlite3_bind_text(stmt, at, v.text.data(), static_cast<int>(v.text.size()),
                            SQLITE_TRANSIENT);
          break;
        case Value::Kind::Blob:
          sqlite3_bind_blob(stmt, at, v.text.data(), static_cast<int>(v.text.size()),
                            SQLITE_TRANSIENT);
          break;
      }
    }
    std::vector<Row> rows;
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail();
      int n = sqlite3_column_count(stmt);
      Row row(n);
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
        // Reading as a blob turns numbers into text, so 42 comes back as "42". The size is asked
        // for after the conversion. An empty blob gives a null pointer and becomes an empty
        // string, unlike NULL, which was skipped above.
        const void* data = sqlite3_column_blob(stmt, c);
        int size = sqlite3_column_bytes(stmt, c);
        row[c] = std::string(static_cast<const char*>(data), data ? size : 0);
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  // The extended code: the step's own result is only the primary one, which cannot tell a
  // unique key from any other constraint.
  [[noreturn]] void Fail() {
    int rc = sqlite3_extended_errcode(db_);
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 517 &
    // 0xff = 5, SQLITE_BUSY, so every form of busy is caught.
    int primary = rc & 0xff;
    DbError::Kind kind = DbError::Kind::Other;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = DbError::Kind::Busy;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
      kind = DbError::Kind::Unique;
    throw DbError(kind, std::string("sqlite: ") + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Connection> ConnectSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace board
