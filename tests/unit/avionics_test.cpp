// The avionics panel: its pushbuttons, their lamps, its lit picture, and the loss of power that
// drops them.
#include <gtest/gtest.h>

#include "module/host_ops.h"
#include "overhead/avionics.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::avionics::Child;

class Avionics : public OverheadPanel {
protected:
    Avionics() : OverheadPanel({&module::gauge_header_Avionics}) {}
    host::GaugeHeader& panel_ = module::gauge_header_Avionics;
};

TEST_F(Avionics, each_pushbutton_toggles_its_own_switch_and_lamp) {
    power_up();
    struct Case {
        int32_t x;
        double* position;
        uint32_t lamp;
    } cases[] = {{30, &avionics_sg1_pos, kSg1Lamp},
                 {140, &avionics_sg2_pos, kSg2Lamp},
                 {55, &avionics_duxfr1_pos, kDuxfr1Lamp},
                 {115, &avionics_duxfr2_pos, kDuxfr2Lamp}};
    for (const Case& c : cases) {
        click(panel_, c.x, 30);
        tick();
        EXPECT_EQ(*c.position, 1) << c.x;
        EXPECT_EQ(icon(panel_, c.lamp), 1) << c.x;
        EXPECT_TRUE(shown(panel_, c.lamp));
    }
    EXPECT_EQ(avionics_sg1_pos + avionics_sg2_pos + avionics_duxfr1_pos + avionics_duxfr2_pos, 4);
}

TEST_F(Avionics, the_picture_shows_under_the_floodlight_and_a_loss_of_power_drops_the_buttons) {
    host::ElementHeader* picture = module::root_of(&panel_);
    light_overhead = 1;
    tick();
    EXPECT_TRUE(module::is_hidden(picture));  // no power
    power_up();
    EXPECT_FALSE(module::is_hidden(picture));
    click(panel_, 30, 30);
    click(panel_, 140, 30);
    power_off();
    EXPECT_EQ(avionics_sg1_pos, 0);
    EXPECT_EQ(avionics_sg2_pos, 0);
    EXPECT_TRUE(module::is_hidden(picture));
    EXPECT_FALSE(shown(panel_, kSg1Lamp));
}

// The panel's pictures change only when the power or the floodlight does: every change back and
// forth must still reach them, and so must the first tick after an install.
TEST_F(Avionics, the_picture_and_the_lamps_follow_the_floodlight_and_the_power_back_and_forth) {
    host::ElementHeader* picture = module::root_of(&panel_);
    power_up();
    const struct {
        double floodlight;
        bool picture;
    } steps[] = {{0, false}, {1, true}, {1, true}, {0, false}, {1, true}};
    for (const auto& step : steps) {
        light_overhead = step.floodlight;
        tick();
        EXPECT_EQ(!module::is_hidden(picture), step.picture) << step.floodlight;
        EXPECT_TRUE(shown(panel_, kSg1Lamp)) << step.floodlight;
    }
    module::hide(picture);  // as a host might hand the tree over at an install
    reinstall();
    tick();
    EXPECT_FALSE(module::is_hidden(picture));
    power_off();
    EXPECT_TRUE(module::is_hidden(picture));
    EXPECT_FALSE(shown(panel_, kDuxfr2Lamp));
}

}  // namespace
}  // namespace kestova::testing
