// The electric power control panel: its buttons' rules against the power sources, its lamps,
// readouts and visibility, with the systems simulator running beside it as in the cockpit.
#include <gtest/gtest.h>

#include <set>

#include "overhead/electric.h"
#include "overhead/electric_readouts.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using overhead::electric::Side;

using enum overhead::electric::Child;

struct Point {
    int32_t x, y;
};
// Click positions in the panel's own coordinates, passed on unchanged by press(). They must stay
// inside the matching mouse areas if the panel layout changes.
constexpr Point kSelectorDown{70, 70}, kSelectorUp{100, 70}, kBatteryMaster{80, 160}, kBatt1{48, 164},
    kBatt2{128, 164}, kDcXfeed{88, 208}, kTru1{48, 228}, kTru2{128, 228}, kGen1{48, 270},
    kExternalPower{88, 276};

// Fixture that installs the cockpit and runs one tick, so a test starts from settled values. A
// press acts at once on the button variables, while the rules that drop or restore buttons need a
// tick().
class Electric : public FakeCockpit {
protected:
    host::GaugeHeader& panel_ = module::gauge_header_Electric;
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    void press(Point p) { click(panel_, p.x, p.y); }
    // Switching the battery on first puts main_power_state at 1 for about twenty ticks, and 22
    // ticks carry it through to 2. Afterwards the battery is the only source, so both BATT buttons
    // have dropped out.
    void power_up() {
        press(kBatteryMaster);
        tick(22);
        ASSERT_EQ(main_power_state, 2);
    }
};

TEST_F(Electric, battery_alone_drops_both_batt_buttons_and_lights_the_battery_only_lamp) {
    press(kBatteryMaster);
    // The press alone leaves BATT 1 in. It drops during the following ticks, when the panel finds
    // no other source.
    EXPECT_EQ(batt1, 1);
    tick(2);
    EXPECT_EQ(batt1, 0);
    EXPECT_EQ(batt2, 0);
    EXPECT_EQ(icon(panel_, kBatteryOnlyLamp), 1);
    // Runs out the rest of the interruption, because the BATT 1 lamp is hidden until
    // main_power_state reaches 2.
    tick(20);
    EXPECT_TRUE(shown(panel_, kBatt1Lamp));
    EXPECT_EQ(icon(panel_, kBatt1Lamp), 0);
}

TEST_F(Electric, dc_cross_feed_keeps_a_batt_button_in_with_its_own_tru_out) {
    power_up();
    apu_gen = 1;  // an AC source
    press(kDcXfeed);
    // power_up() left both BATT buttons out, so these two presses put them back in. That works
    // because the APU generator set above is an AC source.
    press(kBatt1);
    press(kBatt2);
    press(kTru1);
    tick();
    EXPECT_EQ(batt1, 1);
    // Without the cross feed BATT 1 depends on TRU 1, which is out, and drops. BATT 2 keeps its
    // own TRU and stays in.
    press(kDcXfeed);
    tick();
    EXPECT_EQ(batt1, 0);
    EXPECT_EQ(batt2, 1);
}

TEST_F(Electric, both_trus_out_drop_both_batteries_even_with_an_ac_source) {
    power_up();
    apu_gen = 1;
    press(kBatt1);
    press(kBatt2);
    press(kTru1);
    press(kTru2);
    tick();
    EXPECT_EQ(batt1, 0);
    EXPECT_EQ(batt2, 0);
}

TEST_F(Electric, external_power_pushes_in_the_trus_ac_cross_feed_and_batteries) {
    power_up();
    // Put out directly, without presses, so the single press below must be what brings all five
    // back.
    tru1 = tru2 = ac_xfeed = batt1 = batt2 = 0;
    press(kExternalPower);
    EXPECT_EQ(ext_pwr, 1);
    for (double v : {tru1, tru2, ac_xfeed, batt1, batt2}) EXPECT_EQ(v, 1);
    EXPECT_EQ(starts("Switch_Push"), 1u);
    // Going from battery to ground power starts another interruption. The lamps can be judged
    // after it has run out.
    tick(25);
    EXPECT_EQ(icon(panel_, kExternalPowerLamp), 2);
    EXPECT_EQ(icon(panel_, kBatteryOnlyLamp), 0);
}

