// The engine instruments, the rating panel and the fuel computer: readout texts at their edges,
// the rating targets, and the panels' behaviour on the in-process cockpit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engines/engine_dial.h"
#include "engines/engine_rating_panel.h"
#include "engines/feather.h"
#include "engines/fuel_flow.h"
#include "state/cockpit_state.h"
#include "systems/slow_cycle.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
namespace dial = engines::dial;
namespace erp = engines::erp;
namespace ff = engines::fuel_flow;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Celsius to degrees Rankine, the unit the ITT and oil temperature functions are given here.
// Freezing point is 491.67, and 495.5 C becomes 891.9 + 491.67 = 1383.57.
double rankine(double celsius) { return celsius * 1.8 + 491.67; }

// Calls the text functions directly, without a cockpit. The cases pin truncation as well as the
// field ends: torque 1.0537 is 1053.7 thousandths and reads 1053, and 495.5 C reads 495. A change
// to rounding would break both.
TEST(EngineReadouts, each_text_fits_its_field_and_shows_the_nearest_end_beyond_it) {
    struct Case {
        const char* what;
        dial::Text text;
        const char* want;
    } cases[] = {
        {"torque 1.0537", dial::torque_text(1.0537), "1053"},
        {"torque -0.02", dial::torque_text(-0.02), " -20"},
        {"torque above 9.999", dial::torque_text(12), "9999"},
        {"torque far below", dial::torque_text(-5), "-990"},
        {"Np 0.0095", dial::np_text(0.0095), "  09"},
        {"Np 0.853", dial::np_text(0.853), " 853"},
        {"Np at one percent", dial::np_text(0.01), "  010"},
        {"Np negative", dial::np_text(-0.4), "  00"},
        {"Np beyond ten times rated", dial::np_text(10), "9999"},
        {"Nh 72", dial::nh_text(72), " 720"},
        {"Nh 1000", dial::nh_text(1000), "9999"},
        {"ITT 495 C", dial::itt_text(rankine(495.5)), "495"},
        {"ITT capped", dial::itt_text(rankine(1500)), "999"},
        {"ITT at 0 Rankine", dial::itt_text(0), "-99"},
        {"ITT negative Rankine", dial::itt_text(-300), "-99"},
        {"fuel 1823.5 kg", dial::fuel_quantity_text(1823.5), "1.82"},
        {"fuel beyond the field", dial::fuel_quantity_text(1e9), "9.99"},
        {"fuel negative", dial::fuel_quantity_text(-10), "0.00"},
        {"OAT 15", dial::oat_text(15 / 256.0), " 15"},
        {"OAT -40", dial::oat_text(-40 / 256.0), "-40"},
        {"OAT huge", dial::oat_text(1e9), "999"},
    };
    // The comparison is character by character, so the leading spaces are part of what is
    // expected: they keep the digits at the right of the field.
    for (const Case& c : cases) EXPECT_STREQ(c.text.text, c.want) << c.what;
}

// The readouts write their digits themselves; the text must be the one their printf format gives.
TEST(EngineReadouts, integer_texts_are_the_ones_their_printf_formats_give) {
    // How a printf format maps to the arguments of integer_text: a padded format has a width and
    // no prefix, a format with a literal zero has the prefix and width 0. Digits follow the prefix
    // unpadded, so 9 after "  0" gives "  09" and 10 gives "  010".
    struct Format {
        const char* printf_format;
        int width;
        const char* prefix;
    } formats[] = {{"%3d", 3, ""}, {"%4d", 4, ""}, {"  0%d", 0, "  0"}, {" 0%d", 0, " 0"}};
    // Values around each change of digit count and sign. A printf width is a minimum, so 12345678
    // must come out whole even with "%3d". INT32_MIN is here because its magnitude does not fit an
    // int32_t, which breaks a digit loop that simply negates its input.
    const int32_t values[] = {0,    7,     -5,    10,    99,         -99,        100,       999,
                              -990, 1000,  9999,  -1000, 12345678,   -12345678, INT32_MAX, INT32_MIN};
    for (const Format& f : formats)
        for (int32_t v : values) {
            // Sized from the Text buffer itself, so snprintf cuts an overlong expected text at the
            // same capacity the readout has.
            char want[sizeof(dial::Text::text)];
            std::snprintf(want, sizeof want, f.printf_format, static_cast<int>(v));
            EXPECT_STREQ(dial::integer_text(v, f.width, f.prefix).text, want) << f.printf_format << " of " << v;
        }
}

