/*
 * Exercises the number conversions of module/numeric.h at their edges and the integer formatter of
 * readout_text.h. The casts and finite_or are held against fixed expected results. For put_int the
 * reference is snprintf, run with the same value and width, so padding, signs and overlong numbers
 * have to match it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <limits>

#include "module/numeric.h"
#include "module/readout_text.h"

namespace kestova {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Fractions are dropped towards zero, so -0.5 gives 0. Each target has its own ceiling:
// 2147483648.0 is one too many for int32_t but still exact in uint32_t.
TEST(SaturatingCast, truncates_toward_zero_and_never_lets_a_hostile_value_through) {
    struct Case {
        double in;
        int32_t as_int32;
        uint32_t as_uint32;
    } cases[] = {
        {2.7, 2, 2},
        {-0.5, 0, 0},
        {-2.7, -2, 0},
        {kNan, 0, 0},
        {kInf, INT32_MAX, UINT32_MAX},
        {-kInf, INT32_MIN, 0},
        {1e300, INT32_MAX, UINT32_MAX},
        {-1e300, INT32_MIN, 0},
        {2147483647.9, INT32_MAX, 2147483647u},
        {2147483648.0, INT32_MAX, 2147483648u},
        {-2147483648.9, INT32_MIN, 0},
        {4294967295.5, INT32_MAX, UINT32_MAX},
        {4294967296.0, INT32_MAX, UINT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module::to_int32(c.in), c.as_int32) << c.in;
        EXPECT_EQ(module::to_uint32(c.in), c.as_uint32) << c.in;
    }
    // The limit follows the target type: -40000 would fit 32 bits but stops at -32768 for int16_t.
    EXPECT_EQ(module::saturating_cast<int64_t>(1e30), INT64_MAX);
    EXPECT_EQ(module::saturating_cast<int16_t>(-40000.0), INT16_MIN);
}

TEST(FiniteOr, replaces_only_nan_and_infinities) {
    EXPECT_EQ(module::finite_or(kNan, 3), 3);
    EXPECT_EQ(module::finite_or(kInf, 3), 3);
    EXPECT_EQ(module::finite_or(-kInf, 3), 3);
    EXPECT_EQ(module::finite_or(-1e300, 3), -1e300);
    EXPECT_EQ(module::finite_or(0.0, 3), 0.0);
}

TEST(ReadoutText, writes_a_whole_number_as_the_c_library_does) {
    struct Case {
        int32_t value;
        int width;
    } cases[] = {{0, 4}, {7, 4}, {41, 4}, {9999, 4}, {12345, 4}, {-5, 2}, {-99, 2}, {40, 2},
                 {0, 0}, {-1, 1}, {INT32_MAX, 4}, {INT32_MIN, 4}, {INT32_MIN, 12}};
    for (const Case& c : cases) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%*d", c.width, static_cast<int>(c.value));
        char out[32];
        char* end = module::put_int(out, c.value, c.width);
        // The string is cut at the returned end, so put_int need not write a terminating zero.
        EXPECT_EQ(std::string(out, end), expected) << c.value << " in " << c.width;
    }
}

}  // namespace
}  // namespace kestova
