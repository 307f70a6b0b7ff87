// The ground proximity warning: each mode against its edges, the calls and their repetition, the
// light and its blinking, the self-test, the glide-slope override and the flap-override switch.
#include <gtest/gtest.h>

#include "alerting/gpws.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"
#include "tests/unit/wav_files.h"

namespace kestova::testing {
namespace {

using namespace state;
using alerting::gpws::Alert;
using alerting::gpws::Light;

// The sounds whose starts the tests count. SetUp writes a file for each name, so a new call needs
// its entry here.
constexpr const char* kCalls[] = {"GPWS_Mode_11", "GPWS_Mode_12", "GPWS_Mode_13", "GPWS_Mode_14",
                                  "GPWS_Mode_21", "GPWS_Mode_22", "GPWS_Mode_23", "GPWS_Mode_24",
                                  "GPWS_Mode_30", "GPWS_Mode_41", "GPWS_Mode_42", "GPWS_Mode_43",
                                  "GPWS_Mode_51", "GPWS_Mode_60"};
constexpr double kFeetPerMetre = 3.280833;
// The computer takes a height sample every six seconds, at 18 ticks a second: 108 ticks. A sample
// also lets a call that was already made sound again.
constexpr int kTicksPerSample = 6 * 18;

class Gpws : public FakeCockpit {
protected:
    host::GaugeHeader& gpws_ = module::gauge_header_GPWS;
    host::GaugeHeader& light_ = module::gauge_header_GPWS_Light;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_GPWS, &module::gauge_header_GPWS_Light};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        // One-second sounds keep the tests short: 20 ticks outlast a call.
        for (const char* c : kCalls) test::write_file(test::sound_file(".", c), test::wav_of_seconds(1));
        install();
        // The switch variable is set directly, since the electric gauge and its battery button are
        // not part of this panel.
        batt_switch = 1;
        tick(25);
        ASSERT_EQ(main_power_state, 2);
        gear_up();  // the aircraft rests with its gear down; these flights begin with it raised
    }
    // Reads the computer's own result, so a test can tell an alert that is present but silent from
    // one that is absent.
    Alert alert() const { return alerting::gpws::state().alert; }
    // Radio height over level ground at sea level.
    void at(double feet, double vertical_speed = 0) {
        set(SimVar::kAltitudeMetres, feet / kFeetPerMetre);
        set(SimVar::kVerticalSpeed, vertical_speed);
    }
    // Airborne, once above 700 ft so that the computer is armed, then at `feet`.
    void airborne_armed(double feet) {
        set(SimVar::kOnGround, 0);
        // The height above 700 ft needs a tick of its own; set together with the final height it
        // would not be noticed. Both heights come with no vertical speed, which also ends a sink
        // rate left from an earlier case.
        at(1500);
        tick();
        at(feet);
        tick();
    }
    void gear_down() { set(SimVar::kGearHandle, 16383); }
    void gear_up() { set(SimVar::kGearHandle, 0); }
};

TEST_F(Gpws, sink_rate_calls_once_the_more_severe_call_follows_and_the_milder_waits_for_a_sample) {
    airborne_armed(400);
    at(400, -1300);  // sink 1300 > 3 x 400
    tick();
    EXPECT_EQ(alert(), Alert::SinkRate11);
    EXPECT_EQ(gpws_light, static_cast<int32_t>(Light::Gpws));
    EXPECT_EQ(starts("GPWS_Mode_11"), 1u);
    at(400, -2500);  // > 6 x 400
    tick();
    EXPECT_EQ(alert(), Alert::SinkRate13);
    EXPECT_EQ(starts("GPWS_Mode_13"), 1u);
    at(400, -1300);
    // The milder alert is back, and 20 ticks are longer than the one-second sound. The silence
    // therefore comes from the rule and not from a call still playing.
    tick(20);
    EXPECT_EQ(alert(), Alert::SinkRate11);
    EXPECT_EQ(starts("GPWS_Mode_11"), 1u) << "not after the more severe call";
    // A whole sample interval holds one sample wherever in the interval it begins.
    tick(kTicksPerSample);
    EXPECT_EQ(starts("GPWS_Mode_11"), 2u) << "the next sample lets it call again";
}

