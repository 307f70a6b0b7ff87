// Hydraulic: the overhead's hydraulic panel. Two engine-driven pump pushbuttons, the guarded
// electric pump, a three-position readout selector with a four-character readout (quantity or
// pressure) and the low-pressure lamp. Its own logic: an engine-driven pump comes on by itself
// the first time its propeller turns at 40 % in a run and drops out below that, and every change
// that gains or loses the last supply starts a pressure ramp (kind, starting pressure, starting
// tick) that the systems simulation runs. The pumps' following of the propellers and of the power
// runs in the systems simulator's hydraulic step, at one place in the tick whatever order the host
// calls the gauges in.
//
// Reads:  hyd_pressure, hyd_quantity, hyd_mode, cap_hyd_press_caution, main_power_state,
//         dome_light, light_overhead, option_sound; simulator variable 1.
// Writes: HYDRAULIC keys (hyd_electric_power_init, eng_pump_left_pos, eng_pump_right_pos,
//         elec_pump_pos, elec_pump_cover_pos, readout_switch_pos), hyd_mode, hyd_ramp_from,
//         hyd_ramp_tick.
// Sends:  nothing.  Sounds: Switch_Push, Switch_Turn.
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/hydraulic.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/hydraulics.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::hydraulic {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
using systems::HydraulicMode;
namespace logic = systems::logic;

// ---------------------------------------------------------------------------------------------
// The readout, by the selector: quantity, nothing, or the pressure in whole psi.

double KESTOVA_HOSTCALL readout(ElementHeader* e) {
    auto* s = reinterpret_cast<host::String*>(e);
    char text[32];
    switch (static_cast<Readout>(module::to_int32(readout_switch_pos))) {
        case Readout::Quantity:
            std::snprintf(text, sizeof text, "%4.1f", hyd_quantity);
            module::write_text(s, text);
            return hyd_quantity;
        case Readout::Off: module::write_text(s, ""); return 0;
        case Readout::Pressure: {
            int32_t psi = module::to_int32(hyd_pressure);
            std::snprintf(text, sizeof text, "%4d", psi);
            module::write_text(s, text);
            return psi;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of hydraulic.h, its children.

host::StaticImage g_overlay = kit::image(457, 0, 0, kit::kLit);
host::String g_readout = kit::readout(113, 27, 38, 14, 4, &readout);
auto g_selector_lit = kit::shown_icon(1158, 118, 67, 3, readout_switch_pos, kit::kLit);
auto g_selector_day = kit::shown_icon(464, 118, 67, 3, readout_switch_pos);
auto g_cover_day = kit::shown_icon(458, 73, 62, 2, elec_pump_cover_pos);
auto g_cover_lit = kit::shown_icon(1062, 73, 62, 2, elec_pump_cover_pos, kit::kLit);
auto g_electric_lamp = kit::shown_icon(462, 77, 88, 2, elec_pump_pos, kit::kLit);
auto g_right_lamp = kit::shown_icon(460, 46, 88, 2, eng_pump_right_pos, kit::kLit);
auto g_left_lamp = kit::shown_icon(460, 21, 88, 2, eng_pump_left_pos, kit::kLit);
auto g_low_pressure_lamp = kit::shown_icon(1419, 33, 44, 2, cap_hyd_press_caution, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay.header,      &g_readout.header,      &g_selector_lit.header,    &g_selector_day.header,
    &g_cover_day.header,    &g_cover_lit.header,    &g_electric_lamp.header,   &g_right_lamp.header,
    &g_left_lamp.header,    &g_low_pressure_lamp.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Hydraulic, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// Its HYDRAULIC positions and the ramp record, shared with the systems simulation, which runs the
// pumps' own logic and returns the mode to steady or gone.
KESTOVA_GAUGE_WRITES(Hydraulic, elec_pump_cover_pos, readout_switch_pos, Shared(hyd_electric_power_init),
                     Shared(eng_pump_left_pos), Shared(eng_pump_right_pos), Shared(elec_pump_pos),
                     Shared(hyd_ramp_from), Shared(hyd_ramp_tick), Shared(hyd_mode));

// ---------------------------------------------------------------------------------------------
// Pressure ramps.

using systems::start_hydraulic_ramp;

// After an engine pump's button: losing the last engine pump lets the pressure fall; the first
// one on makes it rise.
void supply_change(double pump, double other_pump) {
    if (eng_pump_left_pos == 0 && eng_pump_right_pos == 0)
        start_hydraulic_ramp(HydraulicMode::Falling);
    else if (pump != 0 && other_pump == 0)
        start_hydraulic_ramp(HydraulicMode::Rising);
}
void after_left_pump() { supply_change(eng_pump_left_pos, eng_pump_right_pos); }
void after_right_pump() { supply_change(eng_pump_right_pos, eng_pump_left_pos); }

// After the electric pump's button, moved or not: with no engine pump it alone sets the ramp.
void after_electric_pump() {
    if (eng_pump_left_pos != 0 || eng_pump_right_pos != 0) return;
    start_hydraulic_ramp(elec_pump_pos != 0 ? HydraulicMode::Rising : HydraulicMode::Falling);
}

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control kLeftPump{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(eng_pump_left_pos), .after = &after_left_pump};
constexpr kit::Control kRightPump{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(eng_pump_right_pos), .after = &after_right_pump};
constexpr kit::Control kElectricPump{.kind = Kind::GuardedToggle, .click = Click::Push, .position = kit::at(elec_pump_pos), .cover = kit::at(elec_pump_cover_pos), .after = &after_electric_pump};
constexpr kit::Control kElectricPumpCover{.kind = Kind::Guard, .click = Click::Push, .position = kit::at(elec_pump_cover_pos)};
constexpr kit::Control kSelectorDown{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(readout_switch_pos), .step = -1, .first = 0, .last = 2};
constexpr kit::Control kSelectorUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(readout_switch_pos), .step = +1, .first = 0, .last = 2};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorLeft;

host::MouseRect g_rects[] = {
    kit::parent_rect(175, 109),
    kit::control_rect(22, 75, 25, 25, kCursorHand, &kit::mouse<kLeftPump>),
    kit::control_rect(48, 75, 25, 25, kCursorHand, &kit::mouse<kRightPump>),
    kit::control_rect(74, 75, 25, 25, kCursorHand, &kit::mouse<kElectricPump>),
    kit::control_rect(74, 55, 25, 20, kCursorHand, &kit::mouse<kElectricPumpCover>),
    kit::control_rect(105, 55, 27, 54, kCursorDown, &kit::mouse<kSelectorDown>),
    kit::control_rect(132, 55, 27, 54, kCursorLeft, &kit::mouse<kSelectorUp>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

void install() {
    settings::read_rows(GaugeId::Hydraulic);
    // Steady from the start: the pressure follows the pumps at once, also in a flight loaded with
    // the engines running and their pumps on, where no button press would start a ramp.
    hyd_mode = static_cast<int32_t>(HydraulicMode::Steady);
}

// The pumps' own logic (they follow the propellers and drop out without power) is the systems
// simulator's hydraulic step; the panel shows.
void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    for (Child c : {kElectricPumpLamp, kRightPumpLamp, kLeftPumpLamp, kLowPressureLamp})
        logic::show_when_powered(child(c));
    module::set_shown(child(kReadout),
                      logic::powered() && module::to_int32(readout_switch_pos) != static_cast<int32_t>(Readout::Off));

    logic::lit_overlay(child(kLitOverlay), light_overhead);
    kit::lit_twin_rule(child(kElectricPumpCoverDay), child(kElectricPumpCoverLit));
    kit::lit_twin_rule(child(kSelectorDay), child(kSelectorLit));
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Hydraulic); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::overhead::hydraulic

KESTOVA_DEFINE_GAUGE(Hydraulic, kestova::overhead::hydraulic::g_elements, kestova::overhead::hydraulic::g_rects,
                     &kestova::overhead::hydraulic::callback);
