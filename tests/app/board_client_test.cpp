/*
 * Drives BoardClient against a local BoardServer whose lambda plays the board, then checks the
 * requests the server saw, the outbox and the client's View. Submit puts a replay in the outbox,
 * the other calls ask for reads or writes, and Drain has to run before their answers can show in
 * the View. Time comes from the fixture's now, so retry waits are stepped through without
 * sleeping, and two clients on one folder stand for two starts of the game. The remaining tests
 * cover what the client rests on: the stored DeviceKey, the FriendCode derived from it and the
 * parsing of the board's URL.
 */
#include "app/board/board_client.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include "app/replay_file.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/Scripts/Manager/DailyChallenge.h"
#include "support/board_server.h"
#include "support/temp_folder.h"

namespace fruitbox {
namespace {

// Score and date are the parts that vary, so tests tell replays apart by them, either parsed back
// or found in a posted body.
std::string Replay(int score, const std::string& date = "2026-12-25") {
  ReplayHeader header;
  header.version = FRUITBOX_VERSION;
  // The parse result is dereferenced unchecked, so date has to be a valid day.
  header.date = *ParseDailyDate(date);
  header.seed = 7;
  header.digest = "0123456789abcdef";
  header.score = score;
  header.frames = 3;
  return FormatReplay(header, "frames 2\nquit\n");
}

// The same fill gives the same key, so a test can compare a request with TestKey() without asking
// the client for its key.
DeviceKey TestKey(unsigned char fill = 7) {
  std::array<unsigned char, 32> seed{};
  seed.fill(fill);
  return DeviceKey::FromSeed(seed);
}

// GoogleTest builds a new fixture for each test, so folder, clock and log don't carry over from
// one to the next.
class BoardClientTest : public ::testing::Test {
 protected:
  // Each call opens the same folder, so a second client finds what the first one left there. The
  // first clock reads now through this and times the retries; the second is fixed and supplies the
  // Fruitbox-Time header. The client must not outlive the fixture.
  std::unique_ptr<BoardClient> Client(const std::string& url) {
    return std::make_unique<BoardClient>(
        folder.Path(), TestKey(), MakeBoardTransport(ParseBoardUrl(url)), [this] { return now; },
        [] { return 1798000000LL; });
  }
  size_t OutboxSize(BoardClient& client) { return client.Outbox().size(); }

  TempFolder folder;
  // Tests move this forward by hand to make a waiting retry due.
  double now = 1000;
  engine::MemorySink log;
};

// What a signed request carries verifies with libsodium against the key it names, over
// METHOD, the path from /v1/ (the base URL's own path left out), the time and the body.
TEST_F(BoardClientTest, ASubmittedRunIsSignedSentAndLeavesTheOutbox) {
  BoardServer server([](const BoardServer::Seen&) {
    return BoardServer::Answer{202, R"({"id":"r1","state":"queued"})"};
  });
  // The base URL has a path of its own so that the path requested, /board/v1/runs, differs from
  // the path signed, /v1/runs.
  auto client = Client(server.Url("/board"));
  const std::string bytes = Replay(1234);
  client->Submit(bytes);
  // Submit alone sends nothing: the run is in the outbox until Drain.
  ASSERT_EQ(OutboxSize(*client), 1u);
  client->Drain(5);

  auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 1u);
  const BoardServer::Seen& post = posts[0];
  EXPECT_EQ(post.path, "/board/v1/runs");
  EXPECT_EQ(post.body, bytes);
  // A missing header reads as an empty string, so it fails the comparison below instead of
  // dereferencing end().
  auto header = [&](const char* name) {
    auto it = post.headers.find(name);
    return it == post.headers.end() ? std::string() : it->second;
  };
  EXPECT_EQ(header("Content-Type"), "application/octet-stream");
  const std::string key = header("Fruitbox-Key");
  EXPECT_EQ(key, TestKey().PublicHex());
  EXPECT_EQ(header("Fruitbox-Time"), "1798000000");
  unsigned char publicKey[32];
  unsigned char signature[64];
  ASSERT_EQ(sodium_hex2bin(publicKey, 32, key.data(), key.size(), nullptr, nullptr, nullptr), 0);
  const std::string sig = header("Fruitbox-Signature");
  // 64 bytes at two hex digits each. The length is checked first because sodium_hex2bin also
  // accepts shorter text, which would leave the end of signature unset.
  ASSERT_EQ(sig.size(), 128u);
  ASSERT_EQ(sodium_hex2bin(signature, 64, sig.data(), sig.size(), nullptr, nullptr, nullptr), 0);
  // The body's raw bytes follow the third newline directly.
  const std::string message = "POST\n/v1/runs\n1798000000\n" + bytes;
  EXPECT_EQ(
      crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size(), publicKey),
      0);
  // The same message with the full request path must not verify: a board served under a prefix has
  // to strip it before checking.
  const std::string other = "POST\n/board/v1/runs\n1798000000\n" + bytes;
  EXPECT_NE(
      crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(other.data()),
                                  other.size(), publicKey),
      0);

  EXPECT_EQ(OutboxSize(*client), 0u);
  ASSERT_FALSE(client->View().runs.empty());
  EXPECT_EQ(client->View().runs[0].id, "r1");
  EXPECT_EQ(client->View().runs[0].state, BoardRun::State::Queued);
  // The answer holds only an id and a state, so the claimed score has to come from the replay
  // itself.
  EXPECT_EQ(client->View().runs[0].claimed, 1234);
}

