// libFuzzer target for the daily replay reader: whatever bytes a replay file holds, reading
// it, checking its header's claims and reading its input through never crash or hang, and
// cost no more than the bounds allow. Each input is read as it is and once more re-signed
// (its checksum line made to hold), so that the fuzzer reaches past the checksum into the
// header and the script. Built by tests/fuzz/run.sh with clang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/replay_file.h"
#include "engine/io/checksum.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

// The bytes with their checksum line's value made to match the rest, where they have one.
std::string Resigned(const std::string& bytes) {
  const std::string key = "\n# checksum ";
  size_t at = bytes.find(key);
  size_t end = at == std::string::npos ? at : bytes.find('\n', at + 1);
  if (end == std::string::npos) return bytes;
  const uint64_t sum = engine::Fnv1a64(std::string_view(bytes).substr(end + 1),
                                       engine::Fnv1a64(std::string_view(bytes).substr(0, at + 1)));
  return bytes.substr(0, at + key.size()) + engine::HexDigits(sum) + bytes.substr(end);
}

void Read(const std::string& bytes) {
  using fruitbox::ReplayRead;
  ReplayRead read = fruitbox::ParseReplay(bytes);
  Check(read.status == ReplayRead::Status::Ok || !read.why.empty(), "a refusal says why");
  Check(read.why.find('\n') == std::string::npos, "the reason is one line");
  if (read.status != ReplayRead::Status::Ok) return;
  Check(read.body.size() <= fruitbox::kMaxReplayText, "the text is within its bound");
  const std::string claim = fruitbox::CheckDailyClaim(read.header);
  Check(claim.find('\n') == std::string::npos, "a claim's refusal is one line");
  fruitbox::ReplayCheck check = fruitbox::CheckReplayBody(read.body, "fuzz.replay", read.header);
  Check(check.why.find('\n') == std::string::npos, "a body's refusal is one line");
  if (claim.empty() && check.status == ReplayRead::Status::Ok) {
    Check(read.header.frames <= fruitbox::kMaxReplayFrames, "a replay that passes is bounded");
    // What passes reads back the same once written again.
    ReplayRead again = fruitbox::ParseReplay(fruitbox::FormatReplay(read.header, read.body));
    Check(again.status == ReplayRead::Status::Ok && again.body == read.body &&
              again.header.frames == read.header.frames &&
              again.header.score == read.header.score && again.header.seed == read.header.seed,
          "a replay written again reads back the same");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Read(bytes);
  Read(Resigned(bytes));
  return 0;
}
