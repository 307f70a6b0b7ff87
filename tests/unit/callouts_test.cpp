// The second crew member's call-outs: flaps, engine start, the take-off sequence with its
// weight-scheduled call speed, radio heights, gear down and minimums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/cockpit_state.h"
#include "systems/hydraulics.h"
#include "systems/logic/radio_altitude.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

// The order matters: heard() reports in this order, not in the order of sounding, and the
// expectations with several calls rely on it. The counts in seen_ are matched to these names by
// index.
const std::vector<std::string> kCalls = {
    "Flaps_1", "Flaps_2", "Flaps_3", "Flaps_4", "Flaps_5", "Flaps_6", "Flaps_7",
    "Engine_Start_Callout_1", "Engine_Start_Callout_2", "Engine_Start_Callout_3", "Engine_Start_Callout_4",
    "Takeoff_1", "Takeoff_2", "Takeoff_3", "Takeoff_4", "Takeoff_5",
    "Feet_01", "Feet_02", "Feet_03", "Feet_04", "Feet_05", "Feet_06", "Feet_07", "Feet_08", "Feet_09", "Feet_10",
    "FO_Gear_Down", "FO_Minimums"};

// The gear position taken as fully down; 0 is up, and the tests use 8000 for a gear in transit.
constexpr double kGearDown = 16383;

class Callouts : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_System_Simulator}; }
    // The pointers lead into kCalls, which lasts for the whole program, so they stay valid after
    // the return.
    std::vector<const char*> sounds_heard() const override {
        std::vector<const char*> names;
        for (const std::string& s : kCalls) names.push_back(s.c_str());
        return names;
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        // The gear is down before the first tick, and the counts are taken after it, so nothing
        // that sounds while starting up reaches a test.
        gear(kGearDown);
        install();
        tick();
        seen_ = calls();
    }

    // Every call started since the last look, in catalogue order.
    std::vector<std::string> heard() {
        // Compares the running start counts with those of the last look and then moves the mark,
        // so each start is reported once. A sound started twice in between appears twice.
        std::vector<uint64_t> now = calls();
        std::vector<std::string> out;
        for (size_t i = 0; i < kCalls.size(); ++i)
            for (uint64_t n = seen_[i]; n < now[i]; ++n) out.push_back(kCalls[i]);
        seen_ = now;
        return out;
    }
    std::vector<uint64_t> calls() const {
        std::vector<uint64_t> n;
        for (const std::string& s : kCalls) n.push_back(starts(s.c_str()));
        return n;
    }
    // A call sounds for up to five seconds; waiting lets the next one of the same name play.
    void quiet() { tick(18 * 5); }

    // The engine-driven pumps' pressure, as the hydraulic system takes it into hyd_pressure.
    void pressure(double psi) {
        for (SimVar p : {SimVar::kHydPumpPressure1, SimVar::kHydPumpPressure2}) set(p, psi * systems::kPumpPressureUnits);
        hyd_pressure = psi;
    }
    void gear(double position) {
        for (SimVar g : {SimVar::kGearNose, SimVar::kGearLeft, SimVar::kGearRight}) set(g, position);
    }
    void height(double feet) { set(SimVar::kAltitudeMetres, feet / systems::logic::kFeetPerMetre); }
    void torques(double tq) {
        set(SimVar::kTorque1, tq);
        set(SimVar::kTorque2, tq);
    }
    // On the runway at rest: the take-off calls re-arm.
    void lined_up() {
        torques(0);
        set(SimVar::kIndicatedAirspeed, 0);
        // The systems simulation has to see the low values for a tick before the calls re-arm;
        // whatever sounds in that tick is dropped.
        tick();
        heard();
    }

    std::vector<uint64_t> seen_;
    using Calls = std::vector<std::string>;
};

