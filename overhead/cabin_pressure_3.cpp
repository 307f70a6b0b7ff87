// Cabin_Pressure_3: the overhead's manual pressure control. The MAN pushbutton takes the
// pressurisation out of its automatic schedule; the climb/descend lever and the rate knob then
// give the rate the cabin changes at, which the systems simulation applies once a second.
// Switching manual mode on or off zeroes the knob and the rate; the mode drops when power is lost.
//
// Reads:  main_power_state, dome_light, light_overhead, option_sound.
// Writes: CABIN PRESSURE manual_control_status, man_rate_control_value, rate_uint_value,
//         press3_direction_control_status.
// Sends:  nothing.  Sounds: Switch_Push, Switch_Flip.
#include <algorithm>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/cabin_pressure_3.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "systems/air.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::cabin_pressure_3 {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace logic = systems::logic;

// The lamp is dark, not hidden, without power.
double KESTOVA_HOSTCALL manual_lamp(ElementHeader*) { return logic::powered() && manual_control_status != 0 ? 1 : 0; }

host::StaticImage g_lit_background = kit::image(381, -80, 1, kit::kLit);
auto g_lever_day = kit::shown_icon(384, 42, 12, 3, press3_direction_control_status);
auto g_lever_lit = kit::shown_icon(1302, 42, 12, 3, press3_direction_control_status, kit::kLit);
host::Icon g_manual_lamp = kit::icon(382, 10, 32, 2, &manual_lamp, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_background.header, &g_lever_day.header, &g_lever_lit.header, &g_manual_lamp.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Cabin_Pressure_3, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// Its CABIN PRESSURE positions; the manual mode and rate are shared with the systems simulation,
// which reads them at its install and keeps them in the file too.
KESTOVA_GAUGE_WRITES(Cabin_Pressure_3, rate_uint_value, press3_direction_control_status,
                     Shared(manual_control_status), Shared(man_rate_control_value));

// ---------------------------------------------------------------------------------------------
// Controls.

enum Direction { kClimb = 0, kNeutral = 1, kDescend = 2 };

// The rate the cabin is to change at, from the lever's side and the knob.
void recompute_rate() {
    switch (module::to_int32(press3_direction_control_status)) {
        case kClimb: man_rate_control_value = rate_uint_value; break;
        case kDescend: man_rate_control_value = -rate_uint_value; break;
        default: man_rate_control_value = 0; break;
    }
}

void zero_rate() {
    rate_uint_value = 0;
    man_rate_control_value = 0;
}

bool powered() { return logic::powered(); }

using kit::Click;
using kit::Kind;
using systems::kDirectionLast;
using systems::kRateKnobLast;

constexpr kit::Control kManual{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(manual_control_status), .condition = &powered, .after = &zero_rate};
constexpr kit::Control kLeverUp{.kind = Kind::SelectorClamped, .click = Click::Flip, .position = kit::at(press3_direction_control_status), .step = -1, .first = 0, .last = kDirectionLast, .after = &recompute_rate};
constexpr kit::Control kLeverDown{.kind = Kind::SelectorClamped, .click = Click::Flip, .position = kit::at(press3_direction_control_status), .step = +1, .first = 0, .last = kDirectionLast, .after = &recompute_rate};
constexpr kit::Control kRateDown{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(rate_uint_value), .step = -1, .first = 0, .last = kRateKnobLast, .after = &recompute_rate};
constexpr kit::Control kRateUp{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(rate_uint_value), .step = +1, .first = 0, .last = kRateKnobLast, .after = &recompute_rate};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(78, 87),
    kit::control_rect(6, 18, 26, 25, kCursorHand, &kit::mouse<kManual>),
    kit::control_rect(40, 7, 18, 20, kCursorUp, &kit::mouse<kLeverUp>),
    kit::control_rect(40, 27, 18, 20, kCursorDown, &kit::mouse<kLeverDown>),
    kit::control_rect(30, 54, 18, 30, kCursorDown, &kit::mouse<kRateDown>, kit::kRepeatMask),
    kit::control_rect(48, 54, 18, 30, kCursorUp, &kit::mouse<kRateUp>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

void install() {
    settings::read_rows(GaugeId::Cabin_Pressure_3);
    // A hand-edited file cannot give the knob, the lever or the rate more than they can hold.
    rate_uint_value = std::clamp(rate_uint_value, 0.0, kRateKnobLast);
    press3_direction_control_status = std::clamp(press3_direction_control_status, 0.0, kDirectionLast);
    systems::hold_manual_rate();
}

void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    if (main_power_state == 0) manual_control_status = 0;
    logic::lit_overlay(child(kLitBackground), light_overhead);
    kit::lit_twin_rule(child(kLeverDay), child(kLeverLit));
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Cabin_Pressure_3); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::overhead::cabin_pressure_3

KESTOVA_DEFINE_GAUGE(Cabin_Pressure_3, kestova::overhead::cabin_pressure_3::g_elements,
                     kestova::overhead::cabin_pressure_3::g_rects, &kestova::overhead::cabin_pressure_3::callback);
