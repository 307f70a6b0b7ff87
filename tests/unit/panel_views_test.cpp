// The cockpit window's panels: where the pop-ups open, which window and gauge a point of the
// screen reaches, and how the host's commands and the module's requests open and close them.
#include <gtest/gtest.h>

#include <string>

#include "bench/bench.h"
#include "bench/panel_views.h"
#include "module/elements.h"
#include "module/host_ops.h"
#include "module/mouse_rows.h"

namespace kestova {
namespace {

int32_t KESTOVA_HOSTCALL take(host::MousePoint*, uint32_t) { return 1; }

// A button in the top-left 30 x 30 of its gauge, and a knob that also drags, in the top half of
// its 150 x 100 but the last 30 pixels.
host::MouseRect g_button_rects[] = {
    {host::kMouseParent, 0, 0, 180, 30, host::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {host::kMouseChild, 0, 0, 30, 30, host::kCursorHand, 0, host::kMouseLeftClick, 0, &take, nullptr},
    host::mouse_parent_end(),
    host::mouse_list_end(),
};
host::MouseRect g_knob_rects[] = {
    {host::kMouseParent, 0, 0, 150, 100, host::kCursorNone, 0, 0, 0, nullptr, nullptr},
    {host::kMouseChild, 0, 0, 120, 50, host::kCursorHand, 0, host::kMouseLeftClick | host::kMouseLeftDrag, 0, &take,
     nullptr},
    host::mouse_parent_end(),
    host::mouse_list_end(),
};
// The button's background is the 180 x 30 selector strip (resource 455) of the artwork.
host::StaticImage g_strip = module::static_image(455, 0, 0, 0, nullptr);
host::ElementHeader* g_strip_list[] = {&g_strip.header, nullptr};

host::GaugeHeader gauge(const char* name, host::MouseRect* rects, host::ElementList elements = nullptr) {
    return host::GaugeHeader{.version = host::kGaugeHeaderVersion, .name = name, .elements = elements,
                             .size_x_mm = 100, .mouse_rects = rects};
}

bench::PanelWindow window(const char* section, int ident, int w, int h, double x, double y, bool visible) {
    return bench::PanelWindow{.section = section, .ident = ident, .size_x = w, .size_y = h, .pos_x = x, .pos_y = y,
                              .visible = visible};
}

bench::PlacedGauge placed(const char* name, int x, int y, int w, int h) {
    return bench::PlacedGauge{.name = name, .x = x, .y = y, .width = w, .height = h};
}

class PanelViews : public ::testing::Test {
protected:
    void SetUp() override {
        for (host::GaugeHeader* h : {&button, &overlay, &knob, &cover}) b.add_gauge(h);
        // The main panel: the strip drawn twice its size, under a window-wide overlay without
        // rectangles. Pop-up 1 (ident 20) holds the knob; pop-up 2 (ident 30) is an empty cover
        // whose corner lies past the screen.
        panel.windows.push_back(window("Window00", -1, 400, 300, 0, 0, true));
        panel.windows[0].gauges = {placed("Button", 10, 10, 360, 60), placed("Overlay", 0, 0, 400, 300)};
        panel.windows.push_back(window("Window01", 20, 150, 100, 0.5, 0.5, false));
        panel.windows[1].gauges = {placed("Knob", 0, 0, 150, 100)};
        panel.windows.push_back(window("Window02", 30, 100, 100, 0.9, 0.6, false));
        panel.windows[2].gauges = {placed("Cover", 0, 0, 100, 100)};
        std::string error;
        ASSERT_TRUE(views.open(b, panel, art, error)) << error;
    }
    // The gauge a point reaches and where on it, or "none".
    std::string at(int32_t x, int32_t y) {
        bench::PanelViews::Target t;
        if (!views.find(b, x, y, t)) return "none";
        return t.item->gauge->name + " " + std::to_string(t.x) + "," + std::to_string(t.y);
    }
    host::GaugeHeader button = gauge("Button", g_button_rects, g_strip_list);
    host::GaugeHeader overlay = gauge("Overlay", nullptr);
    host::GaugeHeader knob = gauge("Knob", g_knob_rects);
    host::GaugeHeader cover = gauge("Cover", nullptr);
    bench::PanelConfig panel;
    bench::ArtLibrary art{KESTOVA_ARTWORK_DIR};
    bench::Bench b;
    bench::PanelViews views;
};

TEST_F(PanelViews, pop_ups_open_where_window_pos_puts_them_and_stay_on_the_screen) {
    EXPECT_EQ(views.main().layout.width, 400);
    ASSERT_EQ(views.popup_count(), 2u);
    EXPECT_EQ(views.popup(0).x, 200);
    EXPECT_EQ(views.popup(0).y, 150);
    EXPECT_EQ(views.popup(1).x, 300);  // 0.9 of 400 would put its right edge past the screen's
    EXPECT_EQ(views.popup(1).y, 180);
    EXPECT_FALSE(views.popup(0).shown);
}

TEST_F(PanelViews, a_point_reaches_the_topmost_window_and_in_it_the_topmost_gauge_that_takes_it) {
    struct Case {
        int open;  // pop-up opened before the point (0: none)
        int32_t x, y;
        const char* reaches;
    } cases[] = {
        {0, 20, 20, "Button 5,5"},    // through the overlay, in the strip's own (half-size) pixels
        {0, 69, 69, "Button 29,29"},  // the button's last pixel
        {0, 71, 20, "none"},          // the strip beyond the button: its parent has no function
        {0, 210, 160, "none"},        // the pop-up is closed: the overlay alone is there
        {1, 210, 160, "Knob 10,10"},
        {0, 260, 210, "none"},        // the knob's own gauge has no rectangle there, and hides the panel
        {0, 20, 20, "Button 5,5"},    // beside the pop-up the panel still takes the mouse
        {0, 310, 190, "Knob 110,40"},
        {2, 310, 190, "none"},        // the cover opened last lies over the knob
        {2, 310, 190, "Knob 110,40"}, // and closed again
    };
    for (const Case& c : cases) {
        if (c.open) views.toggle(c.open);
        EXPECT_EQ(at(c.x, c.y), c.reaches) << "(" << c.x << ", " << c.y << ") after opening " << c.open;
    }
    // A drag goes on past the gauge's edge, in the same pixels.
    bench::PanelViews::Target t;
    ASSERT_TRUE(views.find(b, 20, 20, t));
    int32_t gx, gy;
    bench::PanelViews::to_gauge(t, 5, 400, gx, gy);
    EXPECT_EQ(gx, -3);
    EXPECT_EQ(gy, 195);
}

TEST_F(PanelViews, the_modules_commands_toggle_and_its_requests_show) {
    auto shown = [&] {
        std::string out;
        for (const bench::PanelViews::View* v : views.drawing_order()) out += v->window->section + " ";
        return out;
    };
    b.on_trigger_key_event(0x10174, 0);  // the second pop-up's command
    views.follow(b);
    EXPECT_EQ(shown(), "Window00 Window02 ");
    b.on_open_panel_window(20);
    b.on_open_panel_window(20);  // a shown window stays shown, and comes on top
    views.follow(b);
    EXPECT_EQ(shown(), "Window00 Window02 Window01 ");
    b.on_trigger_key_event(0x10173, 0);
    b.on_trigger_key_event(0x10174, 0);
    b.on_trigger_key_event(0x10210, 0);  // not a window command
    views.follow(b);
    EXPECT_EQ(shown(), "Window00 ");
    views.follow(b);  // each command counts once
    EXPECT_EQ(shown(), "Window00 ");
    views.toggle(3);  // no third pop-up
    views.toggle(0);
    EXPECT_EQ(shown(), "Window00 ");
}

}  // namespace
}  // namespace kestova