TEST_F(Gpws, sink_rate_limits_by_height) {
    struct Case {
        double feet, sink;
        Alert alert;
    } cases[] = {{400, 1199, Alert::InRangeNoAlert}, {400, 1201, Alert::SinkRate11}, {400, 1601, Alert::SinkRate12},
                 {400, 2401, Alert::SinkRate13},      {400, 4801, Alert::SinkRate14}, {1000, 3100, Alert::SinkRate11}};
    set(SimVar::kIndicatedAirspeed, 160);  // neither too fast nor too slow for mode 4
    for (const Case& c : cases) {
        airborne_armed(c.feet);
        at(c.feet, -c.sink);
        tick();
        EXPECT_EQ(alert(), c.alert) << c.feet << " ft sinking " << c.sink;
    }
}

TEST_F(Gpws, rising_terrain_in_level_flight_is_a_terrain_closure) {
    airborne_armed(1000);
    // Closure is measured from the last sample, so the sample must have been taken at 1000 ft
    // before the height drops.
    tick(kTicksPerSample);  // a sample at 1000 ft
    at(600);
    tick();
    EXPECT_EQ(alert(), Alert::Terrain23) << "400 ft lost at 600: at least half";
    EXPECT_EQ(starts("GPWS_Mode_23"), 1u);
    // The loss still counts from the sample, not from the height before: 1000 - 500 = 500, equal
    // to the height left. From 600 it would be just 100 and no closure at all.
    at(500);
    tick();
    EXPECT_EQ(alert(), Alert::Terrain24) << "as much lost as is left";
    EXPECT_EQ(starts("GPWS_Mode_24"), 1u);
    at(500, -150);
    tick();
    EXPECT_EQ(alert(), Alert::InRangeNoAlert) << "descending: not a terrain closure";
}

TEST_F(Gpws, height_lost_after_take_off_calls_mode_3) {
    // This tick on the ground starts the take-off phase. The flight then stays at 600 ft or less,
    // below the 700 ft that would arm the computer.
    tick();  // on the ground: the take-off phase
    set(SimVar::kOnGround, 0);
    at(600, 1000);
    tick();
    at(550, -300);
    tick();
    EXPECT_EQ(alert(), Alert::InRangeNoAlert) << "1.1 x 550 = 605 is not below 600";
    // Now 1.1 x 540 = 594, which is below the highest 600. Sinking at 300 ft/min is far from the
    // sink rate limit of 3 x 540 = 1620, so that mode stays out of the way.
    at(540, -300);
    tick();
    EXPECT_EQ(alert(), Alert::HeightLossAfterTakeOff);
    EXPECT_EQ(starts("GPWS_Mode_30"), 1u);
}

TEST_F(Gpws, too_low_with_speed_gear_or_flaps) {
    struct Case {
        // The speed decides at 450 ft with the gear up: 130 kt gives the gear call, 150 kt none.
        // At 150 ft with the gear down it is the flaps: 8000 still warns, 14000 does not.
        double feet, knots;
        bool gear;
        double flaps;
        Alert alert;
    } cases[] = {
        {900, 200, false, 0, Alert::TooLowSpeed},   {450, 130, false, 0, Alert::TooLowGear},
        {450, 150, false, 0, Alert::InRangeNoAlert}, {150, 130, true, 8000, Alert::TooLowFlaps},
        {150, 130, true, 14000, Alert::InRangeNoAlert},
    };
    for (const Case& c : cases) {
        airborne_armed(c.feet);
        set(SimVar::kIndicatedAirspeed, c.knots);
        set(SimVar::kGearHandle, c.gear ? 16383 : 0);
        set(SimVar::kFlapPosition, c.flaps);
        tick();
        EXPECT_EQ(alert(), c.alert) << c.feet << " ft, " << c.knots << " kt, gear " << c.gear << ", flaps " << c.flaps;
    }
}

