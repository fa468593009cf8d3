#pragma once

#include <string>

#include "game/Scripts/Model/ProductEntity.h"
#include "game/Scripts/Model/Settings.h"

// What buying the product once more gives, in the player's terms, for the shop row's line
// under its description (which tells what was bought so far): a raised item its per-level
// effect before and after ("3.0% → 3.2%"), a cap its per-run allowance before and after, a
// stock the stock before and after, and a levelled product at its maximum that it is maxed.
std::string ProductNextLevel(const ProductEntity& product, const Settings& record);
