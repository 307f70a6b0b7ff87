// The spoken checklist: the card's tabs and bar, the space bar, the voice of each item, the marker
// and the tab lamps, and stored pages or items that are no page or item.
#include <gtest/gtest.h>

#include <limits>

#include "crew/checklist.h"
#include "platform/platform.h"
#include "state/cockpit_state.h"
#include "systems/checklist.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;
namespace card = crew::checklist;

// Where the crew clicks on the card: a tab's middle, and the bar under the card.
constexpr int32_t kTabX = 400;
// Ten tab middles from the top down. tab() reads the entry at page - 1, so its page must lie in 1
// to 10: page 3 clicks at y 215.
constexpr int32_t kTabY[] = {90, 150, 215, 280, 345, 410, 470, 535, 600, 665};
constexpr int32_t kBarX = 150, kBarY = 690;

// The tests share the module's own state: they store checklist_page and checklist_item or click
// and press keys, then read back the state, the voices started and the card's elements.
class Checklist : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Options,
                &module::gauge_header_Checklist};
    }
    // A voice that a test counts with starts() is named here. Voices are numbered from one and
    // items from zero, so item 17 of page 10 speaks Checklist_Parking_18.
    std::vector<const char*> sounds_heard() const override {
        return {"Checklist_Prestart_01",     "Checklist_Prestart_02", "Checklist_Prestart_25",
                "Checklist_Crew_Stations_01", "Checklist_Push_and_Tow_01", "Checklist_Push_and_Tow_03",
                "Checklist_Parking_01",       "Checklist_Parking_18"};
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }

    void tab(int page) { click(card_, kTabX, kTabY[page - 1]); }
    // A click moves the item at once, without a tick; the space bar is acted on in a tick, and so
    // is the voice of the new item.
    void bar() { click(card_, kBarX, kBarY); }
    // A press and release of the space bar, a tick each.
    void space() {
        // Down and up get a tick each, because the step is taken on the tick that finds the bar
        // released after it was down.
        key(platform::kKeySpace, true);
        tick();
        key(platform::kKeySpace, false);
        tick();
    }
    // Stores the place directly, past the tabs and the bar, so a test can start at an item without
    // stepping there. The tick lets the card, marker and voice catch up.
    void at(int page, int item) {
        checklist_page = page;
        checklist_item = item;
        tick();
    }
    // Calls the slider's own value function on its header, as the host would, so the result is the
    // marker's offset in pixels. The cast holds as long as kMarker is a slider.
    double marker_offset() {
        auto* marker = reinterpret_cast<host::Slider*>(child(card_, card::kMarker));
        return marker->value_y(&marker->header);
    }
    // The second marker is the first child of the first one. Each is judged by its own hidden
    // flag, so hiding the parent does not make the child read as hidden here.
    bool marker_shown(bool second) {
        host::ElementHeader* a = child(card_, card::kMarker);
        host::ElementHeader* e = second ? a->children[0] : a;
        return !(e->image_flags & host::kImageHidden);
    }

    host::GaugeHeader& card_ = module::gauge_header_Checklist;
};

// Page 0 means that no checklist is open. The first release opens page 1 at item 0 rather than
// stepping on to item 1; the second release makes that step.
TEST_F(Checklist, the_space_bar_opens_the_first_checklist_and_its_first_item_speaks_on_that_tick) {
    EXPECT_EQ(checklist_page, 0);
    key(platform::kKeySpace, true);
    tick();
    EXPECT_EQ(checklist_page, 0) << "a held space bar waits for its release";
    key(platform::kKeySpace, false);
    tick();
    EXPECT_EQ(checklist_page, 1);
    EXPECT_EQ(checklist_item, 0);
    EXPECT_EQ(starts("Checklist_Prestart_01"), 1u);
    space();
    EXPECT_EQ(checklist_item, 1);
    EXPECT_EQ(starts("Checklist_Prestart_02"), 1u) << "a new item speaks while the last one still talks";
}

