// The pedestal's levers, trims, handles and audio panel, and the bench aircraft's answers to
// what they and the radio heads send.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/aircraft/aircraft.h"
#include "module/host_ops.h"
#include "pedestal/audio_panel.h"
#include "pedestal/levers.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
using namespace pedestal;

TEST(PedestalRules, flap_lever_sits_in_the_detent_of_the_handle) {
    struct Case {
        double handle, x, y;
    };
    // The handle value picks a detent instead of sliding the lever, so the offset jumps at a
    // boundary: 2699 still gives (0, 0) and 2700 gives (0, 34). Within one band it does not move,
    // as 8100 and 10899 show, and a handle below zero stays at (0, 0).
    const Case cases[] = {{0, 0, 0},        {2699, 0, 0},       {2700, 0, 34},    {5400, -10, 55}, {8100, -10, 71},
                          {10899, -10, 71}, {13600, 0, 109},    {16299, 0, 109},  {16383, 0, 137}, {-500, 0, 0}};
    for (const Case& c : cases) {
        flaps_lever::Offset o = flaps_lever::lever_offset(c.handle);
        EXPECT_EQ(o.x, c.x) << c.handle;
        EXPECT_EQ(o.y, c.y) << c.handle;
    }
}

TEST(PedestalRules, condition_lever_drops_into_its_detents_and_stays_on_its_travel) {
    // Each row is a pointer position and the lever position it must give. Between detents the
    // scale is 80 / 170, so 60 gives about 28.2. Near a detent the lever snaps: 100 would scale to
    // 47.1 but gives 50, 40 would scale to 18.8 but gives 0, and 160 would scale to 75.3 but gives
    // 80. Pointers off the travel, 400 and -50, stop at its ends.
    const double cases[][2] = {{100, 50}, {40, 0}, {160, 80}, {60, 60 * 80.0 / 170}, {400, 80}, {-50, 0}, {130, 80 * 130.0 / 170}};
    for (const auto& c : cases) EXPECT_NEAR(fuel_controls::lever_for_pointer(c[0]), c[1], 1e-9) << c[0];
}

class Pedestal : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Electric,
                &module::gauge_header_Flaps_Lever,      &module::gauge_header_Fuel_Controls,
                &module::gauge_header_Throttles,        &module::gauge_header_Trim_Aileron,
                &module::gauge_header_Trim_Elevator,    &module::gauge_header_Trim_Rudder,
                &module::gauge_header_Flight_Controls_Lock, &module::gauge_header_Alternate_Gear,
                &module::gauge_header_Audio_Panel,      &module::gauge_header_Selcal};
    }
    // The closing mark sets the point from which events() counts, so whatever the install sends
    // stays out of the lists that the tests compare as a whole.
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        mark();
    }
    // The power state is checked 22 ticks after the click, and it must be 2, the value at which
    // the lit pictures show. When the check fails, ASSERT_EQ leaves this helper but not the
    // calling test.
    void power_up() {
        click(module::gauge_header_Electric, 80, 160);
        tick(22);
        ASSERT_EQ(main_power_state, 2);
    }
    // A drag of the rectangle's function to (x, y), as the host sends it while the button is held.
    void drag(host::GaugeHeader& gauge, int rect, int32_t x, int32_t y) {
        host::PixelPoint p{x, y};
        // Called directly, with no hit test, so a point outside the rectangle gets through as it
        // would in a drag past the edge. The indexed rectangle must have a function, since the
        // pointer is not checked.
        gauge.mouse_rects[rect].function(&p, host::kMouseLeftDrag);
    }
    // Calls the slider's own value callback, so the offset is worked out at the moment of the
    // call. The cast is unchecked: `n` must name a child that really is a slider.
    double slider_y(host::GaugeHeader& gauge, uint32_t n) {
        auto* s = reinterpret_cast<host::Slider*>(child(gauge, n));
        return s->value_y(&s->header) * s->scale_y;
    }
};

TEST_F(Pedestal, each_flap_click_announces_the_step_then_asks_for_it) {
    click(module::gauge_header_Flaps_Lever, 10, 120);
    click(module::gauge_header_Flaps_Lever, 10, 20);
    // Comparing the whole list pins the order too: each step must come right after its own prefix.
    // The click at y 120 steps the flaps down, the one at y 20 steps them up.
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kFlapStepPrefix, 7},
                                              {KeyEvent::kFlapsDownStep, 0},
                                              {KeyEvent::kFlapStepPrefix, 7},
                                              {KeyEvent::kFlapsUpStep, 0}}));
}