// Each answer to a submission: what stays in the outbox, and when it is tried again.
TEST_F(BoardClientTest, AnswersDecideWhatStaysAndWhenItIsTriedAgain) {
  // The answers fall into three groups: 202 takes the run, 409, 413 and 422 refuse it for good,
  // and the rest keep it for another try. With now at 1000, a 429 carrying "7" puts the next
  // attempt at 1007.
  struct Case {
    int status;
    std::string retryAfter;
    bool kept;
    double wait;  // until the next try, when kept
    BoardRun::State state;
  } cases[] = {
      {202, "", false, 0, BoardRun::State::Queued},
      {409, "", false, 0, BoardRun::State::Refused},
      {413, "", false, 0, BoardRun::State::Refused},
      {422, "", false, 0, BoardRun::State::Refused},
      {429, "7", true, 7, BoardRun::State::Waiting},
      {404, "", true, BoardClient::kFirstRetrySeconds, BoardRun::State::Waiting},
      {401, "", true, BoardClient::kFirstRetrySeconds, BoardRun::State::Waiting},
      {500, "", true, BoardClient::kFirstRetrySeconds, BoardRun::State::Waiting},
      {503, "", true, BoardClient::kFirstRetrySeconds, BoardRun::State::Waiting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // A folder per case: a run kept by one case would otherwise be sent again in the next and
    // spoil its count of posts.
    TempFolder data;
    BoardServer server([&](const BoardServer::Seen&) {
      return BoardServer::Answer{
          c.status,
          c.status == 202 ? R"({"id":"r9","state":"queued"})" : R"({"error":"not today"})",
          c.retryAfter};
    });
    BoardClient client(data.Path(), TestKey(), MakeBoardTransport(ParseBoardUrl(server.Url())),
                       [this] { return now; });
    client.Submit(Replay(50));
    client.Drain(5);
    // A kept run isn't tried twice in one Drain, since the clock stands still.
    EXPECT_EQ(server.Posts().size(), 1u);
    EXPECT_EQ(client.Outbox().size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_DOUBLE_EQ(client.NextAttempt(), now + c.wait);
    }
    ASSERT_FALSE(client.View().runs.empty());
    EXPECT_EQ(client.View().runs[0].state, c.state);
    // The reason shown is the "error" text of the answer's body.
    if (c.state == BoardRun::State::Refused) {
      EXPECT_EQ(client.View().runs[0].reason, "not today");
    }
  }
}

// No board answers: the run waits, each failure doubles the wait (to a cap), and the next
// start sends what this one could not, once the board is up.
TEST_F(BoardClientTest, TheOutboxOutlivesAStartAndTheNextStartSendsIt) {
  {
    auto client = Client(UnansweredUrl());
    client->Submit(Replay(10));
    client->Submit(Replay(20, "2026-12-26"));
    double previous = 0;
    // Failures at 1000, 1002, 1006 and 1014 set the next tries to 1002, 1006, 1014 and 1030. Two
    // runs are waiting, yet each Drain doubles the wait only once.
    for (double expected : {2.0, 4.0, 8.0, 16.0}) {
      client->Drain(5);
      EXPECT_DOUBLE_EQ(client->NextAttempt() - now, expected);
      EXPECT_GT(expected, previous);
      previous = expected;
      // A try is due at exactly NextAttempt, not only after it.
      now = client->NextAttempt();
    }
    // Twelve more failures would take an uncapped wait from 16 to 65536, enough to reach the cap
    // measured below.
    for (int i = 0; i < 12; ++i) {
      client->Drain(5);
      now = client->NextAttempt();
    }
    client->Drain(5);
    EXPECT_DOUBLE_EQ(client->NextAttempt() - now, BoardClient::kLongestRetrySeconds);
    EXPECT_EQ(client->Outbox().size(), 2u);
    ASSERT_EQ(client->View().runs.size(), 2u);
    EXPECT_EQ(client->View().runs[0].state, BoardRun::State::Waiting);
  }
  // The ids count up in order of arrival: r1 for the first post, r2 for the second.
  BoardServer server([n = 0](const BoardServer::Seen&) mutable {
    return BoardServer::Answer{202, R"({"id":"r)" + std::to_string(++n) + R"(","state":"queued"})"};
  });
  // The clock hasn't moved since the last failure, so this also shows that a new client doesn't
  // sit out the old one's wait.
  auto next = Client(server.Url());
  next->Drain(5);
  auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 2u);
  // Oldest first.
  EXPECT_NE(posts[0].body.find("# date 2026-12-25"), std::string::npos);
  EXPECT_NE(posts[1].body.find("# date 2026-12-26"), std::string::npos);
  EXPECT_TRUE(next->Outbox().empty());
  // The runs sent are remembered across starts too.
  auto third = Client(server.Url());
  ASSERT_EQ(third->View().runs.size(), 2u);
  // The view lists the newest run first, the reverse of the sending order.
  EXPECT_EQ(third->View().runs[0].id, "r2");
}

