// The flight mode panel: its buttons' events and modes, altitude capture, the airspeed law, the
// command channels, the flight director, the altitude knob, lamps and persistence, with the
// systems simulator beside it.
#include <gtest/gtest.h>

#include "efis/flight_mode_panel.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace efis::flight_mode;

// A click position in the panel's own coordinates, handed to click() by press().
struct Point {
    int32_t x, y;
};
// The points must lie inside the click areas of their buttons, so they have to move when the
// panel's layout does. ALT and SBY differ in both coordinates, but several buttons share an x or a
// y, so a button is told apart by the pair.
constexpr Point kSby{45, 20}, kHdg{70, 20}, kNav{95, 20}, kVapp{150, 20}, kAsel{45, 50}, kAlt{70, 50}, kGs{95, 50},
    kVs{120, 50}, kIas{150, 50}, kLeft{228, 15}, kRight{245, 15}, kAltitudeDown{270, 40}, kAltitudeUp{300, 40};
// Values for kNav1StationFlags. They decide what NAV sends: kLocaliserHold with 2, kNav1Hold with
// 1.
constexpr int32_t kLocaliser = 2, kVor = 1;

class FlightModePanel : public FakeCockpit {
protected:
    host::GaugeHeader& panel_ = module::gauge_header_Flight_Mode_Panel;
    std::vector<host::GaugeHeader*> panel() const override {
        // The electric system runs beside the panel because SetUp clicks its battery switch to
        // bring power up, and the power test clicks the same spot to take it away.
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &panel_};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        click(module::gauge_header_Electric, 80, 160);  // the battery
        // Power does not arrive with the click. The ticks let main_power_state reach 2, and the
        // assertion ends the setup if it does not; googletest then skips the test body.
        tick(22);
        ASSERT_EQ(main_power_state, 2);
        // The panel's modes live while the module is loaded: standby clears what another test left.
        press(kSby);
        tick();
        // Standby has just sent seven events of its own. The mark keeps them out of what a test
        // counts.
        mark();
    }
    void press(Point p) { click(panel_, p.x, p.y); }
    // Ticks up to and including the next slow cycle.
    void slow_cycle() {
        // The loop is bounded so that a slow cycle which fails to come ends in a failure, not in
        // an endless test. It returns on the tick that raised the flag, so the events of that
        // cycle can be read at once.
        for (int i = 0; i < 12; ++i) {
            tick();
            if (slow_cycle_tick) return;
        }
        // FAIL returns from this helper only; the calling test runs on to its next check.
        FAIL() << "no slow cycle";
    }
    // Reading also marks, so a second call returns just the events sent since the first.
    std::vector<SentKey> sent_now() {
        std::vector<SentKey> e = events();
        mark();
        return e;
    }
};

