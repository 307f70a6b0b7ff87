#include "systems/checklist.h"

#include "module/numeric.h"
#include "module/registry.h"
#include "platform/platform.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"
#include "systems/keyboard_commands.h"
#include "systems/steps.h"

namespace kestova::systems::checklist {
namespace {

using state::checklist_item;
using state::checklist_page;

// A whole number in [first, last], or `outside` for anything else (a fraction, NaN, a huge value).
int whole_in(double value, int first, int last, int outside) {
    if (!(value >= first && value <= last)) return outside;
    int n = module::to_int32(value);
    return n == value ? n : outside;
}

// The voice speaks when the page or item changed since the last tick's end.
double g_previous_page = 0;
double g_previous_item = 0;
int32_t g_previous_space_bar = 0;

// Each page's voices follow its first in the catalogue, and the pages follow one another.
constexpr bool voices_follow_one_another() {
    for (int p = 0; p + 1 < kPageCount; ++p)
        if (static_cast<int>(kPages[p].first_voice) + kPages[p].items != static_cast<int>(kPages[p + 1].first_voice))
            return false;
    return static_cast<int>(kPages[kPageCount - 1].first_voice) + kPages[kPageCount - 1].items - 1 ==
           static_cast<int>(sound::Checklist_Parking_18);
}
static_assert(voices_follow_one_another());

}  // namespace

int page_number() { return whole_in(checklist_page, 1, kPageCount, 0); }

int item_number(int page) {
    if (page < 1 || page > kPageCount) return 0;
    return whole_in(checklist_item, 0, kPages[page - 1].items - 1, 0);
}

void next_item(From from) {
    const int page = page_number();
    if (page == 0) {
        // Before a checklist is chosen the bar does nothing; a page that is no page starts over.
        if (from == From::Bar && checklist_page == 0) return;
        select_page(1);
        return;
    }
    const int last = kPages[page - 1].items - 1;
    const bool item_known = whole_in(checklist_item, 0, last, -1) >= 0;
    if (!item_known) {
        checklist_item = 0;  // an item the page does not have: back to its first
    } else if (checklist_item < last) {
        checklist_item += 1;
    } else {
        select_page(page == kPageCount ? 1 : page + 1);
    }
}

void select_page(int page) {
    checklist_page = page;
    checklist_item = 0;
}

namespace {

constexpr module::GaugeId kSelf = module::GaugeId::System_Simulator;

// Install step 3: no checklist chosen; a space bar held while the panel loads steps on release.
void checklist_install() {
    checklist_page = checklist_item = 0;
    g_previous_page = g_previous_item = 0;
    settings::read_key(kSelf, settings::Key::no_spacebar_status);
    g_previous_space_bar = platform::key_state(platform::kKeySpace);
}

// Tick step 5: the space bar, whether or not the keyboard commands are on, then the voice of an
// item that has just come up. A new item speaks even while the last one is still talking.
void checklist_step() {
    const int32_t space_bar = platform::key_state(platform::kKeySpace);
    if (space_bar != g_previous_space_bar && !key_is_down(space_bar) && state::no_spacebar_status == 0)
        next_item(From::SpaceBar);
    g_previous_space_bar = space_bar;

    if (checklist_page != g_previous_page || checklist_item != g_previous_item) {
        const int page = page_number();
        if (page != 0) {
            const auto first = static_cast<uint16_t>(kPages[page - 1].first_voice);
            sound::play_once(static_cast<sound::SoundId>(first + item_number(page)));
        }
        g_previous_page = checklist_page;
        g_previous_item = checklist_item;
    }
}

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 3, Once, checklist_install)
KESTOVA_SYSTEM_STEP(Tick, 5, EveryTick, checklist_step)

}  // namespace kestova::systems::checklist
