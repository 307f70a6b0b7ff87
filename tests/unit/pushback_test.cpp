// The pushback card and the ground crew: the order and the distance on the card, the crew's
// conversation, the tug's steps on a straight push and on a turn, and what ends a sequence.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "crew/push.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

// Where the crew clicks on the card.
constexpr int32_t kOrderX = 340;
// Entry 0 is a filler for mode 0, so order(mode) can index by the mode itself; modes 1 to 4 are
// the ones clicked.
constexpr int32_t kOrderY[] = {0, 140, 227, 255, 283};  // by order 1 to 4
constexpr int32_t kLongerX = 270, kShorterX = 218, kArrowY = 330;
using state::kMetresPerLongitudeUnit;

// Brings the simulator gauge and the card up and runs one tick before each test, then offers
// helpers that speak in orders, sounds and tug steps. Expected tick counts in the tests start from
// the tick on which the previous helper stopped.
class Pushback : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Push};
    }
    std::vector<const char*> sounds_heard() const override {
        return {"Ground_01", "Ground_02", "Ground_03", "Ground_04", "Ground_05", "Ground_06",
                "Ground_07", "Ground_08", "Ground_09", "Ground_10", "Ground_11", "Ground_12"};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }

    void order(int mode) { click(card_, kOrderX, kOrderY[mode]); }
    // Ticks until `done` holds, at most `limit`; the ticks it took.
    int tick_until(const std::function<bool()>& done, int limit) {
        // The tick comes before the check, so the result is at least 1, even when the condition
        // held already. A count of 1 means "on the very next tick".
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (done()) return n;
        }
        // Records the failure without leaving the test, so the checks after it still run and may
        // fail as a consequence.
        ADD_FAILURE() << "not reached in " << limit << " ticks";
        return limit;
    }
    int tick_until_sound(const char* name, int limit) {
        // Compares with the number of starts so far, so an earlier playing of the same sound does
        // not satisfy the wait.
        const uint64_t before = starts(name);
        return tick_until([&] { return starts(name) > before; }, limit);
    }
    // The aircraft as the tug has moved it: metres back from the start and the heading.
    void place(double metres_north, double metres_east, double heading) {
        set(SimVar::kLatitude, metres_north);
        set(SimVar::kLongitude, metres_east / kMetresPerLongitudeUnit);
        set(SimVar::kHeadingRadio, heading);
    }
    // The tug steps once a second: on the first tick past 18 since its last step.
    void tug_steps(int n) { tick(19 * n); }
    // Brake off, through the talk before the push, to the tick of the tug's first step.
    void to_the_first_tug_step(int mode) {
        // The order of these steps matters: the brake stays as it is until Ground_04 has sounded,
        // and the tug is awaited after Ground_06. The helper stops on the tick that sends the
        // start event, so a following tug_steps(n) covers exactly n further steps of 19 ticks.
        order(mode);
        tick_until_sound("Ground_04", 200);
        set(SimVar::kParkingBrake, 0);
        tick_until_sound("Ground_06", 200);
        mark();
        tick_until([&] { return sent(KeyEvent::kPushbackStart) == 1; }, 100);
    }

    host::GaugeHeader& card_ = module::gauge_header_Push;
};

TEST_F(Pushback, the_card_orders_and_keeps_its_distance_between_0_and_99) {
    EXPECT_EQ(pb_distance_value, 40) << "a first flight pushes 40 m";
    EXPECT_EQ(text(card_, crew::push::kDistance), "40");
    struct Case {
        double from;
        int32_t x;
        int clicks;
        double to;
        const char* shows;
    };
    // The arrows move the distance by one metre and hold at the ends: 98 with three clicks would
    // be 101 and stays at 99, 1 less three stays at 0. One-digit values are padded to two places,
    // hence " 0" and " 4".
    for (Case c : {Case{40, kLongerX, 3, 43, "43"}, Case{98, kLongerX, 3, 99, "99"}, Case{1, kShorterX, 3, 0, " 0"},
                   Case{5, kShorterX, 1, 4, " 4"}}) {
        pb_distance_value = c.from;
        for (int i = 0; i < c.clicks; ++i) click(card_, c.x, kArrowY);
        EXPECT_EQ(pb_distance_value, c.to) << "from " << c.from;
        EXPECT_EQ(text(card_, crew::push::kDistance), c.shows) << "from " << c.from;
    }
    for (int mode = 1; mode <= 4; ++mode) {
        order(mode);
        EXPECT_EQ(pushback_mode, mode);
    }
}

