// ITT1, ITT2: inter-turbine temperature in °C, needle and three-digit readout. Shared dial
// callback B.
//
// Reads:  main_power_state, light_main_panel (through the family callback); simulator variables
//         631, 650 (ITT, Rankine).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::itt {
namespace {

using host::ElementHeader;
using state::SimVar;

template <SimVar Itt>
double KESTOVA_HOSTCALL pointer(ElementHeader*) {
    return systems::logic::powered() ? dial::itt_pointer(sim::read(Itt)) : 0;
}

template <SimVar Itt, dial::DialReadout R>
double KESTOVA_HOSTCALL readout(ElementHeader* e) {
    return dial::show_once<&dial::itt_text>(dial::g_dial_written[R], e, sim::read(Itt));
}

// The unlit needle follows more slowly than the lit one.
constexpr dial::NeedleArt kNeedle{1028, 1027, {8, 3}, 5, 2, dial::kIttTable};
constexpr dial::ReadoutArt kReadout{{31, 71, 40, 20}, 3};

}  // namespace

constinit dial::ReadoutDial g_itt1{module::GaugeId::ITT1, 1026, kNeedle, &pointer<SimVar::kItt1>, kReadout,
                                   &readout<SimVar::kItt1, dial::kItt1Readout>};
constinit dial::ReadoutDial g_itt2{module::GaugeId::ITT2, 1026, kNeedle, &pointer<SimVar::kItt2>, kReadout,
                                   &readout<SimVar::kItt2, dial::kItt2Readout>};

}  // namespace kestova::engines::itt

KESTOVA_DEFINE_GAUGE(ITT1, kestova::engines::itt::g_itt1.elements, kestova::engines::itt::g_itt1.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_b>);
KESTOVA_DEFINE_GAUGE(ITT2, kestova::engines::itt::g_itt2.elements, kestova::engines::itt::g_itt2.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_b>);