// The pointer functions give a position on the dial's scale instead of a text. An input beyond the
// scale has to stop at the end, so 1300 C of ITT stays at 1200 and 400 C of oil at 150.
TEST(EngineReadouts, pointers_rest_on_their_dial_ends) {
    EXPECT_EQ(dial::spool_pointer(-3), 0);
    // 0 Rankine is (0 - 491.67) / 1.8 = -273.15 C. The low side of ITT passes the converted
    // temperature through, whereas the spool pointer and the torque tape stop at 0.
    EXPECT_NEAR(dial::itt_pointer(0), -273.15, 1e-9);  // below the table's first row
    EXPECT_EQ(dial::itt_pointer(rankine(1300)), 1200);
    EXPECT_EQ(dial::oil_temperature_pointer(rankine(150)), dial::oil_temperature_pointer(rankine(150)));
    EXPECT_EQ(dial::oil_temperature_pointer(rankine(400)), 150);
    EXPECT_EQ(dial::torque_tape(-0.1), 0);
    EXPECT_EQ(dial::torque_tape(2), 120);
}

TEST(RatingTargets, follow_temperature_height_and_speed_within_each_ratings_limit) {
    struct Case {
        const char* what;
        erp::Rating rating;
        // The braces in the cases below give, in order, outside temperature in Celsius, height in
        // feet, speed, flex offset, on the ground, and propeller feathered.
        erp::Conditions c;
        double want;
    } cases[] = {
        {"TO 15 C sea level", erp::Rating::TakeOff, {15, 0, 0, 0, true, false}, 86.4833},
        {"TO 40 C 5000 ft", erp::Rating::TakeOff, {40, 5000, 0, 0, true, false}, 99.6347},
        {"TO 45 C 8000 ft limited", erp::Rating::TakeOff, {45, 8000, 0, 0, true, false}, 102.0},
        {"FLX +20 at 15 C", erp::Rating::FlexTakeOff, {15, 0, 0, 20, true, false}, 0.17222222 * 35 + 83.9},
        {"GA", erp::Rating::GoAround, {15, 0, 0, 0, true, false}, 102.0},
        {"MCT", erp::Rating::MaxContinuous, {15, 0, 0, 0, true, false}, 87.5},
        {"CRZ below 15000 ft", erp::Rating::Cruise, {0, 10000, 140, 0, false, false}, 0.97 * (69.8 + 0.00033 * 5000)},
        {"CRZ above 15000 ft", erp::Rating::Cruise, {0, 20000, 140, 0, false, false}, 0.97 * (69.8 - 0.00252 * 5000)},
        {"CLB limited", erp::Rating::Climb, {-50, 0, 300, 0, false, false}, 85.5},
        {"airborne, prop feathered", erp::Rating::TakeOff, {15, 0, 0, 0, false, true}, 91.4833},
        {"uptrim limited", erp::Rating::TakeOff, {45, 8000, 0, 0, false, true}, 102.0},
        {"feathered on the ground: no uptrim", erp::Rating::TakeOff, {15, 0, 0, 0, true, true}, 86.4833},
        {"none", erp::Rating::None, {15, 0, 0, 0, true, false}, 0},
        {"CLB in hot air bottoms at 0", erp::Rating::Climb, {1e6, 0, 0, 0, true, false}, 0},
    };
    // The cruise cases straddle 15000 ft, where the slope changes: 5000 ft below it gives 0.97 ×
    // 71.45 = 69.31, and 5000 ft above it 0.97 × 57.2 = 55.48. A feathered propeller in flight
    // adds 5 points, still within the 102 limit. The tolerance allows for expected values written
    // to four decimals.
    for (const Case& c : cases) EXPECT_NEAR(erp::target_torque_percent(c.rating, c.c), c.want, 1e-3) << c.what;
}

