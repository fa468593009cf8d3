// The board's figures, on 127.0.0.1 only and bounded in count: submissions accepted per
// second, verifications per core-hour, and the latency of the top 100 and of rank-and-around
// on days of 10 k and 1 M runs, on SQLite and on PostgreSQL (a cluster of its own).
//   build/bench_board [--quick] [--store sqlite|postgres]
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "board/src/crypto.h"
#include "board/src/db.h"
#include "board/src/replay.h"
#include "board/src/service.h"
#include "board/src/verifier.h"
#include "board/support/board_support.h"

namespace {

namespace fs = std::filesystem;
using namespace board;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// RUSAGE_CHILDREN counts a child process once it has ended and been waited for, so a difference of
// two readings covers the children reaped between them. User and system time are added, in
// seconds.
double ChildCpu() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

struct Latency {
  double p50 = 0, p99 = 0, max = 0;
};

// Takes its own copy because it sorts. The list must hold at least one latency, as an empty one
// has no middle or last element. With 1000 samples p50 is the one at index 500 and p99 the one at
// index 990.
Latency Measure(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  Latency l;
  l.p50 = ms[ms.size() / 2];
  l.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  l.max = ms.back();
  return l;
}

// `total` requests from `threads` clients, each path given by index; the latencies in ms.
std::vector<double> Load(int port, int threads, int total,
                         const std::function<httplib::Result(httplib::Client&, int)>& send,
                         int& failures) {
  // One list per thread, so that the clients record without a lock; the lists are read only after
  // the joins below.
  std::vector<std::vector<double>> each(threads);
  // A shared counter hands out the request indexes: each goes to exactly one client, and a fast
  // client simply takes more of them.
  std::atomic<int> next{0}, failed{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // Each thread has a client of its own and keeps its connection open, so that a latency is
      // mostly the request and not a new connection.
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      c.set_read_timeout(60);
      // The index is taken before the test, so each thread draws one number past the end and stops
      // there.
      for (int i; (i = next++) < total;) {
        auto start = Clock::now();
        httplib::Result r = send(c, i);
        each[t].push_back(Seconds(start) * 1000);
        // No result at all (a transport error) and a status of 300 or more both count as failures;
        // the latency was recorded either way.
        if (!r || r->status >= 300) ++failed;
      }
    });
  for (std::thread& t : pool) t.join();
  failures = failed;
  std::vector<double> all;
  for (auto& v : each) all.insert(all.end(), v.begin(), v.end());
  return all;
}

void Submissions(const std::string& store, const std::string& db, const std::string& dir,
                 const std::string& replay) {
  support::BoardServer server(FRUITBOX_BOARD_BINARY,
                              {"--db", db, "--workers", "0", "--threads", "16", "--rate-device",
                               "0", "--rate-address", "0", "--game", FRUITBOX_BINARY},
                              dir + "/submit-" + store);
  if (!server.ok()) {
    std::printf("%s: the server did not start: %s\n", store.c_str(),
                server.process().Stderr().c_str());
    return;
  }
  // Distinct bytes each (a line after the input), signed before the clock starts: the board's
  // cost, not the client's. The worker would refuse them; acceptance is what is measured here.
  const int total = 4000;
  // 4000 bodies over 200 devices make 20 each: body 200 is signed by device 0 again.
  std::vector<support::Device> devices(200);
  std::vector<std::string> bodies(total);
  std::vector<std::map<std::string, std::string>> signatures(total);
  for (int i = 0; i < total; ++i) {
    bodies[i] = replay + "# n " + std::to_string(i) + "\n";
    signatures[i] = devices[i % devices.size()].Sign("POST", "/v1/runs", bodies[i]);
  }
  // The passes share out the bodies so that none is sent twice: one client sends 0 to 999, eight
  // clients send 1000 to 3999.
  for (int threads : {1, 8}) {
    int offset = threads == 1 ? 0 : total / 4;
    int count = threads == 1 ? total / 4 : total - total / 4;
    int failures = 0;
    auto start = Clock::now();
    std::vector<double> ms = Load(server.port(), threads, count,
                                  [&](httplib::Client& c, int i) {
                                    httplib::Headers h;
                                    // The client threads read the signatures and bodies at the
                                    // same time without a lock, which holds as long as nothing
                                    // changes them during the load.
                                    for (auto& [k, v] : signatures[offset + i]) h.emplace(k, v);
                                    return c.Post("/v1/runs", h, bodies[offset + i],
                                                  "application/octet-stream");
                                  },
                                  failures);
    double s = Seconds(start);
    Latency l = Measure(ms);
    std::printf(
        "%-8s submit  %2d clients: %5d accepted in %.2f s = %6.0f /s  p50 %.2f ms  p99 %.2f ms"
        "  (%d refused)\n",
        store.c_str(), threads, count - failures, s, (count - failures) / s, l.p50, l.p99,
        failures);
  }
}

