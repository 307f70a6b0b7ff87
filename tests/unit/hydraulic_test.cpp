// Hydraulics: the pressure the pumps and the panel's ramps make, the flaps and gear held without
// pressure, the alternate gear, the control lock and the half-second host commands, and the
// Hydraulic panel's pumps, lamps and readout, with the systems simulator running beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overhead/hydraulic.h"
#include "state/cockpit_state.h"
#include "systems/hydraulics.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::hydraulic::Child;
using systems::HydraulicMode;

// A click position in the panel's own coordinates; press() hands x and y to click() together with
// the Hydraulic gauge.
struct Point {
    int32_t x, y;
};
// The selector has two click spots on one knob: the left one steps it down and the right one steps
// it up, as the readout test shows.
constexpr Point kLeftPump{30, 85}, kRightPump{55, 85}, kElectricPump{80, 85}, kElectricCover{80, 60},
    kSelectorDown{110, 80}, kSelectorUp{140, 80};

// HydraulicMode is a scoped enum and does not convert by itself, while hyd_mode is a plain number,
// so both assignments and comparisons go through this cast.
constexpr int32_t mode(HydraulicMode m) { return static_cast<int32_t>(m); }

// Installs the simulator with the Electric and Hydraulic gauges and runs one tick, so a test body
// starts after a first update. Tests steer the systems by writing simulator variables or the state
// variables directly, and panel_ is the gauge that clicks and visibility checks go to.
class Hydraulics : public FakeCockpit {
protected:
    host::GaugeHeader& panel_ = module::gauge_header_Hydraulic;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &module::gauge_header_Hydraulic};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    void press(Point p) { click(panel_, p.x, p.y); }
    // Both engines turning, their pumps giving `psi`.
    void engines_running(double psi) {
        // 0.8 lies above the 0.4 at which a propeller switches its pump on. The pressure variables
        // carry 130 units per psi, so 3000 psi is written as 390000 and comes back as 3000 in
        // hyd_pressure.
        for (SimVar np : {SimVar::kNp1, SimVar::kNp2}) set(np, 0.8);
        for (SimVar p : {SimVar::kHydPumpPressure1, SimVar::kHydPumpPressure2}) set(p, psi * 130);
    }
    // Ticks at least once before looking at the counter. A plain while loop would return at once
    // when slow_cycle_tick is already 0, and two calls in a row would then cover the same cycle.
    void next_slow_cycle() {
        do tick();
        while (slow_cycle_tick == 0);
    }
};

// The ramp adds 13 psi a tick from 0: 10 ticks give 130 and 208 ticks give 2704, still rising. The
// 209th would give 2717, so the pressure stops at 2713 and the mode turns Steady.
TEST_F(Hydraulics, the_electric_pump_from_nothing_rises_13_psi_a_tick_and_settles_at_2713) {
    power_up();  // engines stopped: the engine pumps drop out
    ASSERT_EQ(eng_pump_left_pos, 0);
    ASSERT_EQ(hyd_pressure, 0);
    // The cover has to be opened first; with it closed the same click leaves the pump where it is.
    press(kElectricCover);
    press(kElectricPump);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Rising));
    tick(10);
    EXPECT_DOUBLE_EQ(hyd_pressure, 130);
    tick(198);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Rising));
    tick();  // the 209th tick
    EXPECT_EQ(hyd_pressure, 2713);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Steady));
}

TEST_F(Hydraulics, engine_pumps_give_the_higher_engine_pressure_and_their_loss_lets_it_fall_to_nothing) {
    // The helper gives both engines 3000 psi, and the second is then lowered to 2000, so the
    // expected 3000 can only be the higher of the two and not a mean or the last one read.
    engines_running(3000);
    set(SimVar::kHydPumpPressure2, 2000 * 130);
    power_up();
    EXPECT_EQ(hyd_pressure, 3000);
    // This switches off the pump on the side with the higher pressure. The result stays 3000
    // because the rule asks whether some engine pump is on, not which one.
    press(kLeftPump);
    tick();
    EXPECT_EQ(hyd_pressure, 3000);  // one engine pump on is enough for the higher pressure
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Steady));
    // With the second pump off nothing feeds the system, so the click itself starts the falling
    // ramp and stores 3000 as its starting point, before another tick has run.
    press(kRightPump);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Falling));
    EXPECT_EQ(hyd_ramp_from, 3000);
    tick(10);
    EXPECT_DOUBLE_EQ(hyd_pressure, 3000 - 130);
    // 230 ticks at 13 psi take off 2990 and leave 10. The next step would go to -3, so the
    // pressure ends at exactly 0 and the mode becomes Gone.
    tick(220);
    EXPECT_DOUBLE_EQ(hyd_pressure, 10);
    tick();
    EXPECT_EQ(hyd_pressure, 0);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Gone));
}

