/*
 * Scales an item's effect to a draw weight: 0.25 gives 250.
 */
#include "game/Scripts/Model/FuriteDraw.h"

#include "engine/core/math.h"

int SpecialWeight(const ItemEntity& item) {
  return engine::SaturatingToInt32(item.EffectValue() * static_cast<float>(kDrawTotal));
}
