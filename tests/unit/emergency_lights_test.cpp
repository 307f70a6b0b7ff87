// The emergency lights panel: the not-armed lamp and the guarded locator transmitter button.
#include <gtest/gtest.h>

#include "overhead/emergency_lights.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::emergency_lights::Child;

class EmergencyLights : public OverheadPanel {
protected:
    EmergencyLights() : OverheadPanel({&module::gauge_header_Emergency_Lights}) {}
    host::GaugeHeader& panel_ = module::gauge_header_Emergency_Lights;
};

TEST_F(EmergencyLights, the_not_armed_lamp_lights_with_the_selector_off_and_an_engine_starting_or_running) {
    power_up();
    struct Case {
        double selector, start_master, nh1, nh2;
        int lamp;
    } cases[] = {{0, 0, 0, 0, 0},  {0, 1, 0, 0, 1},  {0, 0, 55, 0, 0}, {0, 0, 0, 55.5, 1},
                 {1, 1, 70, 70, 0}, {2, 0, 70, 0, 0}, {0, 0, 60, 0, 1}};
    for (const Case& c : cases) {
        emer_switch_pos = c.selector;
        starter_master_start_pos = c.start_master;
        set(SimVar::kNh1, c.nh1);
        set(SimVar::kNh2, c.nh2);
        tick(40);  // a running engine's generator comes on line: the buses drop for a second
        EXPECT_EQ(icon(panel_, kNotArmedLamp), c.lamp) << c.selector << c.start_master << c.nh1 << c.nh2 << " power " << main_power_state;
    }
    set(SimVar::kNh1, 0);
    set(SimVar::kNh2, 0);
    tick(20);
    power_off();
    EXPECT_EQ(icon(panel_, kNotArmedLamp), 0);
    EXPECT_FALSE(shown(panel_, kNotArmedLamp));
}

TEST_F(EmergencyLights, the_locator_button_moves_only_under_an_open_cover) {
    click(panel_, 140, 50);
    EXPECT_EQ(elt_light_pos, 0);
    EXPECT_EQ(starts("Switch_Push"), 1u);  // it clicks all the same
    click(panel_, 140, 20);               // open the cover
    EXPECT_EQ(elt_cover_pos, 1);
    EXPECT_EQ(elt_light_pos, 0);
    click(panel_, 140, 50);
    EXPECT_EQ(elt_light_pos, 1);
    click(panel_, 30, 40);  // selector down at OFF stays
    click(panel_, 55, 40);
    click(panel_, 55, 40);
    click(panel_, 55, 40);
    EXPECT_EQ(emer_switch_pos, 2);
}

}  // namespace
}  // namespace kestova::testing
