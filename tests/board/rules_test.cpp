// The board's pure rules: what it reads of a replay, a verdict line, a nickname, a friend code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "app/board/device_key.h"
#include "app/gzip.h"
#include "board/src/crypto.h"
#include "board/src/replay.h"
#include "board/src/verifier.h"
#include "board/support/board_support.h"

namespace board {
namespace {

using fruitbox::Gzip;

// Eight base32 characters carry 40 bits, so a code shows the first five digest bytes: for the zero
// key these are 66 68 7a ad f8, whose 5-bit groups 12, 25, 20, 7, 21, 11, 15, 24 spell CSM7NBFR.
TEST(BoardRules, FriendCodeIsCrockfordBase32OfTheKeysDigest) {
  InitCrypto();
  // Both keys hold NUL bytes, so they are built by count and by append; a plain literal would end
  // at its first NUL.
  std::string zeros(32, '\0'), counting;
  for (int i = 0; i < 32; ++i)
    counting += static_cast<char>(i);
  // Worked out apart from the board, from SHA-256 of the raw key bytes.
  EXPECT_EQ(fruitbox::FriendCode(Hex(zeros)), "CSM7NBFR");
  EXPECT_EQ(fruitbox::FriendCode(Hex(counting)), "CC6WTAB6");
}

TEST(BoardRules, ReplayFactsAreReadFromThePlainOrCompressedHeader) {
  const std::string replay =
      "# version 0.1.0+3f2a9c1e4b7d\n# date 2027-01-02\n# score 99\nframes 5\nquit\n";
  // An empty why marks a header that must be read; otherwise it is a piece of the expected error.
  // The bomb is 9 MiB of one character, small when packed, so only a limit on the unpacked size
  // can name 8 MiB.
  struct Case {
    std::string name, bytes, build, day, why;
  } cases[] = {
      {"plain", replay, "0.1.0+3f2a9c1e4b7d", "2027-01-02", ""},
      {"gzip", Gzip(replay), "0.1.0+3f2a9c1e4b7d", "2027-01-02", ""},
      {"no version", "# date 2027-01-02\nquit\n", "", "", "no version line"},
      {"no date", "# version 0.1.0\nquit\n", "", "", "no date line"},
      {"not a day", "# version 0.1.0\n# date 2027-02-30\n", "", "", "no date line"},
      {"a version with a space", "# version 0.1 0\n# date 2027-01-02\n", "", "", "no version line"},
      {"cut-off gzip", Gzip(replay).substr(0, 20), "", "", "compressed"},
      {"a gzip bomb", Gzip(std::string(9 << 20, '#')), "", "", "8 MiB"},
      {"garbage", "\x01\x02\x03", "", "", "no version line"},
  };
  for (const Case& c : cases) {
    std::string why;
    std::optional<ReplayFacts> facts = ReadReplayFacts(c.bytes, why);
    if (c.why.empty()) {
      // A fatal check, since the next lines dereference facts.
      ASSERT_TRUE(facts) << c.name << ": " << why;
      EXPECT_EQ(facts->build, c.build) << c.name;
      EXPECT_EQ(facts->day, c.day) << c.name;
    } else {
      EXPECT_FALSE(facts) << c.name;
      EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
  }
  // The same run, compressed or not, is one replay to the duplicate check.
  std::string why;
  // Both results are dereferenced unchecked: the plain and gzip rows above have already ended the
  // test if either was refused.
  EXPECT_EQ(ReadReplayFacts(replay, why)->digest, ReadReplayFacts(Gzip(replay), why)->digest);
}

TEST(BoardRules, OnlyAMatchLineVerifies) {
  // Exit status and text must agree: status 0 with a mismatch line is still refused, and a refused
  // verdict keeps score and frames at 0.
  struct Case {
    int status;
    std::string line;
    Verdict::Kind kind;
    int64_t score, frames;
    std::string reason;
  } cases[] = {
      {0, "run.replay: score 1274, frames 8524: match", Verdict::Kind::Verified, 1274, 8524, ""},
      {1, "run.replay: score 1274, frames 8524: mismatch (the inputs give 10, 99)",
       Verdict::Kind::Refused, 0, 0, "score 1274, frames 8524: mismatch (the inputs give 10, 99)"},
      {2, "run.replay: other version", Verdict::Kind::Refused, 0, 0, "other version"},
      {0, "run.replay: score 1274, frames 8524: mismatch", Verdict::Kind::Refused, 0, 0,
       "not a match line"},
      {0, "", Verdict::Kind::Refused, 0, 0, "not a match line"},
      {1, "", Verdict::Kind::Refused, 0, 0, "did not verify"},
  };
  for (const Case& c : cases) {
    Verdict v = ReadVerifyResult(c.status, c.line);
    EXPECT_EQ(v.kind, c.kind) << c.line;
    EXPECT_EQ(v.score, c.score) << c.line;
    EXPECT_EQ(v.frames, c.frames) << c.line;
    // A substring check, so the verified row's empty reason matches whatever the verdict says.
    EXPECT_NE(v.reason.find(c.reason), std::string::npos) << c.line << " -> " << v.reason;
  }
}

TEST(BoardRules, NicknamesAreShortVisibleText) {
  // Length counts characters, not bytes: 16 Chinese characters take 48 bytes and pass, 17 fail.
  // The \x7f literal is split because a hex escape would take the following a as another digit.
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {
      {"Mia", true},
      {"小明", true},
      {"水果箱水果箱水果箱水果箱水果箱水", true},     // 16 characters, 48 bytes
      {"水果箱水果箱水果箱水果箱水果箱水果", false},  // 17
      {"", false},
      {" Mia", false},
      {"Mia\n", false},
      {"Mi\x7f"
       "a",
       false},
      {"Mi\u200Ba", false},   // zero-width space
      {"\u202Eevil", false},  // right-to-left override
      {"Mi\uFEFFa", false},
      {"Mia\u3000", false},  // an ideographic space at the end
      {"Mi\uE000a", false},  // a private-use character
      {"小 明", true},
      {"\xff\xfe", false},      // not UTF-8
      {"\xc0\xaf", false},      // an overlong form
      {"\xed\xa0\x80", false},  // a surrogate
      {"ab\xe6\xb0", false},    // cut in the middle of a character
  };
  // An empty answer from WhyNotANickname means the name is accepted.
  for (const Case& c : cases)
    EXPECT_EQ(WhyNotANickname(c.name).empty(), c.ok) << c.name;
}

TEST(BoardRules, DaysAreCalendarDays) {
  EXPECT_TRUE(IsDay("2027-01-03"));
  EXPECT_TRUE(IsDay("2028-02-29"));
  // Besides impossible dates such as 29 February in a common year, the zero padding and dashes are
  // required.
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-03", "20270103", "2027-01-0x", ""})
    EXPECT_FALSE(IsDay(bad)) << bad;
  EXPECT_EQ(UtcDay(0), "1970-01-01");
  // 86400 * 365 - 1 is 31535999, the last second of 1970; one more would begin 1971-01-01.
  EXPECT_EQ(UtcDay(86400 * 365 - 1), "1970-12-31");
}

}  // namespace
}  // namespace board
