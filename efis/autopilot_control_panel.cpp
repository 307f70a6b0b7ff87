// Autopilot_Control_Panel: the pedestal autopilot controller. Its pitch wheel (DESCEND at the top,
// CLIMB at the bottom) steps the autopilot reference the flight mode panel made active; the
// YD ENGAGE button toggles the yaw damper, which drops out when the buses lose power. The turn
// knob drawn on the panel does nothing.
//
// Reads:  ap_ref_mode, main_power_state, light_pedestal, slow_cycle_tick; simulator variables 1
//         (ticks), 114 (yaw damper engaged), 116 (airspeed reference).
// Writes: nothing. No settings.
// Sends:  airspeed reference set, vertical-speed reference up/down, yaw damper toggle and off.
//         Sounds: none.
#include "efis/autopilot_control_panel.h"
#include "efis/autopilot_reference.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/slow_cycle.h"

namespace kestova::efis::autopilot_control {
namespace {

namespace kit = overhead::kit;
namespace logic = systems::logic;
using host::ElementHeader;
using state::KeyEvent;
using state::SimVar;

double KESTOVA_HOSTCALL yaw_damper_lamp(ElementHeader*) {
    return sim::read(SimVar::kYawDamperEngaged) != 0 ? 1 : 0;
}

host::StaticImage g_lit_legends = kit::image(1094, 0, 0, kit::kLit);
host::Icon g_yaw_damper_lamp = kit::icon(265, 62, 46, 2, &yaw_damper_lamp, kit::kLit);
ElementHeader* g_children[kChildCount + 1] = {&g_lit_legends.header, &g_yaw_damper_lamp.header, nullptr};
host::StaticImage g_frame =
    module::make_root(module::GaugeId::Autopilot_Control_Panel, host::kImageTransparent, g_children);
ElementHeader* g_elements[] = {&g_frame.header, nullptr};

// The wheel keeps its own click deadline, apart from the attitude display's arrows.
ReferenceStepper g_wheel;
void wheel_toward_descend() { g_wheel.step(-1); }
void wheel_toward_climb() { g_wheel.step(+1); }

using kit::Click;
using kit::Kind;
constexpr kit::Control kDescend{.kind = Kind::SetValue, .click = Click::None, .after = &wheel_toward_descend};
constexpr kit::Control kClimb{.kind = Kind::SetValue, .click = Click::None, .after = &wheel_toward_climb};
constexpr kit::Control kYawDamper{.kind = Kind::SetValue, .click = Click::None, .key_event = KeyEvent::kYawDamperToggle};

host::MouseRect g_rects[] = {
    kit::parent_rect(173, 74),
    kit::control_rect(10, 0, 40, 39, host::kCursorDown, &kit::mouse<kDescend>, kit::kRepeatMask),
    kit::control_rect(10, 40, 40, 33, host::kCursorUp, &kit::mouse<kClimb>, kit::kRepeatMask),
    kit::control_rect(59, 33, 23, 22, host::kCursorHand, &kit::mouse<kYawDamper>),
    kit::end_rect(),
    kit::list_end(),
};

void update(host::GaugeHeader* gauge) {
    ElementHeader* lamp = module::child_of(gauge, kYawDamperLamp);
    logic::show_when_powered(lamp);
    // The yaw damper needs power: it drops out on the first slow cycle without it.
    if (!logic::powered() && systems::slow_cycle_this_tick() && sim::read(SimVar::kYawDamperEngaged) != 0)
        sim::send(KeyEvent::kYawDamperOff);
    logic::lit_overlay(module::child_of(gauge, kLitLegends), state::light_pedestal);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceUpdate) update(gauge);
}

}  // namespace
}  // namespace kestova::efis::autopilot_control

KESTOVA_DEFINE_GAUGE(Autopilot_Control_Panel, kestova::efis::autopilot_control::g_elements,
                     kestova::efis::autopilot_control::g_rects, &kestova::efis::autopilot_control::callback);
