#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/Scripts/Model/ItemEntity.h"

// What an owned item does to the run, as plain arithmetic in 32-bit floats on its
// EffectValue (BaseValue x Level). The managers apply the results to the scene.

// A floored shrink factor never drops below this, so that a spawned fruit stays visible and
// the right way round however far its shrink item was levelled.
inline constexpr float kShrinkFloor = 0.1f;

// Why baseValue cannot drive item: its EffectValue at MaxLevel is not finite, or the formula
// of its kind leaves the range of what it becomes: the experience bonus of a merge of
// largestPoints, the draw weight (x kDrawTotal) of a special fruit, the box's scale (Value x
// (1 + EffectValue)) or the shrink factor. "" when every formula stays in range.
std::string WhyEffectUnusable(const ItemEntity& item, float baseValue, int largestPoints);

// The scale factor item gives a fruit of fruitId: 1 - EffectValue for a FruitShrink item
// whose Id is fruitId, 1 for any other item. With floor, a factor <= 0 becomes kShrinkFloor.
float ShrinkFactor(const ItemEntity& item, int fruitId, bool floor);

// The bonus experience item adds to a gain of points: EffectValue x points, truncated, for an
// Exp item (held at the 32-bit range); 0 for any other item.
int ExperienceBonus(const ItemEntity& item, int points);

// True for the kinds that act on the box (BasketWidthIncrease, BasketHeightIncrease).
bool IsBoxItem(const ItemEntity& item);

// The box's scale at the start of a run after item: its axis multiplied by
// (1 + EffectValue), so that several items of one kind compound; any other item leaves it.
engine::Vec3 BoxScaleAtRunStart(engine::Vec3 scale, const ItemEntity& item);

// Where the box stands and how it is scaled.
struct BoxPlacement {
  engine::Vec3 position;
  engine::Vec3 scale;
};

// The box after item was chosen: its axis set to the item's Value x (1 + EffectValue),
// whatever it was before. A taller box is raised by half the change, so that its bottom edge
// stays put; a wider box grows about its centre. Any other item leaves the box as it is.
BoxPlacement BoxAfterChoice(BoxPlacement box, const ItemEntity& item);
