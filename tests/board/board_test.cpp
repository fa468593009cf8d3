// The board as it runs: the real fruitbox-board on 127.0.0.1, verifying with the real game,
// on SQLite and on a PostgreSQL started for the test; every case runs on both stores.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/gzip.h"
#include "app/replay_file.h"
#include "board/src/replay.h"
#include "board/support/board_support.h"

namespace board {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using support::Device;

// Made once for the whole binary, when a case first needs them (CTest runs each case in a
// process of its own): real daily runs of today recorded by the game, and a PostgreSQL
// cluster whose databases the cases make.
struct Shared {
  // Holds the recordings and is removed with everything in it once the last case is done.
  std::string dir = support::MakeTempDir("board-test");
  std::vector<std::string> replays;
  // Stays null until Pg() is first called, so a process that runs only SQLite cases starts no
  // PostgreSQL.
  std::unique_ptr<support::PgCluster> pg;
  std::once_flag recorded, started;
};
// Valid only between the environment's SetUp and TearDown; Replays and Pg use it unchecked, so
// neither may be called from a static initializer.
Shared* shared = nullptr;

// Gives the recordings by variant number. The first call records them and later calls return the
// same vector, so references into it hold for the rest of the run.
const std::vector<std::string>& Replays() {
  std::call_once(shared->recorded, [] {
    std::string today = UtcDay(time(nullptr));
    std::vector<std::future<std::string>> recordings;
    // Cases index this list up to 5. The recordings run in parallel, but their futures are
    // collected in order, so entry v is variant v whichever finishes first. Only the calling
    // thread touches the vector.
    for (int v = 0; v < 6; ++v)
      recordings.push_back(std::async(std::launch::async, [v, today] {
        return support::RecordDailyReplay(FRUITBOX_BINARY, today, v, shared->dir);
      }));
    for (auto& r : recordings)
      shared->replays.push_back(r.get());
  });
  return shared->replays;
}

// The object exists even when the cluster did not start, so a caller checks running() before
// asking it for a database.
support::PgCluster& Pg() {
  std::call_once(shared->started, [] { shared->pg = std::make_unique<support::PgCluster>(); });
  return *shared->pg;
}

class BoardEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { shared = new Shared; }
  void TearDown() override {
    // Does nothing when no case asked for a cluster. The error_code form of remove_all below keeps
    // a leftover file from throwing out of the teardown.
    shared->pg.reset();
    std::error_code ignored;
    fs::remove_all(shared->dir, ignored);
    delete shared;
  }
};
// Registered while statics are initialized, before the tests run. GoogleTest takes ownership of
// the environment and deletes it, so nothing here may; the variable only gives the call a place to
// stand.
const auto* environment = ::testing::AddGlobalTestEnvironment(new BoardEnvironment);

// The claimed score of a replay's header (-1 when it does not read).
int64_t ClaimedScore(const std::string& replay) {
  fruitbox::ReplayRead read = fruitbox::ParseReplay(replay);
  return read.status == fruitbox::ReplayRead::Status::Ok ? read.header.score : -1;
}

// Puts another day into a replay's header: the date starts 7 characters after the start of "# date
// " and is 10 long, as in 2026-12-25. The checksum is not made again, so the result suits cases
// about the server's immediate answer, not about a worker's verdict.
std::string WithDay(const std::string& replay, const std::string& day) {
  std::string text = support::Plain(replay);
  size_t at = text.find("# date ");
  text.replace(at + 7, 10, day);
  return text;
}

enum class Store { Sqlite, Postgres };

