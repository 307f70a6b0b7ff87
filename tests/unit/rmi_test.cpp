// The RMI's pointers and card, and its source selector's buttons.
#include <gtest/gtest.h>

#include "instruments/rmi.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/element_values.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using instruments::rmi::Inputs;

// A pointer's angle is the station's bearing from the nose plus 270, wrapped to one turn. For VOR
// 1 the bearing comes from the radial: radial 0 and heading 0 put the station at 180, and 180 +
// 270 = 450 wraps to 90.
TEST(RmiPointers, point_at_the_selected_source_in_the_hosts_degrees) {
    // 270 is the nose (twelve o'clock), 0 three o'clock, 90 the tail.
    Inputs vor1{.vor_select = 1, .adf_select = 0, .nav1_on = true, .nav2_on = true, .adf_on = true,
                .nav1_station_flags = 1, .vor1_radial = 0, .heading = 0,
                .vor2_relative_bearing = 45, .adf_relative_bearing = 300};
    EXPECT_DOUBLE_EQ(single_pointer(vor1), 90) << "on radial 360 heading north the station is behind";
    // The radial is given in 65536ths of a turn, so half of 65536 is 180 degrees.
    vor1.vor1_radial = 65536.0 / 2;  // radial 180: the station lies north
    EXPECT_NEAR(single_pointer(vor1), 270, 1e-9);
    vor1.heading = 90;  // heading east, the station on the left
    EXPECT_NEAR(single_pointer(vor1), 180, 1e-9);
    vor1.nav1_station_flags = 0;
    EXPECT_EQ(single_pointer(vor1), 0) << "no station: parked at three o'clock";

    // Both ADF bits are set and no VOR bit, so each pointer falls through to the ADF: 300 + 270 =
    // 570, which wraps to 210.
    Inputs adf{.vor_select = 0, .adf_select = 3, .nav1_on = true, .nav2_on = true, .adf_on = true,
               .nav1_station_flags = 1, .vor1_radial = 0, .heading = 0,
               .vor2_relative_bearing = 45, .adf_relative_bearing = 300};
    EXPECT_DOUBLE_EQ(single_pointer(adf), 210);
    EXPECT_DOUBLE_EQ(double_pointer(adf), 210) << "ADF 1 and ADF 2 both show the ADF";
    adf.vor_select = 2;
    EXPECT_DOUBLE_EQ(double_pointer(adf), 315) << "VOR 2 comes before ADF";
    adf.nav2_on = false;
    EXPECT_DOUBLE_EQ(double_pointer(adf), 210) << "without its receiver VOR 2 gives way";
    adf.adf_on = false;
    EXPECT_EQ(double_pointer(adf), 0);
    EXPECT_EQ(single_pointer(adf), 0);
}

TEST(RmiPointers, stay_within_a_turn_for_any_bearing_the_simulator_gives) {
    // The values sit on both sides of the wrap: 89.5 gives 359.5, 90 must give 0 and not 360, and
    // -720 + 270 = -450 must come back to 270.
    for (double bearing : {-720.0, -1.0, 89.5, 90.0, 359.9, 720.0}) {
        Inputs in{.vor_select = 3, .adf_select = 3, .nav1_on = true, .nav2_on = true, .adf_on = true,
                  .nav1_station_flags = 5, .vor1_radial = bearing * 182.0, .heading = bearing,
                  .vor2_relative_bearing = bearing, .adf_relative_bearing = bearing};
        for (double a : {single_pointer(in), double_pointer(in)}) {
            EXPECT_GE(a, 0) << bearing;
            EXPECT_LT(a, 360) << bearing;
        }
    }
}

class Rmi : public FakeCockpit {
protected:
    host::GaugeHeader& rmi_ = module::gauge_header_RMI;
    host::GaugeHeader& selector_ = module::gauge_header_RMI_Selector;
    // The electrical gauges are on the panel because the selector's legends need power.
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &module::gauge_header_RMI,
                &module::gauge_header_RMI_Selector};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        // The battery is switched on after install() because batt_switch is a stored setting, and
        // an install that reads it would replace a value set earlier.
        batt_switch = 1;
        tick(25);
    }
    // The buttons form a grid: x picks VOR 1 and ADF 1 (10) or VOR 2 and ADF 2 (40), y picks the
    // VOR row (10) or the ADF row (40).
    static constexpr int32_t kVor1[2] = {10, 10}, kVor2[2] = {40, 10}, kAdf1[2] = {10, 40}, kAdf2[2] = {40, 40};
    void press(const int32_t (&p)[2]) { click(selector_, p[0], p[1]); }
};