TEST_F(Gpws, the_thrown_flap_override_and_a_stored_3_silence_too_low_flaps) {
    struct Case {
        // Position 1 is a step on the way and leaves the warning active; from 2 on it is silent. A
        // 3 cannot be reached by clicking but may be stored, and it counts as thrown.
        double override_pos;
        Alert alert;
    } cases[] = {{0, Alert::TooLowFlaps}, {1, Alert::TooLowFlaps}, {2, Alert::InRangeNoAlert}, {3, Alert::InRangeNoAlert}};
    for (const Case& c : cases) {
        flaps_override_pos = c.override_pos;
        airborne_armed(150);
        set(SimVar::kIndicatedAirspeed, 130);
        // With the gear up at this height and speed the gear would be the reason to warn, and the
        // flap override could not be judged.
        gear_down();
        set(SimVar::kFlapPosition, 5000);
        tick();
        EXPECT_EQ(alert(), c.alert) << "override " << c.override_pos;
    }
}

TEST_F(Gpws, below_the_glide_slope_hard_ignores_the_override_soft_obeys_it) {
    struct Case {
        // Both height and deviation select the alert. At 250 ft, -125 is hard and sounds with
        // either override, while -70 is too small. At 600 ft, -90 is soft and gives way to the
        // override; at 1100 ft the same deviation is too high up to count.
        double feet, deviation, override_pos;
        Alert alert;
    } cases[] = {
        {250, -125, 1, Alert::GlideSlopeHard}, {250, -125, 0, Alert::GlideSlopeHard},
        {600, -90, 0, Alert::GlideSlopeSoft},  {600, -90, 1, Alert::InRangeNoAlert},
        {1100, -90, 0, Alert::InRangeNoAlert}, {250, -70, 0, Alert::InRangeNoAlert},
    };
    for (const Case& c : cases) {
        airborne_armed(c.feet);
        gear_down();
        set(SimVar::kIndicatedAirspeed, 130);
        set(SimVar::kNav1GlideSlopeValid, 1);
        set(SimVar::kNav1GlideSlopeDeviation, c.deviation);
        gs_override_pos = c.override_pos;
        tick();
        EXPECT_EQ(alert(), c.alert) << c.feet << " ft, deviation " << c.deviation << ", override " << c.override_pos;
        if (c.alert == Alert::GlideSlopeHard || c.alert == Alert::GlideSlopeSoft) {
            // This alert lights its own legend instead of the GPWS one.
            EXPECT_EQ(gpws_light, static_cast<int32_t>(Light::GlideSlope));
        }
    }
    // The hard cases follow each other without a fixed number of calls, so one is enough here.
    EXPECT_GE(starts("GPWS_Mode_51"), 1u);
}

TEST_F(Gpws, minimums_calls_once_below_the_decision_height_and_again_after_climbing_above_700) {
    selectedDH = 200;
    airborne_armed(300);
    // Gear, landing flaps and speed are set so that no too-low alert can take the place of the one
    // under test.
    gear_down();
    set(SimVar::kFlapPosition, 16383);  // landing flaps
    set(SimVar::kIndicatedAirspeed, 130);
    at(201);
    tick();
    EXPECT_EQ(alert(), Alert::InRangeNoAlert);
    at(199);
    tick();
    EXPECT_EQ(alert(), Alert::Minimums);
    // Two samples pass while the height stays at 199. They would let a sink rate call sound again,
    // but not this one.
    tick(2 * kTicksPerSample);
    EXPECT_EQ(starts("GPWS_Mode_60"), 1u) << "once, samples or not";
    // Above 700 ft the call is armed again, so the next pass through the decision height counts as
    // a new approach.
    at(800);
    tick();
    at(199);
    tick();
    EXPECT_EQ(starts("GPWS_Mode_60"), 2u);
}

