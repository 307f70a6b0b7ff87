// The small pieces the systems and gauges build their rules from: the wait timer, the latches,
// the edge detector, the machine-sound sequence and the power and lighting rule, each at its
// edges (first tick, restart while waiting, reset, readings that are not numbers).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "systems/logic/edge.h"
#include "systems/logic/latch.h"
#include "systems/logic/lighting.h"
#include "systems/logic/machine_sound.h"
#include "systems/logic/timer.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

namespace logic = systems::logic;
using logic::Edge;
using logic::TickTimer;

// Readings that are not finite numbers. The timer, latch and machine-sound tests use them to check
// that such a reading neither ends a wait nor counts as armed.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------------
// Timer: each case is a script of operations on one timer, every `done` checked.

enum class Op { Start, StartUnlessRunning, Stop, Done };
// One operation in a timer script. Its `at` is the clock reading passed to start,
// start_unless_running and done; stop takes none, so the value there has no effect.
struct TimerStep {
    Op op;
    double at;
    bool done = false;  // expected result of Op::Done
};
// A script together with the timer it runs on: `inclusive` picks at_least(duration), otherwise the
// timer is more_than(duration).
struct TimerCase {
    const char* what;
    bool inclusive;
    double duration;
    std::vector<TimerStep> steps;
};

TEST(TickTimer, waits_its_duration_from_the_start_at_its_edges) {
    // The boundary separates the two kinds. More than 18 from 100 is not done at 118, where
    // exactly 18 have passed, but at 119; at least 9 from 0 is done at 9. Once done, a timer stays
    // so until it is stopped or restarted. Infinity does not end a wait either, although it lies
    // beyond any limit. After a start at NaN the first finite reading becomes the start: 50 leads
    // to not done at 68 and done at 69.
    const TimerCase cases[] = {
        {"never started: not done, however late", false, 18, {{Op::Done, 0}, {Op::Done, 1e9}}},
        {"more than 18: the 19th tick after the start", false, 18,
         {{Op::Start, 100}, {Op::Done, 100}, {Op::Done, 118, false}, {Op::Done, 119, true}, {Op::Done, 500, true}}},
        {"at least 9: the 9th tick", true, 9, {{Op::Start, 0}, {Op::Done, 8, false}, {Op::Done, 9, true}}},
        {"seconds of simulation time work the same", false, 15,
         {{Op::Start, 2.5}, {Op::Done, 17.5, false}, {Op::Done, 17.5001, true}}},
        {"restart while waiting: the wait counts from the new start", false, 18,
         {{Op::Start, 100}, {Op::Start, 110}, {Op::Done, 119, false}, {Op::Done, 128, false}, {Op::Done, 129, true}}},
        {"a second cause while waiting does not lengthen the wait", false, 18,
         {{Op::Start, 100}, {Op::StartUnlessRunning, 110}, {Op::Done, 119, true}}},
        {"start unless running starts a stopped timer", false, 18,
         {{Op::StartUnlessRunning, 5}, {Op::Done, 23, false}, {Op::Done, 24, true}}},
        {"stopped while waiting: never done, until started again", false, 18,
         {{Op::Start, 100}, {Op::Stop, 0}, {Op::Done, 200, false}, {Op::Start, 200}, {Op::Done, 219, true}}},
        {"stopped after it was done", false, 2, {{Op::Start, 0}, {Op::Done, 3, true}, {Op::Stop, 0}, {Op::Done, 4, false}}},
        {"a NaN reading never ends a wait, a later number does", false, 18,
         {{Op::Start, 100}, {Op::Done, kNaN, false}, {Op::Done, kInf, false}, {Op::Done, -kInf, false},
          {Op::Done, 119, true}}},
        {"a start at NaN waits from the first number after it", false, 18,
         {{Op::Start, kNaN}, {Op::Done, kNaN, false}, {Op::Done, 50, false}, {Op::Done, 68, false},
          {Op::Done, 69, true}}},
        {"a start at infinity likewise", true, 9, {{Op::Start, kInf}, {Op::Done, 1000, false}, {Op::Done, 1009, true}}},
        {"a zero wait from an unknown start ends on the first number", true, 0,
         {{Op::Start, kNaN}, {Op::Done, kNaN, false}, {Op::Done, 7, true}}},
    };
    for (const TimerCase& c : cases) {
        // Each case gets a new timer, so no wait carries over from the script before.
        TickTimer t = c.inclusive ? TickTimer::at_least(c.duration) : TickTimer::more_than(c.duration);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const TimerStep& s = c.steps[i];
            switch (s.op) {
                case Op::Start: t.start(s.at); break;
                // Unlike start, this keeps the first start when the timer is already waiting:
                // started at 100 and asked again at 110, it is still done at 119.
                case Op::StartUnlessRunning: t.start_unless_running(s.at); break;
                case Op::Stop: t.stop(); break;
                case Op::Done: EXPECT_EQ(t.done(s.at), s.done) << c.what << ", step " << i << " at " << s.at; break;
            }
        }
    }
}

