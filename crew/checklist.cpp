// Checklist: the pop-up card of the ten normal checklists. A tab picks a checklist, the bar
// under the card steps to the next item, and a marker points at the item being read. The voice
// and the space bar live in the systems simulator (systems/checklist.h), so the crew hears the
// checklist with the card closed.
//
// Reads:  checklist_page, checklist_item.
// Writes: checklist_page, checklist_item (tabs and bar), checklist_tab_lit_1 ... _10.
// Sends:  nothing.  Sounds: none of its own (the voice is the systems simulator's).
#include "crew/checklist.h"

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "systems/checklist.h"

namespace kestova::crew::checklist {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;
namespace list = systems::checklist;

// ---------------------------------------------------------------------------------------------
// Which of the two markers points at items 1 onward of each page (1: image 453, 0: image 454);
// item 0, the checklist's title, has no marker.
constexpr uint8_t kPrestart[] = {0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
constexpr uint8_t kCrewStations[] = {1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0};
constexpr uint8_t kPushAndTow[] = {1, 0, 0};
constexpr uint8_t kAfterStart[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
constexpr uint8_t kTaxi[] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0};
constexpr uint8_t kClimb[] = {0, 0, 0, 0};
constexpr uint8_t kDescent[] = {1, 0, 0, 0, 1, 0};
constexpr uint8_t kApproach[] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0};
constexpr uint8_t kAfterLanding[] = {0, 0, 0, 1, 0, 0, 0, 0};
constexpr uint8_t kParking[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0};

struct Markers {
    const uint8_t* variant;
    int count;
};
template <size_t N>
constexpr Markers markers(const uint8_t (&row)[N]) {
    return {row, static_cast<int>(N)};
}
constexpr Markers kMarkers[list::kPageCount] = {
    markers(kPrestart), markers(kCrewStations), markers(kPushAndTow), markers(kAfterStart), markers(kTaxi),
    markers(kClimb),    markers(kDescent),      markers(kApproach),   markers(kAfterLanding), markers(kParking),
};
constexpr bool every_item_has_a_marker() {
    for (int p = 0; p < list::kPageCount; ++p)
        if (kMarkers[p].count != list::kPages[p].items - 1) return false;
    return true;
}
static_assert(every_item_has_a_marker());

// The marker moves down a row per item; the taxi and approach cards have gaps between their
// groups of items, a row each.
double KESTOVA_HOSTCALL marker_offset(ElementHeader*) {
    const int page = list::page_number();
    const int item = list::item_number(page);
    int row = item;
    if (page == 8) row += (item > 4 ? 1 : 0) + (item > 7 ? 1 : 0);
    if (page == 5) row += item > 4 ? 1 : 0;
    return row * kMarkerRowPixels;
}

// ---------------------------------------------------------------------------------------------
// Element tree.

host::Slider g_marker_b = module::slider(454, 4, 84, nullptr, 0, &marker_offset, 1, host::kImageTransparent);
ElementHeader* g_marker_children[] = {&g_marker_b.header, nullptr};
host::Slider g_marker_a =
    module::slider(453, 4, 84, nullptr, 0, &marker_offset, 1, host::kImageTransparent, g_marker_children);

constexpr int32_t kTabX = 348;
constexpr int32_t kTabY[list::kPageCount] = {65, 129, 193, 257, 321, 386, 450, 514, 578, 642};
constexpr uint32_t tab_picture(int n) { return 433 + 2 * static_cast<uint32_t>(n); }
host::Icon g_tabs[list::kPageCount] = {
    kit::icon(tab_picture(0), kTabX, kTabY[0], 2, &kit::shows<checklist_tab_lit_1>),
    kit::icon(tab_picture(1), kTabX, kTabY[1], 2, &kit::shows<checklist_tab_lit_2>),
    kit::icon(tab_picture(2), kTabX, kTabY[2], 2, &kit::shows<checklist_tab_lit_3>),
    kit::icon(tab_picture(3), kTabX, kTabY[3], 2, &kit::shows<checklist_tab_lit_4>),
    kit::icon(tab_picture(4), kTabX, kTabY[4], 2, &kit::shows<checklist_tab_lit_5>),
    kit::icon(tab_picture(5), kTabX, kTabY[5], 2, &kit::shows<checklist_tab_lit_6>),
    kit::icon(tab_picture(6), kTabX, kTabY[6], 2, &kit::shows<checklist_tab_lit_7>),
    kit::icon(tab_picture(7), kTabX, kTabY[7], 2, &kit::shows<checklist_tab_lit_8>),
    kit::icon(tab_picture(8), kTabX, kTabY[8], 2, &kit::shows<checklist_tab_lit_9>),
    kit::icon(tab_picture(9), kTabX, kTabY[9], 2, &kit::shows<checklist_tab_lit_10>),
};
// Image 422 is the card before a checklist is chosen, 423 to 432 the ten checklists.
auto g_card = kit::shown_icon(422, 17, 102, list::kPageCount + 1, checklist_page);

ElementHeader* g_children[kChildCount + 1] = {
    &g_marker_a.header, &g_tabs[0].header, &g_tabs[1].header, &g_tabs[2].header, &g_tabs[3].header,
    &g_tabs[4].header,  &g_tabs[5].header, &g_tabs[6].header, &g_tabs[7].header, &g_tabs[8].header,
    &g_tabs[9].header,  &g_card.header,    nullptr};
host::StaticImage g_background = module::make_root(GaugeId::Checklist, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The page and item are the systems simulator's too: the space bar steps them.
KESTOVA_GAUGE_WRITES(Checklist, checklist_tab_lit_1, checklist_tab_lit_2, checklist_tab_lit_3, checklist_tab_lit_4,
                     checklist_tab_lit_5, checklist_tab_lit_6, checklist_tab_lit_7, checklist_tab_lit_8,
                     checklist_tab_lit_9, checklist_tab_lit_10, Shared(checklist_page), Shared(checklist_item));

double* const kTabLit[list::kPageCount] = {&checklist_tab_lit_1, &checklist_tab_lit_2, &checklist_tab_lit_3,
                                           &checklist_tab_lit_4, &checklist_tab_lit_5, &checklist_tab_lit_6,
                                           &checklist_tab_lit_7, &checklist_tab_lit_8, &checklist_tab_lit_9,
                                           &checklist_tab_lit_10};

// ---------------------------------------------------------------------------------------------
// Controls: a tab reads its checklist from the top, also the one already open.

void from_first_item() { checklist_item = 0; }
void bar_pressed() { list::next_item(list::From::Bar); }

using kit::Click;
using kit::Kind;
template <int Page>
constexpr kit::Control kTab{.kind = Kind::SetValue, .click = Click::None, .position = kit::at(checklist_page),
                            .value = Page, .after = &from_first_item};
constexpr kit::Control kBar{.kind = Kind::Action, .click = Click::None, .after = &bar_pressed};

constexpr int32_t kTabRectX = 348, kTabRectW = 136, kTabRectH = 62;
constexpr host::MouseRect tab_rect(int32_t y, host::MouseFunction fn) {
    return kit::control_rect(kTabRectX, y, kTabRectW, kTabRectH, host::kCursorHand, fn);
}

host::MouseRect g_rects[] = {
    kit::parent_rect(486, 705),
    tab_rect(67, &kit::mouse<kTab<1>>),
    tab_rect(129, &kit::mouse<kTab<2>>),
    tab_rect(193, &kit::mouse<kTab<3>>),
    tab_rect(257, &kit::mouse<kTab<4>>),
    tab_rect(321, &kit::mouse<kTab<5>>),
    tab_rect(386, &kit::mouse<kTab<6>>),
    tab_rect(450, &kit::mouse<kTab<7>>),
    tab_rect(514, &kit::mouse<kTab<8>>),
    tab_rect(578, &kit::mouse<kTab<9>>),
    tab_rect(642, &kit::mouse<kTab<10>>),
    kit::control_rect(18, 681, 314, 20, host::kCursorHand, &kit::mouse<kBar>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update.

void light_tab(int page) {
    for (int n = 0; n < list::kPageCount; ++n) *kTabLit[n] = n + 1 == page ? 1 : 0;
}

// The marker last shown: an item beyond its page's table keeps it.
uint8_t g_variant = 0;

void update(host::GaugeHeader* gauge) {
    const int page = list::page_number();
    const int item = list::item_number(page);  // 0 also for no page and for an item the page lacks
    if (item >= 1) g_variant = kMarkers[page - 1].variant[item - 1];

    ElementHeader* marker_a = module::child_of(gauge, kMarker);
    ElementHeader* marker_b = marker_a->children[0];
    const bool on_title = item == 0;
    module::set_shown(marker_a, !on_title && g_variant == 1);
    module::set_shown(marker_b, !on_title && g_variant == 0);

    light_tab(page);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: light_tab(0); break;
        case host::kServiceUpdate: update(gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::crew::checklist

KESTOVA_DEFINE_GAUGE(Checklist, kestova::crew::checklist::g_elements, kestova::crew::checklist::g_rects,
                     &kestova::crew::checklist::callback);
