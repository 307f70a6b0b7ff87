// The sample panel configuration shipped with the module: every gauge placed once, the systems
// simulation first and always loaded, the annunciator window where the alerting opens it, and
// no two gauges of a window on top of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "bench/panel_config.h"
#include "module/gauge_table.h"

namespace kestova::bench {
namespace {

// The path starts from the source directory fixed at build time, so the test reads the panel file
// in the source tree and not a copy.
const std::string kPanelPath = std::string(KESTOVA_SOURCE_DIR) + "/panel/panel.cfg";

// Full-window overlays lie over everything else of their window by design.
bool is_overlay(const std::string& name) { return name.find("Night_lighting") != std::string::npos; }

class SamplePanel : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on a
    // parsed panel_.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(read_panel_config(kPanelPath, "Kestova", panel_, error)) << error;
    }
    // Returns the first window that holds the gauge, matched by exact name, or nullptr. The
    // pointer leads into panel_, so it can be compared with the address of a window met in a loop.
    const PanelWindow* window_of(const std::string& gauge) const {
        for (const PanelWindow& w : panel_.windows)
            for (const PlacedGauge& g : w.gauges)
                if (g.name == gauge) return &w;
        return nullptr;
    }
    PanelConfig panel_;
};

TEST_F(SamplePanel, places_every_gauge_of_the_module_exactly_once) {
    std::map<std::string, int> placed;
    for (const PlacedGauge& g : panel_.gauges()) ++placed[g.name];
    // Looking up an unplaced gauge inserts a count of 0, which fails the check by name. Erasing
    // each known gauge leaves in the map just the names that the module's table does not have.
    for (const module::GaugeRow& row : module::kGaugeRows) {
        EXPECT_EQ(placed[row.name], 1) << row.name;
        placed.erase(row.name);
    }
    for (const auto& [name, count] : placed) ADD_FAILURE() << "not a gauge of the module: " << name;
}

// Gauges come in file order, so the front one is the first to be installed.
TEST_F(SamplePanel, installs_the_systems_simulation_first_in_a_window_that_stays_shown) {
    ASSERT_FALSE(panel_.gauges().empty());
    EXPECT_EQ(panel_.gauges().front().name, "System_Simulator");
    const PanelWindow* w = window_of("System_Simulator");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible);
    EXPECT_EQ(w->title, "Main Panel");
}

TEST_F(SamplePanel, windows_have_titles_idents_and_the_gauges_users_look_for) {
    struct Case {
        const char* gauge;
        const char* window;
        int ident;  // -1: named ident (the main panel)
    };
    const Case cases[] = {
        {"Airspeed", "Main Panel", -1},  {"Flight_Mode_Panel", "Main Panel", -1},
        {"Electric", "Overhead", 10001}, {"Throttles", "Pedestal", 10002},
        {"COM1", "Radios", 10003},       {"CAP_Panel", "Annunciator", 10005},
        {"Checklist", "Checklist", 10006}, {"Push", "Pushback", 10007},
        {"Options", "Options", 10008},
    };
    for (const Case& c : cases) {
        const PanelWindow* w = window_of(c.gauge);
        ASSERT_NE(w, nullptr) << c.gauge;
        EXPECT_EQ(w->title, c.window) << c.gauge;
        EXPECT_EQ(w->ident, c.ident) << c.gauge;
    }
    std::set<int> idents;
    for (const PanelWindow& w : panel_.windows) {
        EXPECT_FALSE(w.title.empty()) << w.section;
        // The insert fails on a repeated ident. Since a named ident reads as -1, this also limits
        // the panel to one window with a named ident.
        EXPECT_TRUE(idents.insert(w.ident).second) << "ident " << w.ident << " twice";
        EXPECT_EQ(w.visible, w.title == "Main Panel") << w.section;
    }
}

// The cockpit window opens each pop-up at its own size where window_pos puts its corner: on the
// main panel's 1024 x 768 every one must fit there, and the overhead is centred.
TEST_F(SamplePanel, pop_ups_fit_the_main_panel_where_their_window_pos_puts_them) {
    const PanelWindow* main = window_of("Airspeed");
    ASSERT_NE(main, nullptr);
    for (const PanelWindow& w : panel_.windows) {
        // Compares addresses, which works because the loop takes windows by reference from the
        // same vector window_of searches.
        if (&w == main) continue;
        // window_pos is a fraction of the main panel's size. For the overhead, 0.150 * 1024 =
        // 153.6 rounds to 154, which leaves at most 870 pixels for its width.
        EXPECT_LE(std::lround(w.pos_x * main->size_x) + w.size_x, main->size_x) << w.section;
        EXPECT_LE(std::lround(w.pos_y * main->size_y) + w.size_y, main->size_y) << w.section;
    }
    const PanelWindow* overhead = window_of("Electric");
    ASSERT_NE(overhead, nullptr);
    EXPECT_DOUBLE_EQ(overhead->pos_x, 0.150);
    EXPECT_DOUBLE_EQ(overhead->pos_y, 0.0);
}

TEST_F(SamplePanel, gauges_lie_inside_their_window_and_do_not_overlap) {
    for (const PanelWindow& w : panel_.windows) {
        // Fatal, because the edge checks below mean nothing for a window without a size.
        ASSERT_GT(w.size_x, 0) << w.section;
        ASSERT_GT(w.size_y, 0) << w.section;
        std::vector<const PlacedGauge*> solid;
        for (const PlacedGauge& g : w.gauges) {
            if (g.name == "System_Simulator") continue;  // no size: takes no room
            // Adds the window and gauge to every failure message below, which would otherwise show
            // bare numbers.
            SCOPED_TRACE(w.section + " " + g.name);
            EXPECT_GT(g.width, 0);
            EXPECT_GT(g.height, 0);
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            EXPECT_LE(g.x + g.width, w.size_x);
            EXPECT_LE(g.y + g.height, w.size_y);
            if (is_overlay(g.name)) {
                EXPECT_EQ(g.width, w.size_x);
                EXPECT_EQ(g.height, w.size_y);
                // An address comparison, so g must stay a reference to the element in w.gauges. A
                // gauge listed after the overlay would be drawn on top of it.
                EXPECT_EQ(&g, &w.gauges.back()) << "an overlay is drawn last, over its window";
            } else {
                // Overlays are kept out of this list, since they cover every other gauge of their
                // window and would fail the overlap check.
                solid.push_back(&g);
            }
        }
        // Starting j after i tests each pair once and never a gauge against itself.
        for (size_t i = 0; i < solid.size(); ++i)
            for (size_t j = i + 1; j < solid.size(); ++j) {
                const PlacedGauge& a = *solid[i];
                const PlacedGauge& b = *solid[j];
                // Two rectangles are apart if one ends before the other starts on either axis.
                // Touching edges are allowed: with a gauge at x 0 and 181 wide, a neighbour at x
                // 181 passes and one at 180 overlaps by a pixel.
                bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                             b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << w.section << ": " << a.name << " overlaps " << b.name;
            }
    }
}

}  // namespace
}  // namespace kestova::bench