// started_at gives back a timer that is already running, here from 0, so it can be set up in one
// expression. The last line shows that at_least alone gives one that is not running.
TEST(TickTimer, a_copy_started_at_load_waits_from_there) {
    TickTimer t = TickTimer::at_least(9).started_at(0);
    EXPECT_TRUE(t.running());
    EXPECT_FALSE(t.done(8));
    EXPECT_TRUE(t.done(9));
    EXPECT_FALSE(TickTimer::at_least(9).running());
}

// ---------------------------------------------------------------------------------------------
// Latches.

TEST(Latch, set_and_reset_together_give_the_dominant_input) {
    // Each row gives the state before, the two inputs and the result expected from either latch.
    // The results differ only in the rows where set and reset are both true: the set-dominant
    // latch goes on and the reset-dominant one goes off, whatever the state before.
    struct Case {
        bool was, set, reset;
        bool set_dominant, reset_dominant;
    };
    const Case cases[] = {
        {false, false, false, false, false},  // nothing: keeps
        {true, false, false, true, true},
        {false, true, false, true, true},     // set alone
        {true, false, true, false, false},    // reset alone
        {false, true, true, true, false},     // both: the precedence decides
        {true, true, true, true, false},
    };
    for (const Case& c : cases) {
        // Both latches are made anew for each row with the state `was`, so rows do not depend on
        // one another.
        logic::SetDominantLatch s{c.was};
        logic::ResetDominantLatch r{c.was};
        EXPECT_EQ(s.update(c.set, c.reset), c.set_dominant) << c.was << c.set << c.reset;
        EXPECT_EQ(s.on(), c.set_dominant);
        EXPECT_EQ(r.update(c.set, c.reset), c.reset_dominant) << c.was << c.set << c.reset;
    }
}

// The three updates without input must keep the latch on, and the last one, after a reset, must
// keep it off: with both inputs false the state is carried over in either direction.
TEST(Latch, holds_after_its_input_goes_away) {
    logic::ResetDominantLatch l;
    EXPECT_FALSE(l.on());  // starts off
    l.update(true, false);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.update(false, false));
    l.update(false, true);
    EXPECT_FALSE(l.update(false, false));
}

// fire() answers true once and false from then on until rearm(). Re-arming does not add up, and
// disarm() uses up the pending shot without firing it.
TEST(OncePerRun, fires_once_until_rearmed) {
    logic::OncePerRun<> once;
    EXPECT_TRUE(once.armed());
    EXPECT_TRUE(once.fire());
    EXPECT_FALSE(once.fire());
    EXPECT_FALSE(once.fire());
    once.rearm();
    once.rearm();  // re-arming twice still fires only once
    EXPECT_TRUE(once.fire());
    EXPECT_FALSE(once.fire());
    once.rearm();
    once.disarm();  // e.g. an engine already running when the panel loads
    EXPECT_FALSE(once.fire());
}