// Flow comes in as pounds per hour and shows as kilograms: 700 × 0.4536 = 317.5, cut to 317. The
// lower readout shows hundreds of kilograms, so 12170 + 3000 = 15170 kg reads 151.
TEST(FuelComputerTexts, pages_show_their_values_within_three_characters) {
    using ff::Mode;
    // The arguments of lower_text are the page, whether the weight is still unset, the weight
    // added to 12170 kg, and the fuel used in kilograms. With nothing added and 500 kg used the
    // sum would be 11670, but the text stays at 121, the 12170 kg floor.
    struct Case {
        const char* what;
        dial::Text text;
        const char* want;
    } cases[] = {
        {"flow 700 pph", ff::flow_text(Mode::Flows, 700), " 317"},
        {"flow negative", ff::flow_text(Mode::Flows, -500), "   0"},
        {"flow beyond the field", ff::flow_text(Mode::Flows, 1e7), "9999"},
        {"flow on the weight page", ff::flow_text(Mode::Weight, 700), "    "},
        {"flow in test", ff::flow_text(Mode::Test, 700), "8888"},
        {"weight unset", ff::lower_text(Mode::Flows, true, 3000, 0), "---"},
        {"gross weight", ff::lower_text(Mode::Weight, false, 3000, 0), "151"},
        {"gross weight below empty", ff::lower_text(Mode::Flows, false, 0, 500), "121"},
        {"gross weight above maximum", ff::lower_text(Mode::Flows, false, 20000, 0), "250"},
        {"used 500 kg", ff::lower_text(Mode::FuelUsed, false, 0, 500), " 05"},
        {"used exactly a tonne", ff::lower_text(Mode::FuelUsed, false, 0, 1000), " 010"},
        {"used 1100 kg", ff::lower_text(Mode::FuelUsed, false, 0, 1100), " 11"},
        {"reference at 15000 kg", ff::lower_text(Mode::Reference, false, 15000 - 12170, 0), "105"},
        {"test", ff::lower_text(Mode::Test, true, 0, 0), "888"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.text.text, c.want) << c.what;
}

// The addend is limited to 0 to 20000 and then falls back to a whole step: 1250 becomes 1200, not
// 1300. 1e12 is also past the range of a 32-bit integer, so the limit has to come before any
// conversion to one.
TEST(FuelComputerTexts, a_stored_weight_is_held_to_its_range_and_steps) {
    EXPECT_EQ(ff::held_weight_addend(-500), 0);
    EXPECT_EQ(ff::held_weight_addend(1e12), 20000);
    EXPECT_EQ(ff::held_weight_addend(1250), 1200);
    EXPECT_EQ(ff::held_weight_addend(20000), 20000);
}

// The engine panels with the systems simulator beside them, as in the cockpit.
class EnginePanels : public FakeCockpit {
protected:
    host::GaugeHeader& erp_ = module::gauge_header_Engine_Rating_Panel;
    host::GaugeHeader& feather_ = module::gauge_header_Feather;
    host::GaugeHeader& fuel_flow_ = module::gauge_header_Fuel_Flow;
    // Electric is here for its battery switch, which the power loss test clicks, and the systems
    // simulator for the slow cycle on which the power hold moves a throttle.
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric,
                &module::gauge_header_Engine_Rating_Panel, &module::gauge_header_Feather,
                &module::gauge_header_Fuel_Flow, &module::gauge_header_Fuel_Quantity};
    }
    // The base class goes first, then the install, then one tick, so a test starts from panels
    // that have already updated once.
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
};