TEST_F(Gpws, out_of_range_nothing_is_evaluated_and_the_light_is_off) {
    for (double feet : {50.0, 2450.0, 30000.0, -400.0}) {
        airborne_armed(400);
        at(400, -1300);
        tick();
        // The light must be on first, or finding it off below would prove nothing.
        ASSERT_EQ(gpws_light, static_cast<int32_t>(Light::Gpws));
        // At 2450 ft the first sink rate limit is 3 x 2450 = 7350, so 9000 would raise an alert if
        // the height were in range. The same holds at 50 ft.
        at(feet, -9000);
        tick();
        EXPECT_EQ(alert(), Alert::OutOfRange) << feet;
        EXPECT_EQ(gpws_light, 0) << feet;
    }
}

TEST_F(Gpws, the_light_blinks_what_the_computer_asks_and_goes_out_without_power) {
    using alerting::gpws_annunciator::kLight;
    airborne_armed(400);
    at(400, -1300);
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        tick();
        seen.push_back(icon(light_, kLight));
    }
    // Counting the pictures, not comparing their sequence, leaves open at which point of a blink
    // the loop begins.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 6) << "on and off in turns";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 6);
    EXPECT_TRUE(shown(light_, kLight));
    batt_switch = 0;
    tick(2);
    // Both sides are checked: the computer withdraws its request, and the annunciator hides its
    // picture.
    EXPECT_EQ(gpws_light, 0);
    EXPECT_FALSE(shown(light_, kLight));
}

TEST_F(Gpws, self_test_on_the_ground_runs_three_cycles_of_calls_and_both_lights) {
    using alerting::gpws_annunciator::kLight;
    click(gpws_, 15, 30);
    int both_lights = 0;
    // A cycle takes 110 ticks, so three take 330; the 20 more let the test end within the loop.
    for (int i = 0; i < 3 * 110 + 20; ++i) {
        tick();
        if (gpws_light == static_cast<int32_t>(Light::Test)) ++both_lights;
    }
    EXPECT_EQ(starts("GPWS_Mode_51"), 3u);
    EXPECT_EQ(starts("GPWS_Mode_13"), 3u);
    // Both lights are on for half of each cycle, 55 of 110 ticks, which makes 165 in all.
    EXPECT_EQ(both_lights, 3 * 55) << "about three seconds each cycle";
    EXPECT_FALSE(alerting::gpws::state().test_running);
    // 200 ticks are longer than a cycle, so a fourth one would be heard.
    tick(200);
    EXPECT_EQ(starts("GPWS_Mode_51"), 3u) << "then it stops";
}

TEST_F(Gpws, the_flap_override_guard_and_switch_step_and_both_overrides_are_kept) {
    using alerting::gpws::kLitSwitch;
    using alerting::gpws::kSwitch;
    constexpr int32_t kUpX = 60, kUpY = 15, kDownY = 35;
    // The first click opens the way to the switch, the second throws it, and the third finds it at
    // its end and changes nothing.
    for (double want : {1.0, 2.0, 2.0}) {
        click(gpws_, kUpX, kUpY);
        EXPECT_EQ(flaps_override_pos, want);
    }
    EXPECT_EQ(icon(gpws_, kSwitch), 2);
    click(gpws_, kUpX, kDownY);
    EXPECT_EQ(flaps_override_pos, 1);
    click(gpws_, 110, 30);
    EXPECT_EQ(gs_override_pos, 1);
    flood_light = 1;
    tick();
    // With the flood light on, the lit picture takes the place of the plain one, so the two are
    // not shown together.
    EXPECT_TRUE(shown(gpws_, kLitSwitch));
    EXPECT_FALSE(shown(gpws_, kSwitch));
    reinstall();
    EXPECT_EQ(flaps_override_pos, 1);
    EXPECT_EQ(gs_override_pos, 1);
    flaps_override_pos = 3;  // as a hand-edited file may leave it
    EXPECT_EQ(icon(gpws_, kSwitch), 2) << "the switch has three pictures";
    click(gpws_, kUpX, kUpY);
    // The picture is limited to 2, but the stored 3 is kept as it is; drawing and clicking do not
    // correct it.
    EXPECT_EQ(flaps_override_pos, 3) << "no step beyond the thrown switch";
}

}  // namespace
}  // namespace kestova::testing