TEST_F(Callouts, the_flap_call_names_the_band_the_flaps_moved_into_under_hydraulic_pressure) {
    struct Case {
        double from, to, pressure;
        Calls calls;
    };
    // The values sit on band edges: 2699 still gives the first call and 2700 the second. The last
    // two cases stay silent for want of pressure and for want of movement.
    const Case cases[] = {
        {0, 8191, 3000, {"Flaps_4"}},  {8191, 2699, 3000, {"Flaps_1"}}, {0, 2700, 3000, {"Flaps_2"}},
        {0, 10899, 3000, {"Flaps_4"}}, {0, 13600, 3000, {"Flaps_6"}},  {0, 16300, 3000, {"Flaps_7"}},
        {0, 16383, 2500, {}},          {2700, 2700, 3000, {}},
    };
    for (const Case& c : cases) {
        // Pressure is up for the move to the starting position too. The call this may cause is
        // given time to end and is then discarded, so that it cannot mask or join the one under
        // test.
        pressure(3000);
        set(SimVar::kFlapPosition, c.from);
        quiet();
        heard();
        pressure(c.pressure);
        set(SimVar::kFlapPosition, c.to);
        tick();
        EXPECT_EQ(heard(), c.calls) << c.from << " to " << c.to << " at " << c.pressure << " psi";
    }
}

TEST_F(Callouts, flaps_moved_without_pressure_are_not_called_when_the_pressure_returns) {
    pressure(2500);
    set(SimVar::kFlapPosition, 8191);
    // This tick takes in the new position while the pressure is low, so no movement is left to
    // call when the pressure comes back.
    tick();
    pressure(3000);
    tick(5);
    EXPECT_EQ(heard(), Calls{});
}

TEST_F(Callouts, an_engine_start_is_called_at_20_and_66_percent_and_again_while_the_lever_stays_cut_off) {
    engine_start_request = 1;
    set(SimVar::kConditionLever1, 0);
    set(SimVar::kConditionLever2, 16384);
    tick();
    set(SimVar::kNh1, 20);
    tick();
    // Exactly 20 is not enough; the call needs more than that.
    EXPECT_EQ(heard(), Calls{});
    set(SimVar::kNh1, 20.5);
    tick();
    EXPECT_EQ(heard(), Calls{"Engine_Start_Callout_1"});
    tick(10);
    EXPECT_EQ(heard(), Calls{}) << "not over the call still sounding";
    // 100 ticks are longer than the 90 a call may last. The exact number of repeats depends on the
    // sound's length, so a lower bound is checked.
    tick(100);
    EXPECT_GE(heard().size(), 2u) << "the lever at cut-off re-arms the call each time it has ended";
    set(SimVar::kConditionLever1, 16384);
    quiet();
    EXPECT_EQ(heard(), Calls{});
    set(SimVar::kNh1, 66.5);
    tick();
    EXPECT_EQ(heard(), Calls{"Engine_Start_Callout_3"});
    // Engine 2's calls were never made this flight: armed by engine 1's start, they come as its
    // Nh passes; with both engines stabilised the calls disarm.
    set(SimVar::kNh2, 70);
    // Nh at 70 has passed both thresholds, so the two calls for engine 2 come in the same tick,
    // even with the start request gone.
    engine_start_request = 0;
    tick();
    EXPECT_EQ(heard(), (Calls{"Engine_Start_Callout_2", "Engine_Start_Callout_4"}));
    quiet();
    set(SimVar::kNh1, 30);
    set(SimVar::kNh2, 30);
    // With the speeds seen at 30, the rise to 70 crosses 66 again; silence therefore shows that
    // the calls are disarmed, not that no threshold was passed.
    tick();
    set(SimVar::kNh1, 70);
    set(SimVar::kNh2, 70);
    tick();
    EXPECT_EQ(heard(), Calls{});
}