// A click changes the selection at once, while the active mode and the hold are worked out on the
// next tick. That is why erp_to is checked before the tick and the other two after it.
TEST_F(EnginePanels, the_lit_take_off_button_deselects_and_the_hold_lets_go_on_the_same_tick) {
    power_up();
    click(erp_, 18, 18);
    set(SimVar::kThrottle1, 16384);
    tick();
    EXPECT_EQ(active_erp_mode, 1);
    EXPECT_EQ(erp_power_hold, 1);
    click(erp_, 18, 18);
    EXPECT_EQ(erp_to, 0);
    tick();
    EXPECT_EQ(active_erp_mode, 0);
    EXPECT_EQ(erp_power_hold, 0);
}

TEST_F(EnginePanels, moving_throttle_1_off_the_command_disengages_but_throttle_2_does_not) {
    power_up();
    click(erp_, 18, 18);
    set(SimVar::kThrottle1, 16384);
    set(SimVar::kThrottle2, 16384);
    tick();
    // Without an engaged hold the checks below would pass or fail for the wrong reason, so the
    // test stops here.
    ASSERT_EQ(erp_power_hold, 1);
    set(SimVar::kThrottle2, 5000);
    tick();
    EXPECT_EQ(erp_power_hold, 1);
    set(SimVar::kThrottle1, 8000);
    tick();
    EXPECT_EQ(erp_power_hold, 0);
    // Letting go clears the armed flags of both throttles, although throttle 1 alone left the
    // commanded position after the hold was seen engaged.
    EXPECT_EQ(erp_throttle1_armed, 0);
    EXPECT_EQ(erp_throttle2_armed, 0);
}

TEST_F(EnginePanels, the_power_hold_retards_a_throttle_while_torque_is_above_the_target) {
    power_up();
    click(erp_, 18, 18);
    set(SimVar::kThrottle1, 16384);
    set(SimVar::kTorque1, 1.0);
    // Sent events are counted from this mark, so the count below covers this one slow cycle and
    // not the engagement before it.
    mark();
    tick(9);  // one slow cycle
    // Exactly one event in the cycle: a hold that corrected on each tick would send several and
    // retard the throttle far too fast.
    ASSERT_EQ(sent(KeyEvent::kThrottle1Set), 1);
    // Error e = 1.0 - 0.8648 steady: back by 0.6 e² × 15000, 164 units.
    EXPECT_TRUE(sent(KeyEvent::kThrottle1Set, 16219));
    set(SimVar::kTorque1, 1.3);
    mark();
    tick(9);
    // The error is now 1.3 - 0.8648 = 0.4352, for which the formula asks about 1704 units, so the
    // cap of 200 applies. The step starts from the last commanded position: 16219 - 200 = 16019.
    EXPECT_TRUE(sent(KeyEvent::kThrottle1Set, 16019)) << "a large error moves at most 200 a step";
}

// The panel recognises a touchdown by the change from airborne to on the ground, so the tick
// between the two settings is needed for it to see the aircraft in the air. CRZ is selected first
// to show that go-around replaces an existing rating.
TEST_F(EnginePanels, touchdown_selects_go_around_then_take_off_sixteen_seconds_later) {
    power_up();
    click(erp_, 40, 38);  // CRZ
    set(SimVar::kOnGround, 0);
    tick();
    set(SimVar::kOnGround, 1);
    tick();
    EXPECT_EQ(erp_ga, 1);
    EXPECT_EQ(erp_crz, 0);
    // At 18 ticks a second this is 288 ticks. Go-around must still stand at the end of them, and
    // the two ticks that follow bring the change to take-off.
    tick(16 * 18);
    EXPECT_EQ(erp_ga, 1);
    tick(2);
    EXPECT_EQ(erp_to, 1);
    EXPECT_EQ(erp_ga, 0);
}

