// Starter: the overhead's engine start panel. The start master and the two ignition pushbuttons,
// and the spring-loaded start selector that asks the systems simulation to crank an engine and
// returns to its centre a second after it was turned. The pushbuttons drop out when power is
// lost.
//
// Reads:  main_power_state, dome_light, light_overhead; simulator variable 557 (simulation time).
// Writes: STARTER keys (starter_master_start_pos, starter_ignition_left_pos,
//         starter_ignition_right_pos), start_selector_pos, start_selector_time,
//         engine_start_request, ignition_selected.
// Sends:  nothing (the systems simulation turns the starters).
// Sounds: Switch_Push, Switch_Turn (also when the selector springs back).
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "overhead/starter.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/logic/timer.h"
#include "systems/starter_controls.h"

namespace kestova::overhead::starter {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of starter.h, its children.

auto g_selector_lit = kit::shown_icon(1172, 68, 61, 3, start_selector_pos, kit::kLit);
auto g_selector_day = kit::shown_icon(418, 68, 61, 3, start_selector_pos);
auto g_ignition2 = kit::shown_icon(416, 128, 34, 2, starter_ignition_right_pos, kit::kLit);
auto g_ignition1 = kit::shown_icon(416, 30, 34, 2, starter_ignition_left_pos, kit::kLit);
auto g_master = kit::shown_icon(416, 79, 34, 2, starter_master_start_pos, kit::kLit);
host::StaticImage g_overlay_lower = kit::image(415, 9, 49, kit::kLit);
host::StaticImage g_overlay_upper = kit::image(414, 26, 7, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_selector_lit.header, &g_selector_day.header,  &g_ignition2.header,     &g_ignition1.header,
    &g_master.header,       &g_overlay_lower.header, &g_overlay_upper.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Starter, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The keyboard commands of the systems simulation work the same controls, and it clears the
// start request once the engine has started.
KESTOVA_GAUGE_WRITES(Starter, ignition_selected, Shared(starter_master_start_pos), Shared(starter_ignition_left_pos),
                     Shared(starter_ignition_right_pos), Shared(start_selector_pos), Shared(start_selector_time),
                     Shared(engine_start_request));

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control kStartMaster{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(starter_master_start_pos), .after = &systems::after_start_master};
constexpr kit::Control kIgnition1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(starter_ignition_left_pos)};
constexpr kit::Control kIgnition2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(starter_ignition_right_pos)};
constexpr kit::Control kSelectorEngine1{.kind = Kind::SetValue, .click = Click::Turn, .position = kit::at(start_selector_pos), .last = 2, .value = 0, .after = &systems::after_start_selector_turn};
constexpr kit::Control kSelectorEngine2{.kind = Kind::SetValue, .click = Click::Turn, .position = kit::at(start_selector_pos), .last = 2, .value = 2, .after = &systems::after_start_selector_turn};

using host::kCursorDown;
using host::kCursorHand;

host::MouseRect g_rects[] = {
    kit::parent_rect(177, 151),
    kit::control_rect(76, 20, 26, 25, kCursorHand, &kit::mouse<kStartMaster>),
    kit::control_rect(27, 20, 26, 25, kCursorHand, &kit::mouse<kIgnition1>),
    kit::control_rect(125, 20, 26, 25, kCursorHand, &kit::mouse<kIgnition2>),
    kit::control_rect(59, 51, 30, 60, kCursorDown, &kit::mouse<kSelectorEngine1>, kit::kRepeatMask),
    kit::control_rect(89, 51, 30, 60, kCursorDown, &kit::mouse<kSelectorEngine2>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::Starter);
    kit::hold_in_range({&kStartMaster, &kIgnition1, &kIgnition2});
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    if (systems::logic::power_lost())  // 1: the pushbuttons drop out
        starter_master_start_pos = starter_ignition_left_pos = starter_ignition_right_pos = 0;

    // 2: the selector springs back to its centre a second after its last turn.
    // A selector at the centre has nothing to spring back from: its timer is not asked.
    if (start_selector_pos != 1) [[unlikely]] {
        auto spring = systems::logic::TickTimer::more_than(kSpringBackSeconds).started_at(start_selector_time);
        if (spring.done(sim::read(SimVar::kSimulationTime))) {
            start_selector_pos = 1;
            kit::play_click(kit::Click::Turn);
        }
    }

    ignition_selected = (starter_ignition_left_pos != 0 ? 1 : 0) + (starter_ignition_right_pos != 0 ? 2 : 0);  // 3

    static constexpr kit::Visibility kRules{.lamps_and_readouts = {kIgnition2Lamp, kIgnition1Lamp, kStartMasterLamp},  // 4
                                            .overlays = {kOverlayLower, kOverlayUpper},                               // 5
                                            .floodlight = &light_overhead,
                                            .twins = {{kSelectorDay, kSelectorLit}}};
    kit::apply(gauge, kRules);
}

constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::Starter, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::starter

KESTOVA_DEFINE_GAUGE(Starter, kestova::overhead::starter::g_elements, kestova::overhead::starter::g_rects,
                     kestova::overhead::starter::kCallback);
