// The switch mechanics every panel shares: what a click does to each kind of control, the click
// before the change and the key event after it, and the visibility rules.
#include <gtest/gtest.h>

#include <limits>

#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

namespace kit = overhead::kit;
namespace logic = systems::logic;
using kit::Click;
using kit::Kind;

// Controls refer to their variables by address and to their hooks by plain function pointer, so
// these live outside the tests. They keep their values from one test to the next, and each test
// sets the ones it uses first.
double g_position = 0;
double g_cover = 0;
bool g_condition = false;
bool condition() { return g_condition; }
// A notch at 50 that catches whatever lies strictly between 40 and 60; 40 and 60 themselves pass
// unchanged.
double detents(double v) { return v > 40 && v < 60 ? 50 : v; }

TEST(PanelKit, each_kind_of_control_moves_as_its_rule_says) {
    struct Case {
        const char* what;
        kit::Control control;
        double from;
        double cover;
        bool condition;
        double to;
    };
    // These controls name no position variable: next_position works from the value it is given and
    // returns the new one without storing it.
    const kit::Control toggle{.kind = Kind::Toggle, .click = Click::Flip};
    // The condition holds back switching on and nothing else: from 0 without it the control stays
    // at 0, but from 1 it goes to 0 regardless.
    const kit::Control conditional{.kind = Kind::ConditionalToggle, .click = Click::Push, .condition = &condition};
    const kit::Control guard{.kind = Kind::Guard, .click = Click::Flip};
    // The cover is read through its address at the time of the move, so changing g_cover is enough
    // to open or close it.
    const kit::Control guarded{.kind = Kind::GuardedToggle, .click = Click::Flip, .cover = kit::at(g_cover)};
    const kit::Control wrap_up{.kind = Kind::SelectorWrapping, .click = Click::Turn, .step = 1, .first = 0, .last = 11};
    const kit::Control wrap_down{.kind = Kind::SelectorWrapping, .click = Click::Turn, .step = -1, .first = 0, .last = 11};
    const kit::Control clamp_up{.kind = Kind::SelectorClamped, .click = Click::Turn, .step = 1, .first = 0, .last = 2};
    // With the default ends a step is cut off at the stop: -980 less 50 would be -1030 and becomes
    // -1000. A start beyond the stop is brought back to it, so -1200 also gives -1000.
    const kit::Control knob_down{.kind = Kind::SteppingKnob, .click = Click::Turn, .step = -50, .first = -1000, .last = 20000};
    // StepInside tests where the step starts, not where it ends. A start at or below 10 cannot go
    // further down, but 15 takes its whole step to 5. Going up, 995 reaches 1005 and stays there,
    // while 5 may climb to 15.
    const kit::Control inside_down{.kind = Kind::SteppingKnob, .click = Click::None, .step = -10, .first = 10,
                                   .last = 1000, .ends = kit::Ends::StepInside};
    const kit::Control inside_up{.kind = Kind::SteppingKnob, .click = Click::None, .step = 10, .first = 10,
                                 .last = 1000, .ends = kit::Ends::StepInside};
    const kit::Control set_two{.kind = Kind::SetValue, .click = Click::Push, .value = 2};
    const Case cases[] = {
        {"toggle on", toggle, 0, 0, false, 1},
        {"toggle off", toggle, 1, 0, false, 0},
        {"toggle from 2", toggle, 2, 0, false, 0},
        {"conditional held", conditional, 0, 0, false, 0},
        {"conditional met", conditional, 0, 0, true, 1},
        {"conditional off always", conditional, 1, 0, false, 0},
        {"guard", guard, 1, 0, false, 0},
        {"guarded, cover closed", guarded, 0, 0, false, 0},
        {"guarded, cover open", guarded, 0, 1, false, 1},
        {"wrap up at the end", wrap_up, 11, 0, false, 0},
        {"wrap down at the start", wrap_down, 0, 0, false, 11},
        {"clamped at the end", clamp_up, 2, 0, false, 2},
        {"clamped step", clamp_up, 0, 0, false, 1},
        {"knob at its stop", knob_down, -1000, 0, false, -1000},
        {"knob step", knob_down, 0, 0, false, -50},
        {"knob step stops on its stop", knob_down, -980, 0, false, -1000},
        {"knob from beyond its stop comes back to it", knob_down, -1200, 0, false, -1000},
        {"inside: at the lower stop", inside_down, 10, 0, false, 10},
        {"inside: a whole step off the grid", inside_down, 15, 0, false, 5},
        {"inside: below the range stays", inside_down, 5, 0, false, 5},
        {"inside: below the range steps up", inside_up, 5, 0, false, 15},
        {"inside: at the upper stop", inside_up, 1000, 0, false, 1000},
        {"inside: a whole step past the top", inside_up, 995, 0, false, 1005},
        {"inside: above the range stays", inside_up, 1005, 0, false, 1005},
        {"set value", set_two, 1, 0, false, 2},
        {"set value already there", set_two, 2, 0, false, 2},
    };
    for (const Case& c : cases) {
        // Both globals are loaded before the call because the guarded and conditional controls
        // look at them while the new position is worked out.
        g_cover = c.cover;
        g_condition = c.condition;
        EXPECT_EQ(kit::next_position(c.control, c.from, nullptr), c.to) << c.what;
    }
}

