// The EFIS control panel: its buttons, knobs and decision-height arrows, the legend and knob
// lighting, and the engine-ignition lights.
#include <gtest/gtest.h>

#include "efis/efis_control_panel.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_host.h"

namespace kestova::testing {
namespace {

using namespace efis::control_panel;

// Plays the host and the pilot for the control panel: it clicks the panel's mouse rectangles at
// pixel positions, runs host ticks, and reads back the shared cockpit state, the elements' hidden
// flags and the icon values. Clicks act on the state at once, while lighting is checked after a
// tick. The panel header and the cockpit state are global and outlive each test, so tests set the
// values they depend on after the install that SetUp runs.
host::GaugeHeader* panel() { return &module::gauge_header_EFIS_Control_Panel; }

// The elements, each the child of the one before it.
std::vector<host::ElementHeader*> chain() {
    // Follows the first child at each level, and includes hidden elements, so an element's index
    // does not change with the lighting.
    std::vector<host::ElementHeader*> out;
    for (host::ElementHeader* e = panel()->elements[0]; e; e = e->children ? e->children[0] : nullptr) out.push_back(e);
    return out;
}
// The place is used as an index into the chain, so the enumerators must keep the order in which
// the elements are nested. A place beyond the end throws from at() instead of reading stray
// memory.
host::ElementHeader* element(efis::control_panel::Place place) { return chain().at(place); }
bool shown(host::ElementHeader* e) { return (e->image_flags & host::kImageHidden) == 0; }
// The cast is valid for elements of kind Icon alone; the root and the lit legends are static
// images and must not be passed here.
double icon_state(host::ElementHeader* e) { return reinterpret_cast<host::Icon*>(e)->value(e); }

// A left click at panel pixels: the first child rectangle under the point takes it.
bool click(int32_t x, int32_t y) {
    for (const host::MouseRect* r = panel()->mouse_rects; r->kind != host::kMouseListEnd; ++r) {
        // A rectangle owns its left and top edges but not its right and bottom ones, so a point on
        // a shared border belongs to one neighbour. Entries that are not child rectangles are
        // passed over.
        if (r->kind != host::kMouseChild || x < r->x || y < r->y || x >= r->x + r->width || y >= r->y + r->height)
            continue;
        host::MousePoint p{x, y};
        EXPECT_EQ(r->function(&p, host::kMouseLeftClick), 1);
        return true;
    }
    return false;
}

class EfisControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override { FakeHost::call(panel(), host::kServiceInstall); }
    FakeHost host;
};

TEST_F(EfisControlPanelTest, the_element_chain_matches_the_panel_layout) {
    struct Want {
        host::ElementKind kind;
        uint32_t resource;
        int32_t x, y;
        bool bright;
    } want[] = {
        {host::ElementKind::StaticImage, 164, 0, 0, false}, {host::ElementKind::StaticImage, 165, 0, 0, true},
        {host::ElementKind::Icon, 169, 175, 65, false},     {host::ElementKind::Icon, 1312, 175, 65, true},
        {host::ElementKind::Icon, 166, 19, 65, false},      {host::ElementKind::Icon, 1309, 19, 65, true},
        {host::ElementKind::Icon, 172, 138, 12, true},      {host::ElementKind::Icon, 172, 49, 12, true},
    };
    // The order is part of what is checked, since every lookup by place relies on it.
    std::vector<host::ElementHeader*> c = chain();
    ASSERT_EQ(c.size(), std::size(want));
    for (size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c[i]->kind, want[i].kind);
        EXPECT_EQ(c[i]->resource, want[i].resource);
        EXPECT_EQ(c[i]->position.x, want[i].x);
        EXPECT_EQ(c[i]->position.y, want[i].y);
        EXPECT_EQ((c[i]->image_flags & host::kImageBright) != 0, want[i].bright);
    }
}

TEST_F(EfisControlPanelTest, toggles_turn_zero_into_one_and_anything_else_into_zero) {
    struct Case {
        int32_t x, y;
        int32_t* variable;
    } buttons[] = {{20, 35, &state::EFISCPEHSIMode}, {70, 35, &state::speed_tts_mode}, {100, 40, &state::fd_bars_hidden}};
    for (const Case& b : buttons) {
        // The values 5 and -1 show that a button tests for zero and does not flip a bit or
        // subtract from one.
        for (auto [before, after] : {std::pair{0, 1}, {1, 0}, {5, 0}, {-1, 0}}) {
            *b.variable = before;
            ASSERT_TRUE(click(b.x, b.y));
            EXPECT_EQ(*b.variable, after) << "button at " << b.x << " from " << before;
        }
    }
}

TEST_F(EfisControlPanelTest, nav_buttons_select_the_receiver) {
    click(170, 35);
    EXPECT_EQ(state::selectedNAV, 2.0);
    // A second click on the same button must change nothing: the buttons select a receiver, they
    // do not toggle between two.
    click(170, 35);
    EXPECT_EQ(state::selectedNAV, 2.0);
    click(150, 35);
    EXPECT_EQ(state::selectedNAV, 1.0);
}

