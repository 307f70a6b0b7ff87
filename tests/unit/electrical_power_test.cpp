// Electrical power, engine start and fuel effects of the systems simulator, driven through its
// callback by the fake host.
#include <gtest/gtest.h>

#include <cmath>

#include "state/cockpit_state.h"
#include "systems/electrical_power.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

// The systems simulator alone: the electric panel writes the engine-running flags too, by its
// own rule from the propeller speed.
class Power : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_System_Simulator}; }

    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    // Ticks until main_power_state changes; returns how many.
    int ticks_until_power_changes(int limit = 100) {
        double was = main_power_state;
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (main_power_state != was) return n;
        }
        return -1;
    }
};

TEST_F(Power, battery_on_from_cold_interrupts_for_twenty_ticks_then_powers_with_chime_and_hum) {
    ASSERT_EQ(main_power_state, 0);
    batt_switch = 1;
    tick();
    EXPECT_EQ(main_power_state, 1);
    // The interruption lasts until the tick counter has passed its start by more than 18, and
    // that tick still reports 1.
    EXPECT_EQ(ticks_until_power_changes(), 20);
    EXPECT_EQ(main_power_state, 2);
    EXPECT_EQ(starts("System_3"), 1u);
    EXPECT_EQ(starts("System_1"), 0u);
    tick(18);
    EXPECT_EQ(starts("System_1"), 0u);
    tick();
    EXPECT_TRUE(playing("System_1"));
}

TEST_F(Power, a_second_source_change_during_the_interruption_does_not_lengthen_it) {
    batt_switch = 1;
    tick(10);
    ASSERT_EQ(main_power_state, 1);
    ext_pwr = 1;  // battery to ground power while the drop runs
    // Twenty ticks at 1 in all, ten of them gone.
    EXPECT_EQ(ticks_until_power_changes(), 11);
    EXPECT_EQ(main_power_state, 2);
}

TEST_F(Power, switching_everything_off_gives_no_power_at_once_unless_an_interruption_runs) {
    batt_switch = 1;
    tick(25);
    ASSERT_EQ(main_power_state, 2);
    batt_switch = 0;
    tick();
    EXPECT_EQ(main_power_state, 0);
    EXPECT_EQ(starts("System_2"), 1u);  // the power-down sound

    batt_switch = 1;
    tick(5);
    batt_switch = 0;
    tick();
    EXPECT_EQ(main_power_state, 1);
    EXPECT_EQ(ticks_until_power_changes(), 15);
    EXPECT_EQ(main_power_state, 0);
}

TEST_F(Power, power_down_is_silent_with_sound_off) {
    batt_switch = 1;
    tick(45);
    ASSERT_TRUE(playing("System_1"));
    option_sound = 0;
    batt_switch = 0;
    tick();
    EXPECT_EQ(starts("System_2"), 0u);
    EXPECT_TRUE(playing("System_1"));  // the sound option itself stops loops, not the hum logic
}

TEST_F(Power, a_generator_comes_on_line_once_per_engine_start) {
    set(SimVar::kNh1, 56);
    tick();
    EXPECT_EQ(eng1_running, 1);
    EXPECT_EQ(gen_online_mask, 1);
    gen_online_mask = 0;  // the crew takes it off line
    tick(5);
    EXPECT_EQ(gen_online_mask, 0);
    set(SimVar::kNh1, 55);  // at 55 % the engine no longer counts as running
    tick();
    EXPECT_EQ(eng1_running, 0);
    set(SimVar::kNh1, 70);
    tick();
    EXPECT_EQ(gen_online_mask, 1);
}

TEST_F(Power, each_engine_moves_only_its_own_generator_bit) {
    struct Step {
        double nh1, nh2;
        double expected;
    };
    const Step steps[] = {
        {0, 60, 2},   // engine 2 starts
        {60, 60, 3},  // then engine 1
        {0, 60, 2},   // engine 1 stops
        {0, 0, 0},    // engine 2 stops
        {60, 0, 1},
    };
    for (const Step& st : steps) {
        set(SimVar::kNh1, st.nh1);
        set(SimVar::kNh2, st.nh2);
        tick();
        EXPECT_EQ(gen_online_mask, st.expected) << "Nh " << st.nh1 << " / " << st.nh2;
    }
}

TEST_F(Power, an_engine_generator_feeding_is_a_source_of_its_own) {
    set(SimVar::kNh1, 70);
    tick();
    EXPECT_EQ(main_power_state, 1);  // the change from nothing to the generator
    tick(25);
    EXPECT_EQ(main_power_state, 2);
    gen_online_mask = 0;
    tick();
    EXPECT_EQ(main_power_state, 0);
}