TEST(PanelKit, a_drag_lever_follows_the_pointer_through_its_shape) {
    // The pointer's y times 80/170 gives the raw position, and the shape is applied after that: y
    // 100 gives about 47.06, which the notch turns into 50, while y 60 gives 28.235 and passes
    // through. Without a pointer the lever stays where it is.
    const kit::Control lever{.kind = Kind::DragLever, .click = Click::None, .drag_scale = 80.0 / 170.0,
                             .shape = &detents};
    host::MousePoint p{0, 100};
    EXPECT_EQ(kit::next_position(lever, 0, &p), 50);
    p.y = 60;
    EXPECT_NEAR(kit::next_position(lever, 0, &p), 28.235, 0.001);
    EXPECT_EQ(kit::next_position(lever, 7, nullptr), 7);
}

// Gives the tests that call operate() a running cockpit, with the systems simulator as its one
// gauge. The mark after install() keeps events sent by the installation out of events(), so a test
// can compare the whole list.
class PanelKitHost : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override { return {&module::gauge_header_System_Simulator}; }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        mark();
    }
};

uint64_t g_clicks_seen_at_change = 0;
PanelKitHost* g_host = nullptr;
// Runs as a control's after hook and records how many sounds have started by then. A hook takes no
// arguments, so it reaches the running test through g_host, which must be set before operate() is
// called.
void note_clicks() { g_clicks_seen_at_change = g_host->sounds_started(); }

TEST_F(PanelKitHost, the_click_sounds_before_the_change_and_the_key_event_follows_it) {
    g_host = this;
    g_position = 0;
    const kit::Control c{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(g_position),
                         .after = &note_clicks, .key_event = KeyEvent::kPitotHeatOn, .key_value = 3};
    kit::operate(c, nullptr, host::kMouseLeftClick);
    EXPECT_EQ(g_position, 1);
    // One sound already started when the hook ran means the click came first; a click played after
    // the hook would leave 0 here.
    EXPECT_EQ(g_clicks_seen_at_change, 1u);
    EXPECT_EQ(starts("Switch_Push"), 1u);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0], (SentKey{KeyEvent::kPitotHeatOn, 3u}));
}

int g_actions = 0;
void count_action() { ++g_actions; }