TEST_F(Pedestal, power_levers_send_their_position_held_to_the_quadrant) {
    host::GaugeHeader& t = module::gauge_header_Throttles;
    struct Case {
        int rect;
        int32_t y;
        KeyEvent event;
        int32_t value;
    };
    // Each pixel takes 137 units off 16383, and y is held between 0 and 150 first. So y 150 gives
    // 16383 - 20550 = -4167, y 900 gives the same, y -40 gives 16383 and y 60 gives 8163.
    const Case cases[] = {{1, 0, KeyEvent::kThrottle1Set, 16383},         {1, 150, KeyEvent::kThrottle1Set, 16383 - 137 * 150},
                          {1, 900, KeyEvent::kThrottle1Set, 16383 - 137 * 150}, {2, -40, KeyEvent::kThrottle2Set, 16383},
                          {2, 60, KeyEvent::kThrottle2Set, 16383 - 137 * 60}};
    for (const Case& c : cases) {
        mark();
        drag(t, c.rect, 70, c.y);
        // ASSERT and not EXPECT, because the next lines index the first event and an empty list
        // has none.
        ASSERT_EQ(events().size(), 1u) << c.y;
        EXPECT_EQ(events()[0].event, c.event) << c.y;
        EXPECT_EQ(static_cast<int32_t>(events()[0].value), c.value) << c.y;
    }
}

TEST_F(Pedestal, power_lever_pictures_follow_the_throttle_and_stand_forward_with_power_hold) {
    using enum throttles::Child;
    host::GaugeHeader& t = module::gauge_header_Throttles;
    set(SimVar::kThrottle1, 16383);
    tick();
    EXPECT_NEAR(slider_y(t, kLever1BaseDay), -16383 * 0.005, 1e-9);
    set(SimVar::kThrottle1, -4000);
    tick();
    EXPECT_NEAR(slider_y(t, kLever1BaseDay), 50, 1e-9);
    EXPECT_NEAR(slider_y(t, kLever1TopLit), 4000 / 120.0, 1e-9);
    // The throttle is still at -4000, yet the armed flag alone moves the middle part to about
    // -60.7. No tick is needed, since the slider works out its value when asked.
    erp_throttle1_armed = 1;
    EXPECT_NEAR(slider_y(t, kLever1MiddleDay), -16383 / 270.0, 1e-9);
    set(SimVar::kThrottle2, 0);
    tick();
    // Lever 1 is still armed here, so the zero also shows that its hold does not move lever 2.
    EXPECT_EQ(slider_y(t, kLever2BaseDay), 0);
}

TEST_F(Pedestal, condition_lever_follows_a_drag_and_persists) {
    drag(module::gauge_header_Fuel_Controls, 1, 60, 100);
    drag(module::gauge_header_Fuel_Controls, 2, 240, 2000);
    EXPECT_EQ(fuel_control_left_pos, 50);
    EXPECT_EQ(fuel_control_right_pos, 80);
    EXPECT_EQ(slider_y(module::gauge_header_Fuel_Controls, fuel_controls::kLever1Day), 50);
    // The left lever is the better sample for the reinstall: its 50 cannot be mistaken for an end
    // stop or a reset to zero.
    reinstall();
    EXPECT_EQ(fuel_control_left_pos, 50);
}

TEST_F(Pedestal, a_warning_flashes_its_own_condition_lever) {
    using enum fuel_controls::Child;
    host::GaugeHeader& f = module::gauge_header_Fuel_Controls;
    power_up();
    eng1_warning = 1;
    std::vector<bool> lever1, lever2;
    for (int i = 0; i < 9; ++i) {
        tick();
        lever1.push_back(shown(f, kLever1Warning));
        lever2.push_back(shown(f, kLever2Warning));
    }
    EXPECT_EQ(lever2, std::vector<bool>(9, false));
    int flips = 0;
    // Starts at 1 because each sample is compared with the one before. With changes three ticks
    // apart, nine samples hold two flips when the first sample opens a phase, at the fourth and
    // the seventh; any other starting point would give three.
    for (size_t i = 1; i < lever1.size(); ++i) flips += lever1[i] != lever1[i - 1];
    EXPECT_EQ(flips, 2);  // every third tick
    eng1_warning = 0;
    tick();
    main_power_state = 0;  // no power: dark whatever the phase
    eng1_warning = 1;
    for (int i = 0; i < 4; ++i) {
        // The gauge's update is called directly instead of through tick(), so that no other gauge
        // runs in between and changes the main_power_state written above.
        module::gauge_header_Fuel_Controls.callback(&f, host::kServiceUpdate, 0);
        EXPECT_FALSE(shown(f, kLever1Warning));
    }
}