TEST_F(FlightModePanel, mode_buttons_send_their_events_in_order) {
    struct Case {
        const char* what;
        double altitude, vertical_speed, airspeed;
        int32_t station;
        Point button;
        // The list is compared whole: a missing event, an extra one or a changed order fails the
        // case. Altitudes go to the nearest hundred (4971 gives 5000, 4949 gives 4900), while the
        // airspeed drops its fraction (143.7 gives 143). Event values are unsigned, so -1200
        // travels as 4294966096.
        std::vector<SentKey> keys;
    } cases[] = {
        {"ALT at 4971 ft holds 5000", 4971, 0, 0, kVor, kAlt,
         {{KeyEvent::kVerticalSpeedRefSet, 0}, {KeyEvent::kAltitudeRefSet, 5000}, {KeyEvent::kVerticalHoldOn, 0}}},
        {"ALT at 4949 ft holds 4900", 4949, 0, 0, kVor, kAlt,
         {{KeyEvent::kVerticalSpeedRefSet, 0}, {KeyEvent::kAltitudeRefSet, 4900}, {KeyEvent::kVerticalHoldOn, 0}}},
        {"VS while descending at 1234 ft/min", 3000, -1234, 0, kVor, kVs,
         {{KeyEvent::kAltitudeRefSet, 6000},
          {KeyEvent::kVerticalSpeedRefSet, static_cast<uint32_t>(-1200)},
          {KeyEvent::kVerticalHoldOn, 0}}},
        {"IAS takes the speed now", 3000, 800, 143.7, kVor, kIas,
         {{KeyEvent::kAirspeedRefSet, 143}, {KeyEvent::kAltitudeRefSet, 0}, {KeyEvent::kVerticalSpeedRefSet, 0},
          {KeyEvent::kVerticalHoldOn, 0}}},
        {"ASEL without a speed mode", 3000, 0, 0, kVor, kAsel, {{KeyEvent::kVerticalHoldOff, 0}}},
        {"NAV on a localiser", 3000, 0, 0, kLocaliser, kNav, {{KeyEvent::kLocaliserHold, 0}}},
        {"NAV on a VOR", 3000, 0, 0, kVor, kNav, {{KeyEvent::kNav1Hold, 0}}},
        {"GS arms the approach", 3000, 0, 0, kLocaliser, kGs, {{KeyEvent::kApproachHold, 0}}},
        {"V APP", 3000, 0, 0, kVor, kVapp, {{KeyEvent::kNav1Hold, 0}}},
        {"HDG", 3000, 0, 0, kVor, kHdg, {{KeyEvent::kHeadingHoldOn, 0}}},
        {"SBY", 3000, 0, 0, kVor, kSby,
         {{KeyEvent::kStandbyHoldOffA, 0}, {KeyEvent::kStandbyHoldOffB, 0}, {KeyEvent::kApproachHoldOff, 0},
          {KeyEvent::kNavHoldOff, 0}, {KeyEvent::kLocaliserHoldOff, 0}, {KeyEvent::kVerticalHoldOff, 0},
          {KeyEvent::kStandbyHoldOffC, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Standby comes first because a mode left from the previous case would change what the
        // button does: a second NAV press, for instance, releases the mode.
        press(kSby);
        set(SimVar::kAltitudeFeet, c.altitude);
        set(SimVar::kVerticalSpeed, c.vertical_speed);
        set(SimVar::kIndicatedAirspeed, c.airspeed);
        set(SimVar::kNav1StationFlags, c.station);
        // Drops the events of the standby press above, so that the list holds those of the button
        // under test.
        mark();
        press(c.button);
        EXPECT_EQ(sent_now(), c.keys);
        // Standby hides the flight director bars. As it was pressed at the start of the case, a 0
        // here shows that the other button brought them back.
        EXPECT_EQ(fd_bars_hidden, c.button.x == kSby.x && c.button.y == kSby.y ? 1 : 0);
    }
}

TEST_F(FlightModePanel, each_mode_button_sets_its_mode_and_clears_those_it_excludes) {
    struct Case {
        std::vector<Point> presses;
        // The modes are bit masks. ASEL joins a vertical speed mode, so VS then ASEL leaves both
        // bits set, but it replaces altitude hold: ALT then ASEL leaves kAltitudeSelect alone. ALT
        // after ASEL clears the selection again. NAV and V APP exclude each other, and a second
        // press of either one releases it.
        int32_t lateral, vertical;
        double reference;
    } cases[] = {
        {{kAlt}, 0, vertical::kAltitudeHold, kNoReference},
        {{kVs}, 0, vertical::kVerticalSpeed, kVerticalSpeedReference},
        {{kIas}, 0, vertical::kAirspeed, kAirspeedReference},
        {{kVs, kIas}, 0, vertical::kAirspeed, kAirspeedReference},
        {{kIas, kAlt}, 0, vertical::kAltitudeHold, kNoReference},
        {{kAlt, kAsel}, 0, vertical::kAltitudeSelect, kNoReference},
        {{kVs, kAsel}, 0, vertical::kAltitudeSelect | vertical::kVerticalSpeed, kVerticalSpeedReference},
        {{kAsel, kAlt}, 0, vertical::kAltitudeHold, kNoReference},
        {{kNav}, lateral::kNav, 0, kNoReference},
        {{kNav, kNav}, 0, 0, kNoReference},
        {{kNav, kVapp}, lateral::kVApp, 0, kNoReference},
        {{kVapp, kVapp}, 0, 0, kNoReference},
        {{kGs}, lateral::kNav, 0, kNoReference},
        {{kAlt, kVs, kNav, kSby}, 0, 0, kNoReference},
    };
    for (const Case& c : cases) {
        // The rows have no names, so the message gives the index of the failing one.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        press(kSby);
        for (Point p : c.presses) press(p);
        tick();
        EXPECT_EQ(fmp_lateral_modes, c.lateral);
        EXPECT_EQ(fmp_vertical_modes, c.vertical);
        EXPECT_EQ(ap_ref_mode, c.reference);
    }
}

TEST_F(FlightModePanel, with_the_approach_engaged_nav_and_gs_release_it) {
    set(SimVar::kApproachHoldEngaged, 1);
    set(SimVar::kNav1StationFlags, kLocaliser);
    press(kNav);
    EXPECT_EQ(sent_now(), (std::vector<SentKey>{{KeyEvent::kApproachHoldOff, 0}}));
    // The engaged flag is not set back between the presses, so GS also starts from an engaged
    // approach. NAV stops at the release, whereas GS goes on to hold the localiser.
    press(kGs);
    EXPECT_EQ(sent_now(), (std::vector<SentKey>{{KeyEvent::kApproachHoldOff, 0}, {KeyEvent::kLocaliserHold, 0}}));
}

TEST_F(FlightModePanel, armed_altitude_select_captures_within_200_ft) {
    struct Case {
        double altitude;
        // The edge itself lies outside on both sides: 6000 - 5801 = 199 captures, 6000 - 5800 =
        // 200 does not, and 6199 and 6200 mirror this from above.
        bool captured;
    } cases[] = {{5850, true}, {5800, false}, {5801, true}, {6000, true}, {6199, true}, {6200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        press(kSby);
        ap_altitude = 6000;
        set(SimVar::kAltitudeFeet, c.altitude);
        // VS before ASEL gives the armed state, with both bits set, from which a capture can
        // happen.
        press(kVs);
        press(kAsel);
        // The VS button sends a vertical speed reference itself. Without the mark it could be
        // taken for the zero that a capture sends.
        mark();
        slow_cycle();
        EXPECT_EQ(fmp_vertical_modes, c.captured ? vertical::kAltitudeHold : vertical::kAltitudeSelect | vertical::kVerticalSpeed);
        EXPECT_EQ(sent(KeyEvent::kVerticalSpeedRefSet, 0), c.captured);
        EXPECT_TRUE(sent(KeyEvent::kAltitudeRefSet, 6000));  // the selected altitude, every slow cycle
        EXPECT_EQ(icon(panel_, kAltLamp), c.captured ? 1 : 0);
        EXPECT_EQ(icon(panel_, kAselLamp), c.captured ? 0 : 1);
    }
}

TEST_F(FlightModePanel, airspeed_law_lowers_the_climb_50_ft_per_slow_cycle_when_slow) {
    set(SimVar::kIndicatedAirspeed, 160);
    set(SimVar::kAutopilotAirspeed, 160);
    set(SimVar::kVerticalSpeed, 1000);
    press(kIas);
    slow_cycle();  // not engaged: the command follows the vertical speed
    // The later figures all count from this 1000, so the test stops here if the command did not
    // start there.
    ASSERT_TRUE(sent(KeyEvent::kVerticalSpeedRefSet, 1000));
    set(SimVar::kAutopilotEngaged, 1);
    set(SimVar::kIndicatedAirspeed, 150);
    std::vector<uint32_t> commands;
    for (int i = 0; i < 3; ++i) {
        // Marking in each turn leaves one cycle's events in the list, so no command is collected
        // twice. Three commands from three turns also show that a slow cycle sends one.
        mark();
        slow_cycle();
        for (const SentKey& k : events())
            if (k.event == KeyEvent::kVerticalSpeedRefSet) commands.push_back(k.value);
    }
    // The first step is held to 50 ft/min; then the error stands still and the damping term acts.
    EXPECT_EQ(commands, (std::vector<uint32_t>{950, 910, 870}));
    // Too fast: the climb steepens.
    set(SimVar::kIndicatedAirspeed, 170);
    mark();
    slow_cycle();
    ASSERT_EQ(sent(KeyEvent::kVerticalSpeedRefSet), 1);
    for (const SentKey& k : events()) {
        if (k.event == KeyEvent::kVerticalSpeedRefSet) {
            // The last command was 870, and the step up is held to 50 as well: 870 + 50 = 920.
            EXPECT_EQ(k.value, 920u);
        }
    }
}

TEST_F(FlightModePanel, command_channels_are_exclusive_and_none_disengages_every_slow_cycle) {
    ap_left_state = 1;
    ap_right_state = 0;
    press(kRight);
    EXPECT_EQ(ap_left_state, 0);
    EXPECT_EQ(ap_right_state, 1);
    press(kLeft);
    EXPECT_EQ(ap_left_state, 1);
    EXPECT_EQ(ap_right_state, 0);
    mark();
    slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kAutopilotDisengage), 0);
    // Pressing the channel that is already on switches it off, and the other one does not take
    // over. With both at 0 the disengage event goes out again in each slow cycle, hence 2 after
    // two of them.
    press(kLeft);
    EXPECT_EQ(ap_left_state, 0);
    mark();
    slow_cycle();
    slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kAutopilotDisengage), 2);
}