TEST_F(Hydraulics, with_every_pump_off_and_no_ramp_the_pressure_keeps_its_last_value) {
    engines_running(3000);
    power_up();
    // The positions are written directly because a click on a pump would start a falling ramp, and
    // this case needs all pumps off with none under way.
    eng_pump_left_pos = eng_pump_right_pos = 0;  // as a reloaded flight may leave them
    hyd_mode = mode(HydraulicMode::Steady);
    hyd_pressure = 1800;
    tick(30);
    EXPECT_EQ(hyd_pressure, 1800);
}

// The click does not move the pump but still rewrites the ramp: falling, from the present 500 psi,
// starting now. No tick runs between the click and the checks, so the ramp's start must equal the
// current tick count.
TEST_F(Hydraulics, the_electric_pump_behind_its_closed_cover_does_not_move_but_restarts_the_ramp) {
    power_up();
    hyd_pressure = 500;
    press(kElectricPump);  // cover closed
    EXPECT_EQ(elec_pump_pos, 0);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Falling));
    EXPECT_EQ(hyd_ramp_from, 500);
    EXPECT_EQ(hyd_ramp_tick, get(SimVar::kTickCount));
}

TEST_F(Hydraulics, a_propeller_reaching_40_percent_switches_its_pump_on_once_per_run) {
    power_up();
    // The rows run in order on one pump and build on each other. Reaching 0.4 exactly is enough to
    // switch it on, the crew's press at 0.8 holds through the following row, and only after the
    // drop to 0.2 does 0.5 switch it on again.
    struct Step {
        double np;
        bool crew_presses;
        double pump;
    } const steps[] = {
        {0.3, false, 0}, {0.4, false, 1},
        {0.8, true, 0},  // the crew may switch it off while the engine runs
        {0.8, false, 0}, {0.2, false, 0}, {0.5, false, 1},  // a new run switches it on again
    };
    for (const Step& s : steps) {
        set(SimVar::kNp1, s.np);
        // The press comes before the tick, so the tick has its chance to switch the pump back on;
        // that it stays off shows the switching happens once per run.
        if (s.crew_presses) press(kLeftPump);
        tick();
        EXPECT_EQ(eng_pump_left_pos, s.pump) << "at " << s.np;
    }
}

TEST_F(Hydraulics, both_propellers_stopping_drop_the_pumps_and_start_one_falling_ramp) {
    engines_running(3000);
    power_up();
    ASSERT_EQ(hyd_pressure, 3000);
    set(SimVar::kNp1, 0.1);
    set(SimVar::kNp2, 0.1);
    tick();
    EXPECT_EQ(eng_pump_left_pos, 0);
    EXPECT_EQ(eng_pump_right_pos, 0);
    EXPECT_EQ(hyd_mode, mode(HydraulicMode::Falling));
    // Remembers when the ramp began. If the stopped propellers started it anew on each tick, the
    // start would move along and the pressure would hardly fall; five ticks must take 65 psi off,
    // leaving 2935.
    double started = hyd_ramp_tick;
    tick(5);
    EXPECT_EQ(hyd_ramp_tick, started);
    EXPECT_DOUBLE_EQ(hyd_pressure, 3000 - 5 * 13);
}