// Gives each case a folder and an empty database of its own. A case calls Start before any helper
// that sends a request, since Start makes the client; the server and any separate workers meet
// only through the database that Common names.
class BoardTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    dir = support::MakeTempDir("board-case");
    if (GetParam() == Store::Sqlite) {
      db = dir + "/board.sqlite";
    } else {
      // A fatal failure in SetUp makes GoogleTest skip the case's body, so no case goes on without
      // a database.
      ASSERT_TRUE(Pg().running()) << "PostgreSQL did not start: " << Pg().error();
      static std::atomic<int> n{0};
      // The counter keeps names apart within a process and the process id between processes:
      // process 4242 would make case4242_0, then case4242_1.
      db = Pg().NewDatabase("case" + std::to_string(getpid()) + "_" + std::to_string(n++));
    }
  }
  void TearDown() override {
    // The server goes before the folder, which holds its SQLite file and its own working folder.
    server.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Options every process of a case shares.
  std::vector<std::string> Common() {
    // A short lease, so that a killed worker's job is taken again soon. A sanitizer build plays
    // several times slower and maps far more address space than any limit would let it.
    std::vector<std::string> args = {"--db", db, "--game", FRUITBOX_BINARY};
    // In both builds the wall limit is below the lease, 35 of 40 seconds and 7 of 8, so that a
    // play is cut off before its job can pass to another worker. Keep that order when changing
    // either number.
    if (FRUITBOX_SANITIZED)
      args.insert(args.end(), {"--lease", "40", "--wall-limit", "35", "--memory-limit", "0"});
    else
      args.insert(args.end(), {"--lease", "8", "--wall-limit", "7"});
    return args;
  }

  // The server, with two workers of its own on either store unless the case says.
  void Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = Common();
    // Only an explicit --workers in extra drops the default of two, so a case can ask for none and
    // keep its runs queued.
    if (std::find(extra.begin(), extra.end(), "--workers") == extra.end())
      args.insert(args.end(), {"--workers", "2"});
    args.insert(args.end(), extra.begin(), extra.end());
    // A case may call Start again on the same database. Each start gets a numbered folder, so the
    // second server's files do not land on the first one's, and the client is remade because the
    // port may differ.
    server = std::make_unique<support::BoardServer>(FRUITBOX_BOARD_BINARY, args,
                                                    dir + "/serve" + std::to_string(starts++));
    ASSERT_TRUE(server->ok()) << server->process().Stderr();
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(30);
  }

  // Starts a worker outside the server, on the same database. It returns without waiting for the
  // worker to be ready; a case that needs it at a certain point waits for a line on its stderr.
  std::unique_ptr<support::Process> StartWorker(const std::string& name) {
    std::vector<std::string> args = {FRUITBOX_BOARD_BINARY, "worker"};
    for (const std::string& a : Common())
      args.push_back(a);
    return std::make_unique<support::Process>(args, dir + "/" + name);
  }

  httplib::Headers Headers(const std::map<std::string, std::string>& signature) {
    httplib::Headers h;
    for (const auto& [k, v] : signature)
      h.emplace(k, v);
    return h;
  }

  // The signature is made over the same method, path and bytes that are posted, so a change to one
  // needs the same change in the other. A case passes a time of its own only to sign with a wrong
  // one.
  httplib::Result Submit(const Device& d, const std::string& replay, long long time = 0) {
    return client->Post("/v1/runs", Headers(d.Sign("POST", "/v1/runs", replay, time)), replay,
                        "application/octet-stream");
  }

  // Never throws on a bad answer: with exceptions off, text that is not JSON parses to a discarded
  // value, which is neither an object nor equal to what a case expects.
  json Body(const httplib::Result& r) {
    if (!r) return json{{"error", "no answer"}};
    return json::parse(r->body, nullptr, false);
  }

  // The status is not checked, so the body of an error answer comes back as well; the
  // unknown-route check relies on that.
  json Get(const std::string& path) {
    httplib::Result r = client->Get(path);
    EXPECT_TRUE(r) << path;
    return r ? json::parse(r->body, nullptr, false) : json();
  }

  // Returns the run's id for polling, or an empty string when there was no answer or no id. A 202
  // says only that the run was taken into the queue; whether it holds is for a worker to find.
  std::string SubmitQueued(const Device& d, const std::string& replay) {
    httplib::Result r = Submit(d, replay);
    EXPECT_TRUE(r);
    if (!r) return "";
    EXPECT_EQ(r->status, 202) << r->body;
    json body = Body(r);
    EXPECT_EQ(body["state"], "queued");
    return body.value("id", "");
  }

  // The run's state once a worker has given its verdict.
  json Verdict(const std::string& id, double seconds = 120) {
    // The steady clock keeps the deadline right even if the system time is set meanwhile. When it
    // passes, the last answer is returned still queued, so the caller's own check fails and shows
    // it.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    json run;
    while (std::chrono::steady_clock::now() < until) {
      run = Get("/v1/runs/" + id);
      // An answer without a state, such as an error, reads as an empty string and so also ends the
      // wait at once.
      if (run.value("state", "") != "queued") return run;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return run;
  }

  void SetName(const Device& d, const std::string& name) {
    std::string body = json{{"nickname", name}}.dump();
    std::string path = "/v1/players/" + d.key;
    httplib::Result r =
        client->Put(path, Headers(d.Sign("PUT", path, body)), body, "application/json");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
  }

  // Must be the same UTC day that Replays() recorded for, since the cases look their runs up under
  // it.
  std::string today = UtcDay(time(nullptr));
  std::string dir, db;
  int starts = 0;
  std::unique_ptr<support::BoardServer> server;
  std::unique_ptr<httplib::Client> client;
};

