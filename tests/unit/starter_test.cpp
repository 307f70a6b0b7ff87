// The starter panel: the spring-loaded start selector and the start request it raises, the
// ignition selection, and the pushbuttons dropping out with power; the systems simulation turns
// the starter it asks for.
#include <gtest/gtest.h>

#include "overhead/starter.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum overhead::starter::Child;

constexpr int32_t kMasterX = 88, kIgnition1X = 40, kIgnition2X = 138, kButtonsY = 32;
constexpr int32_t kEngine1SideX = 70, kEngine2SideX = 100, kSelectorY = 80;

class Starter : public OverheadPanel {
protected:
    Starter() : OverheadPanel({&module::gauge_header_Starter}) {}
    host::GaugeHeader& panel_ = module::gauge_header_Starter;
    void press(int32_t x, int32_t y) { click(panel_, x, y); }
};

TEST_F(Starter, the_selector_asks_for_a_start_only_with_the_master_on_and_springs_back) {
    power_up();
    press(kEngine1SideX, kSelectorY);
    EXPECT_EQ(start_selector_pos, 0);
    EXPECT_EQ(engine_start_request, 0);  // master off: it only moves
    tick(18);
    EXPECT_EQ(start_selector_pos, 0);  // one second exactly: not yet
    uint64_t turns = starts("Switch_Turn");
    tick(1);
    EXPECT_EQ(start_selector_pos, 1);
    EXPECT_EQ(starts("Switch_Turn"), turns + 1);  // the spring's click

    press(kMasterX, kButtonsY);
    press(kEngine2SideX, kSelectorY);
    EXPECT_EQ(engine_start_request, 2);
    mark();
    tick();
    EXPECT_EQ(sent(KeyEvent::kStarter2), 1);  // the systems simulation cranks engine 2
    press(kMasterX, kButtonsY);               // master off cancels the request
    EXPECT_EQ(engine_start_request, 0);
    EXPECT_EQ(icon(panel_, kStartMasterLamp), 0);
}

TEST_F(Starter, ignition_selected_sums_the_two_ignitions) {
    power_up();
    struct Case {
        bool press1, press2;
        double selected;
    } cases[] = {{true, false, 1}, {false, true, 3}, {true, false, 2}, {false, true, 0}};
    for (const Case& c : cases) {
        if (c.press1) press(kIgnition1X, kButtonsY);
        if (c.press2) press(kIgnition2X, kButtonsY);
        tick();
        EXPECT_EQ(ignition_selected, c.selected);
        EXPECT_EQ(icon(panel_, kIgnition1Lamp), c.selected == 1 || c.selected == 3 ? 1 : 0);
    }
}

TEST_F(Starter, an_interruption_hides_the_lamps_and_a_loss_of_power_drops_the_buttons) {
    power_up();
    press(kMasterX, kButtonsY);
    press(kIgnition1X, kButtonsY);
    ext_pwr = 1;  // change of source
    tick(2);
    ASSERT_EQ(main_power_state, 1);
    EXPECT_EQ(starter_master_start_pos, 1);
    EXPECT_FALSE(shown(panel_, kStartMasterLamp));
    EXPECT_TRUE(shown(panel_, kSelectorDay));  // controls stay
    ext_pwr = 0;
    tick(20);
    power_off();
    EXPECT_EQ(starter_master_start_pos, 0);
    EXPECT_EQ(starter_ignition_left_pos, 0);
    EXPECT_EQ(ignition_selected, 0);
}

TEST_F(Starter, the_selector_shows_its_lit_twin_with_the_dome_light_and_power) {
    dome_light = 1;
    tick();
    EXPECT_TRUE(shown(panel_, kSelectorDay));  // no power: day icons
    EXPECT_FALSE(shown(panel_, kSelectorLit));
    power_up();
    EXPECT_TRUE(shown(panel_, kSelectorLit));
    EXPECT_FALSE(shown(panel_, kSelectorDay));
    EXPECT_FALSE(shown(panel_, kOverlayUpper));  // overhead floodlight off
    light_overhead = 1;
    tick();
    EXPECT_TRUE(shown(panel_, kOverlayUpper));
    EXPECT_TRUE(shown(panel_, kOverlayLower));
}

}  // namespace
}  // namespace kestova::testing
