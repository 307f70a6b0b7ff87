// Avionics: the four pushbuttons of the display symbol generators (SG 1, SG 2) and the display
// transfers. The EFIS displays draw only with symbol generator 1 on; the pushbuttons drop out
// when power is lost.
//
// Reads:  main_power_state, light_overhead.
// Writes: AVIONICS keys (avionics_sg1_pos, avionics_sg2_pos, avionics_duxfr1_pos,
//         avionics_duxfr2_pos).
// Sends:  nothing.  Sounds: Switch_Push.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/avionics.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::avionics {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;

// ---------------------------------------------------------------------------------------------
// Element tree: the panel's one picture is lit artwork, shown under the overhead floodlight; the
// lamps, in the fixed order of avionics.h, keep their own visibility.

auto g_sg1 = kit::shown_icon(1035, 24, 34, 2, avionics_sg1_pos, kit::kLit);
auto g_sg2 = kit::shown_icon(1035, 134, 34, 2, avionics_sg2_pos, kit::kLit);
auto g_duxfr2 = kit::shown_icon(1037, 109, 34, 2, avionics_duxfr2_pos, kit::kLit);
auto g_duxfr1 = kit::shown_icon(1037, 49, 34, 2, avionics_duxfr1_pos, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {&g_sg1.header, &g_sg2.header, &g_duxfr2.header, &g_duxfr1.header,
                                              nullptr};
host::StaticImage g_background = module::make_root(GaugeId::Avionics, kit::kLit, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The EADI also keeps symbol generator 1.
KESTOVA_GAUGE_WRITES(Avionics, avionics_sg2_pos, avionics_duxfr1_pos, avionics_duxfr2_pos, Shared(avionics_sg1_pos));

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control kSg1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(avionics_sg1_pos)};
constexpr kit::Control kSg2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(avionics_sg2_pos)};
constexpr kit::Control kDuxfr1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(avionics_duxfr1_pos)};
constexpr kit::Control kDuxfr2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(avionics_duxfr2_pos)};

using host::kCursorHand;

host::MouseRect g_rects[] = {
    kit::parent_rect(177, 81),
    kit::control_rect(22, 22, 24, 22, kCursorHand, &kit::mouse<kSg1>),
    kit::control_rect(132, 22, 24, 22, kCursorHand, &kit::mouse<kSg2>),
    kit::control_rect(47, 22, 24, 22, kCursorHand, &kit::mouse<kDuxfr1>),
    kit::control_rect(107, 22, 24, 22, kCursorHand, &kit::mouse<kDuxfr2>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::Avionics);
    kit::hold_in_range({&kSg1, &kSg2, &kDuxfr1, &kDuxfr2});
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    if (systems::logic::power_lost()) avionics_sg1_pos = avionics_sg2_pos = avionics_duxfr1_pos = avionics_duxfr2_pos = 0;
    if (!gauge) return;
    // One pass over the panel's pictures: the lamps on the power rule, the lit artwork under the
    // overhead floodlight. Nothing else shows or hides them, so while the power and the floodlight
    // stand there is nothing to do.
    const bool powered = systems::logic::powered();
    const bool lit = powered && light_overhead != 0;
    if (!systems::logic::visibility_inputs_changed(gauge, 1 + powered + 2 * lit)) return;
    static constexpr kit::Visibility kLamps{.lamps_and_readouts = {kSg1Lamp, kSg2Lamp, kDuxfr2Lamp, kDuxfr1Lamp}};
    kit::detail::apply_pass(gauge, kLamps, powered, false, false);
    systems::logic::show_if(module::root_of(gauge), lit);
}

constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::Avionics, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::avionics

KESTOVA_DEFINE_GAUGE(Avionics, kestova::overhead::avionics::g_elements, kestova::overhead::avionics::g_rects,
                     kestova::overhead::avionics::kCallback);
