// Cabin_Pressure_2: the overhead's landing-field selector, a needle on the landing-field altitude
// the automatic pressurisation will not let the cabin go below, and a barometric index that the
// crew sets with the same operation as the altimeter's knob. Its knobs make no sound.
//
// Reads:  landing_altitude, main_power_state, light_overhead; simulator variable 75.
// Writes: CABIN PRESSURE landing_altitude.
// Sends:  0x1015c, 0x1015b (barometric setting down, up).  Sounds: none.
#include <algorithm>
#include <iterator>

#include "module/elements.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/cabin_pressure_2.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/air.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::cabin_pressure_2 {
namespace {

using namespace state;
using host::ElementHeader;
using host::NeedleRow;
using module::GaugeId;
namespace logic = systems::logic;

constexpr host::PixelPoint kPivot{90, 90};
constexpr int32_t kTurnPerTick = 5;  // degrees

double KESTOVA_HOSTCALL landing_altitude_value(ElementHeader*) { return landing_altitude; }
double KESTOVA_HOSTCALL barometric_value(ElementHeader*) { return sim::read(SimVar::kBaroHpa); }

NeedleRow g_landing_table[] = {
    {{42, 120}, -1000, 0}, {{36, 106}, 0, 0},      {{33, 90}, 1000, 0},    {{36, 74}, 2000, 0},
    {{42, 59}, 3000, 0},   {{53, 47}, 4000, 0},    {{67, 38}, 5000, 0},    {{82, 34}, 6000, 0},
    {{98, 34}, 7000, 0},   {{113, 38}, 8000, 0},   {{127, 47}, 9000, 0},   {{138, 59}, 10000, 0},
    {{144, 74}, 11000, 0}, {{147, 90}, 12000, 0},  {{144, 106}, 13000, 0}, {{138, 120}, 14000, 0},
};
NeedleRow g_barometric_table[] = {
    {{138, 146}, 0, 0},    {{138, 146}, 940, 0}, {{116, 160}, 970, 0}, {{90, 164}, 1000, 0},
    {{65, 159}, 1030, 0},  {{42, 146}, 1060, 0}, {{42, 146}, 9999, 0},
};

// Each needle twice, day and lit, on one table: the host works the same angles into its rows.
host::StaticImage g_lit_face = kit::image(375, 0, 0, kit::kLit);
host::Needle g_landing_day = module::needle(376, kPivot, {12, 12}, &landing_altitude_value, g_landing_table, std::size(g_landing_table), kTurnPerTick, host::kImageTransparent);
host::Needle g_landing_lit = module::needle(377, kPivot, {12, 12}, &landing_altitude_value, g_landing_table, std::size(g_landing_table), kTurnPerTick, kit::kLit);
host::Needle g_barometric_day = module::needle(378, kPivot, {-66, 7}, &barometric_value, g_barometric_table, std::size(g_barometric_table), kTurnPerTick, host::kImageTransparent);
host::Needle g_barometric_lit = module::needle(379, kPivot, {-66, 7}, &barometric_value, g_barometric_table, std::size(g_barometric_table), kTurnPerTick, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_face.header,     &g_landing_day.header, &g_landing_lit.header,
    &g_barometric_day.header, &g_barometric_lit.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Cabin_Pressure_2, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(Cabin_Pressure_2, landing_altitude);

// ---------------------------------------------------------------------------------------------
// Controls: both knobs repeat while held and make no sound; the barometric knob keeps no
// position of its own and only sends its key event.

using kit::Click;
using kit::Kind;
using systems::kLandingAltitudeHighest;
using systems::kLandingAltitudeLowest;

constexpr kit::Control kLandingDown{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(landing_altitude), .step = -kLandingAltitudeStep, .first = kLandingAltitudeLowest, .last = kLandingAltitudeHighest};
constexpr kit::Control kLandingUp{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(landing_altitude), .step = +kLandingAltitudeStep, .first = kLandingAltitudeLowest, .last = kLandingAltitudeHighest};
constexpr kit::Control kBarometricDown{.kind = Kind::SteppingKnob, .click = Click::None, .key_event = KeyEvent::kBaroDown};
constexpr kit::Control kBarometricUp{.kind = Kind::SteppingKnob, .click = Click::None, .key_event = KeyEvent::kBaroUp};

using host::kCursorDown;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(181, 181),
    kit::control_rect(-40, 130, 60, 80, kCursorDown, &kit::mouse<kLandingDown>, kit::kRepeatMask),
    kit::control_rect(20, 130, 60, 80, kCursorUp, &kit::mouse<kLandingUp>, kit::kRepeatMask),
    kit::control_rect(110, 130, 60, 80, kCursorDown, &kit::mouse<kBarometricDown>, kit::kRepeatMask),
    kit::control_rect(170, 130, 60, 80, kCursorUp, &kit::mouse<kBarometricUp>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

void install() {
    settings::read_rows(GaugeId::Cabin_Pressure_2);
    landing_altitude = std::clamp(landing_altitude, kLandingAltitudeLowest, kLandingAltitudeHighest);
}

// The lit face covers the day face under the overhead floodlight; the needles swap with it.
void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    logic::lit_overlay(child(kLitFace), light_overhead);
    logic::lit_twin(child(kLandingAltitudeDay), child(kLandingAltitudeLit), light_overhead);
    logic::lit_twin(child(kBarometricDay), child(kBarometricLit), light_overhead);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Cabin_Pressure_2); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::overhead::cabin_pressure_2

KESTOVA_DEFINE_GAUGE(Cabin_Pressure_2, kestova::overhead::cabin_pressure_2::g_elements,
                     kestova::overhead::cabin_pressure_2::g_rects, &kestova::overhead::cabin_pressure_2::callback);