void Reads(const std::string& store, const std::string& db, const std::string& dir,
           int64_t players) {
  std::string day = "2027-01-01";
  {
    // The block closes this database before the server below opens the same one.
    std::unique_ptr<Database> database = Database::Open(db, 2);
    Migrate(*database);
    Board board(*database, Rules{});
    auto start = Clock::now();
    board.Seed(day, players, 11);
    // Planner statistics are refreshed after the bulk insert, so that the reads are planned for
    // the table's real size. PostgreSQL refuses VACUUM inside a transaction block, so this call
    // must stay outside one.
    if (database->dialect() == Dialect::Postgres)
      database->With([](Connection& c) { c.Exec("VACUUM ANALYZE"); });
    else
      database->With([](Connection& c) { c.Exec("ANALYZE"); });
    std::printf("%-8s seeded %lld runs in %.1f s\n", store.c_str(),
                static_cast<long long>(players), Seconds(start));
  }
  std::vector<std::string> keys;
  {
    std::unique_ptr<Database> database = Database::Open(db, 1);
    database->With([&](Connection& c) {
      // A spread of players: run ids are random, so the first 500 by id are anywhere.
      for (const Row& r : c.Query("SELECT player FROM best WHERE day = ? ORDER BY run LIMIT 500",
                                  {day}))
        keys.push_back(*r[0]);
    });
  }
  support::BoardServer server(FRUITBOX_BOARD_BINARY,
                              {"--db", db, "--workers", "0", "--threads", "16", "--game",
                               FRUITBOX_BINARY},
                              dir + "/read-" + store + std::to_string(players));
  if (!server.ok()) return;
  for (int threads : {1, 8}) {
    int failures = 0;
    auto start = Clock::now();
    int count = 1000;
    // The clock around this call also takes in starting the client threads and sorting the
    // latencies; the percentiles come from the single requests.
    Latency top = Measure(Load(
        server.port(), threads, count,
        [&](httplib::Client& c, int) { return c.Get("/v1/daily/" + day + "/top"); }, failures));
    double topRate = count / Seconds(start);
    int failures2 = 0;
    start = Clock::now();
    // One request per key, so the count follows the number of keys found. Both passes ask for the
    // same players.
    Latency rank = Measure(Load(server.port(), threads, static_cast<int>(keys.size()),
                                [&](httplib::Client& c, int i) {
                                  return c.Get("/v1/daily/" + day + "/players/" + keys[i]);
                                },
                                failures2));
    double rankRate = keys.size() / Seconds(start);
    std::printf(
        "%-8s %7lld runs, %d clients: top 100 p50 %6.2f ms p99 %6.2f ms (%5.0f /s); "
        "rank+around p50 %6.2f ms p99 %6.2f ms (%5.0f /s)%s\n",
        store.c_str(), static_cast<long long>(players), threads, top.p50, top.p99, topRate,
        rank.p50, rank.p99, rankRate, failures + failures2 ? "  SOME FAILED" : "");
  }
}

