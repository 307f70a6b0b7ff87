// The VHF NAV control head: standby knobs, mode knob, transfer, the windows, both receivers
// through the EFIS control panel's selection, and the NAV keys.
#include <gtest/gtest.h>

#include "efis/vhf_nav_control_panel.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace efis::vhf_nav;

// Plays a cockpit session against the NAV control head: the fixture brings up main power, then
// tests place knobs and digits in the cockpit's globals, click the panel and check windows, icons,
// key events and settings. Panel and tests share those globals, so state can be set without
// clicking. The lower window is read without waiting for a tick, while visibility and icons are
// checked only after one.
struct Point {
    int32_t x, y;
};
constexpr Point kMhzDown{25, 30}, kMhzUp{40, 30}, kKhzDown{55, 30}, kKhzUp{68, 30}, kTransfer{22, 66},
    kKnobDown{5, 66}, kKnobUp{38, 66};

class VhfNavControlPanel : public FakeCockpit {
protected:
    host::GaugeHeader& panel_ = module::gauge_header_VHF_NAV_Control_Panel;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &panel_};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        selectedNAV = 1;
        // This click brings up power, which gets 22 ticks to reach state 2. The assertion is
        // fatal, so without power the test body does not run at all.
        click(module::gauge_header_Electric, 80, 160);
        tick(22);
        ASSERT_EQ(main_power_state, 2);
    }
    void press(Point p) { click(panel_, p.x, p.y); }
    // The digits leave out the frequency's leading 1: 1, 7, 9, 5 is 117.95.
    void standby1(int a, int b, int c, int d) {
        nav1_stby_freq_1 = a, nav1_stby_freq_2 = b, nav1_stby_freq_3 = c, nav1_stby_freq_4 = d;
    }
    std::string lower() { return text(panel_, kLowerWindow); }
    std::string upper() { return text(panel_, kUpperWindow); }
};

// MHz wraps within 108 to 117 and the decimals within .00 to .95, neither disturbing the other:
// from 117.95, one MHz up gives 108.95 and one decimal step up gives 117.00. The last two cases
// start out of range: 100.00 turned up lands on 108.00, 199.00 turned down on 117.00.
TEST_F(VhfNavControlPanel, standby_knobs_wrap_without_carrying) {
    struct Case {
        int digits[4];
        Point knob;
        const char* shown;
    } cases[] = {
        {{1, 7, 9, 5}, kMhzUp, "108.95"},  {{0, 8, 9, 5}, kMhzDown, "117.95"}, {{1, 2, 0, 0}, kMhzUp, "113.00"},
        {{1, 7, 9, 5}, kKhzUp, "117.00"},  {{0, 8, 0, 0}, kKhzDown, "108.95"}, {{1, 1, 4, 5}, kKhzDown, "111.40"},
        {{0, 0, 0, 0}, kMhzUp, "108.00"},  {{9, 9, 0, 0}, kMhzDown, "117.00"},
    };
    nav1_knob = kKnobStandby;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        standby1(c.digits[0], c.digits[1], c.digits[2], c.digits[3]);
        press(c.knob);
        EXPECT_EQ(lower(), c.shown);
    }
    EXPECT_EQ(starts("Switch_Turn") + starts("Switch_Push"), 0u);  // the frequency knobs are silent
}

TEST_F(VhfNavControlPanel, the_frequency_knobs_work_only_at_standby_and_the_transfer_not_at_off) {
    for (double knob : {kKnobOff, kKnobRadial, kKnobBearing}) {
        SCOPED_TRACE(knob);
        nav1_knob = knob;
        standby1(1, 5, 5, 5);
        for (Point p : {kMhzDown, kMhzUp, kKhzDown, kKhzUp}) press(p);
        EXPECT_EQ(nav1_stby_freq_2 * 100 + nav1_stby_freq_3 * 10 + nav1_stby_freq_4, 555);
    }
    nav1_knob = kKnobOff;
    mark();
    press(kTransfer);
    EXPECT_EQ(sent(KeyEvent::kNav1FrequencySet), 0);
    tick();
    for (Child c : {kDisplayWindow, kLowerWindow, kUpperWindow, kReceiverLegend, kActLegend})
        EXPECT_FALSE(shown(panel_, c)) << c;
}

TEST_F(VhfNavControlPanel, transfer_sends_the_standby_and_keeps_the_active_even_before_it_was_shown) {
    set(SimVar::kNav1ActiveFrequency, 0x0890);  // 108.90, never drawn yet
    // Frequencies travel as one decimal digit per hex digit, without the leading 1: the standby
    // 111.10 must go out as 0x1110.
    nav1_knob = kKnobStandby;
    standby1(1, 1, 1, 0);
    mark();
    press(kTransfer);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kNav1FrequencySet, 0x1110}}));
    // No tick has run since the active frequency was set, so the swap must fetch 108.90 from the
    // simulator variable; a value remembered from the last drawing would be stale.
    EXPECT_EQ(lower(), "108.90");
    EXPECT_EQ(starts("Switch_Push"), 1u);
    set(SimVar::kNav1ActiveFrequency, 0x1110);  // the receiver answers
    tick();
    EXPECT_EQ(upper(), "111.10");
    for (Child c : {kDisplayWindow, kLowerWindow, kUpperWindow, kReceiverLegend, kActLegend})
        EXPECT_TRUE(shown(panel_, c)) << c;
}

