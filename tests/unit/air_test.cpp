// Bleed air, air conditioning, pressurisation and ventilation as the systems simulator runs them:
// the cabin's schedule and its manual control, the bleeds opening with the engines, the
// temperatures moving toward their selections, the fans, and what the settings file keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "state/cockpit_state.h"
#include "systems/air.h"
#include "systems/steps.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using systems::Phase;
using systems::Rate;

// The fake cockpit's clock enters a new whole second every 18 ticks. The tests convert seconds to
// ticks with this number.
constexpr int kTicksPerSecond = 18;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs the systems simulator with the electric panel alone. Without the air-conditioning panel in
// the list, nothing but the simulator and the test itself moves the switches, packs and bleeds. As
// in the panel tests, power is off until power_up().
class Air : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric}; }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    // Ticks until the simulation time enters the next whole second: one pressurisation step.
    void next_second() {
        // Compares whole seconds, so it returns right after the tick that enters the new second,
        // wherever in the old one it began. After a first call the tests are therefore aligned to
        // the start of a second. It relies on tick() moving the simulation time on, without which
        // the loop would not end.
        double now = get(SimVar::kSimulationTime);
        while (std::floor(get(SimVar::kSimulationTime)) == std::floor(now)) tick();
    }
    // Runs n pressurisation steps, since the controller steps once each time a whole second
    // begins.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) next_second();
    }
};

// The altitude must be set before reinstall(), because install works out the starting cabin
// altitude from it. At 2000 ft and below the schedule gives 0, at 25000 ft it gives 8000, and an
// altitude that is not a number gives 0 so that it cannot spread into the cabin.
TEST_F(Air, install_sets_the_cabin_on_its_schedule_for_the_aircraft_altitude) {
    struct Case {
        double altitude, cabin;
    } const cases[] = {{0, 0}, {2000, 0}, {25000, 8000}, {kNaN, 0}};
    for (const Case& c : cases) {
        set(SimVar::kAltitudeFeet, c.altitude);
        reinstall();
        EXPECT_NEAR(cabin_altitude, c.cabin, 1e-6) << "at " << c.altitude << " ft";
        EXPECT_EQ(cabin_rate, 0);
    }
}

// From 7000 ft, 40 steps of 25 ft reach the scheduled 8000 exactly. The step after that must
// neither overshoot nor swing back, and the rate must return to 0. The tolerance is there because
// the schedule is a computed value.
TEST_F(Air, the_cabin_climbs_25_ft_a_second_to_its_schedule_and_then_holds) {
    power_up();
    set(SimVar::kAltitudeFeet, 25000);  // schedule 8000 ft
    cabin_altitude = 7000;
    seconds(1);
    EXPECT_DOUBLE_EQ(cabin_altitude, 7025);
    EXPECT_EQ(cabin_rate, 25);
    seconds(39);
    EXPECT_NEAR(cabin_altitude, 8000, 1e-6);
    seconds(1);
    EXPECT_NEAR(cabin_altitude, 8000, 1e-6);
    EXPECT_NEAR(cabin_rate, 0, 1e-6);
}

TEST_F(Air, the_controller_steps_once_a_second_not_once_a_tick) {
    power_up();
    set(SimVar::kAltitudeFeet, 25000);
    // Aligns the test with the start of a second. The next 17 ticks then stay inside it and the
    // 18th enters the next one. The schedule is still far above the cabin, so that next step is a
    // full 25 ft.
    next_second();
    double after_step = cabin_altitude;
    tick(kTicksPerSecond - 1);  // still inside that second
    EXPECT_EQ(cabin_altitude, after_step);
    tick();
    EXPECT_EQ(cabin_altitude, after_step + 25);
}