// GoogleTest allows only letters, digits and underscores here. The name ends the case's full name,
// as in Stores/BoardTest.APlayerDeletedLeavesNothingOnTheBoard/Sqlite.
std::string StoreName(const ::testing::TestParamInfo<Store>& info) {
  return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardTest, ::testing::Values(Store::Sqlite, Store::Postgres),
                         StoreName);

TEST_P(BoardTest, VerifiedRunsMakeTheDaysBoardRanksAndFriends) {
  Start();
  std::vector<Device> players(4);
  // The fourth player never sets a name, and the board is expected to show an empty one for them.
  std::vector<std::string> names = {"Mia", "小明", "Jo", ""};
  for (size_t i = 0; i < 3; ++i)
    SetName(players[i], names[i]);
  std::vector<std::string> ids;
  for (size_t i = 0; i < players.size(); ++i)
    ids.push_back(SubmitQueued(players[i], Replays()[i]));

  // Every score is the one the game gave when it played the run again.
  std::vector<std::pair<int64_t, size_t>> order;
  for (size_t i = 0; i < ids.size(); ++i) {
    json run = Verdict(ids[i]);
    ASSERT_EQ(run["state"], "verified") << run.dump();
    EXPECT_EQ(run["score"], ClaimedScore(Replays()[i]));
    EXPECT_EQ(run["date"], today);
    // Negated, so that an ascending sort puts the highest score first and breaks ties by order of
    // submission. Scores 300, 500, 500 become (-500, 1), (-500, 2), (-300, 0): the second player
    // leads, then the third, then the first.
    order.push_back({-run["score"].get<int64_t>(), i});
  }
  std::sort(order.begin(), order.end());

  json top = Get("/v1/daily/" + today + "/top");
  ASSERT_EQ(top["entries"].size(), 4u) << top.dump();
  EXPECT_EQ(top["total"], 4);
  for (size_t r = 0; r < order.size(); ++r) {
    const json& e = top["entries"][r];
    EXPECT_EQ(e["rank"], r + 1);
    EXPECT_EQ(e["run"], ids[order[r].second]);
    EXPECT_EQ(e["nickname"], names[order[r].second]);
    EXPECT_EQ(e["score"], -order[r].first);
  }
  // The same route under the web page's prefix.
  EXPECT_EQ(Get("/board/v1/daily/" + today + "/top"), top);

  // The last-placed player: rank, percentile, and the runs above them.
  size_t last = order.back().second;
  json mine = Get("/v1/daily/" + today + "/players/" + players[last].key);
  EXPECT_EQ(mine["rank"], 4);
  EXPECT_EQ(mine["total"], 4);
  // Fits the share of players ranked no better than this one, themselves included: (4 - 4 + 1) / 4
  // is 25 percent for the last, and (4 - 1 + 1) / 4 is 100 for the first.
  EXPECT_DOUBLE_EQ(mine["percentile"].get<double>(), 25.0);
  EXPECT_EQ(mine["run"], ids[last]);
  ASSERT_EQ(mine["around"].size(), 4u);
  EXPECT_EQ(mine["around"][3]["run"], ids[last]);
  EXPECT_EQ(mine["around"][0]["rank"], 1);
  json first = Get("/v1/daily/" + today + "/players/" + players[order[0].second].key);
  EXPECT_DOUBLE_EQ(first["percentile"].get<double>(), 100.0);
  EXPECT_EQ(first["around"].size(), 4u);
  EXPECT_EQ(Get("/v1/runs/" + ids[last])["rank"], 4);
  // A new device has a key but no run, so it has no place on the day's board.
  EXPECT_EQ(client->Get("/v1/daily/" + today + "/players/" + Device().key)->status, 404);

  // Friends: the last-placed player adds the best one by code; each friends board ranks its
  // own players.
  std::string path = "/v1/players/" + players[last].key + "/friends";
  std::string body = json{{"code", players[order[0].second].Code()}}.dump();
  httplib::Result added =
      client->Post(path, Headers(players[last].Sign("POST", path, body)), body, "application/json");
  ASSERT_EQ(added->status, 200) << added->body;
  EXPECT_EQ(Body(added)["friends"][0]["code"], players[order[0].second].Code());
  json friends = Get("/v1/daily/" + today + "/friends/" + players[last].key);
  ASSERT_EQ(friends["entries"].size(), 2u);
  EXPECT_EQ(friends["entries"][0]["run"], ids[order[0].second]);
  // Ranks are counted among the friends alone: the player who is 4th on the whole board is 2nd of
  // the two here.
  EXPECT_EQ(friends["entries"][1]["rank"], 2);
  json profile = Get("/v1/players/" + players[last].key);
  EXPECT_EQ(profile["code"], players[last].Code());
  EXPECT_EQ(profile["friends"].size(), 1u);
  std::string remove = path + "/" + players[order[0].second].Code();
  // The friend's code is part of the path, so the path is what gets signed, with an empty body.
  httplib::Result removed =
      client->Delete(remove, Headers(players[last].Sign("DELETE", remove, "")));
  EXPECT_EQ(Body(removed)["friends"].size(), 0u);

  // A top run's replay, to watch: the bytes as submitted.
  httplib::Result replay = client->Get("/v1/runs/" + ids[order[0].second] + "/replay");
  ASSERT_EQ(replay->status, 200);
  EXPECT_EQ(replay->body, Replays()[order[0].second]);
}