TEST_F(Pedestal, aileron_trim_knob_shows_the_turn_and_springs_back_on_the_second) {
    host::GaugeHeader& a = module::gauge_header_Trim_Aileron;
    click(a, 23, 10);  // where the two arrows overlap the left one wins
    EXPECT_EQ(icon(a, trim_aileron::kKnob), 0);
    EXPECT_TRUE(sent(KeyEvent::kAileronTrimA));
    click(a, 35, 10);
    EXPECT_EQ(icon(a, trim_aileron::kKnob), 2);
    EXPECT_TRUE(sent(KeyEvent::kAileronTrimB));
    while (std::fmod(get(SimVar::kTickCount) + 1, 18) != 0) tick();
    // The loop stops one tick short of a count divisible by 18, for instance at 17, and the knob
    // must still be turned there. The tick that reaches the multiple brings it back to picture 1,
    // so how long it stays turned depends on when the click fell within those 18 ticks.
    EXPECT_EQ(icon(a, trim_aileron::kKnob), 2);
    tick();
    EXPECT_EQ(icon(a, trim_aileron::kKnob), 1);
}

TEST_F(Pedestal, trims_send_their_events_and_rudder_index_stays_on_the_dial) {
    click(module::gauge_header_Trim_Elevator, 400, 20);
    click(module::gauge_header_Trim_Elevator, 20, 80);
    click(module::gauge_header_Trim_Rudder, 10, 10);
    click(module::gauge_header_Trim_Rudder, 50, 10);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kElevatorTrimDown, 0},
                                              {KeyEvent::kElevatorTrimUp, 0},
                                              {KeyEvent::kRudderTrimB, 0},
                                              {KeyEvent::kRudderTrimA, 0}}));
    auto* needle = reinterpret_cast<host::Needle*>(child(module::gauge_header_Trim_Rudder, trim_rudder::kNeedle));
    set(SimVar::kRudderTrim, 1e9);
    // A huge trim must be limited to 1, the needle's end, instead of carrying it off the dial.
    EXPECT_EQ(needle->value(&needle->header), 1);
    set(SimVar::kElevatorTrim, -5);
    tick();
    EXPECT_EQ(slider_y(module::gauge_header_Trim_Elevator, trim_elevator::kLeftPointerDay), -140);
}

TEST_F(Pedestal, handles_toggle_on_every_repeat_and_are_kept_for_the_next_flight) {
    host::GaugeHeader& lock = module::gauge_header_Flight_Controls_Lock;
    click(lock, 20, 50);
    EXPECT_EQ(fltlock_handle_pos, 1);
    EXPECT_EQ(icon(lock, handles::kHandleDay), 1);
    click(lock, 20, 50);
    EXPECT_EQ(fltlock_handle_pos, 0);
    click(module::gauge_header_Alternate_Gear, 20, 50);
    reinstall();
    EXPECT_EQ(fltlock_handle_pos, 0);
    // The gear handle was clicked once and the lock twice, so the two saved values differ. The 1
    // is what proves the saving, since a 0 could also come from a plain reset.
    EXPECT_EQ(altgear_handle_pos, 1);
    EXPECT_EQ(starts("Switch_Flip"), 0u);  // the pedestal's handles make no click
}

TEST_F(Pedestal, audio_keys_show_the_simulator_not_the_click) {
    using enum audio_panel::Child;
    host::GaugeHeader& a = module::gauge_header_Audio_Panel;
    click(a, 25, 36);
    click(a, 58, 12);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kAudioKey1Toggle, 0}, {KeyEvent::kAudioKey6Toggle, 0}}));
    // The fake cockpit records the toggle but does not act on it, so the key's variable is
    // unchanged and the picture must stay at 0. Setting the variable below moves key 6 without a
    // further click.
    EXPECT_EQ(icon(a, kKey1Day), 0);  // the simulator has not switched it
    set(SimVar::kAudioChannel6, 1);
    EXPECT_EQ(icon(a, kKey6Day), 1);
    click(a, 90, 10);
    click(a, 90, 10);
    click(a, 90, 10);
    EXPECT_EQ(speaker_switch_pos, 2);
    // No tick passes between the three clicks, so the sound started by the first still counts as
    // playing at the second and third.
    EXPECT_EQ(starts("Switch_Turn"), 1u);  // still sounding: not restarted
}