TEST(OncePerRun, over_a_cockpit_variable_keeps_its_memory_there) {
    // `stored` is what the variable holds before the latch is made, as left by whoever wrote it
    // last.
    struct Case {
        double stored;
        bool fires;
    };
    // 0 armed; any other value, and a value that is not a number, counts as fired.
    const Case cases[] = {{0, true}, {1, false}, {0.5, false}, {-1, false}, {kNaN, false}};
    for (const Case& c : cases) {
        double variable = c.stored;
        // With double& as its storage the latch has no memory of its own: it reads and writes
        // `variable`, which is why the direct assignments further down change its answer.
        logic::OncePerRun<double&> once{variable};
        EXPECT_EQ(once.fire(), c.fires) << c.stored;
        if (c.fires) {
            EXPECT_EQ(variable, 1);
        }
        // Re-arming writes 0 whatever was stored, NaN included, so a variable with an unusable
        // value works again from here.
        once.rearm();
        EXPECT_EQ(variable, 0) << "re-arming writes the variable";
        // A 1 written from outside counts as already fired, and a 0 written from outside arms the
        // latch without a call to rearm().
        variable = 1;  // another writer: the latch sees it
        EXPECT_FALSE(once.fire());
        variable = 0;
        EXPECT_TRUE(once.fire());
    }
}

// ---------------------------------------------------------------------------------------------
// Edge detector.

TEST(EdgeDetector, the_first_sample_follows_the_rule_it_was_made_with) {
    // Levels and edges belong together by index: edges[i] is the answer expected to the sample
    // levels[i]. The detector in the row decides how the first sample is treated.
    struct Case {
        const char* what;
        logic::EdgeDetector detector;
        std::vector<bool> levels;
        std::vector<Edge> edges;
    };
    const Case cases[] = {
        {"compared with low", logic::EdgeDetector::from(false), {true, true, false, false, true},
         {Edge::Rising, Edge::None, Edge::Falling, Edge::None, Edge::Rising}},
        {"compared with high", logic::EdgeDetector::from(true), {true, false, true},
         {Edge::None, Edge::Falling, Edge::Rising}},
        {"compared with high, first sample low", logic::EdgeDetector::from(true), {false}, {Edge::Falling}},
        {"first sample only recorded, high", logic::EdgeDetector::recording_first_sample(), {true, true, false},
         {Edge::None, Edge::None, Edge::Falling}},
        {"first sample only recorded, low", logic::EdgeDetector::recording_first_sample(), {false, true},
         {Edge::None, Edge::Rising}},
    };
    // The case is copied on purpose: sampling changes the detector, and the rows themselves are
    // const.
    for (Case c : cases) {
        for (size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(c.detector.sample(c.levels[i]), c.edges[i]) << c.what << ", sample " << i;
    }
}

// Without the reset, the high sample after a low one would be a rising edge. With it the sample is
// only recorded, and the falling edge that follows shows that it was indeed recorded.
TEST(EdgeDetector, reset_returns_to_the_first_sample_rule) {
    logic::EdgeDetector recorded = logic::EdgeDetector::recording_first_sample();
    recorded.sample(false);
    recorded.reset();
    EXPECT_EQ(recorded.sample(true), Edge::None) << "after a reset the first sample is only recorded again";
    EXPECT_TRUE(recorded.falls(false));

    // The counterpart for a detector with a fixed starting level: the second high sample would be
    // no edge at all without the reset, but compared with low again it rises.
    logic::EdgeDetector from_low = logic::EdgeDetector::from(false);
    from_low.sample(true);
    from_low.reset();
    EXPECT_TRUE(from_low.rises(true)) << "after a reset the first sample is compared with low again";
}

// ---------------------------------------------------------------------------------------------
// Machine sound: a sequence of our own on the APU's sounds, with the sound device of the fake
// cockpit (the systems simulator installed, so the sounds are loaded; its own APU sequence stays
// off). The sequence is given tick numbers of its own.

class MachineSoundTest : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_System_Simulator}; }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
    }
    // The sounds are, in order, the start-up, the loop and the run-down, followed by the delay in
    // ticks between the start and the loop. The loop begins when more than 96 ticks have passed.
    logic::MachineSound machine{sound::APU_3, sound::APU_1, sound::APU_2, 96};
};

