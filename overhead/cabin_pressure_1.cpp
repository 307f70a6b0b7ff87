// Cabin_Pressure_1: the overhead's cabin indicator, three needles on one face: the cabin
// altitude, the cabin's rate of climb and the aircraft's height above the cabin. The systems
// simulation computes the cabin altitude and rate; this gauge only shows them, on its lit face
// and needles under the overhead floodlight.
//
// Reads:  cabin_altitude, cabin_rate, main_power_state, light_overhead; simulator variable 74.
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "module/elements.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/cabin_pressure_1.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::cabin_pressure_1 {
namespace {

using namespace state;
using host::ElementHeader;
using host::NeedleRow;
using module::GaugeId;
namespace logic = systems::logic;

constexpr host::PixelPoint kPivot{90, 90};
constexpr int32_t kTurnPerTick = 5;      // degrees
constexpr int32_t kRateTurnPerTick = 1;  // the rate needle is damped

double KESTOVA_HOSTCALL cabin_altitude_value(ElementHeader*) { return cabin_altitude; }
double KESTOVA_HOSTCALL cabin_rate_value(ElementHeader*) { return cabin_rate * 60; }  // ft/min
double KESTOVA_HOSTCALL difference_value(ElementHeader*) {
    return std::min(std::fabs(sim::read(SimVar::kAltitudeFeet) - cabin_altitude), kDifferenceLimit);
}

NeedleRow g_altitude_table[] = {
    {{90, 35}, 0, 0},       {{103, 37}, 1000, 0},   {{116, 42}, 2000, 0},  {{126, 49}, 3000, 0},
    {{135, 59}, 4000, 0},   {{140, 71}, 5000, 0},   {{144, 83}, 6000, 0},  {{144, 96}, 7000, 0},
    {{141, 109}, 8000, 0},  {{134, 121}, 9000, 0},  {{127, 130}, 10000, 0}, {{118, 135}, 20000, 0},
    {{110, 140}, 30000, 0}, {{100, 143}, 40000, 0}, {{90, 144}, 50000, 0},
};
NeedleRow g_rate_table[] = {
    {{61, 151}, -1500, 0}, {{41, 136}, -1000, 0}, {{27, 115}, -500, 0}, {{22, 90}, 0, 0},
    {{27, 65}, 500, 0},    {{41, 44}, 1000, 0},   {{61, 29}, 1500, 0},
};
NeedleRow g_difference_table[] = {
    {{90, 15}, 0, 0},       {{108, 17}, 3119, 0},   {{125, 23}, 6239, 0},   {{139, 34}, 9358, 0},
    {{152, 47}, 12477, 0},  {{160, 63}, 15596, 0},  {{164, 80}, 18716, 0},  {{164, 99}, 21835, 0},
    {{160, 115}, 24954, 0}, {{151, 132}, 28073, 0}, {{141, 144}, 31193, 0}, {{127, 151}, 34312, 0},
    {{116, 159}, 37431, 0}, {{102, 164}, 40550, 0}, {{90, 164}, 43670, 0},
};

// Each needle twice, day and lit, on one table: the host works the same angles into its rows.
host::StaticImage g_lit_face = kit::image(367, 0, 0, kit::kLit);
host::Needle g_altitude_day = module::needle(370, kPivot, {12, 5}, &cabin_altitude_value, g_altitude_table, std::size(g_altitude_table), kTurnPerTick, host::kImageTransparent);
host::Needle g_altitude_lit = module::needle(371, kPivot, {12, 5}, &cabin_altitude_value, g_altitude_table, std::size(g_altitude_table), kTurnPerTick, kit::kLit);
host::Needle g_rate_day = module::needle(372, kPivot, {20, 6}, &cabin_rate_value, g_rate_table, std::size(g_rate_table), kRateTurnPerTick, host::kImageTransparent);
host::Needle g_rate_lit = module::needle(373, kPivot, {20, 6}, &cabin_rate_value, g_rate_table, std::size(g_rate_table), kRateTurnPerTick, kit::kLit);
host::Needle g_difference_day = module::needle(368, kPivot, {8, 9}, &difference_value, g_difference_table, std::size(g_difference_table), kTurnPerTick, host::kImageTransparent);
host::Needle g_difference_lit = module::needle(369, kPivot, {8, 9}, &difference_value, g_difference_table, std::size(g_difference_table), kTurnPerTick, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_face.header,   &g_altitude_day.header,   &g_altitude_lit.header, &g_rate_day.header,
    &g_rate_lit.header,   &g_difference_day.header, &g_difference_lit.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Cabin_Pressure_1, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

host::MouseRect g_rects[] = {
    kit::parent_rect(181, 181),
    kit::end_rect(),
    kit::list_end(),
};

// The lit face covers the day face under the overhead floodlight; the needles swap with it.
void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    logic::lit_overlay(child(kLitFace), light_overhead);
    logic::lit_twin(child(kCabinAltitudeDay), child(kCabinAltitudeLit), light_overhead);
    logic::lit_twin(child(kCabinRateDay), child(kCabinRateLit), light_overhead);
    logic::lit_twin(child(kDifferenceDay), child(kDifferenceLit), light_overhead);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceUpdate) update(gauge);
}

}  // namespace
}  // namespace kestova::overhead::cabin_pressure_1

KESTOVA_DEFINE_GAUGE(Cabin_Pressure_1, kestova::overhead::cabin_pressure_1::g_elements,
                     kestova::overhead::cabin_pressure_1::g_rects, &kestova::overhead::cabin_pressure_1::callback);
