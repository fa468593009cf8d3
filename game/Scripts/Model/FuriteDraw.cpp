#include "game/Scripts/Model/FuriteDraw.h"

int SpecialWeight(const ItemEntity& item) {
  return static_cast<int>(item.EffectValue() * static_cast<float>(kDrawTotal));
}