TEST_P(BoardTest, BadInputIsRefusedWithAReasonAndChangesNothing) {
  // The order of the cases spends these limits. The device limit counts accepted runs only: d is
  // turned away after two, though others of its requests were refused before. The address limit
  // also counts refused requests, since it is reached with only three runs accepted. With no
  // workers, those three stay queued.
  Start({"--rate-device", "2", "--rate-address", "12", "--workers", "0"});
  Device d, other, third;
  std::string replay = Replays()[0];
  std::string yesterday = WithDay(replay, UtcDay(time(nullptr) - 86400));
  std::string ancient = WithDay(replay, "2026-12-25");
  std::string otherBuild = support::Plain(replay);
  // Overwrites exactly five characters, so the game's version has to be five long, like 0.1.0.
  otherBuild.replace(otherBuild.find("# version ") + 10, 5, "9.9.9");
  struct Case {
    std::string name;
    // Each request is built and signed only when the loop reaches it, so its time is fresh and the
    // limits are spent in the order of the table.
    std::function<httplib::Result()> send;
    int status;
    std::string why;
  } cases[] = {
      {"a day long gone", [&] { return Submit(d, ancient); }, 422, "neither today"},
      {"a build no worker has", [&] { return Submit(d, otherBuild); }, 422, "cannot verify"},
      {"not a replay", [&] { return Submit(d, "hello"); }, 422, "not a daily replay"},
      {"too large", [&] { return Submit(d, std::string(300 * 1024, '#')); }, 413, "256 KiB"},
      {"a signature of other bytes",
       [&] {
         // A valid signature, but over the body "x" while the replay is what gets sent.
         return client->Post("/v1/runs", Headers(d.Sign("POST", "/v1/runs", "x")), replay,
                             "application/octet-stream");
       },
       401, "signature"},
      {"a time long past", [&] { return Submit(d, replay, time(nullptr) - 3600); }, 401, "clock"},
      {"no signature", [&] { return client->Post("/v1/runs", replay, "application/octet-stream"); },
       401, "Fruitbox-Key"},
      {"the first, accepted", [&] { return Submit(d, replay); }, 202, ""},
      {"the same run again", [&] { return Submit(d, replay); }, 409, "before"},
      {"the same run compressed, by another device",
       [&] { return Submit(other, fruitbox::Gzip(support::Plain(replay))); }, 409, "before"},
      {"yesterday's run, accepted", [&] { return Submit(d, yesterday); }, 202, ""},
      {"one more than the device's hour allows", [&] { return Submit(d, Replays()[1]); }, 429,
       "this device"},
      {"another device, within the address's hour", [&] { return Submit(third, Replays()[2]); },
       202, ""},
      {"one more than the address's hour allows", [&] { return Submit(third, Replays()[3]); }, 429,
       "this address"},
  };
  // Adding, removing or moving a case shifts what is left of both hourly limits for the ones after
  // it.
  for (const Case& c : cases) {
    httplib::Result r = c.send();
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->status, c.status) << c.name << ": " << r->body;
    json body = Body(r);
    if (c.status >= 400) {
      ASSERT_TRUE(body.is_object() && body.contains("error")) << c.name << ": " << r->body;
      EXPECT_NE(body["error"].get<std::string>().find(c.why), std::string::npos)
          << c.name << ": " << body["error"];
    }
    if (c.status == 429) {
      // Also fails without the header, as std::stoi throws on an empty string.
      EXPECT_GT(std::stoi(r->get_header_value("Retry-After")), 0);
    }
  }

  // Players: a bad nickname, a body that is not the form, a key that is not the signer's.
  std::string path = "/v1/players/" + d.key;
  // 400 is for a body that cannot be read as the form: broken JSON, or a number where the name
  // belongs. 422 is for a well-formed one whose name is not allowed, here with an invisible
  // zero-width space inside or 17 characters long.
  for (auto [body, status] : std::vector<std::pair<std::string, int>>{
           {json{{"nickname", "a\u200Bb"}}.dump(), 422},
           {json{{"nickname", std::string(17, 'x')}}.dump(), 422},
           {"{not json", 400},
           {json{{"nickname", 5}}.dump(), 400}}) {
    httplib::Result r =
        client->Put(path, Headers(d.Sign("PUT", path, body)), body, "application/json");
    EXPECT_EQ(r->status, status) << body;
  }
  std::string body = json{{"nickname", "Mia"}}.dump();
  // The signature is good, but it is the other device's while the path names d's key; hence 403
  // and not the 401 of a bad signature.
  httplib::Result forged =
      client->Put(path, Headers(other.Sign("PUT", path, body)), body, "application/json");
  EXPECT_EQ(forged->status, 403);
  // Still empty, so none of the five refused requests left a name behind.
  EXPECT_EQ(Get(path)["nickname"], "");
  std::string friends = path + "/friends";
  std::string unknown = json{{"code", "ZZZZZZZZ"}}.dump();
  EXPECT_EQ(
      client->Post(friends, Headers(d.Sign("POST", friends, unknown)), unknown, "application/json")
          ->status,
      404);
  std::string self = json{{"code", d.Code()}}.dump();
  EXPECT_EQ(client->Post(friends, Headers(d.Sign("POST", friends, self)), self, "application/json")
                ->status,
            422);
  // Shaped like a date, but February has no 30th, so the request itself is wrong (400); the
  // well-formed id below merely names no run (404).
  EXPECT_EQ(client->Get("/v1/daily/2027-02-30/top")->status, 400);
  EXPECT_EQ(client->Get("/v1/runs/000000000000000000000000")->status, 404);
  EXPECT_EQ(Get("/v1/nothing").value("error", ""), "no such route");
  // Nothing of it reached the board.
  EXPECT_EQ(Get("/v1/daily/" + today + "/top")["entries"].size(), 0u);
}