TEST_F(Hydraulics, without_power_the_engine_pumps_rest_on_and_the_electric_pump_drops) {
    power_up();
    press(kElectricCover);
    press(kElectricPump);
    // With power and stopped engines the engine pumps had dropped to 0, so finding them at 1 after
    // this tick shows that losing power moves them back. The electric pump goes the other way,
    // from on to 0.
    batt_switch = 0;
    tick();
    EXPECT_EQ(eng_pump_left_pos, 1);
    EXPECT_EQ(eng_pump_right_pos, 1);
    EXPECT_EQ(elec_pump_pos, 0);
    EXPECT_EQ(hyd_electric_power_init, 1);
    for (auto c : {kLeftPumpLamp, kRightPumpLamp, kElectricPumpLamp, kLowPressureLamp, kReadout})
        EXPECT_FALSE(shown(panel_, c)) << c;
}

TEST_F(Hydraulics, the_readout_shows_quantity_nothing_or_whole_psi_and_hides_at_off) {
    power_up();
    set(SimVar::kHydQuantity1, 0.1);
    set(SimVar::kHydQuantity2, 0.15);
    // In mode Gone no ramp alters the pressure set below, so 2712.9 reaches the readout, which
    // cuts off the fraction and shows 2712 rather than 2713. The quantity is the mean of both
    // tanks in percent: 0.1 and 0.15 give 12.5.
    hyd_mode = mode(HydraulicMode::Gone);
    hyd_pressure = 2712.9;
    tick();
    // The presses act on one selector in sequence: down to quantity, down again with no effect, up
    // to off, up to pressure, and up once more against the upper end.
    struct Case {
        Point knob;
        const char* text;
        bool shown;
    } const cases[] = {{kSelectorDown, "12.5", true}, {kSelectorDown, "12.5", true},  // stays at 0
                       {kSelectorUp, "", false},      {kSelectorUp, "2712", true},
                       {kSelectorUp, "2712", true}};
    for (const Case& c : cases) {
        press(c.knob);
        tick();
        EXPECT_EQ(text(panel_, kReadout), c.text);
        EXPECT_EQ(shown(panel_, kReadout), c.shown) << c.text;
    }
}

TEST_F(Hydraulics, without_pressure_the_flaps_are_stepped_back_to_where_they_were_held) {
    set(SimVar::kFlapPosition, 5460);
    // Installing again records the current flap position, 5460, as the one to hold.
    reinstall();  // held at install
    hyd_mode = mode(HydraulicMode::Gone);
    // 2400 psi already counts as no pressure, while the next flap test uses 2500 as enough.
    hyd_pressure = 2400;
    set(SimVar::kFlapPosition, 10922);  // the lever moved two steps down
    mark();
    next_slow_cycle();
    // One step is sent per slow cycle even though the flaps are two steps away. The test sets each
    // new position itself, so the following cycles check the other direction and then the match,
    // where nothing is sent.
    EXPECT_EQ(sent(KeyEvent::kFlapsUpStep), 1);
    EXPECT_EQ(sent(KeyEvent::kFlapsDownStep), 0);
    set(SimVar::kFlapPosition, 2730);  // now short of it
    mark();
    next_slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kFlapsDownStep), 1);
    set(SimVar::kFlapPosition, 5460);
    mark();
    next_slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kFlapsUpStep) + sent(KeyEvent::kFlapsDownStep), 0);
}

TEST_F(Hydraulics, with_pressure_the_flaps_and_gear_move_freely_and_are_held_where_they_went) {
    hyd_mode = mode(HydraulicMode::Gone);
    hyd_pressure = 2500;
    set(SimVar::kFlapPosition, 8191);
    next_slow_cycle();
    // The pressure goes only after a slow cycle has taken 8191 as the new held position. Had the
    // old one been kept, the next cycle would send a step to bring the flaps back.
    hyd_pressure = 0;
    mark();
    next_slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kFlapsUpStep) + sent(KeyEvent::kFlapsDownStep), 0);
    EXPECT_EQ(systems::held_surfaces().flaps, 8191);
}

