// The DME indicator's readouts and buttons, and the panel clock's windows, chronometer and
// elapsed-time counter.
#include <gtest/gtest.h>

#include <limits>

#include "instruments/dme.h"
#include "instruments/timer.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "tests/unit/element_values.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DmeReadouts, show_dashes_without_a_dme_and_hold_the_figures_to_the_window) {
    using namespace instruments::dme;
    // Time is distance over speed: 12.3 / 246 is 0.05 hours, or 03:00. It is worked out from the
    // raw figures, not the limited ones: 1500 at 1500 gives 60:00, where 999.9 at 999.0 would give
    // about 60:03. Negative figures give dashes, while infinite ones stop at the window's limit
    // and leave no time.
    struct Case {
        double distance, speed;
        const char* distance_text;
        const char* speed_text;
        const char* time_text;
    } cases[] = {
        {12.3, 246, " 12.3", "246.0", "03:00"},
        {-1, -1, "---.-", "---.-", "--:--"},
        {12.3, -1, " 12.3", "---.-", "--:--"},
        {-1, 246, "---.-", "246.0", "--:--"},       // a speed without a distance: no time
        {12.3, 0, " 12.3", "  0.0", "--:--"},       // standing still: no time to the station
        {1500, 1500, "999.9", "999.0", "60:00"},
        {400, 120, "400.0", "120.0", "--:--"},      // 200 minutes: beyond the window
        {-0.5, -7, "---.-", "---.-", "--:--"},
        {kInf, kInf, "999.9", "999.0", "--:--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " NM at " << c.speed << " kt");
        EXPECT_STREQ(distance_text(c.distance).text, c.distance_text);
        EXPECT_STREQ(speed_text(c.speed).text, c.speed_text);
        EXPECT_STREQ(time_text(c.distance, c.speed).text, c.time_text);
    }
}

// The DME and the clock share one fixture: a test sets simulator variables or clicks, lets the
// panel tick, and reads the window texts and hands back.
class Instruments : public FakeCockpit {
protected:
    host::GaugeHeader& dme_ = module::gauge_header_DME;
    host::GaugeHeader& timer_ = module::gauge_header_Timer;
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_DME, &module::gauge_header_Timer};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        // The windows stay dark without power, so the battery goes on first and the ticks give the
        // electrical state time to settle before a test reads anything.
        batt_switch = 1;
        tick(25);
    }
    // Sets all four clock variables before the single tick, so the gauge never sees a half-changed
    // time. Jumping from 10:00:00 to 11:02:05 thus takes one tick.
    void clock(double day, double h, double m, double s) {
        set(SimVar::kDayOfYear, day);
        set(SimVar::kClockHour, h);
        set(SimVar::kClockMinute, m);
        set(SimVar::kClockSecond, s);
        tick();  // the clock reads the simulator in its update
    }
};

TEST_F(Instruments, the_dme_reads_the_selected_receiver_and_its_buttons_switch_dme_and_mode) {
    using namespace instruments::dme;
    set(SimVar::kDmeSelector, 1);
    set(SimVar::kNav1DmeDistance, 12.3);
    set(SimVar::kNav1DmeSpeed, 246);
    set(SimVar::kNav2DmeDistance, 40);
    // The simulator still reports 12.3 for NAV 1, so the dashes come from the receiver being
    // switched off and not from a missing distance.
    nav1_on = 0;
    tick();
    EXPECT_EQ(text(dme_, kDistance), "---.-") << "NAV 1 off";
    nav1_on = 1;
    tick();
    EXPECT_EQ(text(dme_, kDistance), " 12.3");
    EXPECT_EQ(text(dme_, kDmeLabel), "1  NM");
    EXPECT_EQ(text(dme_, kUnitLabel), "     kts");
    // The right button swaps speed for time to the station: 12.3 NM at 246 kt now reads 03:00, and
    // the unit label changes with it.
    click(dme_, 110, 50);
    EXPECT_EQ(tts_mode_pos, 1);
    tick();
    EXPECT_EQ(text(dme_, kSpeedOrTime), "03:00");
    EXPECT_EQ(text(dme_, kUnitLabel), "  min   ");
    mark();
    // The left button only asks the simulator for the other receiver. The test then sets the
    // selector to 2 itself, and the same click asks for DME 1 again.
    click(dme_, 50, 50);
    EXPECT_TRUE(sent(KeyEvent::kDme2Select, 0));
    set(SimVar::kDmeSelector, 2);
    nav2_on = 1;
    tick();
    EXPECT_EQ(text(dme_, kDistance), " 40.0");
    EXPECT_EQ(text(dme_, kDmeLabel), " 2 NM");
    mark();
    click(dme_, 50, 50);
    EXPECT_TRUE(sent(KeyEvent::kDme1Select, 0));
}

