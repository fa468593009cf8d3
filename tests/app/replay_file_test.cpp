/*
 * Checks how a daily replay is written and read back, and which replays the folder of kept runs
 * holds on to. The format tests pass a made header and body through FormatReplay and ParseReplay,
 * untouched or with one edit, so that a status can be tied to one kind of damage. Resigned
 * recomputes the checksum after an edit, which lets a case reach the header checks behind it. The
 * store tests call KeepDailyReplay in a set order, then look at the file names, the scores claimed
 * inside and the errors the sink caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/gzip.h"

#include "app/replay_file.h"
#include "app/replay_store.h"
#include "engine/automation/script.h"
#include "engine/core/log.h"
#include "engine/io/checksum.h"
#include "support/temp_folder.h"

namespace fruitbox {
namespace {

ReplayHeader Header(const char* date = "2026-12-25", int score = 1274) {
  ReplayHeader header;
  header.version = "0.1.0";
  // Dereferenced unchecked, so a caller must pass a day that ParseDailyDate accepts.
  header.date = *ParseDailyDate(date);
  // Above the largest signed 64-bit number, so a reader that went through a signed type would not
  // give it back.
  header.seed = 16178926970836024243ull;
  header.digest = "4bc0511582fe8ba4";
  header.width = 1080;
  header.height = 2400;
  header.frameTime = 1.0f / 60;
  header.swipeSensitivity = 0.13f;
  header.score = score;
  header.frames = 8524;
  return header;
}

// The steps add up to 87 + 1 + 30 = 118 frames while Header claims 8524, and the round trip still
// expects Ok: parsing does not hold the claim against the body.
const std::string kBody = "frames 87\ndown Return\nframes 1\nup Return\nframes 30\nquit\n";

// Five minutes of a finger steering every frame: the body a touch player's run makes.
std::string FiveMinutesOfTouch() {
  std::string body;
  // 18000 frames at 60 a second. The coordinates keep three digits, so each pass adds 33 bytes and
  // the body comes to about 594 kB; the compressed replay must then stay below a tenth of that.
  for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
    body += "frames 1\ntouch 0 moved " + std::to_string(100 + frame % 300) + ".5 " +
            std::to_string(400 + frame % 17) + "\n";
  }
  return body + "quit\n";
}

TEST(ReplayFileTest, AReplayReadsBackAsWrittenAndIsCompressedOnlyWhenLarge) {
  for (const std::string& body : {kBody, FiveMinutesOfTouch()}) {
    const std::string bytes = FormatReplay(Header(), body);
    const bool large = body.size() > kReplayCompressAbove;
    // With position 0, rfind only tests whether the text starts with this line, which is legible
    // only when the replay was left uncompressed.
    EXPECT_EQ(bytes.rfind("# fruitbox daily replay 1\n", 0) == 0, !large);
    if (large) {
      EXPECT_LT(bytes.size(), body.size() / 10) << "touch input compresses well";
    }
    ReplayRead read = ParseReplay(bytes);
    ASSERT_EQ(read.status, ReplayRead::Status::Ok) << read.why;
    EXPECT_EQ(read.body, body);
    const ReplayHeader& h = read.header;
    EXPECT_EQ(h.version, "0.1.0");
    EXPECT_EQ(DailyDateText(h.date), "2026-12-25");
    EXPECT_EQ(h.seed, 16178926970836024243ull);
    EXPECT_EQ(h.digest, "4bc0511582fe8ba4");
    EXPECT_EQ(h.width, 1080);
    EXPECT_EQ(h.height, 2400);
    EXPECT_EQ(h.frameTime, 1.0f / 60);
    EXPECT_EQ(h.swipeSensitivity, 0.13f);
    EXPECT_EQ(h.score, 1274);
    EXPECT_EQ(h.frames, 8524);
    EXPECT_TRUE(engine::ParseScript(read.body, "replay").error.empty());
  }
}

TEST(ReplayFileTest, DamageAndStrangersAreToldApart) {
  const std::string good = FormatReplay(Header(), kBody);
  const std::string packed = FormatReplay(Header(), FiveMinutesOfTouch());
  // A pattern that is not found gives npos, on which std::string::replace throws, so a case cannot
  // quietly run on unedited text.
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  using Status = ReplayRead::Status;
  struct Case {
    const char* name;
    std::string bytes;
    Status status;
  };
  // Damaged is for bytes that open as this form, plain or compressed, but do not hold together;
  // Unreadable is for those that never open as it. A missing header line counts as damage here
  // because the checksum covers the header too.
  const Case cases[] = {
      {"a claimed score changed", replace(good, "# score 1274", "# score 9999"), Status::Damaged},
      {"an input changed", replace(good, "down Return", "down Space"), Status::Damaged},
      {"cut short", good.substr(0, good.size() - 8), Status::Damaged},
      {"no checksum", replace(good, "# checksum ", "# sum "), Status::Damaged},
      {"compressed data cut short", packed.substr(0, packed.size() / 2), Status::Damaged},
      {"compressed data changed", replace(packed, packed.substr(40, 4), "abcd"), Status::Damaged},
      {"a header line gone", replace(good, "# score 1274\n", ""), Status::Damaged},
      {"empty", "", Status::Unreadable},
      {"a script", "frames 10\nquit\n", Status::Unreadable},
      {"another form", replace(good, "daily replay 1", "daily replay 2"), Status::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayRead read = ParseReplay(c.bytes);
    EXPECT_EQ(read.status, c.status) << read.why;
    EXPECT_FALSE(read.why.empty());
  }
}

// The replay text with its checksum made to hold again, as anyone can.
std::string Resigned(const std::string& text) {
  // The sum covers everything but the checksum line itself: the text up to and including the
  // newline before it, then the text after its own newline. In "a\n# checksum 00\nb", at is 1 and
  // end is 15, so "a\n" and "b" are hashed.
  const size_t at = text.find("\n# checksum ");
  const size_t end = text.find('\n', at + 1);
  // The inner hash of the first part is the starting state for the second, which equals one hash
  // over both parts joined.
  const uint64_t sum = engine::Fnv1a64(std::string_view(text).substr(end + 1),
                                       engine::Fnv1a64(std::string_view(text).substr(0, at + 1)));
  return text.substr(0, at) + "\n# checksum " + engine::HexDigits(sum) + text.substr(end);
}

// A header whose checksum holds but whose lines cannot be read is refused by the line, with
// the version kept so that another build's replay is told as such; so is a replay whose text
// passes the bound once inflated, before it is all inflated.
TEST(ReplayFileTest, ABadHeaderIsRefusedByItsLine) {
  const std::string good = FormatReplay(Header(), kBody);
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return Resigned(text.replace(text.find(from), from.size(), to));
  };
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {replace(good, "# score 1274\n", ""), "its header has no '# score' line"},
      {replace(good, "# size 1080x2400", "# size 1080"),
       "its header's '# size' is malformed: '1080'"},
      {replace(good, "# date 2026-12-25", "# date 2026-02-30"),
       "its header's '# date' is malformed: '2026-02-30'"},
      {replace(good, "# seed 16178926970836024243", "# seed -1"),
       "its header's '# seed' is malformed: '-1'"},
      {replace(good, "# frames 8524", "# frames many"), "its header's '# frames' is malformed"},
  };
  for (const Case& c : cases) {
    ReplayRead read = ParseReplay(c.bytes);
    EXPECT_EQ(read.status, ReplayRead::Status::Refused) << read.why;
    // Only the start has to match, which is why the '# frames' case can leave out the quoted
    // value.
    EXPECT_EQ(read.why.rfind(c.why, 0), 0u) << read.why;
    EXPECT_EQ(read.header.version, "0.1.0");
  }

  std::string huge = FormatReplay(Header(), kBody);
  // One byte past the bound, the smallest text that must be turned away. The padding also breaks
  // the checksum, so the exact reason below shows that inflating stopped first.
  huge.resize(kMaxReplayText + 1, '\n');
  ReplayRead read = ParseReplay(Gzip(huge, 1));
  EXPECT_EQ(read.status, ReplayRead::Status::Damaged);
  EXPECT_EQ(read.why, "its compressed data is damaged or inflates to more than 40 MiB");
}

TEST(ReplayStoreTest, KeepsTheDaysBestAndTheLastFewRuns) {
  TempFolder folder;
  engine::MemorySink sink;
  const std::string replays = folder.Path("replays");
  auto keep = [&](const char* date, int score) {
    ReplayHeader header = Header(date, score);
    KeepDailyReplay(replays, header, FormatReplay(header, kBody));
  };
  auto claimed = [&](const std::string& name) {
    std::string why;
    auto bytes = ReadReplayBytes(replays + "/" + name, why);
    return bytes ? ParseReplay(*bytes).header.score : -1;
  };
  keep("2026-11-26", 40);
  keep("2026-12-24", 500);
  keep("2026-12-25", 300);
  keep("2026-12-25", 200);
  EXPECT_EQ(claimed("best-2026-12-25.replay"), 300) << "a worse run leaves the best";
  keep("2026-12-25", 301);
  EXPECT_EQ(claimed("best-2026-12-25.replay"), 301);
  // A best that cannot be used gives way to the next run, kept aside with one line.
  std::ofstream(replays + "/best-2026-12-24.replay") << "torn";
  // The score of 1 takes the place of the earlier 500 because the torn file no longer tells its
  // score.
  keep("2026-12-24", 1);
  EXPECT_EQ(claimed("best-2026-12-24.replay"), 1);
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("Cannot use the day's best replay"));
  EXPECT_EQ(claimed("best-2026-11-26.replay"), 40);
  // November 26 is 30 days before this run and its best goes; the runs of December 25, 29 days
  // after it, had left it in place.
  keep("2026-12-26", 5);
  EXPECT_EQ(claimed("best-2026-11-26.replay"), -1) << "older than the record's 30 days";

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(replays))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order.
  std::sort(names.begin(), names.end());
  // Seven runs were kept in all, numbered from 1, and the last five remain. The torn best stays
  // under the added .bad ending.
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "best-2026-12-24.replay", "best-2026-12-24.replay.bad", "best-2026-12-25.replay",
                "best-2026-12-26.replay", "recent-000003.replay", "recent-000004.replay",
                "recent-000005.replay", "recent-000006.replay", "recent-000007.replay"}));
  EXPECT_EQ(claimed("recent-000007.replay"), 5);
  EXPECT_EQ(sink.CountErrors(), 1);
}

// A link planted where the replays folder goes is never written through.
TEST(ReplayStoreTest, AReplaysFolderThatIsALinkIsNotWrittenThrough) {
  TempFolder folder;
  TempFolder elsewhere;
  engine::MemorySink sink;
  std::filesystem::create_directory_symlink(elsewhere.Path(), folder.Path("replays"));
  ReplayHeader header = Header();
  KeepDailyReplay(folder.Path("replays"), header, FormatReplay(header, kBody));
  EXPECT_TRUE(elsewhere.Names().empty());
  EXPECT_EQ(sink.CountErrors(), 1);
  EXPECT_TRUE(sink.HasSubstring("is a link, not a folder"));
}

}  // namespace
}  // namespace fruitbox