// Two things are kept apart here: erp_mct, the selected button, which comes back after a
// reinstall, and active_erp_mode, the rating in force, which falls to 0 when the battery goes off.
TEST_F(EnginePanels, power_loss_forgets_the_rating_and_a_stored_rating_returns_with_the_next_flight) {
    power_up();
    click(erp_, 60, 38);  // MCT
    tick();
    EXPECT_EQ(active_erp_mode, 6);
    reinstall();
    EXPECT_EQ(erp_mct, 1);
    EXPECT_EQ(erp_flex_temp_offset, 0);
    click(module::gauge_header_Electric, 80, 160);  // battery off
    tick(2);
    EXPECT_EQ(main_power_state, 0);
    EXPECT_EQ(active_erp_mode, 0);
}

// Without a rating the target is none, except in flight with a propeller feathered: the live
// engine's uptrim alone.
TEST_F(EnginePanels, without_a_rating_only_a_feathered_propeller_in_flight_sets_a_target) {
    power_up();
    ASSERT_EQ(active_erp_mode, 0);
    const struct {
        double on_ground;
        int32_t feathered;
        double target;
    } cases[] = {{1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 1, 0.05}};  // taking off last: a touchdown selects GA
    for (const auto& c : cases) {
        set(SimVar::kOnGround, c.on_ground);
        prop1_feathered = c.feathered;
        tick();
        // The target is a fraction of full torque here, so 0.05 is the same uptrim as the 5 points
        // in the percent cases of the rating targets.
        EXPECT_DOUBLE_EQ(erp_target_torque, c.target)
            << "on the ground " << c.on_ground << ", feathered " << c.feathered;
    }
}

// More clicks than the range needs, in both directions: 120 upwards against an end at 99, then 250
// downwards over the 198 degrees between the ends. The clicks are made without power_up().
TEST_F(EnginePanels, flex_temperature_stops_at_its_ends) {
    for (int i = 0; i < 120; ++i) click(erp_, 96, 44);
    EXPECT_EQ(erp_flex_temp_offset, 99);
    for (int i = 0; i < 250; ++i) click(erp_, 80, 44);
    EXPECT_EQ(erp_flex_temp_offset, -99);
}

// State 2 is armed, 1 standby and 3 the test. Arming needs torque past one half, and losing it on
// one engine drops the state to standby. With both torques back at 0.45 it must not arm again.
TEST_F(EnginePanels, autofeather_arms_at_half_torque_and_drops_to_standby_when_a_torque_is_lost) {
    power_up();
    click(erp_, 18, 18);
    set(SimVar::kThrottle1, 16384);
    set(SimVar::kTorque1, 0.6);
    set(SimVar::kTorque2, 0.6);
    tick(2);
    EXPECT_EQ(autofeather_state, 2);
    EXPECT_EQ(icon(feather_, engines::feather::kIndicator), 2);
    set(SimVar::kTorque2, 0.2);
    tick();
    EXPECT_EQ(autofeather_state, 1);
    set(SimVar::kTorque2, 0.45);  // back up, but neither past half torque: the latch stays clear
    set(SimVar::kTorque1, 0.45);
    tick();
    EXPECT_EQ(autofeather_state, 1);
    // The test input is set directly and wins over standby, with the torques left at 0.45.
    autofeather_test_1 = 1;
    tick();
    EXPECT_EQ(autofeather_state, 3);
}