TEST_F(Electric, a_button_whose_condition_fails_only_clicks) {
    set(SimVar::kMotion, 1);  // rolling: no ground power
    tick();
    ASSERT_EQ(ext_pwr_available, 0);
    press(kExternalPower);
    EXPECT_EQ(ext_pwr, 0);
    EXPECT_EQ(starts("Switch_Push"), 1u);
    // With no source at all the panel is unpowered: BATT 1 cannot come back in.
    batt1 = 0;
    tick();
    ASSERT_EQ(el_pwr_on_system, 0);
    // With no source the tick restores the rest configuration and overrides the 0 written above.
    // The two presses that follow run without a tick, so nothing restores the button between them.
    EXPECT_EQ(batt1, 1);  // the rest configuration
    press(kBatt1);
    EXPECT_EQ(batt1, 0);  // on goes off always
    press(kBatt1);
    EXPECT_EQ(batt1, 0);
}

TEST_F(Electric, gen_buttons_set_the_generator_mask) {
    power_up();
    set(SimVar::kNh1, 70);
    set(SimVar::kNh2, 70);  // both engines running, as the systems simulator sees them
    set(SimVar::kNp1, 0.7);
    set(SimVar::kNp2, 0.7);
    tick(2);
    ASSERT_EQ(gen_online_mask, 3);
    press(kGen1);
    EXPECT_EQ(gen1, 0);
    // Bit 1 belongs to generator 1 and bit 2 to generator 2, so taking the first off turns 3 into
    // 2. The press changes the mask itself, before the next tick.
    EXPECT_EQ(gen_online_mask, 2);
    tick();
    EXPECT_EQ(gen1, 0);  // stays off: the engine is still the same run
    press(kGen1);
    EXPECT_EQ(gen_online_mask, 3);
}

// A propeller speed of 0.6 sets the latch and puts the side's buttons in. While the latch is set
// they are left alone, so TRU 1 can be taken out by hand. At 0.5 the latch is released, ready for
// another start.
TEST_F(Electric, an_engine_start_rearms_its_side_once) {
    power_up();
    batt1 = tru1 = ac_xfeed = 0;
    set(SimVar::kNp1, 0.6);
    tick();
    EXPECT_EQ(eng1_elec_latch, 1);
    EXPECT_EQ(batt1, 1);
    EXPECT_EQ(tru1, 1);
    tru1 = 0;
    tick();
    EXPECT_EQ(tru1, 0);  // not again during the same run
    set(SimVar::kNp1, 0.5);
    tick();
    EXPECT_EQ(eng1_elec_latch, 0);
}

TEST_F(Electric, engines_turning_at_load_do_not_rearm_the_buttons) {
    kill();
    set(SimVar::kNp2, 0.9);
    // The engine is already turning when the panel installs, so its latch is set right away. The
    // following ticks then do not mistake it for a fresh start and push the buttons in.
    install();
    EXPECT_EQ(eng2_elec_latch, 1);
    EXPECT_EQ(eng1_elec_latch, 0);
}

TEST_F(Electric, with_no_source_the_panel_rests_and_hides_its_readouts) {
    power_up();
    batt_switch = 0;
    set(SimVar::kMotion, 1);  // ground power gone too
    dc_xfeed = 1;
    tick();
    EXPECT_EQ(el_pwr_on_system, 0);
    EXPECT_EQ(dc_xfeed, 0);
    // BATT 1 was out after power_up(), so a value of 1 here comes from the rest configuration,
    // which also took the cross feed out.
    EXPECT_EQ(batt1, 1);
    EXPECT_FALSE(shown(panel_, kLeftReadout));
    EXPECT_FALSE(shown(panel_, kRightDecimalPoint));
}

