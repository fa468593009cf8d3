// libFuzzer target for the record readers: whatever bytes a record file holds, loading it
// never crashes or hangs, writes at most one short error line, and a refused file is kept
// whole beside itself. Built by tests/fuzz/run.sh with clang; named .cc so that the test
// glob of the normal build leaves it out.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/record_file.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/fruitbox-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr, "a temp folder");
    return pattern;
  }();
  return folder;
}

// Every read the game makes of a record, on every key the value has and a few it may lack.
void ReadEveryField(const engine::Json& record) {
  auto read_all = [&](std::string_view key) {
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    engine::ReadField(record, key, i);
    engine::ReadField(record, key, f);
    engine::ReadField(record, key, b);
    engine::ReadField(record, key, s);
  };
  for (const char* key : {"Money", "volume", "isMuted", "Name", "BaseValue"})
    read_all(key);
  if (record.is_object()) {
    for (auto it = record.begin(); it != record.end(); ++it)
      read_all(it.key());
  }
}

void CheckLines(const engine::MemorySink& log, size_t most) {
  Check(log.Lines().size() <= most, "at most the expected number of lines");
  for (const auto& line : log.Lines())
    Check(line.text.size() < 400, "a short error line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::MemorySink log;

  // In memory: parse, read every field, and write back what was read.
  if (std::optional<engine::Json> value = engine::ParseJson(text)) {
    ReadEveryField(*value);
    Check(engine::ParseJson(engine::DumpCompact(*value)).has_value(), "written JSON reads back");
  }
  log.Clear();

  // On disk, as the game loads a record.
  std::string path = engine::PathJoin(Folder(), "settings.json");
  std::string bad = path + ".bad";
  // Written plainly: WriteWholeFile's flush would cost most of the time of a run.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(
      file != nullptr && std::fwrite(text.data(), 1, size, file) == size && std::fclose(file) == 0,
      "the record is written");
  std::optional<engine::Json> record = engine::LoadRecordFile(path);
  if (record) {
    CheckLines(log, 0);
    Check(record->is_object(), "a loaded record is an object");
    Check(engine::SaveRecordFile(path, *record), "a loaded record saves");
    // Written compactly it can still come out longer (1e300 is written 1e+300).
    if (engine::DumpCompact(*record).size() <= engine::kRecordFileMaxBytes) {
      Check(engine::LoadRecordFile(path).has_value(), "a saved record loads again");
    }
  } else {
    CheckLines(log, 1);
    Check(!engine::FileExists(path), "a bad record is moved aside");
    Check(engine::ReadWholeFile(bad, nullptr, 2 * size + 16) == text, "the bad copy is whole");
    ::unlink(bad.c_str());
  }
  ::unlink(path.c_str());
  return 0;
}