// Each select variable is a bit mask, 1 for the first receiver and 2 for the second. The presses
// take rmi_vor_select through 1, 3, 2, 3 and 2.
TEST_F(Rmi, a_button_puts_out_the_other_of_its_column_but_not_the_other_column) {
    using namespace instruments::rmi_selector;
    press(kVor1);
    EXPECT_EQ(starts("Switch_Push"), 1u);
    press(kVor2);
    EXPECT_EQ(rmi_vor_select, 3) << "VOR 1 and VOR 2 together";
    press(kAdf1);
    EXPECT_EQ(rmi_vor_select, 2);
    EXPECT_EQ(rmi_adf_select, 1);
    EXPECT_EQ(icon(selector_, kVor1Button), 0);
    EXPECT_EQ(icon(selector_, kAdf1Button), 1);
    press(kVor1);
    EXPECT_EQ(rmi_adf_select, 0) << "VOR 1 puts ADF 1 out";
    press(kVor1);
    EXPECT_EQ(rmi_vor_select, 2) << "pressed again it goes out";
}

TEST_F(Rmi, losing_all_power_darkens_the_buttons_but_the_pointers_keep_their_sources) {
    using namespace instruments::rmi_selector;
    press(kAdf2);
    tick();
    EXPECT_TRUE(shown(selector_, kAdf2Legend));
    batt_switch = 0;
    tick(3);
    // A fatal check, since the dark buttons below prove nothing if power is still on.
    ASSERT_EQ(main_power_state, 0);
    EXPECT_FALSE(shown(selector_, kAdf2Legend));
    EXPECT_EQ(icon(selector_, kAdf2Button), 0);
    EXPECT_EQ(rmi_adf_select, 2);
    adf_receiver_on = 1;
    set(SimVar::kAdfRelativeBearing, 30);
    tick();
    // No VOR is selected, so ADF 2 drives the double pointer: 30 + 270 = 300.
    EXPECT_EQ(needle_value(child(rmi_, instruments::rmi::kDoublePointer)), 300);
}

TEST_F(Rmi, the_card_turns_with_the_heading_and_the_pointers_read_the_simulator) {
    using namespace instruments::rmi;
    set(SimVar::kHeading, 123);
    tick();
    EXPECT_EQ(sprite_turn(child(rmi_, kCard)), 123);
    EXPECT_EQ(sprite_turn(child(rmi_, kLitCard)), 123);
    nav1_on = 1;
    rmi_vor_select = 1;
    set(SimVar::kNav1StationFlags, 1);
    set(SimVar::kVor1Radial, 65536.0 * 303 / 360);  // radial 303, heading 123: the station ahead
    tick();
    // Radial 303 puts the station on bearing 123, the same as the heading, so the pointer stands
    // at the nose. The tolerance allows for the fraction lost in converting to 65536ths.
    EXPECT_NEAR(needle_value(child(rmi_, kSinglePointer)), 270, 1e-9);
    EXPECT_EQ(needle_value(child(rmi_, kDoublePointer)), 0);
}

// A stored knob position of 2 or 3 on either head turns the receiver on, while 0, 1 and text that
// is no number leave it off.
TEST_F(Rmi, an_adf_head_left_receiving_turns_the_receiver_on_at_install) {
    struct Case {
        const char* adf1;
        const char* adf2;
        int32_t on;
    } cases[] = {{"0", "0", 0}, {"1", "1", 0}, {"2", "0", 1}, {"0", "3", 1}, {"junk", "x", 0}};
    for (const Case& c : cases) {
        // The kill comes before the seeding because a kill writes settings, which could overwrite
        // the seeded knob positions.
        kill();
        seed_setting("ADF", "adf1_knob_pos", c.adf1);
        seed_setting("ADF", "adf2_knob_pos", c.adf2);
        install();
        EXPECT_EQ(adf_receiver_on, c.on) << c.adf1 << " " << c.adf2;
    }
}

}  // namespace
}  // namespace kestova::testing
