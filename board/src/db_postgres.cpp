/*
 * Runs the board's SQL on PostgreSQL through libpq. Query renumbers the placeholders, sends the
 * parameters beside the SQL, and turns the text results into rows, with bytea decoded back to
 * bytes. Server errors become DbError, whose kind tells Database::Transaction whether to try
 * again.
 */
#include <libpq-fe.h>

#include <cstring>

#include "board/src/db.h"

namespace board {

namespace {

// "?" placeholders become $1, $2, ... (the board's SQL has no "?" inside its string literals).
std::string Numbered(const std::string& sql) {
  // For example "a = ? AND b = ?" becomes "a = $1 AND b = $2". The 16 spare bytes cover the added
  // digits of usual statements; longer ones just grow the string.
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  for (char c : sql) {
    if (c == '?') {
      out += '$';
      out += std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class PostgresConnection : public Connection {
 public:
  explicit PostgresConnection(const std::string& uri) : pg_(PQconnectdb(uri.c_str())) {
    if (!pg_ || PQstatus(pg_) != CONNECTION_OK) {
      std::string why = pg_ ? PQerrorMessage(pg_) : "out of memory";
      // libpq hands back an object even when connecting fails, and it must still be freed. The
      // message is copied first because it lives inside that object.
      PQfinish(pg_);
      while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
        why.pop_back();
      throw DbError(DbError::Kind::Other, "postgresql: " + why);
    }
    Exec("SET client_min_messages = warning");
  }
  ~PostgresConnection() override { PQfinish(pg_); }

  void Begin() override { Exec("BEGIN"); }
  bool Healthy() const override { return PQstatus(pg_) == CONNECTION_OK; }

  std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params) override {
    // These four arrays run parallel to params. texts has its full size from the start, so the
    // pointers put in values stay valid until the call is done.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size());
    std::vector<int> formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      const Value& v = params[i];
      // A null pointer in values is how libpq is told of an SQL NULL.
      if (v.kind == Value::Kind::Null) continue;
      texts[i] = v.kind == Value::Kind::Int ? std::to_string(v.number) : v.text;
      values[i] = texts[i].data();
      lengths[i] = static_cast<int>(texts[i].size());
      // Format 1 sends the bytes as they are, so a blob needs no escaping and may hold zero bytes;
      // 0 sends text.
      formats[i] = v.kind == Value::Kind::Blob ? 1 : 0;
    }
    // The null type list leaves the server to infer each parameter's type, and the last 0 asks for
    // results as text.
    PGresult* res = PQexecParams(pg_, Numbered(sql).c_str(), static_cast<int>(params.size()),
                                 nullptr, values.data(), lengths.data(), formats.data(), 0);
    // Frees the result on every way out, the throw below included.
    struct Clear {
      PGresult* r;
      ~Clear() { PQclear(r); }
    } clear{res};
    ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
      DbError::Kind kind = DbError::Kind::Other;
      // SQLSTATE 23505 is a unique violation. 40001 (serialisation failure) and 40P01 (deadlock)
      // can succeed when the whole transaction is run again, hence Busy.
      if (state && std::strcmp(state, "23505") == 0) kind = DbError::Kind::Unique;
      if (state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0))
        kind = DbError::Kind::Busy;
      std::string why = PQerrorMessage(pg_);
      while (!why.empty() && (why.back() == '\n' || why.back() == ' '))
        why.pop_back();
      throw DbError(kind, "postgresql: " + why);
    }
    std::vector<Row> rows;
    int n = PQntuples(res);
    int columns = PQnfields(res);
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
      Row row(columns);
      for (int c = 0; c < columns; ++c) {
        // The cell stays nullopt, which keeps NULL apart from an empty string.
        if (PQgetisnull(res, r, c)) continue;
        const char* text = PQgetvalue(res, r, c);
        int length = PQgetlength(res, r, c);
        // bytea (type 17) comes back as "\x" and hex digits in text form.
        if (PQftype(res, c) == 17 && length >= 2 && text[0] == '\\' && text[1] == 'x') {
          std::string bytes;
          bytes.reserve((length - 2) / 2);
          // Starts after the "\x" prefix: "\x4f" has length 4 and gives the single byte 4 * 16 +
          // 15 = 79.
          for (int i = 2; i + 1 < length; i += 2)
            bytes += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
          row[c] = std::move(bytes);
        } else {
          row[c] = std::string(text, length);
        }
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  PGconn* pg_;
};

}  // namespace

std::unique_ptr<Connection> ConnectPostgres(const std::string& uri) {
  return std::make_unique<PostgresConnection>(uri);
}

}  // namespace board