// The schedule fits a straight line from 0 at 2000 ft to 8000 at 25000 ft: 1000 * 8000 / 23000 is
// about 348 ft at 3000 ft. The field at 5000 ft is higher and becomes the target. A full step from
// 4990 would reach 5015, so the step is cut to the 10 ft that remain.
TEST_F(Air, the_cabin_stays_at_or_above_the_landing_field) {
    power_up();
    landing_altitude = 5000;
    set(SimVar::kAltitudeFeet, 3000);  // schedule 348 ft, below the field
    cabin_altitude = 4990;
    seconds(1);
    EXPECT_DOUBLE_EQ(cabin_altitude, 5000);
}

// The cabin is put at 3000 ft, away from its target, and the rate at 25, so a controller that
// still ran would move the altitude, and a rate that was merely left alone would stay at 25.
TEST_F(Air, below_2000_ft_or_without_power_or_with_no_altitude_the_cabin_freezes_and_reads_no_rate) {
    struct Case {
        const char* what;
        double altitude;
        bool powered;
    } const cases[] = {{"low", 1500, true}, {"unpowered", 25000, false}, {"NaN altitude", kNaN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the power away between rows, so that the unpowered row does not inherit the supply
        // of the row before it.
        batt_switch = 0;
        tick(2);
        if (c.powered) power_up();
        cabin_altitude = 3000;
        cabin_rate = 25;
        set(SimVar::kAltitudeFeet, c.altitude);
        seconds(3);
        EXPECT_EQ(cabin_altitude, 3000);
        EXPECT_EQ(cabin_rate, 0);
    }
}

// In manual mode the schedule of 8000 ft is ignored. The cabin goes down by 10 ft in each of three
// steps, 6000 - 30 = 5970, and the rate shown is the one commanded.
TEST_F(Air, manual_control_changes_the_cabin_by_the_commanded_rate_each_second) {
    power_up();
    set(SimVar::kAltitudeFeet, 25000);
    cabin_altitude = 6000;
    manual_control_status = 1;
    man_rate_control_value = -10;
    seconds(3);
    EXPECT_DOUBLE_EQ(cabin_altitude, 5970);
    EXPECT_EQ(cabin_rate, -10);
}

// The rows form one story and must stay in order. The bleeds open on the passage above 55 %, not
// merely for being above it, so a bleed the crew closes at 70 % stays closed. Falling to 40 % ends
// the run, and the next rise to 60 % opens them again. Without that memory the simulator would
// undo the crew's choice on the next tick.
TEST_F(Air, a_bleed_opens_once_as_its_engine_passes_55_percent_and_closes_below) {
    struct Step {
        double nh;
        double crew_sets;  // -1: the crew leaves the switch
        double bleed;
    } const steps[] = {
        {50, -1, 0}, {55, -1, 0},  // exactly 55 changes nothing
        {56, -1, 1}, {70, 0, 0},   // the crew closes it: it stays closed while the engine runs
        {70, -1, 0}, {40, -1, 0}, {60, -1, 1},  // a new run opens it again
    };
    for (const Step& s : steps) {
        set(SimVar::kNh1, s.nh);
        set(SimVar::kNh2, s.nh);
        // The crew's setting goes in before the tick, so the check shows whether the bleed step
        // respects it.
        if (s.crew_sets >= 0) bleed_left_pos = bleed_right_pos = s.crew_sets;
        tick();
        EXPECT_EQ(bleed_left_pos, s.bleed) << "at " << s.nh << " % Nh";
        EXPECT_EQ(bleed_right_pos, s.bleed) << "at " << s.nh << " % Nh";
    }
}

// Calls the step function directly, without a cockpit. A step heats or cools by 0.04 degrees, and
// inside the position's band the temperature holds. The heater's share is added while heating: 15
// + 0.04 + 0.04 = 15.08. Position 6 drifts by 0.01 toward the outside air and ignores the heater,
// 20 to 19.99, and it stops on the outside temperature: 4.995 goes to 5, not 5.005. Positions
// outside 0 to 11 change nothing, even one far too large for an integer.
TEST(TemperatureSelector, each_position_heats_cools_or_holds_as_its_band_says) {
    struct Case {
        double position, before, ambient, heater, after;
    } const cases[] = {
        {0, 15, 5, 0, 15.04},    {11, 21, 5, 0, 20.96},   {0, 20, 5, 0, 20},      // band 19.8 to 20.2
        {1, 15, 5, 0.04, 15.08}, {2, 23.5, 5, 0, 23.46},  {3, 25, 5, 0, 25},
        {4, 27.5, 5, 0, 27.46},  {8, 20, 5, 0, 19.96},    {9, 16, 5, 0, 16.04},  {10, 19, 5, 0, 19},
        {5, 29.99, 5, 0, 30.03}, {5, 30.03, 5, 0, 30.03}, {5, 40, 5, 0, 40},      // full hot never cools
        {7, 8, 5, 0, 8},         {7, 12, 5, 0, 11.96},                          // full cold never heats
        {6, 20, 5, 0.04, 19.99}, {6, 4.995, 5, 0, 5},                           // no conditioning
        {12, 20, 5, 0, 20},      {-1, 20, 5, 0, 20},      {1e300, 20, 5, 0, 20},  // no such position
    };
    for (const Case& c : cases)
        EXPECT_NEAR(systems::selector_step(c.position, c.before, c.ambient, c.heater), c.after, 1e-9)
            << "position " << c.position << " at " << c.before;
}

// Both sides start fully supplied, with bleeds and packs open and engines running, at 15 degrees
// with 5 degrees outside. Each test then takes away or selects what it is about.
class Temperatures : public Air {
protected:
    void SetUp() override {
        // The outside temperature variable holds degrees divided by 256, so 5 / 256.0 below stands
        // for 5 degrees.
        Air::SetUp();
        set(SimVar::kOutsideAirTemperature, 5 / 256.0);
        set(SimVar::kNh1, 70);  // the bleeds close with their engines stopped
        set(SimVar::kNh2, 70);
        // Lets the simulator see the engines pass 55 % before the switches are set by hand. The
        // automatic opening is then used up, and a bleed that a test closes later stays closed.
        tick();
        // Set after the tick, so that it cannot move the temperatures away from exactly 15.
        temperature_flight_deck = temperature_cabin = 15;
        bleed_left_pos = bleed_right_pos = pack_left_pos = pack_right_pos = 1;
    }
    // 18 ticks make one second and the 19th goes past it, so one call gives exactly one
    // temperature step.
    void one_step() { tick(kTicksPerSecond + 1); }  // a step once more than a second has passed
};

// One heater serves both compartments: each gets 0.04 from its selector and 0.04 from the heater,
// 15.08 in all.
TEST_F(Temperatures, the_heater_adds_to_both_selectors_heating) {
    flight_deck_temp_pos = 0;
    cabin_temp_pos = 0;
    cabin_temp_aut_pos = 1;
    flight_deck_heater_pos = 1;
    one_step();
    EXPECT_NEAR(temperature_flight_deck, 15.08, 1e-9);
    EXPECT_NEAR(temperature_cabin, 15.08, 1e-9);
}

// The cabin is below 19, so it is heated, but by the plain 0.04 only. With the heater's share it
// would read 15.08.
TEST_F(Temperatures, without_the_automatic_control_the_cabin_is_held_at_19_without_heater_help) {
    cabin_temp_pos = 4;
    cabin_temp_aut_pos = 0;
    flight_deck_heater_pos = 1;
    one_step();
    EXPECT_NEAR(temperature_cabin, 15.04, 1e-9);
}

// The left bleed and pack supply the flight deck, the right ones the cabin. With the right pack
// off the cabin stays at exactly 15 while the flight deck warms to 15.04. Drifting toward the
// outside air begins only when neither side has air.
TEST_F(Temperatures, a_side_without_its_pack_keeps_its_temperature_and_both_drift_only_when_no_side_has_air) {
    flight_deck_temp_pos = cabin_temp_pos = 0;
    cabin_temp_aut_pos = 1;
    pack_right_pos = 0;
    one_step();
    EXPECT_NEAR(temperature_flight_deck, 15.04, 1e-9);
    EXPECT_EQ(temperature_cabin, 15);

    // The right pack is still off, so closing the left bleed ends the last supply. Both
    // compartments now lose 0.01: 15.04 to 15.03 and 15 to 14.99.
    bleed_left_pos = 0;  // neither side supplies air now
    one_step();
    EXPECT_NEAR(temperature_flight_deck, 15.03, 1e-9);
    EXPECT_NEAR(temperature_cabin, 14.99, 1e-9);

    // A full drift step would go to 4.994, below the outside 5 degrees. The step has to end on 5,
    // or the temperature would hop from one side to the other for ever.
    temperature_cabin = 5.004;  // lands on the outside air, does not swing about it
    one_step();
    EXPECT_EQ(temperature_cabin, 5);
    one_step();
    EXPECT_EQ(temperature_cabin, 5);
}

// Truncating differs from rounding down below zero: -3.7 becomes -3 and not -4. One tick per row
// is enough, because the copies do not wait for the temperature step.
TEST_F(Temperatures, the_whole_degree_copies_truncate_toward_zero_every_tick) {
    struct Case {
        double temperature;
        int32_t whole;
    } const cases[] = {{21.9, 21}, {-0.5, 0}, {-3.7, -3}};
    for (const Case& c : cases) {
        temperature_flight_deck = temperature_cabin = c.temperature;
        tick();
        EXPECT_EQ(temperature_flight_deck_whole, c.whole);
        EXPECT_EQ(temperature_cabin_whole, c.whole);
    }
}

// Pack and power are tried one at a time first, to show that neither starts the fans alone. The
// start sound then plays once, and the loop takes over between 27 and 29 ticks later. Switching
// the pack off stops the loop and starts the run-down sound within the same tick.
TEST_F(Air, the_fans_start_with_a_pack_and_power_loop_after_27_ticks_and_run_down_when_off) {
    pack_left_pos = 1;
    tick(5);
    EXPECT_EQ(starts("Overhead_Ventilation_On"), 0u);  // no power yet
    pack_left_pos = 0;
    power_up();
    EXPECT_EQ(starts("Overhead_Ventilation_On"), 0u);  // no pack
    pack_left_pos = 1;
    tick();
    EXPECT_EQ(starts("Overhead_Ventilation_On"), 1u);
    tick(27);
    EXPECT_FALSE(playing("Overhead_Ventilation"));
    tick(2);
    EXPECT_TRUE(playing("Overhead_Ventilation"));
    pack_left_pos = 0;
    tick();
    EXPECT_FALSE(playing("Overhead_Ventilation"));
    EXPECT_EQ(starts("Overhead_Ventilation_Off"), 1u);
}

// Temperatures are stored in tenths: 214 means 21.4, and 999 means 99.9, which is held to 60. The
// rate is stored as it is and held to 25 either way. The kill comes before the seeding in each
// round because it writes these same keys.
TEST_F(Air, stored_temperatures_and_rates_beyond_their_ranges_are_held_to_them) {
    struct Case {
        const char* stored_temperature;
        const char* stored_rate;
        double temperature, rate;
    } const cases[] = {{"999", "99", 60, 25}, {"-9999", "-400", -60, -25}, {"214", "-7", 21.4, -7}};
    for (const Case& c : cases) {
        kill();
        seed_setting("AIRCONDITIONING", "temperature_cabin", c.stored_temperature);
        seed_setting("AIRCONDITIONING", "temperature_flight_deck", c.stored_temperature);
        seed_setting("CABIN PRESSURE", "man_rate_control_value", c.stored_rate);
        install();
        EXPECT_NEAR(temperature_cabin, c.temperature, 1e-9) << c.stored_temperature;
        EXPECT_NEAR(temperature_flight_deck, c.temperature, 1e-9) << c.stored_temperature;
        EXPECT_EQ(man_rate_control_value, c.rate) << c.stored_rate;
    }
}

// The tenths are cut toward zero, not rounded: 21.46 is written as 214 and -3.27 as -32. After a
// reload the cabin therefore starts at 21.4, and a few hundredths are lost by design of the
// format.
TEST_F(Air, the_kill_keeps_the_temperatures_in_tenths_and_the_manual_pressurisation) {
    temperature_cabin = 21.46;
    temperature_flight_deck = -3.27;
    manual_control_status = 1;
    man_rate_control_value = -12;
    kill();
    std::string file = settings_text();
    for (const char* line : {"temperature_cabin=214", "temperature_flight_deck=-32", "manual_control_status=1",
                             "man_rate_control_value=-12"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    // And the next flight starts from them.
    temperature_cabin = 0;
    manual_control_status = 0;
    install();
    EXPECT_NEAR(temperature_cabin, 21.4, 1e-9);
    EXPECT_EQ(manual_control_status, 1);
    EXPECT_EQ(man_rate_control_value, -12);
}

// The steps at their places in the systems' order.
struct StepRow {
    // The expected place of one step: its phase, its number and part within the phase, and how
    // often it runs. The name is what finds it in the simulator's list.
    Phase phase;
    uint16_t number, part;
    Rate rate;
    std::string name;
};

// A step that is renumbered, renamed or given another rate must be changed here as well. The table
// covers the air and hydraulic steps, and other steps in the list are passed over.
TEST(AirAndHydraulicSteps, sit_at_their_places_in_the_systems_order) {
    const StepRow rows[] = {
        {Phase::Install, 1, 0, Rate::Once, "read_pressurisation_and_cabin_altitude"},
        {Phase::Install, 6, 2, Rate::Once, "read_air_conditioning_keys"},
        {Phase::Install, 8, 1, Rate::Once, "hold_flap_and_gear_positions"},
        {Phase::Tick, 3, 0, Rate::EveryTick, "pressurisation_step"},
        {Phase::Tick, 8, 0, Rate::EveryTick, "bleed_valves_step"},
        {Phase::Tick, 9, 0, Rate::EveryTick, "temperatures_and_ventilation_step"},
        {Phase::Tick, 13, 1, Rate::EveryTick, "hydraulic_pumps_step"},
        {Phase::Tick, 13, 2, Rate::EveryTick, "hydraulic_pressure_step"},
        {Phase::Tick, 13, 3, Rate::SlowCycle, "flaps_and_gear_held_step"},
        {Phase::Tick, 15, 0, Rate::SlowCycle, "control_lock_and_host_commands_step"},
        {Phase::Kill, 10, 0, Rate::Once, "write_temperatures"},
        {Phase::Kill, 20, 0, Rate::Once, "write_pressurisation"},
    };
    for (const StepRow& r : rows) {
        // Counts the matches, so that both a missing step, 0, and one registered twice, 2, fail at
        // the check below. Without the count a missing name would simply skip the comparisons.
        int found = 0;
        for (const systems::Step& s : systems::steps(r.phase)) {
            if (r.name != s.name) continue;
            ++found;
            EXPECT_EQ(s.number, r.number) << r.name;
            EXPECT_EQ(s.part, r.part) << r.name;
            EXPECT_EQ(s.rate, r.rate) << r.name;
        }
        EXPECT_EQ(found, 1) << r.name;
    }
    // The cabin keys are written before the floodlights.
    int pressure = -1, floodlights = -1, i = 0;
    // Compares positions in the list itself. If the floodlights step were missing its index would
    // stay at -1 and the comparison would fail; a missing pressurisation step is already caught by
    // the table above.
    for (const systems::Step& s : systems::steps(Phase::Kill)) {
        if (std::string(s.name) == "write_pressurisation") pressure = i;
        if (std::string(s.name) == "write_floodlights") floodlights = i;
        ++i;
    }
    EXPECT_LT(pressure, floodlights);
}

}  // namespace
}  // namespace kestova::testing