TEST_P(BoardTest, ForgedAndHostileReplaysAreRefusedByTheWorker) {
  // Below the wall limit in both builds, 30 of 35 seconds and 4 of 7, so that an endless run that
  // keeps the processor busy meets the CPU limit first.
  Start({"--cpu-limit", FRUITBOX_SANITIZED ? "30" : "4"});
  const std::string& real = Replays()[2];
  int64_t claimed = ClaimedScore(real);
  struct Case {
    std::string name, replay;
    std::vector<std::string> reasons;  // one of them
  } cases[] = {
      {"a claimed score raised",
       support::Remake(real, [&](fruitbox::ReplayHeader& h,
                                 std::string&) { h.score = static_cast<int>(claimed) + 500; }),
       {"mismatch"}},
      {"the input changed, its checksum made again",
       support::Remake(Replays()[4],
                       [](fruitbox::ReplayHeader&, std::string& body) {
                         // Every drop a steer to the left instead: nothing falls, and the score
                         // stays 0.
                         for (size_t at; (at = body.find(" Space\n")) != std::string::npos;)
                           body.replace(at, 7, " Left\n");
                       }),
       {"mismatch"}},
      {"the input changed under its checksum",
       [&] {
         std::string text = support::Plain(Replays()[3]);
         // Both strings are 10 characters, so only the key changes and the text keeps its length.
         // The old checksum stays, which is what the worker has to notice.
         text.replace(text.find("down Space"), 10, "down Right");
         return text;
       }(),
       {"damaged"}},
      // Nine days of frames, claimed too: the game plays it until the CPU limit ends it (or
      // refuses its length outright).
      {"an endless run",
       support::Remake(Replays()[3],
                       [](fruitbox::ReplayHeader& h, std::string& body) {
                         // Nine lines of 5,000,000 frames make 45,000,000, about 8.7 days at 60 a
                         // second. They go in front, so the recorded input would come only after
                         // them.
                         for (int i = 0; i < 9; ++i)
                           body.insert(0, "frames 5000000\n");
                         // The claim grows by the same amount, so that the header still agrees
                         // with the body and the length alone is at issue.
                         h.frames += 9 * 5000000;
                       }),
       {"limit", "frames"}},
  };
  std::vector<std::string> ids;
  // Each replay comes from a new device and is expected to be queued: the server takes all four,
  // and the refusals below are the worker's.
  for (const Case& c : cases)
    ids.push_back(SubmitQueued(Device(), c.replay));
  for (size_t i = 0; i < ids.size(); ++i) {
    json run = Verdict(ids[i]);
    EXPECT_EQ(run["state"], "refused") << cases[i].name << ": " << run.dump();
    std::string reason = run.value("reason", "");
    EXPECT_TRUE(
        std::any_of(cases[i].reasons.begin(), cases[i].reasons.end(),
                    [&](const std::string& r) { return reason.find(r) != std::string::npos; }))
        << cases[i].name << ": " << run.dump();
    EXPECT_FALSE(run.contains("score")) << cases[i].name;
    EXPECT_EQ(client->Get("/v1/runs/" + ids[i] + "/replay")->status, 404);
  }
  EXPECT_EQ(Get("/v1/daily/" + today + "/top")["entries"].size(), 0u);
}

