// Np1, Np2: propeller speed in percent of rated, needle and digital readout in tenths (the
// decimal point is a picture). Shared dial callback D.
//
// Reads:  main_power_state, light_main_panel (through the family callback); simulator variables
//         701, 709 (Np, fraction of rated).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::np {
namespace {

using host::ElementHeader;
using state::SimVar;

template <SimVar Np>
double KESTOVA_HOSTCALL pointer(ElementHeader*) {
    return systems::logic::powered() ? dial::spool_pointer(sim::read(Np) * 100) : 0;
}

template <SimVar Np, dial::DialReadout R>
double KESTOVA_HOSTCALL readout(ElementHeader* e) {
    return dial::show_once<&dial::np_text>(dial::g_dial_written[R], e, sim::read(Np));
}

constexpr dial::NeedleArt kNeedle{240, 239, {8, 3}, 5, 5, dial::kSpoolTable};

}  // namespace

constinit dial::PointDial g_np1{module::GaugeId::Np1, 238, kNeedle, &pointer<SimVar::kNp1>,
                                &readout<SimVar::kNp1, dial::kNp1Readout>, 241};
constinit dial::PointDial g_np2{module::GaugeId::Np2, 238, kNeedle, &pointer<SimVar::kNp2>,
                                &readout<SimVar::kNp2, dial::kNp2Readout>, 241};

}  // namespace kestova::engines::np

KESTOVA_DEFINE_GAUGE(Np1, kestova::engines::np::g_np1.elements, kestova::engines::np::g_np1.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_d>);
KESTOVA_DEFINE_GAUGE(Np2, kestova::engines::np::g_np2.elements, kestova::engines::np::g_np2.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_d>);