// The selector has twelve positions, 0 to 11. Down from 0 leads to 11, and up from 11 leads to 0.
TEST_F(Electric, the_selector_wraps_at_both_ends) {
    struct Case {
        int32_t from;
        Point where;
        int32_t to;
    };
    const Case cases[] = {{0, kSelectorDown, 11}, {11, kSelectorUp, 0}, {5, kSelectorUp, 6}, {5, kSelectorDown, 4}};
    for (const Case& c : cases) {
        indicator_switch_pos = c.from;
        press(c.where);
        EXPECT_EQ(indicator_switch_pos, c.to) << "from " << c.from;
    }
    EXPECT_EQ(starts("Switch_Turn"), 1u);  // clicks faster than the click sound play it once
}

TEST_F(Electric, readouts_show_dashes_while_their_source_is_missing) {
    power_up();
    struct Case {
        int32_t position;
        double mask;
        double ground;
        bool left, right;  // shows a number
    };
    // At position 1 each side follows its own generator: mask 2 gives a number on the right alone,
    // mask 1 on the left alone. At position 3 both sides follow ground power.
    const Case cases[] = {
        {0, 0, 1, false, false}, {1, 2, 1, false, true}, {1, 1, 1, true, false}, {2, 3, 1, true, true},
        {3, 0, 0, false, false}, {3, 0, 1, true, true},  {4, 0, 1, true, true},  {11, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        indicator_switch_pos = c.position;
        gen_online_mask = c.mask;
        set(SimVar::kMotion, c.ground ? 0 : 1);
        set(SimVar::kNh1, 0);
        set(SimVar::kNh2, 0);
        tick();
        gen1 = (c.mask == 1 || c.mask == 3) ? 1 : 0;  // as the panel's next tick gives them
        gen2 = (c.mask == 2 || c.mask == 3) ? 1 : 0;
        // Written by hand because ground power, once lost, comes back only after a wait of 15
        // seconds, far longer than the single tick above. The texts are read with no further tick,
        // so these values hold.
        ext_pwr_available = c.ground;
        EXPECT_EQ(text(panel_, kLeftReadout) != "---", c.left) << "position " << c.position;
        EXPECT_EQ(text(panel_, kRightReadout) != "---", c.right) << "position " << c.position;
    }
}

TEST_F(Electric, decimal_points_only_on_the_tenths_positions_and_only_with_power) {
    const std::set<int32_t> with_point = {0, 6, 7, 8, 10};
    power_up();
    for (int32_t p = 0; p < 12; ++p) {
        indicator_switch_pos = p;
        tick();
        EXPECT_EQ(shown(panel_, kLeftDecimalPoint), with_point.count(p) == 1) << p;
        EXPECT_EQ(shown(panel_, kRightDecimalPoint), with_point.count(p) == 1) << p;
    }
}

TEST_F(Electric, lamps_and_readouts_hide_during_an_interruption_while_switches_stay) {
    power_up();
    press(kExternalPower);  // battery to ground power: one second without power
    tick();
    ASSERT_EQ(main_power_state, 1);
    EXPECT_FALSE(shown(panel_, kBatt1Lamp));
    EXPECT_FALSE(shown(panel_, kExternalPowerLamp));
    EXPECT_FALSE(shown(panel_, kLeftReadout));
    EXPECT_TRUE(shown(panel_, kBatterySwitchDay));
    EXPECT_TRUE(shown(panel_, kSelectorDay));
    EXPECT_TRUE(shown(panel_, kBatteryOnlyLamp));  // always drawn
}

// Both lights are on from the start, yet the day picture stays until there is power. After
// power_up() the lit twin replaces the day picture, so the two are not shown together.
TEST_F(Electric, lit_twins_and_overlays_need_their_light_and_power) {
    dome_light = 1;
    light_overhead = 1;
    tick();
    EXPECT_TRUE(shown(panel_, kBatterySwitchDay));
    EXPECT_FALSE(shown(panel_, kBatterySwitchLit));
    EXPECT_FALSE(shown(panel_, kOverlayUpper));
    power_up();
    EXPECT_FALSE(shown(panel_, kBatterySwitchDay));
    EXPECT_TRUE(shown(panel_, kBatterySwitchLit));
    EXPECT_TRUE(shown(panel_, kSelectorLit));
    EXPECT_FALSE(shown(panel_, kSelectorDay));
    for (uint32_t o : {kOverlayLower, kOverlayMiddle, kOverlayUpper}) EXPECT_TRUE(shown(panel_, o));
    light_overhead = 0;
    tick();
    EXPECT_FALSE(shown(panel_, kOverlayMiddle));
}

TEST_F(Electric, kill_writes_the_panel_and_the_next_install_reads_it) {
    power_up();
    indicator_switch_pos = 11;
    kill();
    const std::string file = settings_text();
    EXPECT_NE(file.find("[EPCP]"), std::string::npos);
    EXPECT_NE(file.find("batt_switch=1"), std::string::npos);
    EXPECT_NE(file.find("indicator_switch_pos=11"), std::string::npos);
    // Cleared in memory, so the values found after install() must have come from the settings
    // file.
    batt_switch = 0;
    indicator_switch_pos = 0;
    install();
    EXPECT_EQ(batt_switch, 1);
    EXPECT_EQ(indicator_switch_pos, 11);
}

TEST(ElectricReadouts, every_cell_draws_its_own_offset_within_its_spread) {
    using namespace overhead::electric;
    std::set<int32_t> seen[kPositions][2];
    int left_right_differ = 0;
    // Sixty seeds give a cell with a spread above 1 enough draws to show more than one value. The
    // check further down relies on this, and expects a single value where the spread is 1.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Readouts r{};
        draw_readouts(r, seed * 7919u);
        for (int p = 0; p < kPositions; ++p)
            for (Side s : {Side::Left, Side::Right}) {
                Cell c = readout_cell(p, s);
                int32_t v = r.value[p][static_cast<int>(s)];
                EXPECT_GE(v, c.base);
                // The range is half open: a cell with spread 1 can yield its base and nothing
                // else.
                EXPECT_LT(v, c.base + c.spread);
                seen[p][static_cast<int>(s)].insert(v);
            }
        left_right_differ += r.value[2][0] != r.value[2][1];
    }
    for (int p = 0; p < kPositions; ++p)
        for (int s = 0; s < 2; ++s) {
            Cell c = readout_cell(p, static_cast<Side>(s));
            EXPECT_EQ(seen[p][s].size() > 1, c.spread > 1) << "position " << p << " side " << s;
        }
    EXPECT_GT(left_right_differ, 0);
    // The two sides have their own entries in the table, with different bases at the same
    // position.
    EXPECT_EQ(readout_cell(3, Side::Left).base, 113);
    EXPECT_EQ(readout_cell(3, Side::Right).base, 390);
}

TEST(ElectricReadouts, values_print_in_three_columns_and_outside_positions_show_dashes) {
    using namespace overhead::electric;
    Readouts r{};
    draw_readouts(r, 1);
    // Position 10 needs the battery switch on to show a number, and this test has no fixture to
    // set it.
    state::batt_switch = 1;
    // The text holds digits alone. The decimal point at this position is a separate child of the
    // panel, shown or hidden on its own.
    EXPECT_STREQ(readout_text(r, 10, Side::Left).text, "550");
    EXPECT_STREQ(readout_text(r, 12, Side::Left).text, "---");
    EXPECT_STREQ(readout_text(r, -1, Side::Right).text, "---");
    state::batt_switch = 0;
    EXPECT_STREQ(readout_text(r, 10, Side::Left).text, "---");
}

}  // namespace
}  // namespace kestova::testing