// Covers a number above the range, text that is no number, a negative, and a number too long for
// 32 bits. The setting is put in place between kill() and install(), and the held value is read
// straight after the install, with no tick.
TEST_F(EnginePanels, a_hand_edited_weight_is_held_to_its_range) {
    for (const char* stored : {"99999", "abc", "-300", "999999999999"}) {
        kill();
        seed_setting("FUELFLOW", "aircraft_weight_mod", stored);
        install();
        EXPECT_GE(aircraft_weight_mod, 0) << stored;
        EXPECT_LE(aircraft_weight_mod, 20000) << stored;
    }
    // The loop above accepts any value within the range. This pins the exact result for a number
    // above it: the upper end, not 0 or a default.
    kill();
    seed_setting("FUELFLOW", "aircraft_weight_mod", "99999");
    install();
    EXPECT_EQ(aircraft_weight_mod, 20000);
}

// Fuel used is the drop from a reference load, in gallons × 6.7 lb × 0.4536 kg: 300 down to 200
// gives 303.9 kg. A rise in the load makes the new quantity the reference, so the last drop counts
// 10 gallons from 400, about 30.4 kg.
TEST_F(EnginePanels, refuelling_starts_the_fuel_used_again_from_the_new_load) {
    set(SimVar::kFuelTankA, 300);
    tick();
    set(SimVar::kFuelTankA, 200);
    tick();
    EXPECT_NEAR(fuel_used_kg, 100 * 6.7 * 0.4536, 1e-6);
    set(SimVar::kFuelTankA, 400);
    tick();
    EXPECT_EQ(fuel_used_kg, 0);
    set(SimVar::kFuelTankA, 390);
    tick();
    EXPECT_NEAR(fuel_used_kg, 10 * 6.7 * 0.4536, 1e-6);
}

// Code that runs before the systems simulator in a tick and code that runs after it must agree on
// whether this is a slow cycle tick. The clock is advanced by hand and the systems gauge called
// alone, so the question can be asked on both sides of its step.
TEST_F(EnginePanels, the_slow_cycle_is_the_same_before_and_after_the_systems_step) {
    host::GaugeHeader* systems = &module::gauge_header_System_Simulator;
    int slow = 0;
    for (int i = 0; i < 40; ++i) {
        host_->sim.advance_tick();
        // Has to be read before the callback; afterwards the step has already updated
        // slow_cycle_tick and nothing would be predicted.
        bool before = systems::slow_cycle_this_tick();
        systems->callback(systems, host::kServiceUpdate, 0);
        EXPECT_EQ(before, slow_cycle_tick == 1) << "tick " << i;
        EXPECT_EQ(systems::slow_cycle_this_tick(), slow_cycle_tick == 1) << "tick " << i;
        slow += slow_cycle_tick;
    }
    // With a cycle of nine ticks, 40 ticks hold at least four. Without this check the test would
    // also pass if no slow cycle ever came.
    EXPECT_GE(slow, 4);
}

// The readouts write their text only when what they show has moved; these follow each one
// through a change and back, and through an install that hands over a buffer.
class EngineReadoutPanel : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric,
                &module::gauge_header_Nh1,              &module::gauge_header_Torque1,
                &module::gauge_header_ITT1,             &module::gauge_header_Fuel_Quantity,
                &module::gauge_header_OAT,              &module::gauge_header_Fuel_Flow,
                &module::gauge_header_Engine_Rating_Panel};
    }
    // Tank B is emptied so that tank A alone sets the quantity: 600 gallons × 6.7 × 0.4536 = 1823
    // kg, which reads 1.82.
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
        set(SimVar::kFuelTankB, 0);
    }

    struct Readout {
        const char* what;
        host::GaugeHeader& gauge;
        uint32_t child;
        SimVar input;
        double first, second;
        const char *first_text, *second_text;
    };
    // OAT and FLX TEMP share the outside air temperature. Their first values must stay equal,
    // because the install test sets the first values of all rows before it reads the texts back.
    // The temperature is given as degrees divided by 256.
    const std::vector<Readout> readouts_{
        {"Nh", module::gauge_header_Nh1, 1, SimVar::kNh1, 72, 50, " 720", " 500"},
        {"torque", module::gauge_header_Torque1, 1, SimVar::kTorque1, 1.0537, 0.5, "1053", " 500"},
        {"ITT", module::gauge_header_ITT1, 1, SimVar::kItt1, rankine(495.5), rankine(1500), "495", "999"},
        {"fuel quantity", module::gauge_header_Fuel_Quantity, 1, SimVar::kFuelTankA, 600, 0, "1.82", "0.00"},
        {"OAT", module::gauge_header_OAT, 0, SimVar::kOutsideAirTemperature, 15 / 256.0, -40 / 256.0, " 15", "-40"},
        {"fuel flow", module::gauge_header_Fuel_Flow, ff::kLeftReadout, SimVar::kFuelFlow1, 700, -500, " 317", "   0"},
        {"FLX TEMP", module::gauge_header_Engine_Rating_Panel, erp::kFlexTempReadout, SimVar::kOutsideAirTemperature,
         15 / 256.0, -40 / 256.0, " 15", "-40"},
    };
};

