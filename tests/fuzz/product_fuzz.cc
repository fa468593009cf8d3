// libFuzzer target for the product and item records: whatever a product file and an item
// file hold, a start loads them without undefined behaviour (float-to-int conversions
// included), a value it takes drives every effect of its item in range, and the shop's
// figures (price, descriptions) come out for any level read. The input is split at its
// first newline: the part before it is every product's file, the rest every item's.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "fuzz_folder.h"
#include "game/Scripts/Model/FuriteDraw.h"
#include "game/Scripts/Model/ItemEffects.h"

namespace {

void Exercise(const ItemEntity& loaded, const ItemEntity& authored) {
  if (loaded.BaseValue != authored.BaseValue) {
    fuzz::Check(loaded.WhyNotABaseValue(loaded.BaseValue).empty(), "a taken value is usable");
  }
  ItemEntity item = loaded;
  for (int level : {0, 1, loaded.Level, loaded.MaxLevel}) {
    item.Level = level;
    ExperienceBonus(item, loaded.largestMergePoints);
    SpecialWeight(item);
    engine::Vec3 scale = BoxScaleAtRunStart({1, 1, 1}, item);
    BoxPlacement box = BoxAfterChoice({{0, 0, 0}, {1, 1, 1}}, item);
    float shrink = ShrinkFactor(item, item.Id, true);
    if (level == loaded.MaxLevel) {
      fuzz::Check(std::isfinite(scale.x) && std::isfinite(scale.y), "a finite box at run start");
      fuzz::Check(std::isfinite(box.scale.x) && std::isfinite(box.position.y), "a finite box");
      fuzz::Check(std::isfinite(shrink), "a finite shrink factor");
    }
    item.GetDescription();
    item.GetNextDescription();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t newline = text.find('\n');
  std::string product = text.substr(0, newline);
  std::string item = newline == std::string::npos ? text : text.substr(newline + 1);

  engine::MemorySink log;
  static const GameData authored = fuzz::Start();
  for (const auto& p : authored.products)
    fuzz::Write(ProductEntity::FileName(p->Id), product);
  for (const auto& i : authored.items)
    fuzz::Write(ItemEntity::FileName(i->Id), item);

  GameData game = fuzz::Start();
  for (const auto& line : log.Lines())
    fuzz::Check(line.text.size() < 400, "a short line");
  for (size_t i = 0; i < game.items.size(); ++i)
    Exercise(*game.items[i], *authored.items[i]);
  for (const auto& p : game.products) {
    fuzz::Check(p->CurrentPrice() >= 0, "a price of 0 or more");
    p->GetDescription();
    p->GetNextDescription();
  }
  fuzz::Clear();
  return 0;
}
