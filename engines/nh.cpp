// Nh1, Nh2: high-pressure spool speed in percent, needle and digital readout in tenths (the
// decimal point is a picture). Shared dial callback D.
//
// Reads:  main_power_state, light_main_panel (through the family callback); simulator variables
//         624, 643 (Nh, percent).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::nh {
namespace {

using host::ElementHeader;
using state::SimVar;

template <SimVar Nh>
double KESTOVA_HOSTCALL pointer(ElementHeader*) {
    return systems::logic::powered() ? dial::spool_pointer(sim::read(Nh)) : 0;
}

template <SimVar Nh, dial::DialReadout R>
double KESTOVA_HOSTCALL readout(ElementHeader* e) {
    return dial::show_once<&dial::nh_text>(dial::g_dial_written[R], e, sim::read(Nh));
}

constexpr dial::NeedleArt kNeedle{249, 248, {8, 3}, 2, 2, dial::kSpoolTable};

}  // namespace

constinit dial::PointDial g_nh1{module::GaugeId::Nh1, 246, kNeedle, &pointer<SimVar::kNh1>,
                                &readout<SimVar::kNh1, dial::kNh1Readout>, 247};
constinit dial::PointDial g_nh2{module::GaugeId::Nh2, 246, kNeedle, &pointer<SimVar::kNh2>,
                                &readout<SimVar::kNh2, dial::kNh2Readout>, 247};

}  // namespace kestova::engines::nh

KESTOVA_DEFINE_GAUGE(Nh1, kestova::engines::nh::g_nh1.elements, kestova::engines::nh::g_nh1.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_d>);
KESTOVA_DEFINE_GAUGE(Nh2, kestova::engines::nh::g_nh2.elements, kestova::engines::nh::g_nh2.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_d>);