TEST_F(Checklist, holding_the_space_bar_advances_once_on_release) {
    at(1, 0);
    key(platform::kKeySpace, true);
    // Forty ticks down and then forty up: a step taken on every tick with the bar in either
    // position would run far past item 1.
    tick(40);
    EXPECT_EQ(checklist_item, 0);
    key(platform::kKeySpace, false);
    tick(40);
    EXPECT_EQ(checklist_item, 1);
}

TEST_F(Checklist, a_space_bar_down_while_the_panel_loads_steps_on_its_release) {
    // The bar goes down between kill and install, so the running panel never sees the press
    // itself. The first tick must not take it for a step, yet the release still counts.
    kill();
    key(platform::kKeySpace, true);
    install();
    tick();
    EXPECT_EQ(checklist_page, 0);
    key(platform::kKeySpace, false);
    tick();
    EXPECT_EQ(checklist_page, 1);
}

TEST_F(Checklist, the_last_item_leads_to_the_next_checklist_and_parking_back_to_prestart) {
    struct Case {
        int page, item;
        bool space_bar;
        int next_page, next_item;
        const char* voice;
    };
    // Prestart has items 0 to 24, so 1/24 leads to 2/0, and 10/17, the last of the last page,
    // wraps to 1/0. The other two cases step within a page. Both the bar and the space bar get one
    // case of each kind.
    for (Case c : {Case{1, 24, true, 2, 0, "Checklist_Crew_Stations_01"},
                   Case{10, 17, false, 1, 0, "Checklist_Prestart_01"},
                   Case{3, 1, false, 3, 2, "Checklist_Push_and_Tow_03"},
                   Case{10, 16, true, 10, 17, "Checklist_Parking_18"}}) {
        at(c.page, c.item);
        tick(100);  // the voice of the item before has ended: a voice still talking is not restarted
        // Counted as a difference, since a voice may have been heard earlier in the loop: the
        // second case starts at 10/17, the very item whose voice the fourth case counts.
        const uint64_t before = starts(c.voice);
        if (c.space_bar) space();
        else {
            bar();
            tick();
        }
        EXPECT_EQ(checklist_page, c.next_page) << "from " << c.page << "/" << c.item;
        EXPECT_EQ(checklist_item, c.next_item) << "from " << c.page << "/" << c.item;
        EXPECT_EQ(starts(c.voice), before + 1) << c.voice;
    }
}

// Clicking the tab of page 3 while 3/2 is open must go back to item 0 and speak it again, although
// the page number does not change.
TEST_F(Checklist, a_tab_reads_its_checklist_from_the_top_also_the_one_open) {
    at(3, 2);
    const uint64_t before = starts("Checklist_Push_and_Tow_01");
    tab(3);
    tick();
    EXPECT_EQ(checklist_page, 3);
    EXPECT_EQ(checklist_item, 0);
    EXPECT_EQ(starts("Checklist_Push_and_Tow_01"), before + 1);
    tab(10);
    tick();
    EXPECT_EQ(checklist_page, 10);
    EXPECT_EQ(starts("Checklist_Parking_01"), 1u);
}

// Unlike the space bar, the bar under the card does not open the first checklist from page 0.
TEST_F(Checklist, before_a_checklist_is_chosen_the_bar_does_nothing_and_nothing_speaks) {
    bar();
    tick(5);
    EXPECT_EQ(checklist_page, 0);
    EXPECT_EQ(checklist_item, 0);
    EXPECT_EQ(starts("Checklist_Prestart_01"), 0u);
}

TEST_F(Checklist, with_the_space_bar_option_the_space_bar_does_nothing_and_the_bar_still_works) {
    no_spacebar_status = 1;
    at(1, 0);
    space();
    EXPECT_EQ(checklist_item, 0);
    // The same step that the space bar was just refused, taken through the mouse, shows that the
    // option blocks the key and not the checklist.
    bar();
    EXPECT_EQ(checklist_item, 1);
}

