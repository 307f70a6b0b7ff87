// Emergency_Lights: the emergency light selector with its not-armed lamp, which lights while the
// selector is off and an engine is being started or runs, and the guarded emergency locator
// transmitter pushbutton.
//
// Reads:  main_power_state, starter_master_start_pos, dome_light, light_overhead; simulator
//         variables 624, 643 (Nh).
// Writes: EMER LIGHT keys (emer_switch_pos, elt_light_pos, elt_cover_pos).
// Sends:  nothing.  Sounds: Switch_Turn, Switch_Push, Switch_Flip.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/emergency_lights.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::emergency_lights {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;

// The not-armed lamp.
double g_not_armed_lamp = 0;

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of emergency_lights.h, its children.

auto g_cover_day = kit::shown_icon(397, 127, 28, 2, elt_cover_pos);
auto g_cover_lit = kit::shown_icon(1300, 127, 28, 2, elt_cover_pos, kit::kLit);
auto g_elt_lamp = kit::shown_icon(390, 132, 55, 2, elt_light_pos, kit::kLit);
auto g_not_armed = kit::shown_icon(395, 70, 54, 2, g_not_armed_lamp, kit::kLit);
auto g_selector_lit = kit::shown_icon(1178, 25, 21, 3, emer_switch_pos, kit::kLit);
auto g_selector_day = kit::shown_icon(392, 25, 21, 3, emer_switch_pos);
host::StaticImage g_overlay = kit::image(389, 0, -1, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_cover_day.header,    &g_cover_lit.header,    &g_elt_lamp.header, &g_not_armed.header,
    &g_selector_lit.header, &g_selector_day.header, &g_overlay.header,  nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Emergency_Lights, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(Emergency_Lights, emer_switch_pos, elt_light_pos, elt_cover_pos);

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control kSelectorDown{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(emer_switch_pos), .step = -1, .first = 0, .last = 2};
constexpr kit::Control kSelectorUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(emer_switch_pos), .step = +1, .first = 0, .last = 2};
constexpr kit::Control kElt{.kind = Kind::GuardedToggle, .click = Click::Push, .position = kit::at(elt_light_pos), .cover = kit::at(elt_cover_pos)};
constexpr kit::Control kEltCover{.kind = Kind::Guard, .click = Click::Flip, .position = kit::at(elt_cover_pos)};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(177, 72),
    kit::control_rect(20, 21, 25, 40, kCursorDown, &kit::mouse<kSelectorDown>),
    kit::control_rect(46, 21, 25, 40, kCursorUp, &kit::mouse<kSelectorUp>),
    kit::control_rect(128, 41, 26, 25, kCursorHand, &kit::mouse<kElt>),
    kit::control_rect(128, 0, 26, 40, kCursorHand, &kit::mouse<kEltCover>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::Emergency_Lights);
    kit::hold_in_range({&kSelectorUp, &kElt, &kEltCover});
    g_not_armed_lamp = 0;
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    // The engines are asked about only while the lamp could light.
    bool could_light = systems::logic::powered() && emer_switch_pos == kSelectorOff;
    g_not_armed_lamp = could_light && (starter_master_start_pos != 0 || sim::read(SimVar::kNh1) > kRunningNh ||
                                       sim::read(SimVar::kNh2) > kRunningNh);
    static constexpr kit::Visibility kRules{.lamps_and_readouts = {kEltLamp, kNotArmedLamp},
                                            .overlays = {kOverlay},
                                            .floodlight = &light_overhead,
                                            .twins = {{kEltCoverDay, kEltCoverLit}, {kSelectorDay, kSelectorLit}}};
    kit::apply(gauge, kRules);
}

constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::Emergency_Lights, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::emergency_lights

KESTOVA_DEFINE_GAUGE(Emergency_Lights, kestova::overhead::emergency_lights::g_elements,
                     kestova::overhead::emergency_lights::g_rects, kestova::overhead::emergency_lights::kCallback);