// Started at 100, the machine is still Starting at 196, exactly 96 ticks on, and Running at 197.
// Later steps with the same input start no sound again, and switching off stops the loop and plays
// the run-down once.
TEST_F(MachineSoundTest, starts_loops_after_its_delay_and_runs_down) {
    machine.step(false, 10);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Off);
    EXPECT_EQ(sounds_started(), 0u) << "off from the start: no sound";
    machine.step(true, 100);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Starting);
    EXPECT_EQ(starts("APU_3"), 1u);
    machine.step(true, 196);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Starting) << "96 ticks on: not yet";
    EXPECT_FALSE(playing("APU_1"));
    machine.step(true, 197);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Running);
    EXPECT_TRUE(playing("APU_1"));
    machine.step(true, 300);
    EXPECT_EQ(starts("APU_1"), 1u) << "the loop starts once";
    EXPECT_EQ(starts("APU_3"), 1u);
    machine.step(false, 301);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Off);
    EXPECT_FALSE(playing("APU_1"));
    EXPECT_EQ(starts("APU_2"), 1u);
}

// Switching off at 150 plays the run-down although the loop had not begun. After the new start at
// 160, tick 197 would be late enough counted from 100 but is only 37 ticks on; 257 is 97 ticks on
// and brings the loop.
TEST_F(MachineSoundTest, switched_off_while_starting_runs_down_and_a_new_start_waits_afresh) {
    machine.step(true, 100);
    machine.step(false, 150);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Off);
    EXPECT_EQ(starts("APU_2"), 1u);
    EXPECT_EQ(starts("APU_1"), 0u);
    tick(18 * 6);  // the host's time, for the device: the start-up sound has run out
    machine.step(true, 160);
    EXPECT_EQ(starts("APU_3"), 2u);
    machine.step(true, 197);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Starting) << "the delay counts from the new start";
    machine.step(true, 257);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Running);
}

TEST_F(MachineSoundTest, with_sound_off_the_run_down_is_silent_and_the_loop_is_left) {
    machine.step(true, 0);
    machine.step(true, 97);
    ASSERT_TRUE(playing("APU_1"));
    // Sound is switched off while the loop plays. The phase still goes to Off, but the step
    // touches no sound: the run-down is not started and the loop is not stopped.
    state::option_sound = 0;
    machine.step(false, 98);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Off);
    EXPECT_EQ(starts("APU_2"), 0u);
    EXPECT_TRUE(playing("APU_1"));
}

TEST_F(MachineSoundTest, reset_turns_it_off_without_a_sound) {
    machine.step(true, 0);
    machine.step(true, 97);
    // Unlike a step with false, reset() changes the phase without the run-down sound. The machine
    // is then as before its first step, so a step with true plays the start-up again.
    machine.reset();
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Off);
    EXPECT_EQ(starts("APU_2"), 0u);
    tick(18 * 6);  // the start-up sound has run out
    machine.step(true, 98);
    EXPECT_EQ(starts("APU_3"), 2u) << "the next step starts it again";
}

// The start-up sound plays at once, even without a usable tick. The delay counts from the first
// finite reading, 50, so 146 is still too early and 147 brings the loop. Measured from NaN itself,
// no difference would ever exceed 96.
TEST_F(MachineSoundTest, a_start_at_a_tick_that_is_not_a_number_loops_after_the_first_number) {
    machine.step(true, kNaN);
    EXPECT_EQ(starts("APU_3"), 1u);
    machine.step(true, kNaN);
    machine.step(true, 50);
    machine.step(true, 146);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Starting);
    machine.step(true, 147);
    EXPECT_EQ(machine.phase(), logic::MachinePhase::Running);
}

// ---------------------------------------------------------------------------------------------
// Power and lighting rule.

class LightingRule : public ::testing::Test {
protected:
    // These tests write main_power_state directly and do not use the fake cockpit, so the shared
    // state is put back here for the tests that follow.
    void TearDown() override { state::reset_cockpit_state(); }
    // A value-initialised image with only its kind set, enough for the visibility calls, which
    // work on the header. It has no children and belongs to no gauge.
    static host::StaticImage picture() {
        host::StaticImage e{};
        e.header.kind = host::ElementKind::StaticImage;
        return e;
    }
    static bool shown(const host::StaticImage& e) { return !module::is_hidden(&e.header); }
};

