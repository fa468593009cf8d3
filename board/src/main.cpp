// fruitbox-board: the daily board's server and its verifying workers.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "board/src/crypto.h"
#include "board/src/db.h"
#include "board/src/replay.h"
#include "board/src/server.h"
#include "board/src/service.h"
#include "board/src/worker.h"

namespace {

const char* kUsage =
    "usage:\n"
    "  fruitbox-board serve --listen HOST:PORT --db PATH|postgresql://... [options]\n"
    "  fruitbox-board worker --db postgresql://... [options]\n"
    "  fruitbox-board migrate --db PATH|postgresql://...\n"
    "  fruitbox-board seed --db PATH|postgresql://... --date YYYY-MM-DD --players N\n"
    "options:\n"
    "  --game PATH          a game binary to verify with (repeatable; default: the fruitbox\n"
    "                       beside this program); each is asked for its --version\n"
    "  --web DIR            serve DIR at / (the web build)\n"
    "  --workers N          verifying workers inside serve (default 2 on SQLite, 0 on\n"
    "                       PostgreSQL, whose workers are their own processes)\n"
    "  --threads N          HTTP threads (default 8)\n"
    "  --lease S            seconds a worker holds a job (default 60)\n"
    "  --cpu-limit S        CPU seconds of one verification (default 20)\n"
    "  --wall-limit S       seconds of one verification (default 40)\n"
    "  --memory-limit MB    address space of one verification (default 1024; 0: none)\n"
    "  --rate-device N      submissions per hour of one device (default 30; 0: no limit)\n"
    "  --rate-address N     submissions per hour of one address (default 300; 0: no limit)\n"
    "  --address-key FILE   the key addresses are hashed with (made when missing; default:\n"
    "                       PATH.address-key beside a SQLite file, else one per process)\n"
    "  --behind-proxy       take the client's address from X-Forwarded-For\n";

// The command line as parsed, with defaults for what was not given. workers = -1 means "not
// given", since 0 is a valid choice; Main picks the number once it knows the store.
struct Args {
  std::string command;
  std::string listen = "127.0.0.1:8080";
  std::string db;
  std::string web;
  std::vector<std::string> games;
  int workers = -1;
  int threads = 8;
  int lease = 60;
  board::Limits limits;
  board::Rules rules;
  std::string addressKey;
  bool behindProxy = false;
  std::string day;
  long long players = 0;
};

// Exits with 2 for a wrong command line, while main returns 1 for a failure at run time.
[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "fruitbox-board: %s\n%s", why.c_str(), kUsage);
  std::exit(2);
}

// Takes whole numbers from 0 to 1,000,000,000, which fit an int. Comparing used with the length
// refuses trailing text such as "8x"; what stoll throws for no number or too large a one is
// swallowed, so each bad input ends in the same Usage message.
int Number(const std::string& text, const std::string& option) {
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    if (used == text.size() && v >= 0 && v <= 1'000'000'000) return static_cast<int>(v);
  } catch (...) {
  }
  Usage(option + " takes a number, not '" + text.substr(0, 40) + "'");
}

