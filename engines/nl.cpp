// Nl1, Nl2: low-pressure spool speed in percent, needle only. Shared dial callback A.
//
// Reads:  main_power_state, light_main_panel (through the family callback); simulator variables
//         625, 644 (Nl, percent).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::nl {
namespace {

using state::SimVar;

template <SimVar Nl>
double KESTOVA_HOSTCALL pointer(host::ElementHeader*) {
    return systems::logic::powered() ? dial::spool_pointer(sim::read(Nl)) : 0;
}

constexpr dial::NeedleArt kNeedle{253, 252, {8, 3}, 5, 5, dial::kNlTable};

}  // namespace

constinit dial::RoundDial g_nl1{module::GaugeId::Nl1, 251, kNeedle, &pointer<SimVar::kNl1>};
constinit dial::RoundDial g_nl2{module::GaugeId::Nl2, 251, kNeedle, &pointer<SimVar::kNl2>};

}  // namespace kestova::engines::nl

KESTOVA_DEFINE_GAUGE(Nl1, kestova::engines::nl::g_nl1.elements, kestova::engines::nl::g_nl1.rects, &kestova::lighting::family_a);
KESTOVA_DEFINE_GAUGE(Nl2, kestova::engines::nl::g_nl2.elements, kestova::engines::nl::g_nl2.rects, &kestova::lighting::family_a);