TEST_F(PanelKitHost, an_action_button_leaves_its_position_and_runs_the_panels_rule_before_the_event) {
    g_position = 3;
    g_actions = 0;
    // Action differs from Toggle in leaving the position alone; the sound, the hook and the event
    // still happen. No key_value is given, and the event then carries 0.
    const kit::Control c{.kind = Kind::Action, .click = Click::Turn, .position = kit::at(g_position),
                         .after = &count_action, .key_event = KeyEvent::kAudioKey1Toggle};
    kit::operate(c, nullptr, host::kMouseLeftClick);
    EXPECT_EQ(g_position, 3);
    EXPECT_EQ(g_actions, 1);
    EXPECT_EQ(starts("Switch_Turn"), 1u);
    EXPECT_EQ(events(), (std::vector<SentKey>{{KeyEvent::kAudioKey1Toggle, 0}}));
}

TEST_F(PanelKitHost, with_sound_off_controls_still_act_silently) {
    state::option_sound = 0;
    g_position = 0;
    const kit::Control c{.kind = Kind::Toggle, .click = Click::Flip, .position = kit::at(g_position)};
    kit::operate(c, nullptr, host::kMouseLeftClick);
    EXPECT_EQ(g_position, 1);
    // Counts sounds of any name, so a click played under another name would be noticed too.
    EXPECT_EQ(sound.total_starts(), 0u);
}

TEST_F(PanelKitHost, a_silent_control_plays_nothing) {
    state::selectedDH = 100;
    const kit::Control arrow{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(state::selectedDH),
                             .step = 10, .first = 10, .last = 1000};
    // The flags carry kMouseRepeat beside the click, so the repeats of a held button go on
    // stepping the value: 100 becomes 110.
    kit::operate(arrow, nullptr, host::kMouseLeftClick | host::kMouseRepeat);
    EXPECT_EQ(state::selectedDH, 110);
    EXPECT_EQ(sound.total_starts(), 0u);
}

uint32_t g_source = 0;