Args Parse(int argc, char** argv) {
  Args a;
  if (argc < 2) Usage("no command");
  a.command = argv[1];
  if (a.command == "--help" || a.command == "-h") {
    std::fputs(kUsage, stdout);
    std::exit(0);
  }
  if (a.command != "serve" && a.command != "worker" && a.command != "migrate" &&
      a.command != "seed")
    Usage("unknown command '" + a.command.substr(0, 40) + "'");
  for (int i = 2; i < argc; ++i) {
    std::string o = argv[i];
    // Moves the loop's own i forward, so the value is not read again as an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(o + " needs a value");
      return argv[++i];
    };
    // A repeated option replaces the earlier value, except --game, which adds to the list. Threads
    // and lease are raised to at least 1. The memory limit is widened to 64 bits before the shift
    // from MB to bytes: 1024 << 20 is 1,073,741,824.
    if (o == "--listen")
      a.listen = value();
    else if (o == "--db")
      a.db = value();
    else if (o == "--web")
      a.web = value();
    else if (o == "--game")
      a.games.push_back(value());
    else if (o == "--workers")
      a.workers = Number(value(), o);
    else if (o == "--threads")
      a.threads = std::max(1, Number(value(), o));
    else if (o == "--lease")
      a.lease = std::max(1, Number(value(), o));
    else if (o == "--cpu-limit")
      a.limits.cpuSeconds = Number(value(), o);
    else if (o == "--wall-limit")
      a.limits.wallSeconds = Number(value(), o);
    else if (o == "--memory-limit")
      a.limits.memoryBytes = static_cast<int64_t>(Number(value(), o)) << 20;
    else if (o == "--rate-device")
      a.rules.devicePerHour = Number(value(), o);
    else if (o == "--rate-address")
      a.rules.addressPerHour = Number(value(), o);
    else if (o == "--address-key")
      a.addressKey = value();
    else if (o == "--behind-proxy")
      a.behindProxy = true;
    else if (o == "--date")
      a.day = value();
    else if (o == "--players")
      a.players = Number(value(), o);
    else
      Usage("unknown option '" + o.substr(0, 40) + "'");
  }
  if (a.db.empty()) Usage("--db is needed");
  return a;
}

// The game beside this program, when none is named.
std::vector<std::string> Games(const Args& a) {
  if (!a.games.empty()) return a.games;
  std::error_code ec;
  // Linux's link to the running program, so the game is found beside the real binary whatever the
  // working directory or the name it was started by.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path beside = self.parent_path() / "fruitbox";
  if (ec || !std::filesystem::exists(beside)) throw std::runtime_error("no --game given");
  return {beside.string()};
}

// Shared by all workers, which get it through Run. It is set by the signal thread or by Joiner in
// Main, and nothing sets it back to false.
std::atomic<bool> stopping{false};

// The signals that end the process: blocked on every thread, waited for on one.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// SIGINT and SIGTERM end the process in order: the server stops taking requests, workers end
// their job (a job cut short is taken again by another once its lease ends).
void WaitForSignalThen(const std::function<void()>& stop) {
  // The thread is detached because it may still be waiting when the process ends, and it holds its
  // own copy of stop because this function returns at once. It takes one signal only: a second one
  // stays blocked and does not cut the orderly stop short.
  std::thread([stop] {
    sigset_t set = StopSignals();
    int sig = 0;
    sigwait(&set, &sig);
    stopping = true;
    stop();
  }).detach();
}

std::string WorkerName(const char* role, int i) {
  // The zero fill and the byte held back keep the name terminated even if gethostname cuts it.
  char host[256] = {0};
  gethostname(host, sizeof host - 1);
  // Gives names like "serve-myhost-1234-0-a1b2c3". The process id and index separate workers on
  // one host, and the random part separates processes that come to share a host name and id.
  return std::string(role) + "-" + host + "-" + std::to_string(getpid()) + "-" + std::to_string(i) +
         "-" + board::RandomHex(3);
}