TEST_F(Power, a_start_request_drives_the_starter_every_tick_until_nh_passes_60_and_once_more) {
    engine_start_request = 1;
    set(SimVar::kNh1, 30);
    mark();
    tick(10);
    EXPECT_EQ(sent(KeyEvent::kStarter1), 10);
    EXPECT_EQ(engine_start_request, 1);
    set(SimVar::kNh1, 60);  // not yet above
    mark();
    tick();
    EXPECT_EQ(sent(KeyEvent::kStarter1), 1);
    EXPECT_EQ(engine_start_request, 1);
    set(SimVar::kNh1, 60.5);
    mark();
    tick();
    EXPECT_EQ(sent(KeyEvent::kStarter1), 1);
    EXPECT_EQ(engine_start_request, 0);
    mark();
    tick(3);
    EXPECT_EQ(sent(KeyEvent::kStarter1), 0);

    engine_start_request = 2;
    set(SimVar::kNh2, 10);
    mark();
    tick();
    EXPECT_EQ(sent(KeyEvent::kStarter2), 1);
    EXPECT_EQ(sent(KeyEvent::kStarter1), 0);
}

TEST_F(Power, the_fuel_levers_and_fire_handles_set_the_throttles_every_half_second) {
    struct Case {
        double lever;
        double shutoff;
        double throttle;
        uint32_t expected;
    };
    const Case cases[] = {
        {80, 0, 12000, 0},     // cut-off: throttle to zero
        {51, 0, 12000, 0},     // any lever position in the cut-off range
        {50, 0, 12000, 12000}, // fully in the run range: throttle as it stands
        {0, 1, 12000, 0},      // fire handle pulled
        {0, 0, 100, 256},      // at idle the throttle is raised to 256
        {0, 0, 256, 256},
        {0, 0, 300.7, 300},
    };
    for (const Case& c : cases) {
        fuel_control_left_pos = c.lever;
        engfire1_fuel_shutoff = c.shutoff;
        set(SimVar::kThrottle1, c.throttle);
        mark();
        tick(9);
        EXPECT_EQ(sent(KeyEvent::kThrottle1Position), 1) << "one command per slow cycle, lever " << c.lever;
        EXPECT_TRUE(sent(KeyEvent::kThrottle1Position, c.expected)) << "lever " << c.lever << " throttle " << c.throttle;
    }
}

TEST_F(Power, engines_starve_in_unusual_attitudes_when_their_boost_pumps_are_off) {
    fuel_control_left_pos = fuel_control_right_pos = 0;
    set(SimVar::kThrottle1, 9000);
    set(SimVar::kThrottle2, 9000);
    struct Case {
        double mask;
        double bank, pitch, load;
        bool starve1, starve2;
    };
    const Case cases[] = {
        {1, 45, 0, 0, true, false},   {2, 0, -31, 0, false, true}, {3, 0, 0, -201, true, true},
        {3, 30, -30, -200, false, false}, {0, 90, 90, -999, false, false},
    };
    for (const Case& c : cases) {
        fuel_pumps_off_mask = c.mask;
        set(SimVar::kBankAngle, c.bank);
        set(SimVar::kPitchAngle, c.pitch);
        set(SimVar::kVerticalLoad, c.load);
        mark();
        tick(9);
        EXPECT_EQ(sent(KeyEvent::kThrottle1Position, 0), c.starve1) << "mask " << c.mask << " bank " << c.bank;
        EXPECT_EQ(sent(KeyEvent::kThrottle2Position, 0), c.starve2) << "mask " << c.mask << " bank " << c.bank;
    }
}

TEST_F(Power, ground_power_is_lost_when_an_engine_passes_20_percent_and_switches_ext_pwr_off) {
    ASSERT_EQ(ext_pwr_available, 1);  // available at once after install
    ext_pwr = 1;
    set(SimVar::kNh2, 19.9);
    tick();
    EXPECT_EQ(ext_pwr, 1);
    set(SimVar::kNh2, 20);
    tick();
    EXPECT_EQ(ext_pwr_available, 0);
    EXPECT_EQ(ext_pwr, 0);
}

TEST_F(Power, ground_power_returns_15_s_after_the_engines_stop_and_the_brake_restarts_the_wait) {
    set(SimVar::kNh1, 30);
    tick();
    ASSERT_EQ(ext_pwr_available, 0);
    set(SimVar::kNh1, 0);
    tick(18 * 15);
    EXPECT_EQ(ext_pwr_available, 0);
    tick(2);
    EXPECT_EQ(ext_pwr_available, 1);

    // Lost again; this time the brake is released during the wait.
    set(SimVar::kMotion, 1);  // rolling
    tick();
    ASSERT_EQ(ext_pwr_available, 0);
    set(SimVar::kMotion, 0);
    tick(18 * 10);
    set(SimVar::kParkingBrake, 0);
    tick(18 * 14);
    EXPECT_EQ(ext_pwr_available, 0);
    tick(18 * 2);
    EXPECT_EQ(ext_pwr_available, 1);
}