TEST_F(EfisControlPanelTest, bearing_knobs_cycle_off_vor_adf_and_bring_odd_values_back_to_off) {
    for (auto [x, variable] : {std::pair{10, &state::EFISCPNeedle1}, {180, &state::EFISCPNeedle2}}) {
        SCOPED_TRACE(x);
        *variable = 0;
        // Starting from 0, three clicks go once round the positions and the fourth shows that the
        // cycle repeats.
        for (uint32_t want : {1u, 2u, 0u, 1u}) {
            click(x, 70);
            EXPECT_EQ(*variable, want);
        }
        *variable = 7;  // as a hand-edited settings file may leave it
        // Both renderings of the knob are held to their last image instead of indexing past
        // their three; the source itself is used as read until the next click.
        EXPECT_EQ(icon_state(element(x < 100 ? kKnob1Day : kKnob2Day)), 2.0);
        EXPECT_EQ(icon_state(element(x < 100 ? kKnob1Night : kKnob2Night)), 2.0);
        EXPECT_EQ(*variable, 7u);
        click(x, 70);
        EXPECT_EQ(*variable, 0u);
    }
}

TEST_F(EfisControlPanelTest, decision_height_steps_by_ten_within_10_and_1000) {
    // The bound is compared with the value before the step and is not applied to the result. From
    // 995, still under 1000, a full step gives 1005; from 5, which is not above 10, the down arrow
    // leaves the value as it is.
    struct Case {
        double before;
        int32_t x;
        double after;
    } cases[] = {{10, 65, 10}, {20, 65, 10}, {500, 65, 490}, {5, 65, 5},
                 {1000, 80, 1000}, {990, 80, 1000}, {995, 80, 1005}, {10, 80, 20}};
    for (const Case& c : cases) {
        state::selectedDH = c.before;
        click(c.x, 70);
        EXPECT_EQ(state::selectedDH, c.after) << c.before << (c.x < 77 ? " down" : " up");
    }
    // Both arrows repeat while held.
    int arrows = 0;
    for (const host::MouseRect* r = panel()->mouse_rects; r->kind != host::kMouseListEnd; ++r) {
        // The arrows are recognised by their place on the panel, so moving them means changing
        // these limits along with the click positions above.
        if (r->kind == host::kMouseChild && r->x >= 60 && r->x < 94 && r->y == 55) {
            EXPECT_TRUE(r->event_mask & host::kMouseRepeat);
            ++arrows;
        }
    }
    EXPECT_EQ(arrows, 2);
}

TEST_F(EfisControlPanelTest, install_shows_the_flight_director_bars) {
    state::fd_bars_hidden = 1;
    FakeHost::call(panel(), host::kServiceInstall);
    EXPECT_EQ(state::fd_bars_hidden, 0);
}

TEST_F(EfisControlPanelTest, legends_light_with_the_glareshield_light_and_knobs_with_the_floodlight_only_when_powered) {
    // The legends and the knobs depend on different lights, but both need a power state of 2. A
    // flood light of 3 shows that any setting above zero counts here, not just 1.
    struct Case {
        double power, glareshield, flood;
        bool legends_lit, knobs_lit;
    } cases[] = {{2, 1, 0, true, false}, {2, 0, 3, false, true}, {1, 1, 1, false, false}, {0, 1, 1, false, false},
                 {2, 1, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << c.power << " glareshield " << c.glareshield << " flood " << c.flood);
        state::main_power_state = c.power;
        state::light_glareshield = c.glareshield;
        state::flood_light = c.flood;
        host.tick({panel()});
        EXPECT_EQ(shown(element(kLitLegends)), c.legends_lit);
        // The day and night versions replace one another, so exactly one of each pair may be
        // visible after a tick.
        EXPECT_EQ(shown(element(kRoot)), !c.legends_lit);
        EXPECT_EQ(shown(element(kKnob1Night)), c.knobs_lit);
        EXPECT_EQ(shown(element(kKnob2Night)), c.knobs_lit);
        EXPECT_EQ(shown(element(kKnob1Day)), !c.knobs_lit);
        EXPECT_EQ(shown(element(kKnob2Day)), !c.knobs_lit);
    }
}

TEST_F(EfisControlPanelTest, engine_ignition_lights_follow_the_switches_or_a_slow_engine_with_fuel) {
    // The light comes on for the engine's own ignition setting or for 3, which serves both sides.
    // With ignition at 0 it needs both a speed below 60 and a lever no higher than 50: 59.9 with
    // 50 lights it, whereas 60 with 50, or 59.9 with 51, does not.
    struct Case {
        double ignition, nh, lever;
        double lit;
    } cases[] = {{3, 90, 80, 1}, {1, 90, 80, 1}, {0, 59.9, 50, 1}, {0, 60, 50, 0}, {0, 59.9, 51, 0}, {2, 90, 80, 0},
                 {0, 0, 80, 0}};
    state::main_power_state = 0;  // the lights do not need power
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ignition " << c.ignition << " Nh " << c.nh << " lever " << c.lever);
        state::ignition_selected = c.ignition;
        state::fuel_control_left_pos = c.lever;
        host.sim.set(SimVar::kNh1, c.nh);
        host.tick({panel()});
        EXPECT_EQ(icon_state(element(kLeftIgnition)), c.lit);
        // The right light mirrors the rule with ignition 2 and engine 2.
        state::ignition_selected = c.ignition == 1 ? 2 : c.ignition == 2 ? 1 : c.ignition;
        state::fuel_control_right_pos = c.lever;
        host.sim.set(SimVar::kNh2, c.nh);
        host.tick({panel()});
        EXPECT_EQ(icon_state(element(kRightIgnition)), c.lit);
    }
}

}  // namespace
}  // namespace kestova::testing