TEST_F(Instruments, the_dme_mode_is_kept_and_the_window_needs_power) {
    using namespace instruments::dme;
    tts_mode_pos = 1;
    // The mode was set to time before the panel was put in anew; it must come back as 1 and not
    // fall to a default.
    reinstall();
    EXPECT_EQ(tts_mode_pos, 1);
    tick();
    EXPECT_TRUE(shown(dme_, kOverlay) && shown(dme_, kDistance) && shown(dme_, kDmeLabel));
    batt_switch = 0;
    // The mode and the figures are left alone, so the windows go dark from the loss of the battery
    // alone.
    tick(2);
    EXPECT_FALSE(shown(dme_, kOverlay) || shown(dme_, kDistance) || shown(dme_, kSpeedOrTime));
}

TEST(ClockDate, counts_the_days_of_a_common_year) {
    using instruments::timer::date_of;
    // January and February make 31 + 28 = 59 days, so day 60 is 01.03 and there is no 29.02. Day
    // numbers outside 1 to 365 are held to the nearest end: 366 reads 31.12, and 0 and -40 read
    // 01.01.
    struct Case {
        int32_t day;
        const char* date;
    } cases[] = {{1, "01.01"}, {31, "31.01"}, {32, "01.02"}, {59, "28.02"}, {60, "01.03"},
                 {365, "31.12"}, {366, "31.12"}, {0, "01.01"}, {-40, "01.01"}};
    for (const Case& c : cases) EXPECT_STREQ(date_of(c.day).text, c.date) << c.day;
}

TEST(ClockReadings, the_chronometer_drops_the_hours_and_the_elapsed_time_shows_hours) {
    using namespace instruments::timer;
    // 3725 seconds are 3600 + 2 * 60 + 5. The chronometer keeps the remainder of the hour, 02:05,
    // while the elapsed time shows 01:02 and drops the seconds.
    EXPECT_STREQ(minutes_and_seconds(3725).text, "02:05") << "1 h 2 min 5 s";
    EXPECT_STREQ(minutes_and_seconds(-5).text, "00:00");
    EXPECT_STREQ(hours_and_minutes(3725).text, "01:02");
    // Only the length is checked: five characters is the hh:mm form, and a time too big for it
    // must neither widen the text nor break the conversion.
    EXPECT_EQ(std::string(hours_and_minutes(1e300).text).size(), 5u) << "a huge time still fits the window";
}

TEST_F(Instruments, the_upper_window_shows_the_time_or_alternately_the_date_and_year) {
    using namespace instruments::timer;
    clock(60, 14, 7, 20);
    set(SimVar::kClockHourOffset, 2);
    tick();
    EXPECT_EQ(text(timer_, kUpperWindow), "12:07");
    set(SimVar::kClockHourOffset, 16);
    // The offset is taken from the clock's hour: 14 - 2 gives 12, while 14 - 16 gives -2, which
    // wraps by 24 to 22.
    tick();
    EXPECT_EQ(text(timer_, kUpperWindow), "22:07") << "an offset past the hour is the day before";
    // The click changes the window from time to date. Which half shows then hangs on the clock's
    // second: 20 gives day and month, 21 gives the year.
    click(timer_, 110, 20);
    tick();
    EXPECT_EQ(text(timer_, kUpperWindow), "01.03");
    set(SimVar::kClockSecond, 21);
    tick();
    EXPECT_EQ(text(timer_, kUpperWindow), " 2026");
}