TEST_F(Power, ground_power_goes_in_the_air_and_during_a_pushback) {
    systems::set_pushback_in_progress(true);
    tick();
    EXPECT_EQ(ext_pwr_available, 0);
    set(SimVar::kOnGround, 0);  // leaving the ground also ends the pushback
    tick();
    set(SimVar::kOnGround, 1);
    tick(18 * 16);
    EXPECT_EQ(ext_pwr_available, 1);
}

TEST_F(Power, the_simulators_own_switches_are_held_on) {
    set(SimVar::kSwitchState363, 0);
    set(SimVar::kSwitchState740, 0);
    mark();
    tick(2);
    EXPECT_EQ(sent(KeyEvent::kKeepSwitch363On), 2);
    EXPECT_EQ(sent(KeyEvent::kKeepSwitch364On), 0);
    EXPECT_EQ(sent(KeyEvent::kKeepSwitch740On), 2);
}

TEST_F(Power, the_apu_sounds_start_run_and_run_down) {
    apu_running = 1;
    tick();
    EXPECT_EQ(starts("APU_3"), 1u);
    tick(96);
    EXPECT_FALSE(playing("APU_1"));
    tick();
    EXPECT_TRUE(playing("APU_1"));
    apu_running = 0;
    tick();
    EXPECT_FALSE(playing("APU_1"));
    EXPECT_EQ(starts("APU_2"), 1u);
}

TEST_F(Power, slow_cycle_tick_comes_once_per_nine_ticks_and_never_while_paused) {
    int slow = 0;
    for (int i = 0; i < 90; ++i) {
        tick();
        slow += slow_cycle_tick;
    }
    EXPECT_EQ(slow, 10);
    // Paused: the host keeps calling, the tick counter stands still.
    for (int i = 0; i < 40; ++i) {
        sound.update();
        for (host::GaugeHeader* g : panel()) g->callback(g, host::kServiceUpdate, 0);
        EXPECT_EQ(slow_cycle_tick, 0);
    }
}

// A reload of the panel (kill, then install) starts the ground services and the sounds afresh,
// but the aircraft's power source stays what it was.
TEST_F(Power, a_reload_with_the_battery_on_is_powered_at_once_and_the_hum_starts_again) {
    batt_switch = 1;
    tick(45);
    ASSERT_EQ(main_power_state, 2);
    ASSERT_TRUE(playing("System_1"));
    reinstall();
    EXPECT_FALSE(playing("System_1"));  // the kill released every sound
    tick();
    EXPECT_EQ(main_power_state, 2) << "no new interruption";
    EXPECT_EQ(starts("System_3"), 2u) << "the power-up sound of the new run";
    EXPECT_EQ(ticks_until_power_changes(40), -1);
    EXPECT_TRUE(playing("System_1"));
}

TEST_F(Power, a_reload_during_an_interruption_does_not_restart_it) {
    batt_switch = 1;
    tick(10);
    ASSERT_EQ(main_power_state, 1);
    reinstall();
    // Twenty ticks at 1 in all, counted from the battery going on.
    EXPECT_EQ(ticks_until_power_changes(), 11);
    EXPECT_EQ(main_power_state, 2);
}

TEST_F(Power, a_change_of_source_across_a_reload_still_interrupts) {
    batt_switch = 1;
    tick(25);
    reinstall();
    ext_pwr = 1;
    tick();
    EXPECT_EQ(main_power_state, 1);
}

TEST_F(Power, a_reload_ends_a_pushback_and_makes_ground_power_available_at_once) {
    systems::set_pushback_in_progress(true);
    tick();
    ASSERT_EQ(ext_pwr_available, 0);
    reinstall();
    EXPECT_EQ(ext_pwr_available, 1);
    EXPECT_EQ(systems::ground_power_state(), systems::GroundPower::Idle);
    tick(3);
    EXPECT_EQ(ext_pwr_available, 1) << "no pushback runs any more";
}

TEST_F(Power, a_reload_arms_each_generator_for_its_engines_run) {
    set(SimVar::kNh1, 70);
    tick();
    ASSERT_EQ(gen_online_mask, 1);
    gen_online_mask = 0;  // the crew takes the generator off line
    tick(3);
    ASSERT_EQ(gen_online_mask, 0);
    reinstall();
    tick();
    EXPECT_EQ(gen_online_mask, 1) << "the engine ran through the reload: its generator comes on line once";
    gen_online_mask = 0;
    tick();
    EXPECT_EQ(gen_online_mask, 0);
}

TEST_F(Power, a_stopped_engine_reading_nan_counts_as_stopped) {
    set(SimVar::kNh1, std::nan(""));
    tick();
    EXPECT_EQ(eng1_running, 0);
    EXPECT_EQ(main_power_state, 0);
}

}  // namespace
}  // namespace kestova::testing