TEST(PanelKit, an_unsigned_selector_keeps_its_position_in_range) {
    const kit::Position p = kit::at(g_source);
    EXPECT_TRUE(p.present());
    // Positions are handled as double whatever the variable's type, so set() has to fit them in:
    // 2.7 is cut to 2, -3 and NaN become 0, and 5e9 stops at the largest uint32_t. get() must then
    // return what was really stored.
    const double cases[][2] = {{2, 2}, {2.7, 2}, {-3, 0}, {5e9, 4294967295.0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        p.set(c[0]);
        EXPECT_EQ(g_source, c[1]) << c[0];
        EXPECT_EQ(p.get(), c[1]) << c[0];
    }
    const kit::Control knob{.kind = Kind::SelectorWrapping, .click = Click::None, .position = p, .step = 1, .first = 0, .last = 2};
    g_source = 4294967295u;  // the largest value a settings file can leave
    // Wrapping is not limited to a start on the last position: a step up from far beyond 2 also
    // lands on the first one.
    kit::operate(knob, nullptr, host::kMouseLeftClick);
    EXPECT_EQ(g_source, 0u);
}

TEST_F(PanelKitHost, a_drag_lever_sends_its_new_position) {
    // The position sent is the offset plus the scale times y: 16383 - 137 * 150 = -4167. No range
    // is given and the value goes out below zero. With no variable behind the lever, the event is
    // its whole result.
    const kit::Control throttle{.kind = Kind::DragLever, .click = Click::None, .key_event = KeyEvent::kThrottle1Set,
                                .drag_scale = -137, .drag_offset = 16383};
    host::MousePoint p{10, 150};
    kit::operate(throttle, &p, host::kMouseLeftDrag);
    ASSERT_EQ(events().size(), 1u);
    // Event values are unsigned, so the negative position has to be cast back before it can be
    // compared.
    EXPECT_EQ(static_cast<int32_t>(events()[0].value), 16383 - 137 * 150);
}

TEST(PanelKit, visibility_rules_need_power_state_two) {
    host::StaticImage lamp = kit::image(1, 0, 0), day = kit::image(2, 0, 0), lit = kit::image(3, 0, 0);
    auto hidden = [](const host::StaticImage& e) { return (e.header.image_flags & host::kImageHidden) != 0; };
    struct Case {
        double power;
        double dome;
        bool lamp_shown, lit_shown;
    };
    // The lamp needs power alone, while the lit twin needs the dome light as well. A power state
    // of 2.5 counts as powered, and 1 does not.
    const Case cases[] = {{2, 1, true, true}, {1, 1, false, false}, {0, 1, false, false},
                          {2, 0, true, false}, {2.5, 1, true, true}};
    for (const Case& c : cases) {
        state::main_power_state = c.power;
        state::dome_light = c.dome;
        logic::show_when_powered(&lamp.header);
        kit::lit_twin_rule(&day.header, &lit.header);
        EXPECT_EQ(!hidden(lamp), c.lamp_shown) << c.power;
        EXPECT_EQ(!hidden(lit), c.lit_shown) << c.power << " dome " << c.dome;
        EXPECT_NE(hidden(day), hidden(lit)) << "exactly one of the twins shows";
        // The lamp may have been shown by the power rule just above; the overlay rule must hide it
        // again even at power state 2.
        logic::lit_overlay(&lamp.header, 0);
        EXPECT_TRUE(hidden(lamp)) << "overlay with its floodlight off";
    }
    // The cockpit state is global, so the power and dome light set here would otherwise carry over
    // into whichever test runs next in the same process.
    state::reset_cockpit_state();
}

TEST(PanelKit, the_visibility_pass_follows_the_rules_by_place_and_leaves_places_past_a_short_tree_alone) {
    // A tree of three children where the panel's enum names five places.
    host::StaticImage lamp = kit::image(1, 0, 0), day = kit::image(2, 0, 0), lit = kit::image(3, 0, 0);
    host::ElementHeader* children[] = {&lamp.header, &day.header, &lit.header, nullptr};
    host::StaticImage root = kit::image(4, 0, 0, 0, children);
    host::ElementHeader* elements[] = {&root.header, nullptr};
    // Each panel passes the same rules every tick: three headers over the one tree, one per rule.
    host::GaugeHeader lamps_panel{}, overlays_panel{}, twins_panel{};
    // The three headers share the same elements, so every pass changes the same flags. That is why
    // each result is checked before the next pass runs.
    lamps_panel.elements = overlays_panel.elements = twins_panel.elements = elements;
    auto shown = [](const host::StaticImage& e) { return (e.header.image_flags & host::kImageHidden) == 0; };
    struct Case {
        double power, dome, floodlight;
        bool lamp, overlay, day, lit;
    };
    // For the overlay the third row matters: power is on but the floodlight is off, so the lamp
    // that the first pass has just shown must be hidden again.
    const Case cases[] = {
        {2, 1, 1, true, true, false, true},  {2, 0, 1, true, true, true, false}, {2, 1, 0, true, false, false, true},
        {1, 1, 1, false, false, true, false}, {0, 0, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        state::main_power_state = c.power;
        state::dome_light = c.dome;
        // Places count the root's children from 0, so 0 is the lamp, while 3 and 4 lie past the
        // last child and must be passed over without reading beyond the null that ends the list.
        kit::apply(&lamps_panel, {.lamps_and_readouts = {0, 4}});
        EXPECT_EQ(shown(lamp), c.lamp) << c.power;
        kit::apply(&overlays_panel, {.overlays = {0, 3}, .floodlight = c.floodlight});
        EXPECT_EQ(shown(lamp), c.overlay) << c.power << " floodlight " << c.floodlight;
        // Each pair names the unlit place first and its lit twin second; {3, 4} is a pair with
        // neither half in the tree.
        kit::apply(&twins_panel, {.twins = {{1, 2}, {3, 4}}});
        EXPECT_EQ(shown(day), c.day) << c.power << " dome " << c.dome;
        EXPECT_EQ(shown(lit), c.lit) << c.power << " dome " << c.dome;
    }
    EXPECT_TRUE(shown(root)) << "the background is not one of the places";
    host::GaugeHeader bare{};
    kit::apply(&bare, {.lamps_and_readouts = {0}, .twins = {{0, 1}}});  // a header without a tree: nothing to touch
    // A null header must be accepted as well; the call passes simply by returning.
    kit::apply(nullptr, {.overlays = {0}});
    state::reset_cockpit_state();
}

// kit::shows takes the variable itself as a template argument, which an ordinary local of the test
// could not be.
double g_stored = 0;

int32_t g_stored_int = 0;

TEST(PanelKit, an_icon_shows_a_stored_position_held_to_its_images) {
    // The same rule by both ways an icon takes its variable: through its own callback, and as a
    // control icon that carries its variable and shares one callback with every other.
    host::Icon selector = kit::icon(483, 0, 0, 12, &kit::shows<g_stored>);
    auto control = kit::shown_icon(483, 0, 0, 12, g_stored);
    auto other = kit::shown_icon(1, 0, 0, 3, g_stored_int);
    host::StaticImage plain = kit::image(1, 0, 0);
    // An icon of 12 images has places 0 to 11, so 40 is held to 11 and -3 to 0. NaN also gives 0,
    // since it names no image.
    const double cases[][2] = {{5, 5}, {11, 11}, {40, 11}, {-3, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        g_stored = c[0];
        EXPECT_EQ(kit::shows<g_stored>(&selector.header), c[1]) << c[0];
        EXPECT_EQ(control.value(&control.header), c[1]) << c[0];
    }
    // Each control icon reads its own variable, whatever type the variable has.
    g_stored = 7;
    // A different type and a different value from g_stored, so a shared callback that mixed up the
    // two icons' variables would be caught.
    g_stored_int = 2;
    EXPECT_EQ(control.value(&control.header), 7);
    EXPECT_EQ(other.value(&other.header), 2);
    EXPECT_EQ(control.value, kit::shown_icon(5, 0, 0, 2, g_stored).value) << "one callback for every control icon";
    g_stored = 40;
    EXPECT_EQ(kit::shows<g_stored>(&plain.header), 40);  // other elements see the value itself
}

}  // namespace
}  // namespace kestova::testing

namespace kestova::testing {
namespace {

TEST(PanelKit, stored_positions_outside_their_range_are_held_to_it) {
    double toggle_pos = 0, selector_pos = 0;
    int32_t integer_pos = 0;
    // No first or last is given: a toggle's range is 0 to 1 by its kind, whereas the selectors are
    // held to their own ends.
    const kit::Control toggle{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(toggle_pos)};
    const kit::Control selector{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(selector_pos),
                                .step = 1, .first = 0, .last = 2};
    const kit::Control integer{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(integer_pos),
                               .step = 1, .first = 1, .last = 3};
    struct Case {
        double stored, toggle_to, selector_to, integer_to;
    };
    // One stored value gives different results by range: 2 becomes 1 in the toggle but stays 2 in
    // both selectors, and 0 is raised to 1 where the range starts there.
    const Case cases[] = {{-4, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, {2, 1, 2, 2}, {99, 1, 2, 3}};
    for (const Case& c : cases) {
        toggle_pos = selector_pos = c.stored;
        integer_pos = static_cast<int32_t>(c.stored);
        // Takes the controls by address and writes the corrected value back through their
        // positions. Nothing is stepped or toggled: a stored 2 settles on 1 in the toggle, where a
        // click would have made it 0.
        kit::hold_in_range({&toggle, &selector, &integer});
        EXPECT_EQ(toggle_pos, c.toggle_to) << c.stored;
        EXPECT_EQ(selector_pos, c.selector_to) << c.stored;
        EXPECT_EQ(integer_pos, c.integer_to) << c.stored;
    }
}

}  // namespace
}  // namespace kestova::testing