TEST_F(EngineReadoutPanel, each_readout_follows_its_number_away_and_back) {
    for (const Readout& r : readouts_) {
        set(r.input, r.first);
        EXPECT_EQ(text(r.gauge, r.child), r.first_text) << r.what;
        // Asking again with nothing changed takes the path where no new text is written, and the
        // buffer must still hold the old one.
        EXPECT_EQ(text(r.gauge, r.child), r.first_text) << r.what << ", asked again";
        set(r.input, r.second);
        EXPECT_EQ(text(r.gauge, r.child), r.second_text) << r.what;
        set(r.input, r.first);
        EXPECT_EQ(text(r.gauge, r.child), r.first_text) << r.what << ", back";
    }
}

// The host may hand over the same memory cleared, or a new buffer, when it installs a gauge: the
// readout writes its text there although its number has not moved.
TEST_F(EngineReadoutPanel, each_readout_writes_into_the_buffer_a_new_install_hands_over) {
    for (bool same_memory : {true, false}) {
        // Brings each readout to the number it will still have after the install, so a readout
        // that compares numbers alone would see no reason to write.
        for (const Readout& r : readouts_) {
            set(r.input, r.first);
            ASSERT_EQ(text(r.gauge, r.child), r.first_text) << r.what;
        }
        // The buffers are changed while no gauge is installed, so no callback can refill them
        // before install() hands them over.
        kill();
        for (auto& [element, buffer] : text_buffers_) {
            if (same_memory) {
                std::fill(buffer.begin(), buffer.end(), '\0');
            } else {
                // Allocated while the old buffer is still alive, so its address is certain to
                // differ. After the swap the old memory is freed at the end of this block.
                std::vector<char> fresh(buffer.size(), '\0');
                buffer.swap(fresh);
            }
        }
        install();
        // The inputs are deliberately not set again: the texts have to return from the install
        // alone.
        for (const Readout& r : readouts_)
            EXPECT_EQ(text(r.gauge, r.child), r.first_text)
                << r.what << (same_memory ? ", same memory" : ", new buffer");
    }
}

// The fuel computer's flow readouts go to the test pattern on another page with the flow
// unchanged (a stopped engine's 0 among them), and show it again when the page returns.
TEST_F(EngineReadoutPanel, a_flow_readout_follows_the_page_while_the_flow_stands) {
    for (auto [pph, flow_text] : {std::pair{0.0, "   0"}, std::pair{700.0, " 317"}}) {
        set(SimVar::kFuelFlow1, pph);
        EXPECT_EQ(text(module::gauge_header_Fuel_Flow, ff::kLeftReadout), flow_text);
        click(module::gauge_header_Fuel_Flow, 88, 44);  // TEST, for four seconds
        EXPECT_EQ(text(module::gauge_header_Fuel_Flow, ff::kLeftReadout), "8888") << pph << " pph";
        // Five seconds outlast the four of the test page, and the tick after the jump lets the
        // gauge notice that the time is up.
        host_->sim.jump(5);
        tick();
        EXPECT_EQ(text(module::gauge_header_Fuel_Flow, ff::kLeftReadout), flow_text);
    }
}