TEST_F(Callouts, no_takeoff_call_after_loading_until_the_power_and_speed_have_been_low) {
    erp_target_torque = 0.9;
    torques(0.95);
    set(SimVar::kIndicatedAirspeed, 130);
    reinstall();  // loaded on the runway at take-off power
    tick(5);
    EXPECT_EQ(heard(), Calls{});
    set(SimVar::kIndicatedAirspeed, 0);
    // Speed zero re-arms the speed calls, while the torque stays at 0.95 against a target of 0.9
    // and keeps the power call unarmed.
    tick();
    set(SimVar::kIndicatedAirspeed, 130);
    tick();
    EXPECT_EQ(heard(), (Calls{"Takeoff_2", "Takeoff_3"})) << "the speeds re-armed, the power call not yet";
    torques(0.1);
    tick();
    torques(0.9);
    tick();
    EXPECT_EQ(heard(), Calls{"Takeoff_1"});
}

TEST_F(Callouts, the_takeoff_is_called_from_power_set_to_gear_up) {
    lined_up();
    erp_target_torque = 0.85;
    // The modifier is added to an empty weight of 12170 kg, so 5830 makes 18000 kg.
    aircraft_weight_mod = 18000 - 12170;
    torques(0.84);
    tick();
    EXPECT_EQ(heard(), Calls{});
    // Reaching the target is enough: 0.84 was silent, 0.85 calls.
    torques(0.85);
    tick();
    EXPECT_EQ(heard(), Calls{"Takeoff_1"});
    set(SimVar::kIndicatedAirspeed, 80);
    tick();
    EXPECT_EQ(heard(), Calls{"Takeoff_2"});
    set(SimVar::kIndicatedAirspeed, 110.3);
    tick();
    EXPECT_EQ(heard(), Calls{});
    set(SimVar::kIndicatedAirspeed, 110.5);
    tick();
    EXPECT_EQ(heard(), Calls{"Takeoff_3"}) << "18000 kg, flaps up: 110.4 kt";
    set(SimVar::kOnGround, 0);
    set(SimVar::kVerticalSpeed, 499);
    tick();
    // The gear comes up before the climb rate is reached, so both remaining calls wait for 500 and
    // then come together in one tick.
    gear(0);
    tick();
    EXPECT_EQ(heard(), Calls{}) << "no gear-up call before the positive rate";
    set(SimVar::kVerticalSpeed, 500);
    tick();
    EXPECT_EQ(heard(), (Calls{"Takeoff_4", "Takeoff_5"}));
    tick(5);
    EXPECT_EQ(heard(), Calls{});
}

TEST_F(Callouts, the_call_speed_follows_the_weight_and_the_flaps) {
    struct Case {
        double weight_mod, fuel_used, flaps, speed;
    };
    // The weight is 12170 + modifier - fuel used, held between 12170 and 25000 kg: 0 with 500 kg
    // burnt would be 11670 and counts as 12170. With flaps up the speed changes by about 3.235 kt
    // per 1000 kg, so 17000 kg gives 110.441 - 3.235 = 107.206.
    const Case cases[] = {
        {5830, 0, 0, 110.441},        // 18000 kg, flaps up
        {5830, 0, 2800, 110.441},     // still the flaps-up schedule
        {5830, 0, 4000, 103.088},     // take-off flap
        {5830, 0, 5501, 98.147},      // more flap
        {20000, 0, 0, 133.088},       // heavier than the heaviest: 25000 kg
        {0, 500, 0, 91.580},          // lighter than empty: 12170 kg
        {5830, 1000, 0, 107.206},     // fuel burnt: 17000 kg
    };
    for (const Case& c : cases) {
        aircraft_weight_mod = c.weight_mod;
        fuel_used_kg = c.fuel_used;
        set(SimVar::kFlapPosition, c.flaps);
        pressure(0);  // no flap call in the way
        lined_up();
        // The previous case's speed calls have the same names and must have ended, or this case's
        // could not start.
        quiet();
        heard();
        set(SimVar::kIndicatedAirspeed, c.speed - 0.01);
        tick();
        EXPECT_EQ(heard(), Calls{"Takeoff_2"}) << c.weight_mod << " kg, flaps " << c.flaps;
        set(SimVar::kIndicatedAirspeed, c.speed + 0.01);
        tick();
        EXPECT_EQ(heard(), Calls{"Takeoff_3"}) << c.weight_mod << " kg, flaps " << c.flaps;
    }
}