// The distance is kept in the settings, the order is not: after a reinstall the mode is 0 again.
// Stored values out of range go to the end they passed, 500 to 99 and -7 to 0.
TEST_F(Pushback, the_distance_comes_back_with_the_next_flight_and_a_hand_edited_one_shows_its_nearer_end) {
    pb_distance_value = 62;
    reinstall();
    EXPECT_EQ(pb_distance_value, 62);
    EXPECT_EQ(pushback_mode, 0);
    // The gauge is taken down before the loop seeds a value, because the stored distance is read
    // by the install that follows.
    kill();
    for (auto [stored, shows] : {std::pair{"500", "99"}, std::pair{"-7", " 0"}}) {
        seed_setting("PUSHBACK", "pb_distance_value", stored);
        install();
        EXPECT_EQ(text(card_, crew::push::kDistance), shows) << stored;
        kill();
    }
}

TEST_F(Pushback, without_a_push_the_crew_talks_and_leaves_and_ground_power_waits_for_a_flight) {
    set(SimVar::kParkingBrake, 1);
    order(1);
    // This tick passes without a sound; Ground_01 starts on the next one, which the count of 1
    // below relies on.
    tick();
    mark();
    EXPECT_EQ(tick_until_sound("Ground_01", 5), 1) << "the crew answers on the tick after the order";
    EXPECT_EQ(tick_until_sound("Ground_02", 40), 30);
    EXPECT_EQ(sent(KeyEvent::kPanelWindow4, 0), 1) << "the caution panel comes up as they plug in";
    // Order 1 parts from the push orders here: 29 ticks after Ground_02 it plays Ground_12, where
    // order 2 plays Ground_03 after the same wait.
    EXPECT_EQ(tick_until_sound("Ground_12", 40), 29);
    EXPECT_EQ(tick_until_sound("Ground_09", 100), 93);
    EXPECT_EQ(tick_until_sound("Ground_10", 50), 43);
    EXPECT_EQ(tick_until_sound("Ground_11", 100), 97);
    EXPECT_EQ(pushback_mode, 0) << "the crew has gone";
    EXPECT_EQ(starts("Ground_03"), 0u);
    EXPECT_EQ(sent(KeyEvent::kPushbackStart), 0);
    // Waits 360 ticks more to show that the finished sequence neither brings ground power nor
    // starts again by itself.
    tick(18 * 20);
    EXPECT_EQ(ext_pwr_available, 0) << "the cart went with the crew";
    EXPECT_EQ(starts("Ground_01"), 1u);
}

TEST_F(Pushback, the_same_order_again_changes_nothing_and_another_starts_over) {
    order(2);
    tick_until_sound("Ground_02", 40);
    // Repeated in the middle of the talk. Had it restarted the sequence, Ground_01 and Ground_02
    // would have to come first and Ground_03 could not follow 29 ticks later.
    order(2);
    EXPECT_EQ(tick_until_sound("Ground_03", 40), 29);
    order(3);
    tick();
    EXPECT_EQ(tick_until_sound("Ground_01", 5), 1);
}

TEST_F(Pushback, a_straight_push_speeds_up_pushes_the_distance_slows_down_and_stops) {
    // Heading 90 faces east, so the tail points west and the push shows as a negative east
    // position. The distance is the default 40 m.
    place(0, 0, 90);
    to_the_first_tug_step(2);
    EXPECT_EQ(pushback_started, 1);
    EXPECT_EQ(sent(KeyEvent::kPushbackFaster), 1) << "the first step already speeds up";
    tug_steps(4);
    EXPECT_EQ(sent(KeyEvent::kPushbackFaster), 5) << "five steps faster, one a second";
    // Five more steps add no event: the speed-up ends at five.
    tug_steps(5);
    EXPECT_EQ(sent(KeyEvent::kPushbackFaster), 5);
    EXPECT_EQ(sent(KeyEvent::kPushbackSlower), 0);
    // 39.9 m is short of the 40 m on the card and 40.01 m is past it, so the two positions close
    // in on the point where the slowing begins.
    place(0, -39.9, 90);
    tug_steps(1);
    EXPECT_EQ(sent(KeyEvent::kPushbackSlower), 0) << "not before the distance";
    place(0, -40.01, 90);
    mark();
    tug_steps(1);
    EXPECT_EQ(sent(KeyEvent::kPushbackSlower), 1);
    tug_steps(3);
    EXPECT_EQ(sent(KeyEvent::kPushbackSlower), 4) << "down to the slowest step, one a second";
    EXPECT_EQ(sent(KeyEvent::kPushbackStop), 1);
    // Mode 5 is none of the four orders; the sequence sets it itself when the tug has stopped, and
    // the crew's closing talk follows.
    EXPECT_EQ(pushback_mode, 5);
    EXPECT_EQ(sent(KeyEvent::kPushbackSteerA) + sent(KeyEvent::kPushbackSteerB), 0) << "a straight push";
    tick_until_sound("Ground_07", 40);
    tick(18 * 10);
    EXPECT_EQ(starts("Ground_08"), 0u) << "the crew waits for the parking brake";
    set(SimVar::kParkingBrake, 1);
    tick_until_sound("Ground_08", 5);
}

