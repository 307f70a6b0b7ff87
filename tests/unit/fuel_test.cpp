// The fuel panel: quantity readouts with their low-fuel blink, the feed event each slow cycle, the
// pumps-off mask the systems simulation reads, and the pushbuttons dropping out with power.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "overhead/fuel.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::fuel::Child;

constexpr double kKgPerPound = 0.4536;

class Fuel : public OverheadPanel {
protected:
    Fuel() : OverheadPanel({&module::gauge_header_Fuel}) {}
    host::GaugeHeader& panel_ = module::gauge_header_Fuel;
    // Fuel weight 1 lb/gal: a tank of kg / 0.4536 gallons holds kg. The panel reads the tanks on
    // its tick, before the readouts are drawn.
    void tanks(double left_kg, double right_kg) {
        set(SimVar::kFuelWeight, 1);
        set(SimVar::kFuelTankB, left_kg / kKgPerPound);
        set(SimVar::kFuelTankA, right_kg / kKgPerPound);
        tick();
    }
    void pumps(double xfeed, double l1, double l2, double r1, double r2) {
        fuel_xfeed_pos = xfeed;
        fuelpump_left_1_pos = l1;
        fuelpump_left_2_pos = l2;
        fuelpump_right_1_pos = r1;
        fuelpump_right_2_pos = r2;
    }
};

TEST_F(Fuel, a_tank_below_41_kg_blinks_lo_twice_a_second_and_41_shows_steadily) {
    tanks(40.5, 41.5);
    EXPECT_EQ(text(panel_, kLeftReadout), "  40");  // first without LO
    EXPECT_EQ(text(panel_, kLeftReadout), "  40");  // the same redraw period: no change
    EXPECT_EQ(text(panel_, kRightReadout), "  41");
    tick(9);
    EXPECT_EQ(text(panel_, kLeftReadout), "LO40");
    tick(9);
    EXPECT_EQ(text(panel_, kLeftReadout), "  40");
    EXPECT_EQ(text(panel_, kRightReadout), "  41");
    tanks(3000, 0);
    EXPECT_EQ(text(panel_, kLeftReadout), "3000");
    EXPECT_EQ(text(panel_, kRightReadout), "   0");  // its first low redraw
}

// A readout writes its text only when it would change: it must still follow every change, also one
// back to a text it showed before. (Below the low mark the first two characters blink.)
TEST_F(Fuel, a_readout_follows_its_tank_back_and_forth_across_the_low_mark) {
    const std::pair<double, const char*> steps[] = {
        {500.5, " 500"}, {500.5, " 500"}, {600.5, " 600"}, {500.5, " 500"}, {40.5, "40"},
        {41.5, "  41"},  {40.5, "40"},    {12.5, "12"},    {40.5, "40"},    {500.5, " 500"},
    };
    for (const auto& [kg, shows] : steps) {
        tanks(kg, 700.5);
        const std::string left = text(panel_, kLeftReadout);
        if (kg < overhead::fuel::kLowKg) {
            EXPECT_TRUE(left.starts_with("  ") || left.starts_with("LO")) << kg << ": " << left;
            EXPECT_EQ(left.substr(2), shows) << kg;
        } else {
            EXPECT_EQ(left, shows) << kg;
        }
        EXPECT_EQ(text(panel_, kRightReadout), " 700") << kg;
    }
}

// The host owns the text buffers: at an install it may hand over new ones, or the same place with
// something else in it. Either way the readouts write their text afresh.
TEST_F(Fuel, readouts_write_into_the_buffers_the_host_gives_at_an_install) {
    tanks(1234.5, 700.5);
    ASSERT_EQ(text(panel_, kLeftReadout), "1234");
    auto* left = reinterpret_cast<host::String*>(child(panel_, kLeftReadout));
    auto* right = reinterpret_cast<host::String*>(child(panel_, kRightReadout));
    kill();
    std::fill(left->text, left->text + left->max_length, 'x');
    install();
    std::vector<char> fresh(right->max_length + 1u, '\0');
    char* given = std::exchange(right->text, fresh.data());
    tick();
    EXPECT_EQ(text(panel_, kLeftReadout), "1234");
    EXPECT_EQ(text(panel_, kRightReadout), " 700");
    EXPECT_STREQ(fresh.data(), " 700");
    right->text = given;
}

TEST_F(Fuel, hostile_quantities_stay_inside_the_four_characters) {
    for (double gallons : {1e308, -1e308, std::numeric_limits<double>::quiet_NaN()}) {
        set(SimVar::kFuelTankB, gallons);
        tick();
        EXPECT_LE(text(panel_, kLeftReadout).size(), 4u) << gallons;
    }
}

