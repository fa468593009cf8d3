#include "game/Scripts/Model/PurchaseJournal.h"

#include <cstdio>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_file.h"

namespace PurchaseJournal {

std::function<void()> afterWrite;

namespace {

std::string JournalPath() {
  return engine::PathJoin(engine::DataFolder(), kFileName);
}

// Only the records of the folder itself: no folders, no hidden files, no journal.
bool IsRecordName(const std::string& name) {
  const std::string suffix = ".json";
  return !name.empty() && name.find('/') == std::string::npos && name.front() != '.' &&
         name.size() > suffix.size() && name.ends_with(suffix) && name != kFileName;
}

}  // namespace

void Step() {
  if (afterWrite) afterWrite();
}

bool Begin(const std::vector<Entry>& entries) {
  engine::Json journal = engine::Json::object();
  journal["records"] = engine::Json::array();
  for (const Entry& entry : entries) {
    engine::Json item = engine::Json::object();
    item["file"] = entry.file;
    item["record"] = entry.record;
    journal["records"].push_back(std::move(item));
  }
  if (!engine::SaveRecordFile(JournalPath(), journal)) return false;
  Step();
  return true;
}

void End() {
  std::string path = JournalPath();
  if (std::remove(path.c_str()) != 0) engine::Log::Error("Cannot remove " + path);
  Step();
}

void CompleteLeftover() {
  std::string path = JournalPath();
  std::optional<engine::Json> journal = engine::LoadRecordFile(path);
  if (!journal) {
    // Unreadable: its copy is kept as .bad; a journal that stayed would be tried forever.
    if (engine::FileExists(path)) std::remove(path.c_str());
    return;
  }
  bool complete = true;
  auto records = journal->find("records");
  if (records != journal->end() && records->is_array()) {
    for (const engine::Json& entry : *records) {
      std::string file;
      auto record = entry.is_object() ? entry.find("record") : entry.end();
      if (!entry.is_object() || !engine::ReadField(entry, "file", file) || !IsRecordName(file) ||
          record == entry.end() || !record->is_object()) {
        engine::Log::Error("Skipped an entry of " + path + ": not a record of the data folder");
        continue;
      }
      complete =
          engine::SaveRecordFile(engine::PathJoin(engine::DataFolder(), file), *record) && complete;
    }
  }
  // A record that could not be written keeps the journal for the next start.
  if (complete) std::remove(path.c_str());
}

}  // namespace PurchaseJournal