TEST_F(FlightModePanel, flight_director_follows_whether_any_mode_is_active) {
    ap_left_state = 1;
    set(SimVar::kFlightDirectorActive, 0);
    // One cycle passes uncounted so that the panel settles with no mode and the director off. The
    // two agree, so the next cycle must send nothing.
    slow_cycle();
    mark();
    slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kFlightDirectorToggle), 0);
    press(kHdg);
    set(SimVar::kHeadingHoldEngaged, 1);  // the simulator holds the heading now
    mark();
    slow_cycle();
    // The event is a toggle and carries no wanted state, so it may go out only while the director
    // disagrees with the modes. The test sets kFlightDirectorActive by hand after it, as the
    // simulator would; a further toggle would then switch the director off.
    EXPECT_EQ(sent(KeyEvent::kFlightDirectorToggle), 1);
    set(SimVar::kFlightDirectorActive, 1);
    mark();
    slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kFlightDirectorToggle), 0);
    // Now the disagreement is the other way round: no mode is left but the director is still on,
    // so one toggle is due.
    press(kSby);
    set(SimVar::kHeadingHoldEngaged, 0);
    mark();
    slow_cycle();
    EXPECT_EQ(sent(KeyEvent::kFlightDirectorToggle), 1);
}

TEST_F(FlightModePanel, altitude_knob_steps_100_or_300_fast_and_tests_its_limit_before_the_step) {
    struct Case {
        double from;
        std::vector<Point> clicks;  // one tick apart: each after the first is fast
        // Because the limit is tested before the step, a fast step can pass it. From 49850 the
        // first click gives 49950, still below 50000, and the second adds 300 to reach 50250.
        // Downwards, 300 goes to 200 and then to -100. At 50, less than one slow step above zero,
        // the knob does nothing.
        double to;
    } cases[] = {
        {6000, {kAltitudeUp}, 6100},      {6000, {kAltitudeUp, kAltitudeUp}, 6400},
        {6000, {kAltitudeDown}, 5900},    {50, {kAltitudeDown}, 50},
        {100, {kAltitudeDown}, 0},        {49850, {kAltitudeUp, kAltitudeUp}, 50250},
        {50000, {kAltitudeUp}, 50000},    {300, {kAltitudeDown, kAltitudeDown}, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ap_altitude = c.from;
        tick(10);  // slow again
        for (Point p : c.clicks) {
            press(p);
            tick();
        }
        EXPECT_EQ(ap_altitude, c.to);
    }
    // The last case left -100, which shows that the five-character readout also has room for a
    // sign.
    EXPECT_EQ(text(panel_, kAltitudeReadout), " -100");
}

TEST_F(FlightModePanel, without_power_the_panel_darkens_and_disengages_the_autopilot) {
    light_glareshield = 1;
    set(SimVar::kHeadingHoldEngaged, 1);
    tick();
    for (uint32_t c = kCourse1Index; c < kChildCount; ++c) EXPECT_TRUE(shown(panel_, c)) << c;
    EXPECT_TRUE(shown(panel_, kLitLegends));
    EXPECT_EQ(icon(panel_, kHdgLamp), 1);
    // This test does not set the channel, so the lamp is compared with whatever state it has.
    EXPECT_EQ(icon(panel_, kLeftCommandLamp), ap_left_state == 1 ? 1 : 0);
    click(module::gauge_header_Electric, 80, 160);  // battery off
    tick();
    ASSERT_EQ(main_power_state, 0);
    // This loop starts at 0, not at kCourse1Index, so it covers the lit legends and the other
    // children below that index too.
    for (uint32_t c = 0; c < kChildCount; ++c) EXPECT_FALSE(shown(panel_, c)) << c;
    mark();
    slow_cycle();
    slow_cycle();
    // Two cycles with at least two events show that the disengage is repeated while power is out,
    // not sent once when it fails.
    EXPECT_GE(sent(KeyEvent::kAutopilotDisengage), 2);
}

TEST_F(FlightModePanel, keys_persist_and_a_hand_edited_channel_starts_off) {
    ap_altitude = 12300;
    ap_left_state = 0;
    ap_right_state = 1;
    // The settings are read after the kill, and the bad values below are seeded before the next
    // install, which loads them.
    kill();
    const std::string file = settings_text();
    for (const char* line : {"[FLIGHTMODE]", "ap_altitude=12300", "ap_left_state=0", "ap_right_state=1"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    seed_setting("FLIGHTMODE", "ap_left_state", "7");
    seed_setting("FLIGHTMODE", "ap_right_state", "-1");
    install();
    EXPECT_EQ(ap_altitude, 12300);
    // A value other than 0 or 1 becomes 0 and is not held to the nearer limit: 7 gives 0, not 1. A
    // damaged setting therefore cannot start a channel engaged.
    EXPECT_EQ(ap_left_state, 0);
    EXPECT_EQ(ap_right_state, 0);
}

}  // namespace
}  // namespace kestova::testing
