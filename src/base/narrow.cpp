// Checked narrowing: every signed 16-bit position, index and size goes through here.
#include "base/narrow.h"

#include <cmath>
#include <limits>

#include "base/failure.h"

namespace termix {

namespace {
template <typename T>
T narrowChecked(int64_t value) {
    // The limits widen to 64 bits for the comparison, so it is exact: for int16_t 32767 passes and
    // 32768 throws.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw Failure(err::kOverflow);
    return static_cast<T>(value);
}

template <typename T>
T roundChecked(double value) {
    const double r = roundHalfEven(value);
    // Tested after rounding: for int16_t 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
    // throws. The condition is written as a negated "in range" because NaN fails every comparison
    // and so throws too, before the cast, which is undefined for values out of range.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw Failure(err::kOverflow);
    return static_cast<T>(r);
}
}  // namespace

int16_t toInt16(int64_t value) { return narrowChecked<int16_t>(value); }
int32_t toInt32(int64_t value) { return narrowChecked<int32_t>(value); }

double roundHalfEven(double value) { return std::nearbyint(value); }  // default FE_TONEAREST is half-even

int16_t roundToInt16(double value) { return roundChecked<int16_t>(value); }
int32_t roundToInt32(double value) { return roundChecked<int32_t>(value); }

}  // namespace termix