int Main(const Args& a) {
  board::InitCrypto();
  // One connection for each HTTP thread and worker, and two to spare. The store's kind is not
  // known yet, so at least 2 workers are counted: 8 threads with --workers not given make 8 + 2 +
  // 2 = 12.
  std::unique_ptr<board::Database> db =
      board::Database::Open(a.db, a.threads + std::max(a.workers, 2) + 2);
  // Every command brings the schema up to date first; "migrate" then has nothing left to do.
  int version = board::Migrate(*db);
  std::fprintf(stderr, "fruitbox-board: store at schema version %d\n", version);
  board::Board service(*db, a.rules);
  if (a.command == "migrate") return 0;
  if (a.command == "seed") {
    if (!board::IsDay(a.day)) Usage("--date takes YYYY-MM-DD");
    service.Seed(a.day, a.players, 7);
    std::fprintf(stderr, "fruitbox-board: seeded %lld runs on %s\n", a.players, a.day.c_str());
    return 0;
  }

  bool postgres = db->dialect() == board::Dialect::Postgres;
  // The worker command runs one worker whatever --workers says. For serve a given number wins, 0
  // included; otherwise it is 0 on PostgreSQL and 2 on SQLite.
  int workers = a.command == "worker" ? 1 : (a.workers >= 0 ? a.workers : (postgres ? 0 : 2));
  board::WorkerOptions wo;
  wo.limits = a.limits;
  wo.leaseSeconds = a.lease;
  // The server takes runs of the builds it has even when its workers are elsewhere.
  if (workers > 0 || !a.games.empty() || a.command == "serve") {
    try {
      wo.games = board::AskBuilds(Games(a));
    } catch (const std::exception&) {
      // Without a game binary nothing can be verified, so this is fatal when workers will run here
      // or a game was named. A server with neither goes on with an empty list of builds.
      if (workers > 0 || !a.games.empty()) throw;
    }
    std::vector<std::string> builds;
    for (const board::GameBuild& g : wo.games)
      builds.push_back(g.build);
    service.SetLocalBuilds(builds);
    for (const board::GameBuild& g : wo.games)
      std::fprintf(stderr, "fruitbox-board: verifying build %s with %s\n", g.build.c_str(),
                   g.path.c_str());
  }

  sigset_t set = StopSignals();
  // New threads inherit this mask, so it has to be set before the workers and the signal thread
  // start. A signal that arrives before sigwait is called stays pending and is not lost.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Writing to a connection the other side has closed then fails with an error instead of ending
  // the process.
  signal(SIGPIPE, SIG_IGN);

  // Workers end their job and stop when told, however this function is left.
  std::vector<std::thread> pool;
  // Destroying a std::thread that is still joinable ends the program. Declared after pool, service
  // and wo, this is destroyed before them, so the threads are joined while all they refer to still
  // exists.
  struct Joiner {
    std::vector<std::thread>& threads;
    ~Joiner() {
      stopping = true;
      for (std::thread& t : threads)
        t.join();
    }
  } joiner{pool};
  auto startWorkers = [&] {
    for (int i = 0; i < workers; ++i)
      pool.emplace_back([&, i] {
        board::Worker w(service, wo, WorkerName(a.command == "worker" ? "worker" : "serve", i));
        w.Run(stopping);
      });
  };

  if (a.command == "worker") {
    startWorkers();
    WaitForSignalThen([] {});
    for (std::thread& t : pool)
      t.join();  // until a signal sets `stopping`
    // The threads are already joined, and joining one twice throws, so Joiner must find the pool
    // empty.
    pool.clear();
    return 0;
  }

  board::ServerOptions so;
  // Splits at the last colon, so a host that has colons of its own stays whole.
  size_t colon = a.listen.rfind(':');
  if (colon == std::string::npos) Usage("--listen takes HOST:PORT");
  so.host = a.listen.substr(0, colon);
  so.port = Number(a.listen.substr(colon + 1), "--listen's port");
  so.webDir = a.web;
  so.threads = a.threads;
  so.behindProxy = a.behindProxy;
  so.addressKeyFile = a.addressKey;
  // A SQLite store "board.db" gets "board.db.address-key" beside it, so hashes stay comparable
  // after a restart. With PostgreSQL there is no such path, and the name stays empty unless given.
  if (so.addressKeyFile.empty() && !postgres) so.addressKeyFile = a.db + ".address-key";
  board::Server server(service, so);
  // Binding comes before the workers start, so a port that cannot be had ends the program before
  // any job is taken. The line printed shows the port Bind returned, and it is flushed because
  // output to a pipe or file would otherwise wait in the buffer.
  int port = server.Bind();
  if (port <= 0) throw std::runtime_error("cannot listen on " + a.listen);
  std::printf("fruitbox-board: listening on http://%s:%d\n", so.host.c_str(), port);
  std::fflush(stdout);
  startWorkers();
  WaitForSignalThen([&server] { server.Stop(); });
  // When this returns or throws, Joiner tells the workers to stop and waits for them.
  server.Serve();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Parse stands outside the try because it reports its own errors through Usage.
  Args args = Parse(argc, argv);
  try {
    return Main(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fruitbox-board: %s\n", e.what());
    return 1;
  }
}