TEST_F(Checklist, the_marker_follows_the_item_with_the_gaps_of_the_taxi_and_approach_cards) {
    struct Case {
        int page, item;
        double rows;
    };
    // Rows equal the item until a gap on the card. Page 5 skips a row after item 4, so item 5 sits
    // on row 6. Page 8 skips one after item 4 and another after item 7, so item 8 sits on row 10
    // and item 11 on row 13.
    for (Case c : {Case{1, 0, 0}, Case{1, 24, 24}, Case{5, 4, 4}, Case{5, 5, 6}, Case{8, 4, 4}, Case{8, 5, 6},
                   Case{8, 7, 8}, Case{8, 8, 10}, Case{8, 11, 13}}) {
        at(c.page, c.item);
        EXPECT_EQ(marker_offset(), c.rows * card::kMarkerRowPixels) << "page " << c.page << " item " << c.item;
    }
}

TEST_F(Checklist, one_of_the_two_markers_shows_by_item_and_none_on_the_title) {
    struct Case {
        int page, item;
        bool first_marker, second_marker;
    };
    // Item 0 is the title and shows neither marker. Which marker shows depends on page and item
    // together: item 1 takes the second marker on page 1 but the first on page 2.
    for (Case c : {Case{1, 0, false, false}, Case{1, 1, false, true}, Case{1, 3, true, false},
                   Case{2, 1, true, false}, Case{10, 17, false, true}, Case{10, 16, true, false}}) {
        at(c.page, c.item);
        EXPECT_EQ(marker_shown(false), c.first_marker) << "page " << c.page << " item " << c.item;
        EXPECT_EQ(marker_shown(true), c.second_marker) << "page " << c.page << " item " << c.item;
    }
}

TEST_F(Checklist, only_the_open_checklists_tab_is_lit_and_the_card_shows_its_page) {
    for (int page : {0, 1, 7, 10}) {
        at(page, 0);
        // The tab elements follow one another from kTab1, so tab n is kTab1 + n - 1. Since n
        // starts at 1, page 0 expects all of them dark.
        for (int n = 1; n <= systems::checklist::kPageCount; ++n)
            EXPECT_EQ(icon(card_, card::kTab1 + static_cast<uint32_t>(n - 1)), n == page ? 1 : 0)
                << "tab " << n << " on page " << page;
        EXPECT_EQ(icon(card_, card::kCard), page);
    }
}

TEST_F(Checklist, a_page_or_item_that_is_none_starts_at_the_first) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        // Doubles, as the stored variables can hold fractions, NaN or huge values that an integer
        // could not carry.
        double page, item;
        double next_page, next_item;
    };
    // A bad page leads to 1/0 whatever the item, as 1e308 with item 3 shows. A bad item on a good
    // page keeps the page: 3/4 leads to 3/0.
    for (Case c : {Case{11, 0, 1, 0}, Case{-1, 0, 1, 0}, Case{2.5, 0, 1, 0}, Case{nan, 0, 1, 0},
                   Case{1e308, 3, 1, 0}, Case{3, 4, 3, 0}, Case{3, -2, 3, 0}, Case{3, nan, 3, 0},
                   Case{3, 1.5, 3, 0}}) {
        checklist_page = c.page;
        checklist_item = c.item;
        tick();
        // The step itself must land on the first item. If the tick before had already put a bad
        // item back to 0, this press would move on to item 1.
        space();
        EXPECT_EQ(checklist_page, c.next_page) << "from " << c.page << "/" << c.item;
        EXPECT_EQ(checklist_item, c.next_item) << "from " << c.page << "/" << c.item;
        EXPECT_FALSE(marker_shown(false) || marker_shown(true));
    }
}

}  // namespace
}  // namespace kestova::testing
