// Cockpit lighting: the light panel's buttons and dimmer, and the three night-lighting overlays,
// each lit only with power.
#include <gtest/gtest.h>

#include "lighting/cockpit_lights.h"
#include "module/host_ops.h"
#include "tests/unit/overhead_fixture.h"

namespace kestova::testing {
namespace {

using namespace state;
using enum lighting::cockpit_lights::Child;

// The light switches are shared state: a click on the light panel or a test's own assignment
// changes them, and the overlay gauges read them together with the power state.
class CockpitLighting : public OverheadPanel {
protected:
    CockpitLighting()
        : OverheadPanel({&module::gauge_header_Cockpit_Lights, &module::gauge_header_Main_Night_lighting,
                         &module::gauge_header_Overhead_Night_lighting, &module::gauge_header_Pedestal_Night_lighting}) {}
    host::GaugeHeader& lights_ = module::gauge_header_Cockpit_Lights;
    host::GaugeHeader& main_ = module::gauge_header_Main_Night_lighting;
    // Looks at the gauge's root picture, while shown() looks at one of its children. The overhead
    // and pedestal overlays show through their root, the main panel's floodlight through child 0.
    bool shown_root(host::GaugeHeader& g) { return !module::is_hidden(module::root_of(&g)); }
};

TEST_F(CockpitLighting, every_click_toggles_its_light_silently_and_sends_the_panel_light_event) {
    // Each row pairs a click position with the address of the variable it should change, so the
    // loop reads the value as it stands after the click.
    struct Case {
        int32_t x, y;
        double* light;
    } cases[] = {{30, 85, &light_overhead}, {30, 105, &light_glareshield}, {12, 125, &light_main_panel},
                 {30, 145, &light_pedestal}, {40, 232, &dome_light}};
    // mark() starts a fresh count for each row, so one event in the list means this click sent the
    // light event and nothing else.
    for (const Case& c : cases) {
        mark();
        click(lights_, c.x, c.y);
        EXPECT_EQ(*c.light, 1) << c.x << "," << c.y;
        EXPECT_TRUE(sent(KeyEvent::kAfterLightClick, 0));
        EXPECT_EQ(events().size(), 1u);
    }
    EXPECT_EQ(sounds_started(), 0u);
}

TEST_F(CockpitLighting, the_dimmer_stops_at_its_ends_and_still_sends_the_event) {
    // The rows build on each other: x 10 steps down and x 20 steps up. From 0 a step down stays at
    // 0, three up give 3, four more stop at 5 instead of 7, and two down give 3.
    struct Case {
        int32_t x;
        int clicks;
        double to;
    } cases[] = {{10, 1, 0}, {20, 3, 3}, {20, 4, 5}, {10, 2, 3}};
    for (const Case& c : cases) {
        mark();
        for (int i = 0; i < c.clicks; ++i) click(lights_, c.x, 230);
        EXPECT_EQ(flood_light, c.to);
        // Clicks at a stop count too: the third row moves the dimmer by two steps but sends four
        // events.
        EXPECT_EQ(sent(KeyEvent::kAfterLightClick), c.clicks);
    }
}

TEST_F(CockpitLighting, the_main_panel_floodlight_falls_to_its_darkest_picture_without_power) {
    // With flood 0 the picture is hidden. With flood 3 and no power it stays shown but drops to
    // state 0, so being shown and being lit are checked apart.
    struct Case {
        double flood;
        bool power;
        bool shown;
        int state;
    } cases[] = {{0, true, false, 0}, {3, true, true, 3}, {5, true, true, 5}, {3, false, true, 0}};
    EXPECT_FALSE(shown_root(main_));  // the base picture never shows
    for (const Case& c : cases) {
        // Power is switched only when the row needs the other state; a main_power_state of 2
        // counts as powered.
        if (c.power && main_power_state != 2) power_up();
        if (!c.power && main_power_state == 2) power_off();
        flood_light = c.flood;
        tick();
        EXPECT_EQ(shown(main_, 0), c.shown) << c.flood;
        EXPECT_EQ(icon(main_, 0), c.state) << c.flood;
    }
    EXPECT_FALSE(shown_root(main_));
}

TEST_F(CockpitLighting, the_dome_light_lights_the_twins_and_the_overlays_only_with_power) {
    dome_light = 1;
    light_pedestal = 1;
    // Both lights are on but there is no power yet, so the overlays must stay dark and the
    // overhead keeps its day picture.
    tick();
    EXPECT_FALSE(shown_root(module::gauge_header_Overhead_Night_lighting));
    EXPECT_TRUE(shown(lights_, kOverheadDay));
    EXPECT_FALSE(shown(lights_, kOverlayLower));
    power_up();
    EXPECT_TRUE(shown_root(module::gauge_header_Overhead_Night_lighting));
    EXPECT_TRUE(shown_root(module::gauge_header_Pedestal_Night_lighting));
    // The day and lit pictures of the overhead are twins: as one appears the other must go, or
    // both would be drawn.
    EXPECT_TRUE(shown(lights_, kOverheadLit));
    EXPECT_FALSE(shown(lights_, kOverheadDay));
    EXPECT_TRUE(shown(lights_, kOverlayLower));
    EXPECT_TRUE(shown(lights_, kOverlayUpper));
    dome_light = 0;  // and out again, and back, and with the power gone
    tick();
    EXPECT_FALSE(shown_root(module::gauge_header_Overhead_Night_lighting));
    // light_pedestal is still 1 here, so the pedestal overlay goes out with the dome light alone.
    EXPECT_FALSE(shown_root(module::gauge_header_Pedestal_Night_lighting));
    dome_light = 1;
    tick();
    EXPECT_TRUE(shown_root(module::gauge_header_Pedestal_Night_lighting));
    // Both lights stay switched on, which leaves the loss of power as the sole reason for the
    // overlays to go dark.
    power_off();
    EXPECT_FALSE(shown_root(module::gauge_header_Overhead_Night_lighting));
    EXPECT_FALSE(shown_root(module::gauge_header_Pedestal_Night_lighting));
}

}  // namespace
}  // namespace kestova::testing