TEST_P(BoardTest, AJobOfAWorkerKilledMidJobIsFinishedOnceByAnother) {
  // Without workers in the server, only the two started below can take the job.
  Start({"--workers", "0"});
  Device d;
  std::string id = SubmitQueued(d, Replays()[5]);
  std::unique_ptr<support::Process> first = StartWorker("worker-a");
  // Waits until the first worker has surely taken the job; killed any earlier, it might leave
  // nothing to take over.
  ASSERT_TRUE(first->WaitForStderr("run " + id + ": verifying", 60)) << first->Stderr();
  // SIGKILL cannot be caught, so the worker has no chance to hand the job back; it becomes free
  // only when the lease runs out.
  first->Signal(SIGKILL);
  ASSERT_TRUE(first->Wait(10));
  EXPECT_EQ(Get("/v1/runs/" + id)["state"], "queued");

  std::unique_ptr<support::Process> second = StartWorker("worker-b");
  // The 60 seconds have to cover what is left of the lease, up to 8 seconds or 40 in a sanitizer
  // build, and then a whole play.
  json run = Verdict(id, 60);
  EXPECT_EQ(run["state"], "verified") << run.dump() << second->Stderr();
  EXPECT_EQ(run["score"], ClaimedScore(Replays()[5]));
  // It was the second worker's second try, and the board counts the run once.
  EXPECT_NE(second->Stderr().find("run " + id + ": verifying (try 2)"), std::string::npos)
      << second->Stderr();
  // The first worker gave no verdict, so the one on the board is the second's.
  EXPECT_EQ(first->Stderr().find("verified"), std::string::npos);
  json top = Get("/v1/daily/" + today + "/top");
  EXPECT_EQ(top["total"], 1);
  EXPECT_EQ(top["entries"].size(), 1u);
  second->Signal(SIGTERM);
  EXPECT_TRUE(second->Wait(30));
}

