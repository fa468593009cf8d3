#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/io/json.h"

// A purchase changes up to three records (the coins, the product's level, the item's base
// value), and the player record twice (the coins, then the stock). So that a process killed in
// the middle, or a disk that fills up, leaves either the state before it or the state after
// it, the purchase first writes the target contents of every record it is about to write into
// one journal file, durably, then the records, then removes the journal once they are durable
// too. A journal found at start-up is completed as soon as the records are loaded, before
// anything else reads them, by the same applier the purchase used.
//
// The journal, one compact JSON object:
//   {"records":[{"file":"settings.json","before":"0123456789abcdef","during":["..."],
//                "record":{...}}, ...]}
// "file" is a record's name in the data folder, "record" its content after the purchase (a
// settings record from an older build may lack a key added since: that field keeps the
// record's value), "before" the digest of that file before the purchase (engine's
// RecordFileDigest: 16 hex digits, or null when there was no file) and "during" the digests of
// what the purchase itself writes to the file before its last write (null when it writes it
// once). An entry is written only over the record it was made against, or one the purchase
// left partway: a record whose digest has moved on since (it was saved after the purchase) is
// left alone, so that a journal never undoes what came after it.
namespace PurchaseJournal {

// Lies in the data folder beside the records.
inline constexpr const char* kFileName = "purchase.journal.json";

// One record the purchase writes: its file name in the data folder, its content after the
// purchase, and what the purchase writes to it on the way there, in order (see "during").
struct Entry {
  std::string file;
  engine::Json record;
  std::vector<engine::Json> during = {};
};

// Why record cannot replace the record file named file: "" when it can.
using RecordCheck = std::function<std::string(const std::string& file, const engine::Json& record)>;

// Brings the records named by entries to the contents they hold; returns the files whose
// write did not reach the disk.
using Applier = std::function<std::vector<std::string>(const std::vector<Entry>& entries)>;

// Writes the journal atomically and durably (it waits for the disk), each entry with the
// digest of its file as it is now; false (with an error line) when it cannot be written, and
// then the purchase must not go on.
bool Begin(const std::vector<Entry>& entries);
// Ends the purchase begun last. saved: every record was written; once they are durable the
// journal is removed. Otherwise it is kept, for Settle or the next start to complete.
void End(bool saved);
// Before a purchase: completes the journal that an earlier purchase of this run kept. True
// when no journal is left (or none was kept); false when a record still cannot be written,
// and then the journal stays as it is.
bool Settle();
// Completes a journal left in the data folder: every entry is checked first, and when all of
// them pass, the entries whose record has not moved on since are handed to apply, in journal
// order. When an entry does not validate, nothing is written and the journal is set aside
// (purchase.journal.json.bad, ...) with an error line naming those entries; a journal that
// cannot be parsed is set aside the same way. When a record cannot be written (a full disk),
// the journal stays where it is, for the next purchase of this run (Settle) or the next start
// to complete; otherwise it is removed.
void CompleteLeftover(const RecordCheck& check, const Applier& apply);

// Test hook: when set, runs after every file a purchase writes (the journal, each record and
// the journal's removal), so that a test can end the process between two of them.
extern std::function<void()> afterWrite;
// Calls afterWrite when set.
void Step();

}  // namespace PurchaseJournal
