// Slip: the inclinometer under the attitude indicator. The ball runs along its tube with the
// simulator's slip and rises a little toward either end, as in a curved tube. No callback and no
// lighting: the tube is always as it is.
//
// Reads:  simulator variable 69 (ball deflection).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include <algorithm>
#include <cmath>

#include "module/registry.h"
#include "state/sim_vars.h"

namespace kestova::instruments::slip {
namespace {

// The ball stops against the ends of the tube: 16 pixels either way at 0.125 pixel a unit.
constexpr double kTubeEnd = 128;
constexpr double kAlong = 0.125, kRise = 0.005;  // pixels a unit

double deflection() { return std::clamp(sim::read(state::SimVar::kSlipBall), -kTubeEnd, kTubeEnd); }
double KESTOVA_HOSTCALL along_tube(host::ElementHeader*) { return deflection(); }
double KESTOVA_HOSTCALL rise(host::ElementHeader*) { return -std::fabs(deflection()); }

host::Slider g_ball = module::slider(1487, 16, 6, &along_tube, kAlong, &rise, kRise, host::kImageTransparent);
host::ElementHeader* g_children[] = {&g_ball.header, nullptr};
host::StaticImage g_tube = module::make_root(module::GaugeId::Slip, 0, g_children);
host::ElementHeader* g_elements[] = {&g_tube.header, nullptr};

}  // namespace
}  // namespace kestova::instruments::slip

KESTOVA_DEFINE_GAUGE(Slip, kestova::instruments::slip::g_elements, nullptr, nullptr);
