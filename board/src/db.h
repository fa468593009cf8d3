#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace board {

// One SQL value going in. Blobs are bytes, the rest text as both stores read it back.
struct Value {
  enum class Kind { Null, Int, Text, Blob };
  Kind kind = Kind::Null;
  int64_t number = 0;
  std::string text;

  Value() = default;
  Value(int64_t n) : kind(Kind::Int), number(n) {}
  Value(int n) : kind(Kind::Int), number(n) {}
  Value(std::string s) : kind(Kind::Text), text(std::move(s)) {}
  Value(const char* s) : kind(Kind::Text), text(s) {}
  static Value Blob(std::string bytes) {
    Value v;
    v.kind = Kind::Blob;
    v.text = std::move(bytes);
    return v;
  }
};

using Row = std::vector<std::optional<std::string>>;

class DbError : public std::runtime_error {
 public:
  enum class Kind { Other, Unique, Busy };
  DbError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

enum class Dialect { Sqlite, Postgres };

// One connection. SQL is written once with ? placeholders; the PostgreSQL side numbers them.
// A blob comes back as its bytes from either store.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
  // Begins a transaction that will write (SQLite takes the write lock at once, so two writers
  // never deadlock upgrading a read lock).
  virtual void Begin() = 0;
  // False once the link to the store is gone; the pool then opens a new one.
  virtual bool Healthy() const { return true; }
  void Exec(const std::string& sql, const std::vector<Value>& params = {}) { Query(sql, params); }
  void Commit() { Exec("COMMIT"); }
  void Rollback() { Exec("ROLLBACK"); }
};

// A fixed set of connections shared by the server's threads; each call has one to itself.
class Database {
 public:
  // PATH is a SQLite file (made when missing) or a postgresql:// URI.
  static std::unique_ptr<Database> Open(const std::string& where, int connections);

  Dialect dialect() const { return dialect_; }

  // Runs fn on a free connection (waiting for one). fn ends any transaction it begins: the
  // connection goes back to the pool as fn left it, unless its link to the store is gone.
  template <typename F>
  auto With(F&& fn) -> decltype(fn(std::declval<Connection&>())) {
    Lease lease(*this);
    return fn(*lease.connection);
  }

  // Runs fn inside a write transaction, committing when it returns; retried when SQLite was
  // busy or PostgreSQL found a serialisation conflict.
  template <typename F>
  auto Transaction(F&& fn) -> decltype(fn(std::declval<Connection&>())) {
    for (int attempt = 0;; ++attempt) {
      Lease lease(*this);
      Connection& c = *lease.connection;
      // A connection whose rollback failed is in no known state: it is not pooled again.
      auto rollback = [&] {
        try {
          c.Rollback();
        } catch (...) {
          lease.broken = true;
        }
      };
      c.Begin();
      try {
        if constexpr (std::is_void_v<decltype(fn(c))>) {
          fn(c);
          c.Commit();
          return;
        } else {
          auto result = fn(c);
          c.Commit();
          return result;
        }
      } catch (const DbError& e) {
        rollback();
        if (e.kind() != DbError::Kind::Busy || attempt >= 20) throw;
      } catch (...) {
        rollback();
        throw;
      }
    }
  }

  ~Database();

 private:
  struct Lease {
    explicit Lease(Database& db);
    ~Lease();
    Database& db;
    std::unique_ptr<Connection> connection;
    bool broken = false;
  };

  Database(Dialect dialect, std::string where, int connections);
  std::unique_ptr<Connection> Connect();

  Dialect dialect_;
  std::string where_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int open_ = 0;
  int limit_;
};

std::unique_ptr<Connection> ConnectSqlite(const std::string& path);
std::unique_ptr<Connection> ConnectPostgres(const std::string& uri);

// The schema's numbered migrations, run in order by either store; returns the version reached.
int Migrate(Database& db);

}  // namespace board