TEST_F(BoardClientTest, AnOutboxNobodyTakesKeepsOnlyTheNewestRuns) {
  auto client = Client(UnansweredUrl());
  for (size_t i = 0; i < BoardClient::kOutboxKept + 3; ++i) {
    client->Submit(Replay(static_cast<int>(i)));
  }
  std::vector<std::string> waiting = client->Outbox();
  ASSERT_EQ(waiting.size(), BoardClient::kOutboxKept);
  // Scores count up from 0 and three runs too many were submitted, so 0, 1 and 2 are dropped and
  // the oldest left has score 3. Outbox entries are file paths, oldest first.
  EXPECT_EQ(ParseReplay(*engine::ReadWholeFile(waiting.front())).header.score, 3);
}

TEST_F(BoardClientTest, TheKeyIsMadeOnceKeptPrivateAndADamagedOneIsSetAside) {
  std::optional<DeviceKey> first = DeviceKey::LoadOrMake(folder.Path());
  ASSERT_TRUE(first);
  struct stat info {};
  ASSERT_EQ(::stat(folder.Path(DeviceKey::kRecordName).c_str(), &info), 0);
  // The mask leaves the permission bits: read and write for the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::optional<DeviceKey> again = DeviceKey::LoadOrMake(folder.Path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->PublicHex(), first->PublicHex());
  EXPECT_EQ(first->PublicHex().size(), 64u);
  // Nothing of the secret reaches the log.
  const std::string record = folder.Read(DeviceKey::kRecordName);
  // The 9 steps over the six letters of secret and the quote, colon and quote after it, to the
  // value's first character.
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.text.find(record.substr(record.find("secret") + 9, 32)), std::string::npos);

  // Well-formed JSON, but one byte per key is too short, so a new key is made and this record is
  // kept unchanged under ".bad".
  folder.Write(DeviceKey::kRecordName, R"({"public":"00","secret":"11"})");
  std::optional<DeviceKey> made = DeviceKey::LoadOrMake(folder.Path());
  ASSERT_TRUE(made);
  EXPECT_NE(made->PublicHex(), first->PublicHex());
  EXPECT_EQ(folder.Read(std::string(DeviceKey::kRecordName) + ".bad"),
            R"({"public":"00","secret":"11"})");
}

