// Torque1, Torque2: engine torque on a vertical tape with a digital readout in tenths of a
// percent (the decimal point is a picture), and the rating panel's target-torque bug, the same
// on both. Shared dial callback C.
//
// Reads:  main_power_state, light_main_panel (through the family callback), erp_target_torque;
//         simulator variables 629, 648 (torque, fraction).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::torque {
namespace {

using host::ElementHeader;
using state::SimVar;

template <SimVar Torque>
double KESTOVA_HOSTCALL tape(ElementHeader*) {
    return systems::logic::powered() ? dial::torque_tape(sim::read(Torque)) : 0;
}

double KESTOVA_HOSTCALL target_bug(ElementHeader*) { return state::erp_target_torque * 100; }

template <SimVar Torque, dial::DialReadout R>
double KESTOVA_HOSTCALL readout(ElementHeader* e) {
    return dial::show_once<&dial::torque_text>(dial::g_dial_written[R], e, sim::read(Torque));
}

}  // namespace

constinit dial::TorqueTape g_torque1{module::GaugeId::Torque1, &tape<SimVar::kTorque1>, &target_bug,
                                     &readout<SimVar::kTorque1, dial::kTorque1Readout>};
constinit dial::TorqueTape g_torque2{module::GaugeId::Torque2, &tape<SimVar::kTorque2>, &target_bug,
                                     &readout<SimVar::kTorque2, dial::kTorque2Readout>};

}  // namespace kestova::engines::torque

KESTOVA_DEFINE_GAUGE(Torque1, kestova::engines::torque::g_torque1.elements, kestova::engines::torque::g_torque1.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_c>);
KESTOVA_DEFINE_GAUGE(Torque2, kestova::engines::torque::g_torque2.elements, kestova::engines::torque::g_torque2.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_c>);
