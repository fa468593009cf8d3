// libFuzzer target for the purchase journal: whatever purchase.journal.json holds, the next
// start completes it or sets it aside without a crash, leaves no journal behind, and every
// record it touched holds what it held or a record that loads like the record it replaced.
// The folder holds the same three records for every input, so that a journal that names
// their digests (the seeds in tests/fuzz/journal_corpus do) gets written.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "fuzz_folder.h"
#include "game/Scripts/Model/PurchaseJournal.h"

namespace {

const std::map<std::string, std::string>& Records() {
  static const std::map<std::string, std::string> records = {
      {"settings.json",
       R"({"volume":1,"bgmVolume":1,"isMuted":false,"Money":500,"HistoryHigh":0,)"
       R"("firstTime":false,"swipeSensitivity":0.09,"InvincibleFruitCount":0,"ArrowCount":0,)"
       R"("InvincibleFruit":0,"Arrow":0})"},
      {"1_product.json", R"({"Level":1})"},
      {"101_item.json", R"({"BaseValue":0.03})"},
  };
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  static const GameData catalogue = fuzz::Start();
  fuzz::Clear();
  for (const auto& [name, contents] : Records())
    fuzz::Write(name, contents);
  fuzz::Write(PurchaseJournal::kFileName, text);

  engine::MemorySink log;
  GameData game = fuzz::Start();
  for (const auto& line : log.Lines())
    fuzz::Check(line.text.size() < 400, "a short line");
  fuzz::Check(!engine::FileExists(engine::PathJoin(fuzz::Folder(), PurchaseJournal::kFileName)),
              "no journal is left");
  for (const std::string& name : fuzz::Names()) {
    if (name.rfind(PurchaseJournal::kFileName, 0) == 0) continue;  // set aside
    std::string path = engine::PathJoin(fuzz::Folder(), name);
    std::optional<std::string> contents = engine::ReadWholeFile(path);
    fuzz::Check(contents.has_value(), "a record reads");
    auto original = Records().find(name);
    if (original != Records().end() && original->second == *contents) continue;
    std::optional<engine::Json> record = engine::ParseJson(*contents);
    fuzz::Check(record.has_value(), "a written record parses");
    fuzz::Check(WhyNotARecord(catalogue, name, *record).empty(), "a written record validates");
  }
  return 0;
}
