// The systems simulator's keyboard commands, read through the key-state seam.
#include <gtest/gtest.h>

#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

// Runs the simulator gauge alone with the keyboard commands enabled. Tests set key states and then
// tick, since a change of key is noticed only when a tick reads it.
class Keyboard : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_System_Simulator}; }
    void SetUp() override {
        FakeCockpit::SetUp();
        // The setting has to be in place before install, which is when it is read.
        seed_setting("OPTIONS", "keyboard_commands_enabled", "1");
        install();
        tick();
    }
    // A full key stroke seen by two ticks, one with the key down and one with it up. The command
    // fires on the second, so its effect is there when this returns.
    void press(int32_t vk) {
        key(vk, true);
        tick();
        key(vk, false);
        tick();
    }
};

// Thirty ticks with the key held change nothing, and thirty more after the release do not repeat
// the command: it belongs to the change from down to up, not to either level.
TEST_F(Keyboard, a_held_key_does_nothing_until_released_and_fires_once) {
    key('Q', true);
    tick(30);
    EXPECT_EQ(batt_switch, 0);
    key('Q', false);
    tick();
    EXPECT_EQ(batt_switch, 1);
    EXPECT_EQ(starts("Switch_Flip"), 1u);
    tick(30);
    EXPECT_EQ(batt_switch, 1);
}

TEST_F(Keyboard, a_key_down_when_the_panel_loads_fires_on_its_release) {
    // The fixture has already installed the gauge, so it is taken down first and the key is
    // pressed before the new install. The lever stays at 80 while the key is held and goes to 0 on
    // release.
    kill();
    key('O', true);
    install();
    tick(3);
    EXPECT_EQ(fuel_control_left_pos, 80);
    key('O', false);
    tick();
    EXPECT_EQ(fuel_control_left_pos, 0);
}

TEST_F(Keyboard, a_press_and_release_within_one_tick_shows_in_the_toggle_bit_and_fires) {
    key_state('I', 1);  // the key went down and up between two ticks: only the toggle bit moved
    tick();
    EXPECT_EQ(fuel_control_right_pos, 0);
    // A negative odd value has both the down bit and the toggle bit set. The key counts as held,
    // so the lever stays at 0, and the following plain 0 is the release that moves it to 80.
    key_state('I', -127);  // down again, toggle bit set
    tick();
    EXPECT_EQ(fuel_control_right_pos, 0);
    key_state('I', 0);
    tick();
    EXPECT_EQ(fuel_control_right_pos, 80);
}

TEST_F(Keyboard, q_turns_the_battery_on_with_its_buttons_and_off_alone) {
    batt1 = batt2 = tru1 = tru2 = ac_xfeed = 0;
    press('Q');
    EXPECT_EQ(batt_switch, 1);
    for (double v : {batt1, batt2, tru1, tru2, ac_xfeed}) EXPECT_EQ(v, 1);
    // Three of the five buttons are cleared while the battery is on, which leaves a mixture. The
    // second press must keep it exactly: a command that cleared all of them or set them all would
    // fail on one group or the other.
    batt1 = tru2 = ac_xfeed = 0;
    press('Q');
    EXPECT_EQ(batt_switch, 0);
    EXPECT_EQ(batt1, 0);
    EXPECT_EQ(batt2, 1);
    EXPECT_EQ(tru1, 1);
    EXPECT_EQ(tru2, 0);
    EXPECT_EQ(ac_xfeed, 0);
}

TEST_F(Keyboard, w_turns_all_four_pumps_on_unless_all_are_on) {
    struct Case {
        double pumps[4];
        double expected;
    };
    // A single pump off is enough to turn all four on; only when none is at 0 does the key turn
    // them off. The last row has a pump at 2, which counts as on.
    const Case cases[] = {{{0, 0, 0, 0}, 1}, {{1, 1, 0, 1}, 1}, {{1, 1, 1, 1}, 0}, {{2, 1, 1, 1}, 0}};
    for (const Case& c : cases) {
        fuelpump_left_1_pos = c.pumps[0];
        fuelpump_left_2_pos = c.pumps[1];
        fuelpump_right_1_pos = c.pumps[2];
        fuelpump_right_2_pos = c.pumps[3];
        press('W');
        for (double v : {fuelpump_left_1_pos, fuelpump_left_2_pos, fuelpump_right_1_pos, fuelpump_right_2_pos})
            EXPECT_EQ(v, c.expected) << c.pumps[0] << c.pumps[1] << c.pumps[2] << c.pumps[3];
    }
    // Four presses, one for each row, give four clicks and not one for each pump.
    EXPECT_EQ(starts("Switch_Push"), 4u);  // one click per command
}

// Y puts the selector at 2 and U at 0, with requests 2 and 1 respectively. Without the start
// master the selector still moves and its time is still recorded, but the request stays 0.
TEST_F(Keyboard, the_start_selector_requests_a_start_only_with_the_start_master_on) {
    press('Y');
    EXPECT_EQ(start_selector_pos, 2);
    // The command fires in the last tick of press(), so the simulation time has not moved on since
    // it was stored.
    EXPECT_DOUBLE_EQ(start_selector_time, get(SimVar::kSimulationTime));
    EXPECT_EQ(engine_start_request, 0);
    press('E');
    EXPECT_EQ(starter_master_start_pos, 1);
    press('U');
    EXPECT_EQ(start_selector_pos, 0);
    EXPECT_EQ(engine_start_request, 1);
    press('Y');
    EXPECT_EQ(engine_start_request, 2);
    press('E');  // the start master off cancels the start
    EXPECT_EQ(starter_master_start_pos, 0);
    EXPECT_EQ(engine_start_request, 0);
}

