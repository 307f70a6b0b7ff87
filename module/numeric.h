// Turning simulator doubles into integers. A simulator value may be NaN, infinite or huge; none
// of those may reach a C++ cast, whose result would be undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kestova::module {

// Truncates toward zero; NaN gives 0, values beyond the range give its nearest end.
template <typename Int>
constexpr Int saturating_cast(double value) {
    static_assert(std::numeric_limits<Int>::is_integer);
    if (value != value) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest double below max+1, so that the cast below stays in range for 64-bit types.
    constexpr double hi_exclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (value <= lo) return std::numeric_limits<Int>::min();
    if (value >= hi_exclusive) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

constexpr int32_t to_int32(double value) { return saturating_cast<int32_t>(value); }
constexpr uint32_t to_uint32(double value) { return saturating_cast<uint32_t>(value); }

// A simulator value that is not a finite number counts as `fallback`.
constexpr double finite_or(double value, double fallback) {
    return (value == value && value - value == 0.0) ? value : fallback;
}

}  // namespace kestova::module
