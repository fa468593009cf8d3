#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/io/json.h"

// A purchase changes up to three records (the coins, the product's level, the item's base
// value). So that a process killed in the middle leaves either the state before it or the
// state after it, the purchase first writes the target contents of every record it is about
// to write into one journal file, then the records, then removes the journal. A journal
// found at start-up is completed before anything reads the records.
namespace PurchaseJournal {

// Lies in the data folder beside the records.
inline constexpr const char* kFileName = "purchase.journal.json";

// One record the purchase writes: its file name in the data folder and its whole content.
struct Entry {
  std::string file;
  engine::Json record;
};

// Writes the journal atomically; false (with an error line) when it cannot be written, and
// then the purchase must not go on.
bool Begin(const std::vector<Entry>& entries);
// Removes the journal once every record is written.
void End();
// Completes a journal left behind in the data folder: writes each of its records, then
// removes it. A journal that cannot be parsed is kept aside as a .bad copy and removed; an
// entry whose name is not a plain record file name of the folder is skipped with an error
// line.
void CompleteLeftover();

// Test hook: when set, runs after every file a purchase writes (the journal, each record and
// the journal's removal), so that a test can end the process between two of them.
extern std::function<void()> afterWrite;
// Calls afterWrite when set.
void Step();

}  // namespace PurchaseJournal
