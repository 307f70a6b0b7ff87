// The autopilot reference steppers (the pedestal pitch wheel and the attitude display's arrows),
// and the autopilot control panel's yaw damper and lamps.
#include <gtest/gtest.h>

#include "efis/autopilot_control_panel.h"
#include "efis/flight_mode_panel.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using efis::flight_mode::kAirspeedReference;
using efis::flight_mode::kNoReference;
using efis::flight_mode::kVerticalSpeedReference;

struct Point {
    int32_t x, y;
};

class AutopilotReference : public FakeCockpit {
protected:
    host::GaugeHeader& wheel_panel_ = module::gauge_header_Autopilot_Control_Panel;
    host::GaugeHeader& eadi_ = module::gauge_header_EADI;
    // The electric panel is included because `power()` works by clicking its switch.
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric, &wheel_panel_, &eadi_};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        power(true);
    }
    // One click position serves for both directions, so the early return is what keeps a repeated
    // call from switching the power back. Only state 2 counts as on. Switching on is given 22
    // ticks to reach it, while switching off must reach 0 within one.
    void power(bool on) {
        if ((main_power_state == 2) == on) return;
        click(module::gauge_header_Electric, 80, 160);
        tick(on ? 22 : 1);
        ASSERT_EQ(main_power_state, on ? 2 : 0);
    }

    // Each control that steps the reference: where it raises and where it lowers it.
    struct Stepper {
        const char* name;
        host::GaugeHeader* gauge;
        Point raise, lower;
    };
    std::vector<Stepper> steppers() {
        return {{"pitch wheel", &wheel_panel_, {20, 60}, {20, 20}}, {"EADI arrows", &eadi_, {10, 140}, {30, 140}}};
    }
};

TEST_F(AutopilotReference, airspeed_steps_by_one_or_five_when_fast_within_0_and_999) {
    // From 160, two quick clicks send 161 and then 161 + 5 = 166. At the limits the step is cut:
    // 999 + 5 stays 999 and 2 - 5 becomes 0. A fraction is dropped before stepping, so 160.9 down
    // gives 159. A click at 0 still sends an event, with the value 0.
    struct Case {
        double from;
        bool raise;
        int clicks;  // one tick apart: each after the first is fast
        std::vector<uint32_t> sent;
    } cases[] = {
        {160, true, 1, {161}},  {160, true, 2, {161, 166}}, {998, true, 2, {999, 999}},
        {3, false, 2, {2, 0}},  {160.9, false, 1, {159}},   {0, false, 1, {0}},
    };
    ap_ref_mode = kAirspeedReference;
    for (const Stepper& s : steppers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << s.name << " from " << c.from << (c.raise ? " up" : " down"));
            // The pause separates this case from the last click of the one before; without it the
            // first click here could count as fast and step by five.
            tick(10);
            mark();
            std::vector<uint32_t> got;
            for (int i = 0; i < c.clicks; ++i) {
                set(SimVar::kAutopilotAirspeed, got.empty() ? c.from : got.back());
                Point p = c.raise ? s.raise : s.lower;
                click(*s.gauge, p.x, p.y);
                tick();
                // `events()` holds everything since `mark()`, which is called once per case, so
                // the list is rebuilt after each click. Otherwise the first click would be counted
                // twice. Its last value is fed back as the current airspeed before the next click.
                got.clear();
                for (const SentKey& k : events())
                    if (k.event == KeyEvent::kAirspeedRefSet) got.push_back(k.value);
            }
            EXPECT_EQ(got, c.sent);
        }
    }
}

TEST_F(AutopilotReference, vertical_speed_steps_one_event_a_click_and_nothing_without_a_mode_or_power) {
    for (const Stepper& s : steppers()) {
        SCOPED_TRACE(s.name);
        ap_ref_mode = kVerticalSpeedReference;
        mark();
        click(*s.gauge, s.lower.x, s.lower.y);
        click(*s.gauge, s.lower.x, s.lower.y);
        click(*s.gauge, s.raise.x, s.raise.y);
        // The whole event list is compared, so no airspeed event may slip in. Two clicks without a
        // tick between them still send one event each: there is no fast step here.
        EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kVerticalSpeedRefDown, 0},
                                                  {KeyEvent::kVerticalSpeedRefDown, 0},
                                                  {KeyEvent::kVerticalSpeedRefUp, 0}}));
        for (double mode : {kNoReference, 7.0, -1.0}) {
            ap_ref_mode = mode;
            mark();
            click(*s.gauge, s.raise.x, s.raise.y);
            EXPECT_TRUE(events().empty()) << mode;
        }
        ap_ref_mode = kAirspeedReference;
        power(false);
        // Marking after the switch-off keeps events sent by the power loss itself out of the
        // check.
        mark();
        click(*s.gauge, s.raise.x, s.raise.y);
        EXPECT_TRUE(events().empty());
        // The next stepper runs in the same fixture and needs the power back.
        power(true);
    }
}

TEST_F(AutopilotReference, yaw_damper_button_toggles_and_power_loss_disengages_it_on_the_slow_cycle) {
    using namespace efis::autopilot_control;
    mark();
    click(wheel_panel_, 65, 40);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kYawDamperToggle, 0}}));
    set(SimVar::kYawDamperEngaged, 1);
    light_pedestal = 1;
    tick();
    EXPECT_TRUE(shown(wheel_panel_, kYawDamperLamp));
    EXPECT_EQ(icon(wheel_panel_, kYawDamperLamp), 1);
    EXPECT_TRUE(shown(wheel_panel_, kLitLegends));
    power(false);
    EXPECT_FALSE(shown(wheel_panel_, kYawDamperLamp));
    EXPECT_FALSE(shown(wheel_panel_, kLitLegends));
    // The damper variable still reads engaged here, because the test sets it by hand and the click
    // only sent an event. Exactly one off event must follow this mark.
    mark();
    tick(9);  // a slow cycle comes within 9 ticks
    EXPECT_EQ(sent(KeyEvent::kYawDamperOff), 1);
    set(SimVar::kYawDamperEngaged, 0);
    mark();
    // Twenty ticks hold at least two slow cycles, so a repeated off event would show once the
    // damper reads disengaged.
    tick(20);
    EXPECT_EQ(sent(KeyEvent::kYawDamperOff), 0);
}

}  // namespace
}  // namespace kestova::testing
