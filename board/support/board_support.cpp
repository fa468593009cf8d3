/*
 * Sets up real surroundings for a board: child processes with captured output, a throwaway
 * PostgreSQL cluster, signing devices, recorded replays and a running server. Process is the base
 * of the rest: PgCluster::Run, RecordDailyReplay and BoardServer start their programs through it
 * and read its output files. A PgCluster that could not start keeps the reason in error_ instead
 * of throwing, while most other helpers throw. The destructors of Process and PgCluster end what
 * they started.
 */
#include "board/support/board_support.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/board/device_key.h"
#include "app/gzip.h"
#include "app/replay_file.h"
#include "board/src/crypto.h"
#include "board/src/replay.h"
#include "engine/io/files.h"

namespace board::support {

namespace fs = std::filesystem;

std::string MakeTempDir(const std::string& what) {
  std::string base = (fs::temp_directory_path() / ("fruitbox-" + what + "-XXXXXX")).string();
  if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  return base;
}

// Bytes that are not gzip, or that fail to unpack, come back unchanged; the reason for a failure
// is dropped.
std::string Plain(const std::string& bytes) {
  if (!fruitbox::IsGzip(bytes)) return bytes;
  std::string why;
  return board::Gunzip(bytes, why).value_or(bytes);
}

// args[0] must be a path, since execve does not search PATH; a failed exec shows as exit 127. The
// output files are emptied at each start, so a prefix used again loses the earlier output.
Process::Process(const std::vector<std::string>& args, const std::string& logPrefix,
                 const std::vector<std::string>& env)
    : out_(logPrefix + ".out"), err_(logPrefix + ".err") {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Made before fork: the child only calls what is safe between fork and exec.
  std::vector<char*> envp;
  // The caller's entries go before the inherited ones, so a lookup that stops at the first match,
  // as glibc's getenv does, finds them.
  for (const std::string& e : env)
    envp.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e)
    envp.push_back(*e);
  envp.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    int o = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(o, 1);
    dup2(e, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

Process::~Process() {
  // done_ means Wait has already reaped the child; its pid may since belong to another process and
  // must not be signalled.
  if (!done_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void Process::Signal(int sig) {
  if (!done_ && pid_ > 0) kill(pid_, sig);
}

// Returns the raw waitpid status, to be read with WIFEXITED and the like, or nullopt when time
// runs out, which leaves the child running. A status is handed out once: after it the child is
// reaped, and a later call ends in nullopt.
std::optional<int> Process::Wait(double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      done_ = true;
      return status;
    }
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string Process::Stdout() const {
  return engine::ReadWholeFile(out_).value_or("");
}
std::string Process::Stderr() const {
  return engine::ReadWholeFile(err_).value_or("");
}

// Reads the whole file anew every 5 ms, so text written before the call is found too.
bool Process::WaitForStderr(const std::string& text, double seconds) const {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (Stderr().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Runs a fixed program (no shell) and returns its output, throwing when it fails.
std::string PgCluster::Run(const std::vector<std::string>& args) {
  std::vector<std::string> full;
  // initdb and pg_ctl refuse to run as root, so root steps down to the postgres user.
  if (root_) full = {"/usr/sbin/runuser", "-u", "postgres", "--"};
  full.insert(full.end(), args.begin(), args.end());
  // Every command shares the "cmd" prefix, so its output must be taken before the next one runs.
  // One that overruns 120 seconds is killed by p's destructor as the throw leaves.
  Process p(full, dir_ + "/cmd");
  std::optional<int> status = p.Wait(120);
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
    throw std::runtime_error(args[0] + " failed: " + p.Stderr().substr(0, 400));
  return p.Stdout();
}

// Catching the failure here lets the constructor complete, so the destructor still runs and
// removes a folder already made.
PgCluster::PgCluster() {
  try {
    root_ = geteuid() == 0;
    // There is no break, so the last match wins: with 15 and 17 installed, 17 is used.
    for (const char* candidate :
         {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/17/bin"})
      if (fs::exists(fs::path(candidate) / "initdb")) bin_ = candidate;
    if (bin_.empty()) throw std::runtime_error("no initdb (Debian's postgresql package)");
    dir_ = MakeTempDir("pg");
    if (root_) {
      // mkdtemp gives the folder to its maker alone, so the postgres user must own it to write
      // there.
      passwd* pg = getpwnam("postgres");
      if (!pg || chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0)
        throw std::runtime_error("no postgres user to run the cluster as");
    }
    // Somewhere from 54000 to 54899: pid 12345 gives 54645. With no TCP listener the port only
    // forms part of the socket's file name inside dir_.
    port_ = 54000 + static_cast<int>(getpid() % 900);
    Run({bin_ + "/initdb", "-D", dir_ + "/data", "-A", "trust", "-U", "fb", "-E", "UTF8"});
    // fsync=off gives up crash durability for speed, which costs nothing as the data is deleted
    // with the cluster. -w waits until the server accepts connections, so running_ means ready.
    Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-o",
         "-k " + dir_ + " -c listen_addresses='' -p " + std::to_string(port_) +
             " -c fsync=off -c max_connections=200",
         "-l", dir_ + "/log", "-w", "start"});
    running_ = true;
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

// The server stops before the folder goes, since pg_ctl needs the data folder and Run writes its
// output files there. Failures are swallowed because a destructor must not throw.
PgCluster::~PgCluster() {
  if (running_) {
    try {
      Run({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"});
    } catch (...) {
    }
  }
  if (!dir_.empty()) {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
}

// The name goes unquoted into both the SQL and the URI, so it must be a plain lower-case
// identifier: PostgreSQL would fold capitals in the first but not in the second.
std::string PgCluster::NewDatabase(const std::string& name) {
  std::string admin =
      "host=" + dir_ + " port=" + std::to_string(port_) + " user=fb dbname=postgres";
  PGconn* c = PQconnectdb(admin.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    // Copied before PQfinish, which frees the message; a failed connection needs PQfinish too.
    std::string why = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("postgresql: " + why);
  }
  PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
  bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error("cannot create database " + name);
  // The folder's path, percent-encoded as a URI's host parameter.
  std::string host;
  // A raw slash would not do in the URI's host: /tmp/a becomes %2Ftmp%2Fa. libpq takes a host that
  // starts with a slash as a socket folder.
  for (char ch : dir_) {
    if (ch == '/')
      host += "%2F";
    else
      host += ch;
  }
  return "postgresql://fb@/" + name + "?host=" + host + "&port=" + std::to_string(port_);
}

Device::Device() {
  // A negative result is failure; a repeated call returns 1, so making many devices is fine.
  if (sodium_init() < 0) throw std::runtime_error("libsodium");
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  // The public key is kept as hex, the form sent in the header, and the secret as raw bytes, the
  // form Sign passes to libsodium.
  key = Hex(std::string_view(reinterpret_cast<char*>(pk), sizeof pk));
  secret.assign(reinterpret_cast<char*>(sk), sizeof sk);
}

std::string Device::Code() const {
  return fruitbox::FriendCode(key);
}

std::map<std::string, std::string> Device::Sign(const std::string& method, const std::string& path,
                                                const std::string& body, long long t) const {
  // A t of 0 means now; another value lets the caller sign for a chosen moment. The same string
  // goes into the signed text and the header, which must agree. The :: is needed because time
  // already names the new string here.
  std::string time = std::to_string(t ? t : static_cast<long long>(::time(nullptr)));
  std::string text = SignedText(method, path, time, body);
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), reinterpret_cast<const unsigned char*>(secret.data()));
  return {{"Fruitbox-Key", key},
          {"Fruitbox-Time", time},
          {"Fruitbox-Signature", Hex(std::string_view(reinterpret_cast<char*>(sig), sizeof sig))}};
}

std::string RecordDailyReplay(const std::string& game, const std::string& day, int variant,
                              const std::string& workDir) {
  // The replay file is named by day alone, so variants sharing a data folder would share one file.
  std::string dir = workDir + "/record-" + std::to_string(variant);
  fs::create_directories(dir);
  // A daily run through the start menu; each variant steers its own way, so every replay
  // differs. It ends by itself or by the pause menu's quit.
  std::string script = "frames 5\nclick KnowButton\nframes 5\nclick DailyButton\nwait 1.5\n";
  // Variant 0 makes 40 drops, variant 2 makes 54.
  int drops = 40 + variant * 7;
  for (int i = 0; i < drops; ++i) {
    script += "press Return\nframes 2\n";
    // Remainder 0 steers left, 1 right and 2 not at all, for 0.1 to 0.4. Variant 0 starts with
    // Left 0.1, Right 0.1, no steering, then Left 0.4.
    if ((i + variant) % 3 == 0)
      script += "hold Left 0." + std::to_string(1 + (i + variant) % 4) + "\n";
    if ((i + variant) % 3 == 1)
      script += "hold Right 0." + std::to_string(1 + (i * variant) % 4) + "\n";
    script += "press Space\nwait 0.55\n";
  }
  script += "press Escape\nframes 3\nclick QuitButton\nframes 5\nquit\n";
  if (!engine::WriteWholeFile(dir + "/play.txt", script))
    throw std::runtime_error("cannot write " + dir + "/play.txt");
  Process p({game, "--headless", "--data-dir", dir + "/data", "--date", day, "--script",
             dir + "/play.txt"},
            dir + "/game", {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  std::optional<int> status = p.Wait(300);
  std::string replay =
      engine::ReadWholeFile(dir + "/data/replays/best-" + day + ".replay").value_or("");
  // Success means ending within 300 seconds and leaving a replay that is not empty; the exit
  // status itself is not looked at.
  if (!status || replay.empty())
    throw std::runtime_error("the game recorded no daily replay: " + p.Stderr().substr(0, 300));
  return replay;
}

// Takes a replay apart, lets change edit header and body in place, and formats the result again.
// The input must parse, or it throws.
std::string Remake(const std::string& replay,
                   const std::function<void(fruitbox::ReplayHeader&, std::string& body)>& change) {
  fruitbox::ReplayRead read = fruitbox::ParseReplay(replay);
  if (read.status != fruitbox::ReplayRead::Status::Ok)
    throw std::runtime_error("not a replay: " + read.why);
  change(read.header, read.body);
  return fruitbox::FormatReplay(read.header, read.body);
}

// Port 0 lets the system pick a free port, which is then read from the server's own output. If the
// server exits early or says nothing for 60 seconds, the constructor returns with port_ as it was.
BoardServer::BoardServer(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& logPrefix) {
  std::vector<std::string> full = {binary, "serve", "--listen", "127.0.0.1:0"};
  full.insert(full.end(), args.begin(), args.end());
  process_ = std::make_unique<Process>(full, logPrefix);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    std::string out = process_->Stdout();
    size_t at = out.find("listening on http://127.0.0.1:");
    // Waiting for the newline keeps a half-written port, such as 54 of 54321, from being taken.
    if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
      // The text searched for is 30 characters long, so the digits start right after it; stoi
      // stops at the first character that is not a digit.
      port_ = std::stoi(out.substr(at + 30));
      return;
    }
    if (process_->Wait(0)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace board::support