// Each case: the heading at the start, the heading when the steering should still be in, the
// heading past the turn; the order and which steering steps it takes.
struct Turn {
    // Order 3 turns the heading upwards and order 4 downwards, so the "turned" heading lies above
    // the start for 3 and below it for 4, counted through north.
    int mode;
    double start, still_turning, turned;
};

class PushbackTurn : public Pushback, public ::testing::WithParamInterface<Turn> {};

TEST_P(PushbackTurn, the_steering_goes_in_25_m_before_the_end_and_comes_out_past_80_degrees) {
    const Turn t = GetParam();
    // The two turns mirror each other: the event that puts steering in for order 3 takes it out
    // for order 4.
    const KeyEvent in = t.mode == 3 ? KeyEvent::kPushbackSteerB : KeyEvent::kPushbackSteerA;
    const KeyEvent out = t.mode == 3 ? KeyEvent::kPushbackSteerA : KeyEvent::kPushbackSteerB;
    place(0, 0, t.start);
    to_the_first_tug_step(t.mode);
    tug_steps(5);
    // With 40 m ordered, 15 m leaves exactly 25 m, which is not yet enough; 15.5 m leaves 24.5 m
    // and the steering starts. The position moves north whatever the heading, since the distance
    // from the start is what counts here.
    place(15, 0, t.start);
    tug_steps(2);
    EXPECT_EQ(sent(in), 0) << "no steering until 25 m before the end";
    place(15.5, 0, t.start);
    tug_steps(3);
    EXPECT_EQ(sent(in), 3) << "a step a second";
    tug_steps(3);
    EXPECT_EQ(sent(in), 4) << "four steps at most";
    place(30, 0, t.still_turning);
    tug_steps(3);
    EXPECT_EQ(sent(out), 0) << "heading " << t.still_turning << " from " << t.start;
    place(33, 0, t.turned);
    tug_steps(2);
    EXPECT_EQ(sent(out), 2) << "heading " << t.turned << " from " << t.start;
    EXPECT_EQ(sent(KeyEvent::kPushbackSlower), 0) << "the slowing waits for the steering";
    tug_steps(2);
    EXPECT_EQ(sent(out), 4);
    EXPECT_EQ(sent(in), 4) << "no steering goes in again";
    place(40, 0, t.turned);
    tug_steps(4);
    EXPECT_EQ(sent(KeyEvent::kPushbackStop), 1);
}

// Each pair lies one degree either side of 80: from 355, heading 74 is 79 degrees round and 76 is
// 81; from 10 downwards, 291 is 79 and 289 is 81. The starts at 355, 10 and 300 cross north, where
// a plain subtraction would give the wrong angle.
INSTANTIATE_TEST_SUITE_P(Headings, PushbackTurn,
                         ::testing::Values(Turn{3, 355, 74, 76}, Turn{4, 10, 291, 289}, Turn{3, 180, 259, 261},
                                           Turn{4, 90, 11, 9}, Turn{3, 300, 19, 21}));

// Comparisons with NaN are false, so a bare test for "past 80 degrees" would not come true and the
// steering would stay in. The turn has to end on a lost heading as well.
TEST_F(Pushback, a_heading_the_simulator_no_longer_gives_takes_the_turn_out) {
    place(0, 0, 355);
    to_the_first_tug_step(3);
    place(20, 0, 355);
    tug_steps(2);
    ASSERT_EQ(sent(KeyEvent::kPushbackSteerB), 2);
    set(SimVar::kHeadingRadio, std::numeric_limits<double>::quiet_NaN());
    // Four steps are just enough: one more goes in, making three, and then three come out.
    tug_steps(4);
    EXPECT_EQ(sent(KeyEvent::kPushbackSteerA), sent(KeyEvent::kPushbackSteerB)) << "all the steering out";
    EXPECT_EQ(sent(KeyEvent::kPushbackSteerB), 3) << "no steering goes in once it comes out";
    place(40, 0, std::numeric_limits<double>::quiet_NaN());
    tug_steps(4);
    EXPECT_EQ(sent(KeyEvent::kPushbackStop), 1);
}

TEST_F(Pushback, leaving_the_ground_ends_the_sequence_at_once) {
    order(1);
    tick_until_sound("Ground_02", 40);
    set(SimVar::kOnGround, 0);
    tick();
    EXPECT_EQ(pushback_mode, 0);
    set(SimVar::kOnGround, 1);
    // 540 ticks back on the ground do not resume the talk; Ground_12 would have been due 29 ticks
    // after Ground_02. A new order then starts from the beginning.
    tick(18 * 30);
    EXPECT_EQ(starts("Ground_12"), 0u);
    order(2);
    tick();
    EXPECT_EQ(tick_until_sound("Ground_01", 5), 1);
}

}  // namespace
}  // namespace kestova::testing
