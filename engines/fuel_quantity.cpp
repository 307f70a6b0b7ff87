// Fuel_Quantity: total fuel on board in kilograms on the needle, in tonnes on the readout.
// Shared dial callback B.
//
// Reads:  main_power_state, light_main_panel (through the family callback); simulator variables
//         303, 304 (tank contents, gallons), 306 (fuel weight, pounds per gallon).
// Writes: fuel_quantity_kg.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::fuel_quantity {
namespace {

using host::ElementHeader;
using state::SimVar;
using state::fuel_quantity_kg;

constexpr double kNeedleCap = 7000;

double measure() {
    double gallons = sim::read(SimVar::kFuelTankA) + sim::read(SimVar::kFuelTankB);
    fuel_quantity_kg = gallons * sim::read(SimVar::kFuelWeight) * dial::kKilogramsPerPound;
    return fuel_quantity_kg;
}

// The needle measures too, rather than following the readout's last draw: on the tick power
// comes back the readout may not have been drawn yet, and the needle would start from nothing.
double KESTOVA_HOSTCALL pointer(ElementHeader*) {
    if (!systems::logic::powered()) {
        fuel_quantity_kg = 0;
        return 0;
    }
    double kg = measure();
    return kg > kNeedleCap ? kNeedleCap : kg;
}

// The tonnes are printed again only when the fuel load has changed: a print with decimals costs
// more than the rest of the dial, and on the ground the load stands still for hours.
double KESTOVA_HOSTCALL readout(ElementHeader* e) {
    return dial::show_once<&dial::fuel_quantity_text>(dial::g_dial_written[dial::kFuelQuantityReadout], e, measure());
}

constexpr dial::NeedleArt kNeedle{213, 212, {12, 11}, 5, 5, dial::kFuelQuantityTable};

KESTOVA_GAUGE_WRITES(Fuel_Quantity, fuel_quantity_kg);

}  // namespace

constinit dial::ReadoutDial g_fuel_quantity{module::GaugeId::Fuel_Quantity, 211, kNeedle, &pointer,
                                            dial::ReadoutArt{{27, 70, 50, 20}, 4}, &readout};

}  // namespace kestova::engines::fuel_quantity

KESTOVA_DEFINE_GAUGE(Fuel_Quantity, kestova::engines::fuel_quantity::g_fuel_quantity.elements, kestova::engines::fuel_quantity::g_fuel_quantity.rects,
                     &kestova::engines::dial::readout_dial<&kestova::lighting::family_b>);