TEST_F(Fuel, each_slow_cycle_tells_the_simulator_which_tank_feeds) {
    struct Case {
        double xfeed, l1, l2, r1, r2;
        KeyEvent feed;
    } cases[] = {
        {0, 1, 1, 1, 1, KeyEvent::kFuelFeedNormal},     {1, 1, 1, 1, 1, KeyEvent::kFuelFeedNormal},
        {1, 0, 1, 0, 0, KeyEvent::kFuelFeedFromLeft},   {1, 0, 0, 1, 0, KeyEvent::kFuelFeedFromRight},
        {1, 0, 0, 0, 0, KeyEvent::kFuelFeedNormal},     {0, 0, 1, 0, 0, KeyEvent::kFuelFeedNormal},
    };
    power_up();
    for (const Case& c : cases) {
        pumps(c.xfeed, c.l1, c.l2, c.r1, c.r2);
        mark();
        tick(9);
        EXPECT_EQ(sent(c.feed), 1) << c.xfeed << c.l1 << c.l2 << c.r1 << c.r2;
        EXPECT_EQ(sent(KeyEvent::kFuelFeedNormal) + sent(KeyEvent::kFuelFeedFromLeft) + sent(KeyEvent::kFuelFeedFromRight), 1);
    }
}

TEST_F(Fuel, the_pumps_off_mask_names_each_side_without_pumps_or_cross_feed) {
    struct Case {
        double xfeed, l1, l2, r1, r2, mask;
    } cases[] = {{0, 0, 0, 0, 0, 3}, {0, 1, 0, 0, 0, 2}, {0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0}};
    power_up();
    for (const Case& c : cases) {
        pumps(c.xfeed, c.l1, c.l2, c.r1, c.r2);
        tick();
        EXPECT_EQ(fuel_pumps_off_mask, c.mask) << c.xfeed << c.l1 << c.l2 << c.r1 << c.r2;
    }
}

TEST_F(Fuel, a_cold_cockpit_has_its_pumps_out_and_power_loss_drops_them_again) {
    power_up();
    EXPECT_EQ(fuelpump_left_1_pos, 0);  // dropped while the cockpit was dark
    for (auto [x, y] : {std::pair{86, 50}, {30, 80}, {64, 80}, {108, 80}, {142, 80}}) click(panel_, x, y);
    EXPECT_EQ(starts("Switch_Push"), 1u);  // one click sound at a time
    for (double p : {fuelpump_left_1_pos, fuelpump_left_2_pos, fuelpump_right_1_pos, fuelpump_right_2_pos, fuel_xfeed_pos})
        EXPECT_EQ(p, 1);
    engfire2_fuel_shutoff = 1;
    tick();
    EXPECT_TRUE(shown(panel_, kPumpL1Lamp));
    EXPECT_EQ(icon(panel_, kPumpL1Lamp), 1);
    EXPECT_EQ(icon(panel_, kLeftValve), 1);   // open
    EXPECT_EQ(icon(panel_, kRightValve), 2);  // closed by the fire handle

    power_off();
    for (double p : {fuelpump_left_1_pos, fuelpump_left_2_pos, fuelpump_right_1_pos, fuelpump_right_2_pos, fuel_xfeed_pos})
        EXPECT_EQ(p, 0);
    EXPECT_FALSE(shown(panel_, kPumpL1Lamp));
    EXPECT_FALSE(shown(panel_, kLeftReadout));
    EXPECT_EQ(icon(panel_, kRightValve), 0);
}

TEST_F(Fuel, an_interruption_hides_the_lamps_but_keeps_the_pumps) {
    power_up();
    pumps(1, 1, 1, 1, 1);
    ext_pwr = 1;  // a change of source: one second without power
    tick(2);
    ASSERT_EQ(main_power_state, 1);
    EXPECT_EQ(fuelpump_left_1_pos, 1);
    EXPECT_EQ(fuel_xfeed_pos, 1);
    EXPECT_FALSE(shown(panel_, kPumpL1Lamp));
    EXPECT_FALSE(shown(panel_, kRightReadout));
}

TEST_F(Fuel, stored_pump_positions_are_held_to_on_and_off) {
    reload({{"FUEL", "fuelpump_left_1_pos", "7"}, {"FUEL", "fuel_xfeed_pos", "-2"}});
    EXPECT_EQ(fuelpump_left_1_pos, 1);
    EXPECT_EQ(fuel_xfeed_pos, 0);
    EXPECT_EQ(fuelpump_right_2_pos, 1);  // the default
}

}  // namespace
}  // namespace kestova::testing