TEST_F(VhfNavControlPanel, lower_window_shows_radial_or_bearing_of_the_station) {
    // A full circle is 65536 units, so a radial of 270 degrees is set as 49152. The bearing is the
    // opposite direction, 270 + 180 - 360 = 90, padded to 090. Fractions are cut, not rounded:
    // 359.9 shows 359. Without a station both modes show dashes, even with a radial set.
    struct Case {
        double knob;
        int32_t station;
        double radial_degrees;
        const char* shown;
    } cases[] = {
        {kKnobRadial, 1, 0, "  000\xBA"},    {kKnobBearing, 1, 0, "  180\xBA"}, {kKnobRadial, 1, 359.9, "  359\xBA"},
        {kKnobBearing, 1, 270, "  090\xBA"}, {kKnobRadial, 0, 90, "  ---\xBA"},  {kKnobBearing, 0, 90, "  ---\xBA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        nav1_knob = c.knob;
        set(SimVar::kNav1StationFlags, c.station);
        set(SimVar::kVor1Radial, c.radial_degrees * 65536.0 / 360.0);
        EXPECT_EQ(lower(), c.shown);
    }
}

TEST_F(VhfNavControlPanel, each_receiver_keeps_its_own_knob_and_standby) {
    nav1_knob = kKnobStandby;
    standby1(1, 5, 5, 5);
    selectedNAV = 2;
    nav2_knob = kKnobOff;
    press(kKnobUp);
    EXPECT_EQ(nav2_knob, kKnobStandby);
    EXPECT_EQ(nav2_on, 1);
    // 109.20 turned one MHz up is 110.20, so the units digit has to carry into the tens, giving
    // 0x1020.
    nav2_stby_freq_1 = 0, nav2_stby_freq_2 = 9, nav2_stby_freq_3 = 2, nav2_stby_freq_4 = 0;
    press(kMhzUp);
    mark();
    press(kTransfer);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kNav2FrequencySet, 0x1020}}));
    tick();
    EXPECT_EQ(icon(panel_, kReceiverLegend), 1);
    press(kKnobDown);
    EXPECT_EQ(nav2_knob, kKnobOff);
    EXPECT_EQ(nav2_on, 0);
    press(kKnobDown);
    EXPECT_EQ(nav2_knob, kKnobOff);
    selectedNAV = 1;
    EXPECT_EQ(nav1_knob, kKnobStandby);
    EXPECT_EQ(lower(), "115.55");
    tick();
    EXPECT_EQ(icon(panel_, kReceiverLegend), 0);
    EXPECT_EQ(icon(panel_, kModeKnobDay), 1);
    // Two presses go from standby through radial to bearing; the other three must stay there, not
    // wrap round to off.
    for (int i = 0; i < 5; ++i) press(kKnobUp);
    EXPECT_EQ(nav1_knob, kKnobBearing);
}

TEST_F(VhfNavControlPanel, the_knob_lights_with_the_floodlight) {
    nav1_knob = kKnobRadial;
    flood_light = 1;
    tick();
    EXPECT_TRUE(shown(panel_, kModeKnobNight));
    EXPECT_FALSE(shown(panel_, kModeKnobDay));
    EXPECT_EQ(icon(panel_, kModeKnobNight), 2);
    flood_light = 0;
    tick();
    EXPECT_FALSE(shown(panel_, kModeKnobNight));
    EXPECT_TRUE(shown(panel_, kModeKnobDay));
}

TEST_F(VhfNavControlPanel, keys_persist_odd_digits_read_as_zero_and_a_knob_off_its_range_starts_off) {
    nav1_knob = kKnobRadial;
    nav2_knob = kKnobBearing;
    standby1(1, 0, 9, 5);
    kill();
    const std::string file = settings_text();
    for (const char* line : {"[NAV]", "nav1_stby_freq=1095", "nav2_stby_freq=1555", "nav1_knob=2", "nav2_knob=3"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    // Seeding follows kill, which writes these same keys and would replace the seeds. In 1a9 the
    // letter and the missing fourth digit both read as 0; that digit was 5 before, so its zero is
    // no leftover. Both knobs also stood away from off until install met 7 and -2.
    seed_setting("NAV", "nav1_stby_freq", "1a9");
    seed_setting("NAV", "nav1_knob", "7");
    seed_setting("NAV", "nav2_knob", "-2");
    install();
    EXPECT_EQ(nav1_stby_freq_1, 1);
    EXPECT_EQ(nav1_stby_freq_2, 0);
    EXPECT_EQ(nav1_stby_freq_3, 9);
    EXPECT_EQ(nav1_stby_freq_4, 0);
    EXPECT_EQ(nav1_knob, kKnobOff);
    EXPECT_EQ(nav1_on, 0);
    EXPECT_EQ(nav2_knob, kKnobOff);
    tick();
    EXPECT_EQ(icon(panel_, kModeKnobDay), 0);
}

}  // namespace
}  // namespace kestova::testing
