// Checked narrowing and rounding to the signed 16- and 32-bit values the system stores.
#pragma once

#include <cstdint>

namespace termix {

// Narrows an integer to signed 16 bits; throws Failure(overflow) when it does not fit.
int16_t toInt16(int64_t value);
// Narrows an integer to signed 32 bits; throws Failure(overflow) when it does not fit.
int32_t toInt32(int64_t value);
// Rounds to nearest, halves to even, then narrows; throws Failure(overflow) (also for NaN).
int16_t roundToInt16(double value);
int32_t roundToInt32(double value);
// Rounds to nearest, halves to even, without narrowing.
double roundHalfEven(double value);

}  // namespace termix
