// The bench's needle rule, which the pictures and the needle expectations rely on.
#include <gtest/gtest.h>

#include <limits>

#include "bench/needle.h"

namespace kestova {
namespace {

host::Needle needle_about(int32_t cx, int32_t cy, host::NeedleRow* table, uint32_t rows) {
    host::Needle n{};
    n.header.position = {cx, cy};  // the rotation centre
    n.table = table;
    n.table_rows = rows;
    return n;
}

TEST(NeedleRule, points_at_the_rows_and_interpolates_in_value_between_them) {
    // A dial about (50, 50): 0 at nine o'clock, 100 at twelve, 200 at three, 300 at six. The
    // rows' degrees are the host's own working and say nothing here.
    host::NeedleRow table[] = {{{10, 50}, 0, 45}, {{50, 10}, 100, 45}, {{90, 50}, 200, 45}, {{50, 90}, 300, 45}};
    host::Needle n = needle_about(50, 50, table, 4);
    struct Case {
        double value;
        double angle;
    } cases[] = {
        {0, 270}, {100, 0}, {200, 90}, {300, 180},  // on the rows
        {50, 315}, {150, 45}, {250, 135},            // halfway, across the wrap at twelve
        {-40, 270}, {400, 180},                      // beyond the ends: rest on the end rows
        {std::numeric_limits<double>::quiet_NaN(), 270},
    };
    for (const Case& c : cases) EXPECT_NEAR(bench::needle_target_angle(n, c.value), c.angle, 1e-9) << c.value;
}

TEST(NeedleRule, a_falling_table_is_read_in_dial_order) {
    host::NeedleRow table[] = {{{50, 10}, 10, 0}, {{90, 50}, 0, 0}};  // 10 at twelve, 0 at three
    host::Needle n = needle_about(50, 50, table, 2);
    EXPECT_NEAR(bench::needle_target_angle(n, 5), 45, 1e-9);
    EXPECT_NEAR(bench::needle_target_angle(n, 20), 0, 1e-9);
}

TEST(NeedleRule, turns_at_most_the_rate_per_tick_the_short_way_round) {
    EXPECT_DOUBLE_EQ(bench::needle_step(10, 50, 5), 15);
    EXPECT_DOUBLE_EQ(bench::needle_step(10, 350, 5), 5);
    EXPECT_DOUBLE_EQ(bench::needle_step(2, 350, 5), 357);
    EXPECT_DOUBLE_EQ(bench::needle_step(10, 12, 5), 12);
    EXPECT_DOUBLE_EQ(bench::needle_step(10, 200, 0), 200);  // no limit
}

TEST(NeedleRule, a_needle_without_a_table_takes_the_hosts_degrees_from_three_oclock_clockwise) {
    host::Needle n = needle_about(50, 50, nullptr, 0);
    struct Case {
        double value;
        double angle;  // clockwise from up
    } cases[] = {
        {0, 90}, {90, 180}, {180, 270}, {270, 0},  // three, six, nine and twelve o'clock
        {360 + 45, 135}, {-90, 0},                 // whole turns and negative values wrap
        {std::numeric_limits<double>::quiet_NaN(), 90},
        {std::numeric_limits<double>::infinity(), 90},
    };
    for (const Case& c : cases) EXPECT_NEAR(bench::needle_target_angle(n, c.value), c.angle, 1e-9) << c.value;
}

TEST(SpriteRule, turns_counter_clockwise_and_rises_for_positive_values) {
    // A card turned by a heading of 90 brings east to the top: the picture turns 90 to the left.
    EXPECT_DOUBLE_EQ(bench::sprite_turn(90, 1.0), -90);
    // The standby ball: bank scaled by -1 turns clockwise; a nose-down pitch (positive) lifts it.
    EXPECT_DOUBLE_EQ(bench::sprite_turn(20, -1.0), 20);
    EXPECT_DOUBLE_EQ(bench::sprite_drop(10, 1.2), -12);
    EXPECT_DOUBLE_EQ(bench::sprite_turn(1e308, 1e10), 0);  // beyond any double: no turn
}

}  // namespace
}  // namespace kestova