TEST_F(LightingRule, power_is_state_two_and_lit_needs_the_switch_and_power) {
    struct Case {
        double power;
        double light;
        bool powered, lit;
    };
    // Power counts from 2 up to but not including 3: 2.5 is powered, 1 and 3 are not. The light
    // switch is on for anything but 0, so 5 and -1 both count, yet it lights nothing without
    // power.
    const Case cases[] = {
        {2, 1, true, true},    {2, 0, true, false}, {1, 1, false, false},  // the interruption
        {0, 1, false, false},  {2, 5, true, true},           // a dimmer step counts as on
        {2.5, 1, true, true},  {3, 1, false, false},         {2, -1, true, true},
    };
    // The four images live across all rows, so each row starts from the visibility the one before
    // left. The rule therefore has to hide as well as show; doing only one of them would fail.
    host::StaticImage lamp = picture(), day = picture(), lit = picture(), overlay = picture();
    for (const Case& c : cases) {
        state::main_power_state = c.power;
        EXPECT_EQ(logic::powered(), c.powered) << c.power;
        EXPECT_EQ(logic::lit(c.light), c.lit) << c.power << " light " << c.light;
        logic::show_when_powered(&lamp.header);
        logic::lit_twin(&day.header, &lit.header, c.light);
        logic::lit_overlay(&overlay.header, c.light);
        EXPECT_EQ(shown(lamp), c.powered) << c.power;
        EXPECT_EQ(shown(lit), c.lit) << c.power << " light " << c.light;
        EXPECT_NE(shown(day), shown(lit)) << "exactly one of the twins";
        EXPECT_EQ(shown(overlay), c.lit);
    }
}

// A panel of lamps follows the power as it changes either way; its first pass after an install
// sets every lamp, whatever the lamps' flags were left at.
TEST_F(LightingRule, a_panel_of_lamps_follows_every_change_of_power) {
    host::StaticImage lamps[3] = {picture(), picture(), picture()};
    // Element lists end with a null pointer, here for the children and for the gauge's own list;
    // there is no count beside them.
    host::ElementHeader* children[] = {&lamps[0].header, &lamps[1].header, &lamps[2].header, nullptr};
    host::StaticImage root = picture();
    root.header.children = children;
    host::ElementHeader* list[] = {&root.header, nullptr};
    host::GaugeHeader panel{};
    panel.elements = list;
    auto all_shown = [&](bool want) {
        for (const auto& l : lamps)
            if (shown(l) != want) return false;
        return true;
    };
    // The repeated values check that a pass without a change leaves the lamps right, and 1.0
    // between 0.0 and 2.0 checks that the interruption counts as no power.
    for (double power : {2.0, 0.0, 0.0, 1.0, 2.0, 2.0, 0.0}) {
        state::main_power_state = power;
        logic::show_children_when_powered(&panel);
        EXPECT_TRUE(all_shown(power == 2)) << power;
    }
    // The power is still 0 from the last round, so one lamp is now wrongly shown. Clearing the
    // gauge's user-area slot makes the next pass count as the first after an install, and it must
    // hide that lamp although the power has not changed.
    module::show(&lamps[1].header);  // as a fresh install's definitions leave them
    panel.user_area[host::kUserAreaVisibilitySet] = 0;
    logic::show_children_when_powered(&panel);
    EXPECT_TRUE(all_shown(false));
    // A null gauge is accepted and nothing is done.
    logic::show_children_when_powered(nullptr);
}

TEST_F(LightingRule, a_missing_element_is_passed_over) {
    state::main_power_state = 2;
    host::StaticImage day = picture();
    // Hidden beforehand, so that finding the image shown proves that lit_twin acted on it despite
    // the missing partner.
    module::hide(&day.header);
    logic::show_when_powered(nullptr);
    logic::lit_overlay(nullptr, 1);
    logic::lit_twin(&day.header, nullptr, 0);
    EXPECT_TRUE(shown(day)) << "the day half of a twin without its lit half still follows the rule";
    // The same image now stands in as the lit half, with no day half: power and light are both on,
    // so it has to be shown.
    logic::lit_twin(nullptr, &day.header, 1);
    EXPECT_TRUE(shown(day));
}

}  // namespace
}  // namespace kestova::testing