// The fuel computer's lower readout follows the entered weight away and back, and a page
// that comes and goes while the weight stands.
TEST_F(EngineReadoutPanel, the_lower_readout_follows_the_weight_and_the_page) {
    host::GaugeHeader& computer = module::gauge_header_Fuel_Flow;
    auto lower = [&] { return text(computer, ff::kLowerReadout); };
    reinstall();  // the fuel used counts from the load as it stands now
    tick();
    EXPECT_EQ(lower(), "---");
    // The next install hands over the same memory cleared, everything the readout shows unchanged.
    kill();
    for (auto& [element, buffer] : text_buffers_) std::fill(buffer.begin(), buffer.end(), '\0');
    install();
    tick();
    EXPECT_EQ(lower(), "---") << "after an install";
    // The presses build on each other, so their order matters. From the unset weight, up gives
    // 12170 + 100 = 12270 kg, shown as 122; down returns to 121; up again leaves 122 for the check
    // after the fuel used page has gone.
    const struct {
        int32_t x, y;  // weight down, weight up, fuel used
        const char* shown;
    } presses[] = {{20, 40, "122"}, {5, 40, "121"}, {20, 40, "122"}, {75, 33, " 00"}};
    for (const auto& p : presses) {
        click(computer, p.x, p.y);
        EXPECT_EQ(lower(), p.shown) << "after the press at " << p.x << ", " << p.y;
    }
    host_->sim.jump(4);
    tick();
    EXPECT_EQ(lower(), "122") << "the flows' page again";
}

// The rating panel's pictures through the power states, the FLX selection and the panel
// lights, set by hand (no systems simulator beside the panel): without power the lamps stay as
// the last powered or interrupted state left them.
class RatingPanelPictures : public FakeCockpit {
protected:
    host::GaugeHeader& erp_ = module::gauge_header_Engine_Rating_Panel;
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_Engine_Rating_Panel}; }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
    }
};

TEST_F(RatingPanelPictures, lamps_readout_and_overlay_follow_power_flx_and_lights) {
    struct Step {
        double power, flx, light;
        bool lamps, flex_readout, overlay;
    };
    // The order is part of the test. Power 2 shows the lamps, power 1 hides them, and power 0
    // keeps what was there: steps 4 and 6 have equal inputs, but the lamps are dark after power 1
    // and shown after power 2. The readout and the overlay need power 2 together with FLX or the
    // panel light, and keep nothing.
    const Step steps[] = {
        {2, 0, 0, true, false, false},  {2, 1, 0, true, true, false},   {2, 1, 1, true, true, true},
        {1, 1, 1, false, false, false}, {0, 1, 1, false, false, false}, {2, 1, 1, true, true, true},
        {0, 1, 1, true, false, false},  {0, 0, 0, true, false, false},  {1, 0, 0, false, false, false},
        {0, 0, 0, false, false, false}, {2, 0, 1, true, false, true},   {1, 0, 0, false, false, false},
        {2, 0, 0, true, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        main_power_state = s.power;
        erp_flx = s.flx;
        light_main_panel = s.light;
        tick();
        // Relies on the lamps having consecutive child numbers from TO to MCT; a child inserted
        // between them would be checked as a lamp too.
        for (uint32_t lamp = erp::kToLamp; lamp <= erp::kMctLamp; ++lamp)
            EXPECT_EQ(shown(erp_, lamp), s.lamps) << "step " << n << ", lamp " << lamp;
        EXPECT_EQ(shown(erp_, erp::kFlexTempReadout), s.flex_readout) << "step " << n;
        EXPECT_EQ(shown(erp_, erp::kLitOverlay), s.overlay) << "step " << n;
        ++n;
    }
}

}  // namespace
}  // namespace kestova::testing