TEST_P(BoardTest, RunsQueuedWhenTheServerStopsAreVerifiedAfterItStartsAgain) {
  Start({"--workers", "0"});
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i)
    ids.push_back(SubmitQueued(Device(), Replays()[i]));
  // Killed, not asked to stop, so the server can save nothing on its way out: the queued runs
  // survive only if they were stored when accepted.
  server->process().Signal(SIGKILL);
  ASSERT_TRUE(server->process().Wait(10));
  Start({"--workers", "2"});
  for (const std::string& id : ids)
    EXPECT_EQ(Verdict(id)["state"], "verified") << id;
  EXPECT_EQ(Get("/v1/daily/" + today + "/top")["total"], 3);
  // And a clean stop ends the server by itself.
  server->process().Signal(SIGTERM);
  std::optional<int> status = server->process().Wait(30);
  ASSERT_TRUE(status);
  // WIFEXITED rules out a process that SIGTERM itself ended; the server must have handled the
  // signal and returned 0.
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST_P(BoardTest, APlayerDeletedLeavesNothingOnTheBoard) {
  Start();
  Device gone, stays;
  SetName(gone, "Gone");
  SetName(stays, "Stays");
  std::string goneRun = SubmitQueued(gone, Replays()[0]);
  std::string staysRun = SubmitQueued(stays, Replays()[1]);
  // Both runs must be on the board before the deletion, or their absence afterwards would prove
  // nothing.
  ASSERT_EQ(Verdict(goneRun)["state"], "verified");
  ASSERT_EQ(Verdict(staysRun)["state"], "verified");
  std::string path = "/v1/players/" + stays.key + "/friends";
  std::string body = json{{"code", gone.Code()}}.dump();
  // The player who stays holds the other as a friend, so the deletion also has to clear an entry
  // kept under someone else.
  ASSERT_EQ(
      client->Post(path, Headers(stays.Sign("POST", path, body)), body, "application/json")->status,
      200);

  std::string me = "/v1/players/" + gone.key;
  httplib::Result deleted = client->Delete(me, Headers(gone.Sign("DELETE", me, "")));
  ASSERT_EQ(deleted->status, 200) << deleted->body;
  EXPECT_EQ(Body(deleted)["deleted"], true);
  EXPECT_EQ(client->Get(me)->status, 404);
  EXPECT_EQ(client->Get("/v1/runs/" + goneRun)->status, 404);
  EXPECT_EQ(client->Get("/v1/runs/" + goneRun + "/replay")->status, 404);
  json top = Get("/v1/daily/" + today + "/top");
  // The total falls from two to one along with the list, so the count does not keep the deleted
  // run either.
  EXPECT_EQ(top["total"], 1);
  ASSERT_EQ(top["entries"].size(), 1u);
  EXPECT_EQ(top["entries"][0]["nickname"], "Stays");
  EXPECT_EQ(Get("/v1/players/" + stays.key)["friends"].size(), 0u);
  // Its replay may be sent again: the board keeps nothing of it, its digest neither.
  EXPECT_EQ(Submit(Device(), Replays()[0])->status, 202);
}

}  // namespace
}  // namespace board