TEST_F(Hydraulics, without_pressure_the_gear_handle_is_countered_in_the_air_only) {
    hyd_mode = mode(HydraulicMode::Gone);
    struct Case {
        double on_ground, handle;
        // Key events expected in one slow cycle. Only a raised handle (0) in the air brings a
        // gear-down; on the ground the same handle is left alone, and a lowered handle (16383)
        // already agrees with the held position.
        int gear_up, gear_down;
    } const cases[] = {{1, 0, 0, 0}, {0, 0, 0, 1}, {0, 16383, 0, 0}};  // held down, as at rest
    for (const Case& c : cases) {
        set(SimVar::kOnGround, c.on_ground);
        set(SimVar::kGearHandle, c.handle);
        mark();
        next_slow_cycle();
        EXPECT_EQ(sent(KeyEvent::kGearUp), c.gear_up) << c.on_ground << " " << c.handle;
        EXPECT_EQ(sent(KeyEvent::kGearDown), c.gear_down) << c.on_ground << " " << c.handle;
    }
}

TEST_F(Hydraulics, the_alternate_gear_lowers_the_gear_each_half_second_and_it_is_not_pushed_up_after) {
    hyd_mode = mode(HydraulicMode::Gone);
    set(SimVar::kOnGround, 0);
    altgear_handle_pos = 1;
    for (int cycle = 0; cycle < 3; ++cycle) {
        mark();
        next_slow_cycle();
        // The command is repeated in every cycle while the alternate handle is pulled, also after
        // the gear handle has reached 16383 in the first one.
        EXPECT_EQ(sent(KeyEvent::kGearDown), 1);
        set(SimVar::kGearHandle, 16383);  // the simulator lowers it
    }
    altgear_handle_pos = 0;
    mark();
    next_slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kGearUp) + sent(KeyEvent::kGearDown), 0);
}

TEST_F(Hydraulics, each_half_second_the_control_lock_and_the_host_commands_go_in_order) {
    struct Case {
        double lock, on_ground, state10;
        std::vector<KeyEvent> expected;
    };
    const std::vector<KeyEvent> pulses = {KeyEvent::kHalfSecondPulse,   KeyEvent::kHalfSecondPulseA4,
                                          KeyEvent::kHalfSecondPulseA8, KeyEvent::kHalfSecondPulseA6,
                                          KeyEvent::kHalfSecondPulseAa, KeyEvent::kHalfSecondPulseAc};
    // Builds an expected sequence as lock commands, then the six pulses, then the clearing
    // command. The first list is taken by value so that it can be extended and returned.
    auto with = [&](std::vector<KeyEvent> before, std::vector<KeyEvent> after) {
        before.insert(before.end(), pulses.begin(), pulses.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    // The rows show that the lock adds its ground pulse only on the ground, and that the state to
    // clear adds its command after the pulses.
    const Case cases[] = {
        {0, 1, 0, with({}, {})},
        {1, 1, 0, with({KeyEvent::kControlLockPulse, KeyEvent::kControlLockGroundPulse}, {})},
        {1, 0, 1, with({KeyEvent::kControlLockPulse}, {KeyEvent::kClearState10})},
    };
    for (const Case& c : cases) {
        mark();
        fltlock_handle_pos = c.lock;
        set(SimVar::kOnGround, c.on_ground);
        set(SimVar::kStateCleared10209, c.state10);
        next_slow_cycle();
        std::vector<KeyEvent> seen;
        for (const SentKey& k : events())
            for (KeyEvent e : c.expected)
                if (k.event == e) {
                    seen.push_back(k.event);
                    // The five pulses with a suffix carry the value 1; the plain pulse, both lock
                    // pulses and the clearing command carry 0.
                    bool pulse_a = k.event != KeyEvent::kHalfSecondPulse && k.event != KeyEvent::kControlLockPulse &&
                                   k.event != KeyEvent::kControlLockGroundPulse && k.event != KeyEvent::kClearState10;
                    EXPECT_EQ(k.value, pulse_a ? 1u : 0u);
                    break;
                }
        // Comparing whole vectors checks order and number at once: a command sent twice or out of
        // turn fails.
        EXPECT_EQ(seen, c.expected);
        mark();
        tick();  // between slow cycles nothing is sent
        EXPECT_EQ(sent(KeyEvent::kHalfSecondPulse), 0);
    }
}

}  // namespace
}  // namespace kestova::testing
