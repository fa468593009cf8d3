#pragma once

#include <cstdint>

// A product's price at a level: price + increment × level, worked out in 64 bits and clamped
// into 0 ... INT32_MAX, so that a level read from a file can neither overflow the price nor
// make it negative (a negative price would pay the buyer).
int ClampedPrice(int price, int increment, int level);