TEST(FriendCodeTest, IsEightCrockfordCharactersOfTheKeysDigest) {
  const std::string key = TestKey().PublicHex();
  unsigned char raw[32];
  // The digest is taken over the 32 raw bytes, not over their hex text.
  sodium_hex2bin(raw, 32, key.data(), key.size(), nullptr, nullptr, nullptr);
  unsigned char digest[32];
  crypto_hash_sha256(digest, raw, 32);
  // The first 40 bits, five at a time.
  std::string expected;
  const char* alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  uint64_t bits = 0;
  for (int i = 0; i < 5; ++i)
    bits = bits << 8 | digest[i];
  // Shifts 35, 30 down to 0 give eight characters, highest bits first. A first digest byte of 0x50
  // starts with the bits 01010, which is 10, the letter A.
  for (int shift = 35; shift >= 0; shift -= 5)
    expected += alphabet[(bits >> shift) & 31];
  EXPECT_EQ(FriendCode(key), expected);
  EXPECT_EQ(FriendCode("zz"), "");
}

// The panel's reads and writes: the routes of the day, the player's key in their paths, the
// writes signed, the answers in the view.
TEST_F(BoardClientTest, RefreshReadsTheDayAndWritesAreSigned) {
  // The first matching test answers, so their order counts. The return type is spelled out because
  // a lambda can't deduce one from a brace list.
  BoardServer server([](const BoardServer::Seen& seen) -> BoardServer::Answer {
    if (seen.path.find("/top") != std::string::npos)
      return {200, R"({"date":"2026-12-25","total":3,"entries":[{"rank":1,"nickname":"李",)"
                   R"("score":900,"frames":60,"run":"a1"}]})"};
    if (seen.path.find("/daily/2026-12-25/players/") != std::string::npos)
      return {200, R"({"rank":2,"percentile":66.7,"score":500,"run":"b"})"};
    if (seen.path.find("/friends/") != std::string::npos && seen.method == "GET")
      return {200, R"({"entries":[{"rank":1,"nickname":"","score":500,"run":"b"}]})"};
    if (seen.path.find("/runs/") != std::string::npos &&
        seen.path.find("/replay") != std::string::npos)
      return BoardServer::Bytes("REPLAY");
    // This code differs from the one derived from the key, so the check further down shows that
    // the board's code replaces it.
    if (seen.method == "PUT") return {200, R"({"nickname":"Ana","code":"ABCD1234"})"};
    if (seen.method == "POST" && seen.path.find("/friends") != std::string::npos)
      return seen.body.find("ZZZZ0000") != std::string::npos
                 ? BoardServer::Answer{404, R"({"error":"unknown code"})"}
                 : BoardServer::Answer{200, R"({"friends":[]})"};
    // An unknown player leaves the client with the code it works out from its own key.
    if (seen.path.find("/v1/players/") != std::string::npos && seen.method == "GET")
      return {404, R"({"error":"unknown"})"};
    return {200, R"({"deleted":true})"};
  });
  auto client = Client(server.Url());
  client->Refresh(*ParseDailyDate("2026-12-25"));
  client->Drain(5);
  const BoardView& view = client->View();
  EXPECT_EQ(view.status, BoardView::Status::Ready);
  EXPECT_EQ(view.total, 3);
  ASSERT_EQ(view.top.size(), 1u);
  EXPECT_EQ(view.top[0].nickname, "李");
  EXPECT_TRUE(view.ranked);
  EXPECT_EQ(view.rank, 2);
  EXPECT_NEAR(view.percentile, 66.7, 1e-9);
  EXPECT_EQ(view.friends.size(), 1u);
  EXPECT_EQ(view.code, FriendCode(client->PublicKey()));  // the board has no name yet

  client->SetNickname("Ana");
  client->SetNickname("a\u200bb");  // refused before it is sent
  EXPECT_EQ(client->View().notice, "board.name.bad");
  // It has to go out as ZZZZ0000, upper case and without the hyphen: the server's 404, and so the
  // notice below, depends on that text.
  client->AddFriend("zzzz-0000");
  client->AddFriend("abc");  // not a code: not sent
  client->Drain(5);
  EXPECT_EQ(client->View().notice, "board.friend.unknown");
  EXPECT_EQ(client->View().nickname, "Ana");
  EXPECT_EQ(client->View().code, "ABCD1234");

  client->Submit(Replay(5));  // waits for a board that is told to delete everything
  server.SetAnswerer([](const BoardServer::Seen& seen) {
    // The 503 would keep the run waiting, so the empty outbox below can only come from the
    // deletion.
    return seen.method == "DELETE" ? BoardServer::Answer{200, R"({"deleted":true})"}
                                   : BoardServer::Answer{503};
  });
  client->DeleteEverything();
  client->Drain(5);
  EXPECT_TRUE(client->Outbox().empty());
  EXPECT_EQ(client->View().nickname, "");

  server.SetAnswerer([](const BoardServer::Seen&) { return BoardServer::Bytes("REPLAY"); });
  client->Watch("a1");
  client->Drain(5);
  EXPECT_TRUE(DailyChallenge::watchRequested);
  EXPECT_EQ(DailyChallenge::watchReplay, "REPLAY");
  // These are statics that outlive the test, so they are reset for whatever runs next in the
  // process.
  DailyChallenge::watchRequested = false;
  DailyChallenge::watchReplay.clear();

  const std::string key = client->PublicKey();
  // Counts over the whole test, across every answerer. The refused nickname and the malformed
  // friend code would raise it if they were sent.
  int signedWrites = 0;
  for (const auto& seen : server.Requests()) {
    const bool write = seen.method != "GET";
    // Reads must carry no signature, just as writes must carry one.
    EXPECT_EQ(seen.headers.count("Fruitbox-Signature"), write ? 1u : 0u) << seen.path;
    if (write) ++signedWrites;
    if (seen.method == "PUT" || seen.method == "DELETE") {
      EXPECT_EQ(seen.path, "/v1/players/" + key);
    }
  }
  // The name, the friend, the run the busy board did not take, the deletion.
  EXPECT_EQ(signedWrites, 4);
}

