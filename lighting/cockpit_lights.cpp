// Cockpit_Lights: the pedestal's light panel. Five pushbuttons (overhead, glareshield and main
// panel floodlights, pedestal floodlight, dome light) and the six-step floodlight dimmer. Every
// other panel reads these switches to choose between its day and its lit artwork; the systems
// simulation keeps them in the settings file. Its clicks make no sound of their own: each is
// followed by the simulator's panel-light event.
//
// Reads:  main_power_state.
// Writes: light_overhead, light_glareshield, light_main_panel, light_pedestal, dome_light,
//         flood_light.
// Sends:  the panel-light event after every click.  Sounds: none.
#include "lighting/cockpit_lights.h"

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"

namespace kestova::lighting::cockpit_lights {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of cockpit_lights.h, its children.

constexpr uint32_t kButtonDay = 1106, kButtonLit = 1130;

host::StaticImage g_overlay_lower = kit::image(1111, 0, 169, kit::kLit);
host::StaticImage g_overlay_middle = kit::image(1110, 0, 73, kit::kLit);
host::StaticImage g_overlay_upper = kit::image(1109, 0, 0, kit::kLit);
auto g_dimmer_lit = kit::shown_icon(1124, 10, 228, 6, flood_light, kit::kLit);
auto g_dimmer_day = kit::shown_icon(1100, 10, 228, 6, flood_light);
auto g_pedestal_lit = kit::shown_icon(kButtonLit, 23, 141, 2, light_pedestal, kit::kLit);
auto g_pedestal_day = kit::shown_icon(kButtonDay, 23, 141, 2, light_pedestal);
auto g_main_right_lit = kit::shown_icon(kButtonLit, 37, 120, 2, light_main_panel, kit::kLit);
auto g_main_right_day = kit::shown_icon(kButtonDay, 37, 120, 2, light_main_panel);
auto g_main_left_lit = kit::shown_icon(kButtonLit, 8, 120, 2, light_main_panel, kit::kLit);
auto g_main_left_day = kit::shown_icon(kButtonDay, 8, 120, 2, light_main_panel);
auto g_glareshield_lit = kit::shown_icon(kButtonLit, 23, 100, 2, light_glareshield, kit::kLit);
auto g_glareshield_day = kit::shown_icon(kButtonDay, 23, 100, 2, light_glareshield);
auto g_overhead_lit = kit::shown_icon(kButtonLit, 23, 79, 2, light_overhead, kit::kLit);
auto g_overhead_day = kit::shown_icon(kButtonDay, 23, 79, 2, light_overhead);

ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay_lower.header,  &g_overlay_middle.header, &g_overlay_upper.header,  &g_dimmer_lit.header,
    &g_dimmer_day.header,     &g_pedestal_lit.header,   &g_pedestal_day.header,   &g_main_right_lit.header,
    &g_main_right_day.header, &g_main_left_lit.header,  &g_main_left_day.header,  &g_glareshield_lit.header,
    &g_glareshield_day.header, &g_overhead_lit.header,  &g_overhead_day.header,   nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Cockpit_Lights, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The systems simulation reads all six from the settings file at its install.
KESTOVA_GAUGE_WRITES(Cockpit_Lights, Shared(light_overhead), Shared(light_glareshield), Shared(light_main_panel),
                     Shared(light_pedestal), Shared(dome_light), Shared(flood_light));

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control light_button(double& light) {
    return {.kind = Kind::Toggle, .click = Click::None, .position = kit::at(light), .key_event = KeyEvent::kAfterLightClick};
}
constexpr kit::Control dimmer(double step) {
    return {.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(flood_light), .step = step,
            .first = 0, .last = kDimmerSteps - 1, .key_event = KeyEvent::kAfterLightClick};
}

constexpr kit::Control kOverhead = light_button(light_overhead);
constexpr kit::Control kGlareshield = light_button(light_glareshield);
constexpr kit::Control kMainPanel = light_button(light_main_panel);
constexpr kit::Control kPedestal = light_button(light_pedestal);
constexpr kit::Control kDome = light_button(dome_light);
constexpr kit::Control kDimmerDown = dimmer(-1);
constexpr kit::Control kDimmerUp = dimmer(+1);

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

// The host shows this help text over the panel.
constexpr int32_t kHelpId = 0xab40;
constexpr host::MouseRect parent_with_help() {
    host::MouseRect r = kit::parent_rect(60, 259);
    r.help_id = kHelpId;
    return r;
}

host::MouseRect g_rects[] = {
    parent_with_help(),
    kit::control_rect(23, 80, 15, 15, kCursorHand, &kit::mouse<kOverhead>),
    kit::control_rect(23, 100, 15, 15, kCursorHand, &kit::mouse<kGlareshield>),
    kit::control_rect(8, 120, 43, 15, kCursorHand, &kit::mouse<kMainPanel>),
    kit::control_rect(23, 140, 15, 15, kCursorHand, &kit::mouse<kPedestal>),
    kit::control_rect(36, 228, 14, 14, kCursorHand, &kit::mouse<kDome>),
    kit::control_rect(7, 225, 10, 20, kCursorDown, &kit::mouse<kDimmerDown>, kit::kRepeatMask),
    kit::control_rect(18, 225, 10, 20, kCursorUp, &kit::mouse<kDimmerUp>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Update.

void update(host::GaugeHeader* gauge) {
    static constexpr kit::Visibility kRules{.overlays = {kOverlayLower, kOverlayMiddle, kOverlayUpper},
                                            .floodlight = &light_pedestal,
                                            .twins = {{kDimmerDay, kDimmerLit},
                                                      {kPedestalDay, kPedestalLit},
                                                      {kMainPanelRightDay, kMainPanelRightLit},
                                                      {kMainPanelLeftDay, kMainPanelLeftLit},
                                                      {kGlareshieldDay, kGlareshieldLit},
                                                      {kOverheadDay, kOverheadLit}}};
    kit::apply(gauge, kRules);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceUpdate) update(gauge);
}

}  // namespace
}  // namespace kestova::lighting::cockpit_lights

KESTOVA_DEFINE_GAUGE(Cockpit_Lights, kestova::lighting::cockpit_lights::g_elements,
                     kestova::lighting::cockpit_lights::g_rects, &kestova::lighting::cockpit_lights::callback);
