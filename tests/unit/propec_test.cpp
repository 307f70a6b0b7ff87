// The propeller electronic control: which propeller is feathered, its lamp, and the lever held at
// the feather stop every slow cycle.
#include <gtest/gtest.h>

#include "module/host_ops.h"
#include "overhead/propec.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::propec::Child;

class PropEC : public OverheadPanel {
protected:
    PropEC() : OverheadPanel({&module::gauge_header_PropEC}) {}
    host::GaugeHeader& panel_ = module::gauge_header_PropEC;
};

TEST_F(PropEC, a_propeller_feathers_by_its_condition_lever_on_the_ground_or_by_armed_auto_feather) {
    // On the ground a lever below 9000 feathers its propeller: 8999 does, 9000 does not, and in
    // the air even 0 does not. Auto-feather acts at state 2 but not at 1, and at torque 0.2 but
    // not at 0.25 or 0.3.
    struct Case {
        double on_ground, condition1, condition2;
        int32_t autofeather;
        double torque1, torque2;
        int32_t feathered1, feathered2;
    } cases[] = {
        {1, 8999, 9000, 0, 1, 1, 1, 0},   {1, 16384, 16384, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 16384, 16384, 2, 0.2, 0.3, 1, 0}, {0, 16384, 16384, 1, 0.2, 0.2, 0, 0}, {1, 16384, 0, 2, 0.25, 0.9, 0, 1},
    };
    // Each row sets all the inputs, and the flags must fall as readily as they rise: propeller 1
    // is feathered in the first row and free again in the second.
    for (const Case& c : cases) {
        set(SimVar::kOnGround, c.on_ground);
        set(SimVar::kConditionLever1, c.condition1);
        set(SimVar::kConditionLever2, c.condition2);
        autofeather_state = c.autofeather;
        set(SimVar::kTorque1, c.torque1);
        set(SimVar::kTorque2, c.torque2);
        tick();
        EXPECT_EQ(prop1_feathered, c.feathered1) << c.on_ground << " " << c.condition1 << " " << c.torque1;
        EXPECT_EQ(prop2_feathered, c.feathered2) << c.on_ground << " " << c.condition2 << " " << c.torque2;
    }
}

TEST_F(PropEC, a_feathered_propeller_is_held_at_the_stop_every_slow_cycle_and_lit_only_with_power) {
    set(SimVar::kOnGround, 0);
    set(SimVar::kConditionLever1, 16384);
    set(SimVar::kConditionLever2, 16384);
    // With both levers at 16384 and the aircraft in the air, auto-feather is the one cause left.
    // Torque 0.2 triggers it for propeller 1, while 0.8 keeps propeller 2 out.
    autofeather_state = 2;
    set(SimVar::kTorque1, 0.2);
    set(SimVar::kTorque2, 0.8);
    mark();
    tick(18);
    EXPECT_EQ(sent(KeyEvent::kPropLever1Position), 2);  // two slow cycles in a second
    EXPECT_TRUE(sent(KeyEvent::kPropLever1Position, 0));
    EXPECT_EQ(sent(KeyEvent::kPropLever2Position), 0);
    // The lever has already been held at the stop by now, so feathering works without main power
    // and the lamp alone waits for it.
    EXPECT_EQ(icon(panel_, kFeather1Lamp), 0);  // no power
    power_up();
    EXPECT_EQ(icon(panel_, kFeather1Lamp), 1);
    EXPECT_EQ(icon(panel_, kFeather2Lamp), 0);
}

// The panel's lit artwork follows the floodlight and the power through every change, also back.
TEST_F(PropEC, the_lit_artwork_shows_with_the_floodlight_and_power_only) {
    struct Case {
        bool power;
        double floodlight;
        bool shown;
    } cases[] = {{false, 1, false}, {true, 1, true}, {true, 0, false}, {true, 1, true}, {false, 1, false}, {true, 1, true}};
    for (const Case& c : cases) {
        // Power is switched when a row differs from the present state, so consecutive powered rows
        // change the floodlight alone.
        if (c.power && main_power_state != 2) power_up();
        if (!c.power && main_power_state == 2) power_off();
        light_overhead = c.floodlight;
        tick();
        EXPECT_EQ(!module::is_hidden(module::root_of(&panel_)), c.shown) << c.power << " floodlight " << c.floodlight;
    }
}

}  // namespace
}  // namespace kestova::testing