// One button steps through start, stop and reset. The running time comes from the clock readings
// and not from counted ticks, which is why a single jump of the clock is enough.
TEST_F(Instruments, the_chronometer_runs_stops_and_resets_and_the_hand_sweeps_its_seconds) {
    using namespace instruments::timer;
    clock(100, 10, 0, 0);
    EXPECT_EQ(text(timer_, kLowerWindow), "00:00");
    click(timer_, 5, 5);  // start
    clock(100, 11, 2, 5);
    EXPECT_EQ(text(timer_, kLowerWindow), "02:05");
    // The hand turns 6 degrees a second from a zero position of 270, so 5 seconds read 300 and the
    // reset hand reads 270.
    EXPECT_EQ(needle_value(child(timer_, kSweepHand)), 5 * 6 + 270);
    click(timer_, 5, 5);  // stop
    // The clock runs on for 55 seconds after the stop, so a chronometer still running would read
    // 03:00.
    clock(100, 11, 3, 0);
    EXPECT_EQ(text(timer_, kLowerWindow), "02:05");
    EXPECT_EQ(needle_value(child(timer_, kLitSweepHand)), 5 * 6 + 270) << "the hand stays where it stopped";
    click(timer_, 5, 5);  // reset
    tick();
    EXPECT_EQ(text(timer_, kLowerWindow), "00:00");
    EXPECT_EQ(needle_value(child(timer_, kSweepHand)), 270);
}

// The switch has three states, read from its picture: 0 reset, 1 running, 2 holding. Clicks on the
// upper spot go from 0 to 1 to 2, clicks on the lower spot go back from 2 to 1 to 0.
TEST_F(Instruments, the_elapsed_time_switch_runs_holds_resumes_and_resets) {
    using namespace instruments::timer;
    constexpr int32_t kUp[2] = {-5, 110}, kDown[2] = {15, 110};
    clock(100, 8, 0, 0);
    click(timer_, kUp[0], kUp[1]);  // run
    EXPECT_EQ(icon(timer_, kElapsedSwitch), 1);
    clock(100, 9, 30, 0);
    EXPECT_EQ(text(timer_, kLowerWindow), "01:30");
    click(timer_, kUp[0], kUp[1]);  // hold
    clock(100, 12, 0, 0);
    EXPECT_EQ(text(timer_, kLowerWindow), "01:30");
    EXPECT_EQ(icon(timer_, kLitElapsedSwitch), 2);
    // The hold lasted from 9:30 to 12:00 and must not count: 01:30 held plus the 15 minutes to
    // 12:15 gives 01:45.
    click(timer_, kDown[0], kDown[1]);  // run again from the held time
    clock(100, 12, 15, 0);
    EXPECT_EQ(text(timer_, kLowerWindow), "01:45");
    click(timer_, kDown[0], kDown[1]);  // reset
    tick();
    EXPECT_EQ(text(timer_, kLowerWindow), "00:00");
    // One more click on the lower spot at state 0 must stay there and not wrap round to holding.
    click(timer_, kDown[0], kDown[1]);
    EXPECT_EQ(icon(timer_, kElapsedSwitch), 0) << "reset stays reset";
}

TEST_F(Instruments, the_clock_buttons_set_hours_and_minutes_and_the_windows_need_power) {
    using namespace instruments::timer;
    struct Case {
        int32_t x, y;
        KeyEvent event;
    } buttons[] = {{30, 30, KeyEvent::kClockHoursDown}, {50, 30, KeyEvent::kClockHoursUp},
                   {65, 30, KeyEvent::kClockMinutesDown}, {80, 30, KeyEvent::kClockMinutesUp}};
    // mark() before each click makes the count belong to that button alone, so one click must send
    // its event exactly once.
    for (const Case& b : buttons) {
        mark();
        click(timer_, b.x, b.y);
        EXPECT_EQ(sent(b.event), 1) << b.x;
    }
    tick();
    EXPECT_TRUE(shown(timer_, kUpperWindow));
    batt_switch = 0;
    tick(2);
    EXPECT_FALSE(shown(timer_, kUpperWindow) || shown(timer_, kLowerWindow));
}

}  // namespace
}  // namespace kestova::testing
