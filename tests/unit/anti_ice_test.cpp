// The anti-ice panel: the pitot heat and anti-ice events that keep the simulator's switches in
// step with the pushbuttons, the clamped selectors, and what power does to the panel.
#include <gtest/gtest.h>

#include "overhead/anti_ice.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::anti_ice::Child;

struct Point {
    int32_t x, y;
};
// Click positions on the panel. The heater selector steps down on its left (x 20) and up on its
// right (x 50); the manual one steps up at its top (y 65) and down below (y 95).
constexpr Point kDeiceLeft{44, 26}, kPitot1{27, 145}, kPitot2{53, 145}, kPitot3{118, 145}, kPitot4{144, 145},
    kVane{85, 145}, kSelectorDown{20, 80}, kSelectorUp{50, 80}, kManualUp{145, 65}, kManualDown{145, 95};

class AntiIce : public OverheadPanel {
protected:
    AntiIce() : OverheadPanel({&module::gauge_header_Anti_ice}) {}
    host::GaugeHeader& panel_ = module::gauge_header_Anti_ice;
    void press(Point p) { click(panel_, p.x, p.y); }
};

// The rows run in order on the same buttons, starting with 1 and 2 on. Releasing 2 sends nothing
// because 1 is still on; releasing 1 leaves none on and sends the off event. Pressing 3 and then 4
// sends an on event each time, and releasing 3 is silent because 4 remains.
TEST_F(AntiIce, a_pitot_button_switched_off_turns_the_heat_off_only_as_the_last_one) {
    pitot_1_pos = pitot_2_pos = 1;
    pitot_3_pos = pitot_4_pos = 0;
    struct Case {
        Point button;
        int on, off;
    } cases[] = {{kPitot2, 0, 0}, {kPitot1, 0, 1}, {kPitot3, 1, 0}, {kPitot4, 1, 0}, {kPitot3, 0, 0}};
    for (const Case& c : cases) {
        mark();
        press(c.button);
        EXPECT_EQ(sent(KeyEvent::kPitotHeatOn), c.on) << c.button.x;
        EXPECT_EQ(sent(KeyEvent::kPitotHeatOff), c.off) << c.button.x;
    }
}

// Either deice button calls for anti-ice, and a pitot or vane button calls for pitot heat. An
// event is due only where the simulator's switch disagrees: in the third row the right deice
// button matches a switch already on, so only the pitot heat is turned off.
TEST_F(AntiIce, each_update_keeps_the_simulator_switches_in_step) {
    struct Case {
        double deice_left, deice_right, pitots, vane, sim_anti_ice, sim_pitot;
        KeyEvent expected[2];
    } cases[] = {
        {1, 0, 0, 0, 0, 0, {KeyEvent::kAntiIceOn, KeyEvent{}}},
        {0, 0, 0, 0, 1, 0, {KeyEvent::kAntiIceOff, KeyEvent{}}},
        {0, 1, 0, 0, 1, 1, {KeyEvent::kPitotHeatOff, KeyEvent{}}},
        {0, 0, 0, 1, 0, 0, {KeyEvent::kPitotHeatOn, KeyEvent{}}},  // the vane alone wants heat
        {1, 1, 1, 1, 0, 0, {KeyEvent::kAntiIceOn, KeyEvent::kPitotHeatOn}},
        {0, 0, 1, 0, 0, 1, {KeyEvent{}, KeyEvent{}}},
    };
    power_up();
    for (const Case& c : cases) {
        deice_left_pos = c.deice_left;
        deice_right_pos = c.deice_right;
        pitot_1_pos = pitot_2_pos = pitot_3_pos = pitot_4_pos = c.pitots;
        vane_pos = c.vane;
        set(SimVar::kAntiIceSwitch, c.sim_anti_ice);
        set(SimVar::kPitotHeatSwitch, c.sim_pitot);
        mark();
        tick();
        size_t expected = 0;
        for (KeyEvent e : c.expected) {
            // A value-initialised KeyEvent marks an unused slot in the row.
            if (e == KeyEvent{}) continue;
            ++expected;
            EXPECT_EQ(sent(e), 1) << c.deice_left << c.deice_right << c.pitots << c.vane;
        }
        // The sum over all four events catches one that the row did not list; the last row,
        // already in step, must send none.
        EXPECT_EQ(sent(KeyEvent::kAntiIceOn) + sent(KeyEvent::kAntiIceOff) + sent(KeyEvent::kPitotHeatOn) +
                      sent(KeyEvent::kPitotHeatOff),
                  static_cast<int>(expected));
    }
}

TEST_F(AntiIce, a_loss_of_power_drops_the_pushbuttons_and_switches_the_pitot_heat_off_at_once) {
    power_up();
    press(kDeiceLeft);
    press(kVane);
    press(kPitot1);
    heater_switch_pos = 2;
    window_heat_left_pos = 1;
    tick();
    // Shows the lamp was lit beforehand, so that finding it dark at the end proves the power loss
    // put it out.
    ASSERT_TRUE(shown(panel_, kPitot1Lamp));
    set(SimVar::kPitotHeatSwitch, 1);
    set(SimVar::kAntiIceSwitch, 1);
    click(module::gauge_header_Electric, 80, 160);  // battery off
    mark();
    // Two ticks, yet each off event below must have been sent exactly once.
    tick(2);
    for (double v : {deice_left_pos, pitot_1_pos, vane_pos, window_heat_left_pos}) EXPECT_EQ(v, 0);
    // The rotary selector keeps its position, unlike the pushbuttons.
    EXPECT_EQ(heater_switch_pos, 2);
    EXPECT_EQ(sent(KeyEvent::kPitotHeatOff), 1);
    EXPECT_EQ(sent(KeyEvent::kAntiIceOff), 1);
    EXPECT_FALSE(shown(panel_, kPitot1Lamp));
    EXPECT_TRUE(shown(panel_, kDeiceLeftLamp));  // drawn without power
}

// Positions carry over from row to row. Three clicks up must stop the heater selector at 2 and
// five down at 0, while the manual selector stays at its initial 1 until its own rows take it to 2
// and back to 1.
TEST_F(AntiIce, the_selectors_stop_at_their_ends) {
    struct Case {
        Point knob;
        int clicks;
        double heater, manual;
    } cases[] = {{kSelectorUp, 3, 2, 1}, {kSelectorDown, 5, 0, 1}, {kManualUp, 4, 0, 2}, {kManualDown, 1, 0, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.clicks; ++i) press(c.knob);
        EXPECT_EQ(heater_switch_pos, c.heater);
        EXPECT_EQ(manual_heater_pos, c.manual);
    }
    EXPECT_GE(starts("Switch_Flip"), 1u);
    EXPECT_GE(starts("Switch_Turn"), 1u);
}

TEST_F(AntiIce, stored_selectors_beyond_their_range_are_held_to_it) {
    reload({{"ANTI-ICE", "heater_switch_pos", "9"}, {"ANTI-ICE", "manual_heater_pos", "-1"}});
    EXPECT_EQ(heater_switch_pos, 2);
    EXPECT_EQ(manual_heater_pos, 0);
    // The drawn position must follow the limited value, 2, and not the stored 9.
    EXPECT_EQ(icon(panel_, kHeaterSelectorDay), 2);
}

}  // namespace
}  // namespace kestova::testing