void Verifications(const std::vector<std::string>& replays) {
  std::vector<GameBuild> game = AskBuilds({FRUITBOX_BINARY});
  double cpu = 0, minutes = 0;
  int verified = 0;
  auto start = Clock::now();
  for (const std::string& r : replays) {
    // The replays are verified one after another, so the growth in child CPU time between the two
    // readings belongs to this one.
    double before = ChildCpu();
    Verdict v = VerifyReplay(game[0], r, Limits{});
    cpu += ChildCpu() - before;
    if (v.kind == Verdict::Kind::Verified) {
      ++verified;
      // Frames to minutes at 60 frames a second: 36,000 frames are 10 minutes. Only verified runs
      // add play time, while the CPU time above is added for all of them.
      minutes += v.frames / 60.0 / 60.0;
    }
  }
  double wall = Seconds(start);
  // Runs per core-hour rest on CPU time, not wall time: 8 runs that cost 4 CPU seconds give 3600 *
  // 8 / 4 = 7200.
  std::printf(
      "verify   %d runs (%d verified), %.1f minutes of play: %.3f CPU s per run, %.3f CPU s per "
      "minute of play, %.0f runs per core-hour (wall %.1f s)\n",
      static_cast<int>(replays.size()), verified, minutes, cpu / replays.size(),
      minutes > 0 ? cpu / minutes : 0, 3600.0 * replays.size() / cpu, wall);
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick") quick = true;
    // The value is consumed with the option. A name that is neither store leaves just the
    // recording and the verifications to run.
    if (a == "--store" && i + 1 < argc) only = argv[++i];
  }
  // Line buffering shows the progress as it happens, even when the output goes to a pipe or a
  // file.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  InitCrypto();
  std::string dir = support::MakeTempDir("board-bench");
  std::string today = UtcDay(time(nullptr));
  std::printf("recording daily runs with the game...\n");
  std::vector<std::future<std::string>> recordings;
  for (int v = 0; v < 8; ++v)
    recordings.push_back(std::async(std::launch::async, [&, v] {
      return support::RecordDailyReplay(FRUITBOX_BINARY, today, v * 3, dir);
    }));
  std::vector<std::string> replays;
  // Waits for the recordings in order, so replays[0] is the one with v = 0. They must all be
  // finished before the verifications, or the recorders' CPU time could be counted there.
  for (auto& r : recordings) replays.push_back(r.get());
  Verifications(replays);

  std::unique_ptr<support::PgCluster> pg;
  // A store is its name and a function that turns a short name into the database argument: a file
  // path for SQLite, whatever the cluster returns for PostgreSQL.
  std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> stores;
  if (only.empty() || only == "sqlite")
    stores.push_back({"sqlite", [&](const std::string& n) { return dir + "/" + n + ".sqlite"; }});
  if (only.empty() || only == "postgres") {
    pg = std::make_unique<support::PgCluster>();
    // A cluster that does not start drops PostgreSQL from the list; the other store is still
    // measured.
    if (!pg->running()) std::printf("postgres: did not start: %s\n", pg->error().c_str());
    else
      stores.push_back({"postgres", [&](const std::string& n) { return pg->NewDatabase(n); }});
  }
  std::vector<int64_t> sizes = {10'000};
  if (!quick) sizes.push_back(1'000'000);
  for (auto& [name, make] : stores) {
    // Submissions and each size of day get a database of their own, such as "submit" and
    // "read10000", so that no measurement sees another's rows.
    Submissions(name, make("submit"), dir, replays[0]);
    for (int64_t n : sizes) Reads(name, make("read" + std::to_string(n)), dir, n);
  }
  pg.reset();
  std::error_code ignored;
  // The error code overload does not throw on a file system error, so a failed cleanup leaves the
  // exit status at 0.
  fs::remove_all(dir, ignored);
  return 0;
}