TEST_F(BoardClientTest, NoAnswerMakesTheBoardUnreachable) {
  auto client = Client(UnansweredUrl());
  client->Refresh(*ParseDailyDate("2026-12-25"));
  client->Drain(5);
  EXPECT_EQ(client->View().status, BoardView::Status::Unreachable);
}

// An accepted URL splits into an origin (scheme, host and port) and a path prefix without its
// trailing slash, so "/board/" becomes "/board" and can be followed by "/v1/runs". A rejected one
// leaves both empty: another scheme, no scheme, no host, a port that isn't a number, a query, a
// user name or a space.
TEST(BoardUrlTest, OnlyAPlainHttpUrlIsABase) {
  struct Case {
    const char* text;
    const char* origin;
    const char* prefix;
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
      {"https://example.org/board/", "https://example.org", "/board"},
      {"http://[::1]:80/b", "http://[::1]:80", "/b"},
      {"ftp://x", "", ""},
      {"http://", "", ""},
      {"http://a:b", "", ""},
      {"http://a/b?c", "", ""},
      {"http://u@a", "", ""},
      {"http://a b", "", ""},
      {"127.0.0.1:8080", "", ""},
  };
  for (const Case& c : cases) {
    BoardUrl url = ParseBoardUrl(c.text);
    EXPECT_EQ(url.origin, c.origin) << c.text;
    EXPECT_EQ(url.prefix, c.prefix) << c.text;
  }
}

}  // namespace
}  // namespace fruitbox