TEST_F(Pedestal, selcal_lights_under_the_pedestal_floodlight_with_power) {
    host::GaugeHeader& s = module::gauge_header_Selcal;
    power_up();
    EXPECT_TRUE(module::is_hidden(module::root_of(&s)));
    light_pedestal = 1;
    tick();
    EXPECT_FALSE(module::is_hidden(module::root_of(&s)));
}

// The pedestal's pictures are set only when the power or their light changes, so they must
// follow every change, back and forth, and be set afresh after a new install whatever state the
// host's copy of the flags was left in.
TEST_F(Pedestal, lit_pictures_follow_the_power_and_their_light_through_every_change_and_a_reinstall) {
    // A twin is a day and a lit picture of which exactly one shows: DomeTwin follows dome_light,
    // FloodTwin follows light_pedestal. A FloodOverlay is a lit picture alone, shown or hidden
    // with light_pedestal.
    enum Rule { DomeTwin, FloodTwin, FloodOverlay };
    struct Picture {
        host::GaugeHeader* gauge;
        uint32_t day, lit;  // an overlay: `day` unused
        Rule rule;
    };
    const Picture pictures[] = {
        {&module::gauge_header_Throttles, throttles::kLever1BaseDay, throttles::kLever1BaseLit, DomeTwin},
        {&module::gauge_header_Throttles, throttles::kLever2TopDay, throttles::kLever2TopLit, DomeTwin},
        {&module::gauge_header_Audio_Panel, audio_panel::kSpeakerDay, audio_panel::kSpeakerLit, DomeTwin},
        {&module::gauge_header_Audio_Panel, audio_panel::kKey6Day, audio_panel::kKey6Lit, DomeTwin},
        {&module::gauge_header_Flaps_Lever, flaps_lever::kLeverDay, flaps_lever::kLeverLit, DomeTwin},
        {&module::gauge_header_Flight_Controls_Lock, handles::kHandleDay, handles::kHandleLit, DomeTwin},
        {&module::gauge_header_Alternate_Gear, handles::kHandleDay, handles::kHandleLit, DomeTwin},
        {&module::gauge_header_Fuel_Controls, fuel_controls::kLever1Day, fuel_controls::kLever1Lit, DomeTwin},
        {&module::gauge_header_Fuel_Controls, 0, fuel_controls::kOverlayMiddle, FloodOverlay},
        {&module::gauge_header_Trim_Elevator, trim_elevator::kLeftPointerDay, trim_elevator::kLeftPointerLit, FloodTwin},
        {&module::gauge_header_Trim_Elevator, 0, trim_elevator::kOverlayRight, FloodOverlay},
        {&module::gauge_header_Trim_Aileron, trim_aileron::kPointerDay, trim_aileron::kPointerLit, FloodTwin},
        {&module::gauge_header_Trim_Aileron, 0, trim_aileron::kOverlayUpper, FloodOverlay},
    };
    // Selcal is updated with the rest but has no row among the pictures, because its light
    // switches the root element, which `check` tests separately.
    host::GaugeHeader* const gauges[] = {&module::gauge_header_Throttles,   &module::gauge_header_Audio_Panel,
                                         &module::gauge_header_Flaps_Lever, &module::gauge_header_Flight_Controls_Lock,
                                         &module::gauge_header_Alternate_Gear, &module::gauge_header_Fuel_Controls,
                                         &module::gauge_header_Trim_Elevator, &module::gauge_header_Trim_Aileron,
                                         &module::gauge_header_Selcal};
    struct Step {
        double power, dome, flood;
    };
    // Each step changes one value from the step before, so a gauge that misses one kind of change
    // is caught at that step. Power 1 must count as unlit, just like 0.
    const Step steps[] = {{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 0, 1}, {2, 0, 0}, {2, 0, 1}};
    // Writes the three inputs and runs one update of each gauge without a tick, so the assigned
    // power is what the gauges see.
    auto check = [&](const Step& s, const char* when) {
        main_power_state = s.power;
        dome_light = s.dome;
        light_pedestal = s.flood;
        for (host::GaugeHeader* g : gauges) g->callback(g, host::kServiceUpdate, 0);
        const bool powered = s.power == 2;
        for (const Picture& p : pictures) {
            SCOPED_TRACE(::testing::Message() << when << " power " << s.power << " dome " << s.dome << " flood " << s.flood
                                              << " gauge " << p.gauge->name << " picture " << p.lit);
            // With power 2, dome 0 and flood 1, the dome twins show day while the flood pictures
            // are lit.
            const bool lit = powered && (p.rule == DomeTwin ? s.dome : s.flood) != 0;
            EXPECT_EQ(shown(*p.gauge, p.lit), lit);
            if (p.rule != FloodOverlay) {
                EXPECT_EQ(shown(*p.gauge, p.day), !lit);
            }
        }
        EXPECT_EQ(module::is_hidden(module::root_of(&module::gauge_header_Selcal)), !(powered && s.flood != 0)) << when;
    };
    for (const Step& s : steps) check(s, "tick");
    // The host's flags left the other way round before a new flight: its first update sets them.
    for (const Step& s : {Step{2, 0, 0}, Step{2, 1, 1}}) {
        // Lets the gauges settle on this step first. The inputs then stay the same, so a gauge
        // that remembered them across the reinstall would see no change and leave the flipped
        // flags as they are.
        check(s, "before");
        for (const Picture& p : pictures) {
            auto flip = [&](uint32_t n) {
                host::ElementHeader* e = child(*p.gauge, n);
                module::set_shown(e, module::is_hidden(e));
            };
            flip(p.lit);
            // An overlay's `day` is a filler 0, and flipping child 0 would disturb an element the
            // row does not describe.
            if (p.rule != FloodOverlay) flip(p.day);
        }
        host::ElementHeader* selcal = module::root_of(&module::gauge_header_Selcal);
        module::set_shown(selcal, module::is_hidden(selcal));
        reinstall();
        check(s, "after a reinstall");
    }
}