TEST_F(Keyboard, ignition_and_fuel_lever_keys_toggle_their_controls) {
    press('R');
    press('T');
    EXPECT_EQ(starter_ignition_right_pos, 1);
    EXPECT_EQ(starter_ignition_left_pos, 1);
    press('R');
    EXPECT_EQ(starter_ignition_right_pos, 0);
    // From a position between the ends the toggle goes to 80; from 80 the same key leads to 0, as
    // the release test above shows.
    fuel_control_left_pos = 37;  // anywhere but cut-off goes to cut-off
    press('O');
    EXPECT_EQ(fuel_control_left_pos, 80);
}

TEST_F(Keyboard, a_steps_the_nav1_course_up_and_ctrl_a_down) {
    mark();
    press('A');
    EXPECT_EQ(sent(KeyEvent::kNav1ObsUp), 1);
    EXPECT_EQ(sent(KeyEvent::kNav1ObsDown), 0);
    // 0x11 is the virtual key code of Ctrl. It stays down through the whole stroke of A, because
    // the direction is chosen when A fires on its release.
    key(0x11, true);
    mark();
    press('A');
    EXPECT_EQ(sent(KeyEvent::kNav1ObsDown), 1);
    EXPECT_EQ(sent(KeyEvent::kNav1ObsUp), 0);
}

// Install records the previous states of the nine system keys; the course key A keeps the one
// its last tick saw. So A held at the kill and let go during the reload fires on the first tick,
// where a system key does not.
TEST_F(Keyboard, a_reload_records_the_nine_system_keys_and_a_keeps_its_last_state) {
    struct Case {
        int32_t key;
        bool down_at_kill, down_at_install;
        bool fires_on_first_tick, fires_on_release;
    };
    // In the first pair the key is released during the reload: A still remembers it down and fires
    // on the first tick, while O was recorded as up and does nothing. Where the key is down at
    // install, both wait for the release.
    const Case cases[] = {
        {'A', true, false, true, false},  {'O', true, false, false, false},
        {'A', true, true, false, true},   {'O', true, true, false, true},
        {'A', false, true, false, true},  {'O', false, true, false, true},
        {'A', false, false, false, false}, {'Q', true, false, false, false},
    };
    for (const Case& c : cases) {
        // Runs one action and tells whether the key's command fired during it. Lever and battery
        // keep their positions from case to case, so they are compared with their values just
        // before the action, and A is judged by the key events since mark().
        auto fired = [&](auto&& what) {
            double lever = fuel_control_left_pos, battery = batt_switch;
            mark();
            what();
            switch (c.key) {
                case 'A': return sent(KeyEvent::kNav1ObsUp) == 1;
                case 'O': return fuel_control_left_pos != lever;
                default: return batt_switch != battery;
            }
        };
        // Brings the key to a known up state first. A command fired by this release falls before
        // the measured actions and does not count.
        key(c.key, false);
        tick();
        // The tick after this lets the gauge see the key's state before the kill; that is the
        // state A carries over.
        key(c.key, c.down_at_kill);
        tick();
        kill();
        key(c.key, c.down_at_install);
        install();
        char name[2] = {static_cast<char>(c.key), 0};
        EXPECT_EQ(fired([&] { tick(); }), c.fires_on_first_tick)
            << name << " down at kill " << c.down_at_kill << ", at install " << c.down_at_install;
        EXPECT_EQ(fired([&] {
                      key(c.key, false);
                      tick();
                  }),
                  c.fires_on_release)
            << name << " down at kill " << c.down_at_kill << ", at install " << c.down_at_install;
    }
}

// Calls the base fixture's SetUp directly and passes over Keyboard's, so the setting is not seeded
// and the commands stay off.
class KeyboardDisabled : public Keyboard {
protected:
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
};

TEST_F(KeyboardDisabled, commands_are_never_read_when_disabled_at_install) {
    keyboard_commands_enabled = 1;  // only the file counts, and only at install
    press('Q');
    press('W');
    EXPECT_EQ(batt_switch, 0);
    EXPECT_EQ(fuelpump_left_1_pos, 0);
}

// The number -4 is taken as enabled, held as 1 after install and found as 1 in the settings text
// after the kill, so the original value does not survive.
TEST_F(Keyboard, any_non_zero_setting_enables_and_is_written_back_as_one) {
    kill();
    seed_setting("OPTIONS", "keyboard_commands_enabled", "-4");
    install();
    EXPECT_EQ(keyboard_commands_enabled, 1);
    kill();
    EXPECT_NE(settings_text().find("keyboard_commands_enabled=1"), std::string::npos);
    // Leaves the gauge installed at the end, as the fixture had it at the start.
    install();
}

}  // namespace
}  // namespace kestova::testing
