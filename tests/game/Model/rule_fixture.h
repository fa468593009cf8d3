#pragma once

#include <memory>

#include "game/Scripts/Model/ItemEntity.h"

namespace model_test {

// An owned item as the rules read it.
inline std::shared_ptr<ItemEntity> Item(ItemType type, float baseValue, int level, int id = 0,
                                        float value = 1) {
  auto item = std::make_shared<ItemEntity>();
  item->Id = id;
  item->Type = type;
  item->Level = level;
  item->MaxLevel = 10;
  item->Value = value;
  item->BaseValue = baseValue;
  return item;
}

}  // namespace model_test
