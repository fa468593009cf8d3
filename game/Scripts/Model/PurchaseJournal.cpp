#include "game/Scripts/Model/PurchaseJournal.h"

#include <cstdio>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/text_excerpt.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/record_fields.h"
#include "engine/io/record_file.h"

namespace PurchaseJournal {

std::function<void()> afterWrite;

namespace {

// The journal's list of entries, under this key of its one object.
constexpr std::string_view kRecordsKey = "records";

// An entry as the journal holds it; a key it lacks reads as nullopt.
struct JournalEntry {
  std::string file;
  std::optional<engine::Json> before;  // the digest (a string), or null when there was no file
  std::optional<engine::Json> during;  // a list of digests, or null
  std::optional<engine::Json> record;
};

// The fields of an entry, in file order.
using EntryField = engine::RecordField<JournalEntry>;
const EntryField kEntryFields[] = {
    EntryField::Saved<&JournalEntry::file>("file"),
    EntryField::Saved<&JournalEntry::before>("before"),
    EntryField::Saved<&JournalEntry::during>("during"),
    EntryField::Saved<&JournalEntry::record>("record"),
};

// True while a purchase of this run has left its journal in the folder.
bool kept = false;

std::string JournalPath() {
  return engine::PathJoin(engine::DataFolder(), kFileName);
}

// Only the records of the folder itself: no folders, no hidden files, no journal.
bool IsRecordName(const std::string& name) {
  const std::string suffix = ".json";
  return !name.empty() && name.find('/') == std::string::npos && name.front() != '.' &&
         name.size() > suffix.size() && name.ends_with(suffix) && name != kFileName;
}

// A file name from the journal for a line of the log: a damaged journal can name anything.
std::string Shown(const std::string& file) {
  return engine::TextExcerpt(file, 40);
}

// The first few names, so that a journal of many entries still makes one short line.
std::string Joined(const std::vector<std::string>& names) {
  constexpr size_t kShown = 3;
  std::string text;
  for (size_t i = 0; i < names.size() && i < kShown; ++i)
    text += (text.empty() ? "" : ", ") + Shown(names[i]);
  if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
  return text;
}

// Whether the digest now is one the entry was made against: the file before the purchase, or
// as the purchase itself left it partway.
bool MadeAgainst(const std::optional<std::string>& now, const engine::Json& before,
                 const std::optional<engine::Json>& during) {
  if (now == engine::kUnreadableDigest) return false;
  std::optional<std::string> then;
  if (before.is_string()) then = before.get<std::string>();
  if (now == then) return true;
  if (!now || !during || !during->is_array()) return false;
  for (const engine::Json& digest : *during) {
    if (digest.is_string() && digest.get<std::string>() == *now) return true;
  }
  return false;
}

// What applying a journal left undone.
struct Undone {
  std::vector<std::string> invalid;    // entries that did not validate, by file when known
  std::vector<std::string> unwritten;  // records that could not be written
};

// Checks every entry of journal first; when all validate, hands those whose record is still
// one they were made against to apply, all at once (a purchase writes some records twice).
// Nothing is written when an entry does not validate: a purchase is whole or not at all.
Undone Apply(const engine::Json& journal, const RecordCheck& check, const Applier& apply) {
  Undone undone;
  const std::string path = JournalPath();
  auto records = journal.find(kRecordsKey);
  if (records == journal.end() || !records->is_array()) {
    undone.invalid.push_back("\"" + std::string(kRecordsKey) + "\"");
    return undone;
  }
  std::vector<Entry> current;
  for (const engine::Json& entry : *records) {
    JournalEntry read;
    engine::ReadFields(entry, read, kEntryFields);
    const std::string& file = read.file;
    if (!entry.is_object() || !IsRecordName(file)) {
      engine::Log::Error("Skipped an entry of " + path + ": not a record of the data folder");
      undone.invalid.push_back("an entry");
      continue;
    }
    const std::optional<engine::Json>& record = read.record;
    const std::optional<engine::Json>& before = read.before;
    std::string why;
    if (!record || !record->is_object()) {
      why = "no record";
    } else if (!before || !(before->is_null() || before->is_string())) {
      why = "no digest of the record it was made against";
    } else if (read.during && !read.during->is_null() && !read.during->is_array()) {
      why = "its \"during\" is not a list of digests";
    } else if (check) {
      why = check(file, *record);
    }
    if (!why.empty()) {
      engine::Log::Error("Skipped the entry for " + Shown(file) + " of " + path + ": " + why +
                         "; " + Shown(file) + " stays as it is");
      undone.invalid.push_back(file);
      continue;
    }
    std::optional<std::string> now =
        engine::RecordFileDigest(engine::PathJoin(engine::DataFolder(), file));
    if (!MadeAgainst(now, *before, read.during)) {
      engine::Log::Info("Left " + Shown(file) + " as it is: it changed after the purchase in " +
                        path);
      continue;
    }
    current.push_back({file, *record});
  }
  if (undone.invalid.empty() && !current.empty()) undone.unwritten = apply(current);
  return undone;
}

// Within a run the records in memory already hold what the journal does: writing the
// journal's copies is enough. A copy that lacks a key (a journal of an older build kept since
// the start) keeps the file's value there, as loading it would.
std::vector<std::string> WriteFiles(const std::vector<Entry>& entries) {
  std::vector<std::string> unwritten;
  for (const Entry& entry : entries) {
    const std::string file = engine::PathJoin(engine::DataFolder(), entry.file);
    engine::Json record = entry.record;
    std::optional<std::string> text =
        engine::ReadWholeFile(file, nullptr, engine::kRecordFileMaxBytes);
    std::optional<engine::Json> saved = text ? engine::ParseJson(*text) : std::nullopt;
    if (saved && saved->is_object()) {
      engine::Json merged = *saved;
      for (const auto& [key, value] : entry.record.items())
        merged[key] = value;
      record = std::move(merged);
    }
    if (!engine::SaveRecordFile(file, record)) unwritten.push_back(entry.file);
  }
  return unwritten;
}

void Remove(const std::string& path) {
  if (std::remove(path.c_str()) != 0) engine::Log::Error("Cannot remove " + path);
}

// The journal goes only once the records it completed have reached the disk.
void RemoveOnceDurable(const std::string& path) {
  engine::WaitForPendingSyncs();
  Remove(path);
}

}  // namespace

void Step() {
  if (afterWrite) afterWrite();
}

bool Begin(const std::vector<Entry>& entries) {
  // The records it is made against are durable first (and their last durable copies, which
  // hold room on a nearly full disk, gone).
  engine::WaitForPendingSyncs();
  engine::Json list = engine::Json::array();
  for (const Entry& entry : entries) {
    std::optional<std::string> digest =
        engine::RecordFileDigest(engine::PathJoin(engine::DataFolder(), entry.file));
    std::optional<engine::Json> during;
    for (const engine::Json& partway : entry.during) {
      if (!during) during = engine::Json::array();
      during->push_back(engine::RecordDigest(engine::DumpCompact(partway)));
    }
    const JournalEntry written{entry.file, digest ? engine::Json(*digest) : engine::Json(), during,
                               entry.record};
    list.push_back(engine::WriteFields(written, kEntryFields));
  }
  engine::Json journal = engine::Json::object();
  journal[std::string(kRecordsKey)] = std::move(list);
  // Durable before any record changes: a power cut must find it whenever it finds one of them.
  if (!engine::SaveRecordFile(JournalPath(), journal, engine::Durability::Now)) return false;
  kept = true;
  Step();
  return true;
}

void End(bool saved) {
  if (saved) {
    RemoveOnceDurable(JournalPath());
    kept = false;
  }
  Step();
}

bool Settle() {
  if (!kept) return true;
  std::optional<engine::Json> journal = engine::LoadRecordFile(JournalPath());
  if (journal) {
    Undone undone = Apply(*journal, nullptr, WriteFiles);
    if (!undone.unwritten.empty()) return false;
    RemoveOnceDurable(JournalPath());
  }
  kept = false;
  return true;
}

void CompleteLeftover(const RecordCheck& check, const Applier& apply) {
  kept = false;
  std::string path = JournalPath();
  std::optional<engine::Json> journal = engine::LoadRecordFile(path);
  if (!journal) {
    // Unreadable: its copy is kept as .bad; a journal that stayed would be tried forever.
    if (engine::FileExists(path)) std::remove(path.c_str());
    return;
  }
  Undone undone = Apply(*journal, check, apply);
  if (undone.invalid.empty() && undone.unwritten.empty()) {
    RemoveOnceDurable(path);
    return;
  }
  if (undone.invalid.empty()) {
    // A full disk: the journal stays until it can be completed, by the next purchase of this
    // run or the next start. The records it was made against are still on the disk as they
    // were, and those written already have moved on, so that completing it again is safe.
    kept = true;
    engine::Log::Error("Purchase in " + path + " not completed yet (could not write " +
                       Joined(undone.unwritten) + "); kept it to complete once there is room");
    return;
  }
  // Damaged: a journal that stayed would be refused again at every start.
  std::string why;
  std::string aside = engine::SetAside(path, why);
  std::string what = "did not validate: " + Joined(undone.invalid);
  if (aside.empty()) {
    Remove(path);
    engine::Log::Error("Purchase in " + path + " not completed (" + what +
                       "); removed it, as it cannot be moved aside (" + why + ")");
  } else {
    engine::Log::Error("Purchase in " + path + " not completed (" + what + "); kept it as " +
                       aside);
  }
}

}  // namespace PurchaseJournal
