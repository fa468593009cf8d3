#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Model/ItemEntity.h"
#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/PurchaseJournal.h"
#include "game/Scripts/Model/Settings.h"

// The records a purchase can change, found by the file names its journal gives.
struct PurchaseRecords {
  Settings& settings;
  const ProductList& products;
  const ItemList& items;
};

// Fills in what ApplyPurchase will write to each record of entries on the way to its target
// (Entry::during): the player record with its coins only, before its stock, when the purchase
// changes both. The journal keeps their digests, so that a purchase cut off between the two
// saves of that record is still completed.
void PlanPurchase(std::vector<PurchaseJournal::Entry>& entries, const Settings& settings);

// Brings the records a purchase's journal names to the contents it holds for them, through the
// records' own operations and in the order a purchase makes its changes: the coins, then the
// product's level, then the item's base value or the rest of the settings (the stocks and
// allowances). A settings entry that lacks a key (written by an older build) leaves that field
// as it is. Each operation announces on the hub what it announces (when a hub lives),
// writes its record, then PurchaseJournal::Step runs. The live purchase and the completion of
// a journal left at start both come here, so they end in the same state. Entries are taken
// as checked; one that names none of the records is passed over. Returns the files whose last
// write did not reach the disk, by name.
std::vector<std::string> ApplyPurchase(const std::vector<PurchaseJournal::Entry>& entries,
                                       const PurchaseRecords& records);