TEST(BenchRadios, the_aircraft_reads_back_what_the_radios_and_trims_send) {
    bench::Aircraft aircraft;
    bench::SimStore sim;
    aircraft.on_key_event(KeyEvent::kComFrequencySet, 0x1895, sim);
    aircraft.on_key_event(KeyEvent::kNav2FrequencySet, 0x0930, sim);
    aircraft.on_key_event(KeyEvent::kAdfFrequencySet, 0x0274, sim);
    aircraft.on_key_event(KeyEvent::kAdfAfterSet, 0, sim);
    for (int i = 0; i < 5; ++i) aircraft.on_key_event(KeyEvent::kAdfTenthsUp, 0, sim);
    aircraft.on_key_event(KeyEvent::kTransponderSet, 0x7700, sim);
    // Digits step on their own and in octal: in 7700 the first 7 wraps to 0 without a carry, and
    // the fourth digit then goes up to make 0701.
    aircraft.on_key_event(KeyEvent::kTransponderDigit1Up, 0, sim);
    aircraft.on_key_event(KeyEvent::kTransponderDigit4Up, 0, sim);
    aircraft.on_key_event(KeyEvent::kAudioKey3Toggle, 0, sim);
    for (int i = 0; i < 150; ++i) aircraft.on_key_event(KeyEvent::kRudderTrimA, 0, sim);
    // This is what a power lever sends at the bottom of its travel, 16383 - 137 * 150. It crosses
    // as unsigned and must be read back with its sign.
    aircraft.on_key_event(KeyEvent::kThrottle2Set, static_cast<uint32_t>(-4167), sim);
    EXPECT_EQ(sim.get(SimVar::kComActiveFrequency), 0x1895);
    EXPECT_EQ(sim.get(SimVar::kNav2ActiveFrequency), 0x0930);
    EXPECT_EQ(sim.get(SimVar::kAdfFrequency), 0x0274);
    EXPECT_EQ(sim.get(SimVar::kAdfTenths), 5);
    EXPECT_EQ(sim.get(SimVar::kTransponderCode), 0x0701);
    EXPECT_EQ(sim.get(SimVar::kAudioChannel3), 1);
    EXPECT_EQ(sim.get(SimVar::kRudderTrim), 1);
    EXPECT_EQ(sim.get(SimVar::kThrottle2), -4167);
}

}  // namespace
}  // namespace kestova::testing