TEST_F(Callouts, the_radio_heights_are_called_from_500_ft_down_once_armed_above_1000) {
    set(SimVar::kOnGround, 0);
    gear(0);
    height(800);
    tick();
    // Passes all the thresholds down to the ground without having been above 1000 ft, which must
    // leave the sequence silent.
    for (double ft = 800; ft >= 0; ft -= 100) {
        height(ft);
        tick();
    }
    EXPECT_EQ(heard(), Calls{}) << "not armed: never above 1000 ft";

    height(1001);
    tick();
    struct Step {
        double feet;
        Calls calls;
    };
    // The heights arrive in metres: a hair either side of each threshold.
    const Step steps[] = {{500.01, {}},          {499.99, {"Feet_01"}}, {400.01, {}},          {350, {"Feet_02"}},
                          {299.99, {"Feet_03"}}, {199.99, {"Feet_04"}}, {99.99, {"Feet_05"}}, {50.01, {}},
                          {49.99, {"Feet_06"}},  {39.99, {"Feet_07"}},  {29.99, {"Feet_08"}},  {19.99, {"Feet_09"}},
                          {9.99, {"Feet_10"}},   {6, {}},               {0, {}}};
    // Each call has a name of its own, so no wait is needed between steps for an earlier one to
    // end.
    for (const Step& s : steps) {
        height(s.feet);
        tick();
        EXPECT_EQ(heard(), s.calls) << s.feet << " ft";
    }
}

TEST_F(Callouts, a_radio_height_call_at_a_time_and_a_go_around_rearms_the_sequence) {
    set(SimVar::kOnGround, 0);
    height(1200);
    tick();
    // 250 ft is below the 500, 400 and 300 ft thresholds at once, so three calls are due over
    // three ticks.
    height(250);  // a sudden drop: the calls come one a tick, 500 first
    tick();
    EXPECT_EQ(heard(), Calls{"Feet_01"});
    tick(2);
    EXPECT_EQ(heard(), (Calls{"Feet_02", "Feet_03"}));
    height(1100);  // go around
    tick();
    // The first call must have ended before it is expected again, or its second start would be
    // held back.
    quiet();
    height(499);
    tick();
    EXPECT_EQ(heard(), Calls{"Feet_01"});
}

TEST_F(Callouts, gear_down_is_called_once_after_the_gear_has_been_up) {
    gear(0);
    tick();
    gear(8000);
    tick();
    EXPECT_EQ(heard(), Calls{}) << "in transit";
    gear(kGearDown);
    tick();
    EXPECT_EQ(heard(), Calls{"FO_Gear_Down"});
    // Without this wait, the silence below could simply mean that the first call was still
    // sounding.
    quiet();
    // 8000 is not fully up, so going back down from here does not earn a second call.
    gear(8000);
    tick();
    gear(kGearDown);
    tick();
    EXPECT_EQ(heard(), Calls{}) << "the gear never came fully up";
}

TEST_F(Callouts, minimums_are_called_50_ft_above_the_decision_height_unless_it_is_10_ft_or_less) {
    set(SimVar::kOnGround, 0);
    struct Case {
        double dh;
        Calls calls;
    };
    // The height stays under 1000 ft in each case, so the radio-height calls are not armed. That
    // matters for a decision height of 0, where 49 ft would otherwise bring the 50 ft call.
    for (const Case& c : {Case{200, {"FO_Minimums"}}, Case{11, {"FO_Minimums"}}, Case{10, {}}, Case{0, {}}}) {
        selectedDH = c.dh;
        height(c.dh + 51);
        tick();
        // Lets the previous case's call end and drops it from the count before the threshold is
        // approached.
        quiet();
        heard();
        height(c.dh + 50);
        tick();
        EXPECT_EQ(heard(), Calls{}) << "DH " << c.dh << " at exactly 50 ft above";
        height(c.dh + 49);
        tick();
        EXPECT_EQ(heard(), c.calls) << "DH " << c.dh;
    }
}

}  // namespace
}  // namespace kestova::testing
