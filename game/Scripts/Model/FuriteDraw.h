#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/Model/ItemEntity.h"

// The next-fruit draw: every fruit of the draw catalogue gets a weight out of kDrawTotal from
// the owned items, then a random value in [0, kDrawTotal) picks one by the running total.

// The random value's range; the weights share it out.
inline constexpr int kDrawTotal = 1000;
// The orange comes up now and then without crowding out the small fruits the pile needs.
inline constexpr int kOrangeWeight = 50;

// The draw weight an Arrow or InvincibleFruit item gives its special fruit: EffectValue x
// kDrawTotal, truncated, so an effect of 1 would take the whole draw.
int SpecialWeight(const ItemEntity& item);

// One fruit of the draw catalogue: key tells catalogue entries apart (a template), id is its
// fruit's id.
template <class Key>
struct DrawFruit {
  Key key;
  int id;
};

// One entry of the draw map.
template <class Key>
struct DrawEntry {
  Key key;
  int weight;
};

// Receives the draw's debug lines, in the order they are written.
using DrawNote = std::function<void(const std::string&)>;

// The draw map, in order: the ordinary fruits of catalogue (all but the invincible, arrow and
// orange fruits) with an equal share of what the others leave, then the special fruits in the
// order of the items that weigh them, then the orange with kOrangeWeight. A key weighed again
// keeps its place. Writes each weight to note as it is set. A missing item throws
// MissingReference.
template <class Key>
std::vector<DrawEntry<Key>> DrawWeights(const std::vector<DrawFruit<Key>>& catalogue,
                                        const ItemList& items, const DrawNote& note) {
  std::vector<DrawEntry<Key>> map;
  auto set = [&map](Key key, int weight) {
    for (DrawEntry<Key>& entry : map) {
      if (entry.key == key) {
        entry.weight = weight;
        return;
      }
    }
    map.push_back({key, weight});
  };

  std::vector<Key> ordinary;
  for (const DrawFruit<Key>& fruit : catalogue) {
    if (fruit.id != Const::InvincibleFruitId && fruit.id != Const::ArrowId &&
        fruit.id != Const::OrangeId) {
      ordinary.push_back(fruit.key);
    }
  }
  for (Key key : ordinary)
    set(key, 0);

  // Every fruit of id gets the weight of item (the orange's without one), written to slot.
  auto weigh = [&](int id, const ItemEntity* item, int& slot, const char* label) {
    for (const DrawFruit<Key>& fruit : catalogue) {
      if (fruit.id != id) continue;
      slot = item ? SpecialWeight(*item) : kOrangeWeight;
      set(fruit.key, slot);
      note(label + std::to_string(slot));
    }
  };
  int invincibleWeight = 0;
  int arrowWeight = 0;
  int orangeWeight = 0;
  for (const auto& owned : items) {
    const ItemEntity& item = engine::Checked(owned.get());
    if (item.Type == ItemType::Arrow) {
      weigh(Const::ArrowId, &item, arrowWeight, "arrowWeight: ");
    } else if (item.Type == ItemType::InvincibleFruit) {
      weigh(Const::InvincibleFruitId, &item, invincibleWeight, "invincibleFruitWeight: ");
    }
  }
  weigh(Const::OrangeId, nullptr, orangeWeight, "OrangeWeight: ");

  int n = static_cast<int>(ordinary.size());
  int share = n == 0 ? 0 : (kDrawTotal - arrowWeight - invincibleWeight - orangeWeight) / n;
  note("otherFruitWeight: " + std::to_string(share));
  for (Key key : ordinary)
    set(key, share);
  return map;
}

// The entry a random value picked, and whether the running total reached it (false for the
// fall-back to the last entry).
struct DrawPick {
  size_t index;
  bool matched;
};

// Walks map with a running total in 32-bit floats and picks the first entry whose total is
// at least r; past the final total, the last entry. Nothing when map is empty.
template <class Key>
std::optional<DrawPick> PickDrawEntry(const std::vector<DrawEntry<Key>>& map, int r) {
  float total = 0;
  for (size_t i = 0; i < map.size(); ++i) {
    total += static_cast<float>(map[i].weight);
    if (static_cast<float>(r) <= total) return DrawPick{i, true};
  }
  if (map.empty()) return std::nullopt;
  return DrawPick{map.size() - 1, false};
}
