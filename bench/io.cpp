// Saving a record: the atomic write of a 300-byte file, flush included, as after every merge.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.h"

namespace {

// A folder on the disk the game would use, removed when the benchmark ends.
struct BenchFolder {
  BenchFolder() {
    path = (std::filesystem::temp_directory_path() / "fruitbox-bench-io-XXXXXX").string();
    if (::mkdtemp(path.data()) == nullptr) path.clear();
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string kRecord = [] {
  std::string record = "{\"volume\":0.8,\"bgmVolume\":0.5,\"isMuted\":false,\"Money\":123456";
  record += ",\"notes\":\"";
  record.append(300 - record.size() - 2, 'x');
  record += "\"}";
  return record;
}();

void BM_AtomicWrite300(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path.empty()) return state.SkipWithError("no temp folder");
  std::string path = engine::PathJoin(folder.path, "settings.json");
  for (auto _ : state) {
    if (!engine::WriteWholeFile(path, kRecord)) return state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRecord.size()));
}
BENCHMARK(BM_AtomicWrite300)->Unit(benchmark::kMicrosecond);

// The same, plus the folder fsync that WriteWholeFile leaves out, to show what it would cost.
void BM_AtomicWrite300ThenSyncFolder(benchmark::State& state) {
  BenchFolder folder;
  if (folder.path.empty()) return state.SkipWithError("no temp folder");
  std::string path = engine::PathJoin(folder.path, "settings.json");
  for (auto _ : state) {
    if (!engine::WriteWholeFile(path, kRecord)) return state.SkipWithError("write failed");
    int fd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) return state.SkipWithError("folder sync failed");
    ::close(fd);
  }
}
BENCHMARK(BM_AtomicWrite300ThenSyncFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
