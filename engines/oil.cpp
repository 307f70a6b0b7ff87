// Oil_Pressure1, Oil_Pressure2, Oil_Temperature1, Oil_Temperature2: the oil dials, needle only.
// Shared dial callback A.
//
// Reads:  main_power_state, light_main_panel (through the family callback); simulator variables
//         562, 572 (oil pressure, the simulator's unit), 561, 571 (oil temperature, Rankine).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::oil {
namespace {

using state::SimVar;

// The host passes a callback only the element, which is ignored here, so the simulator variable is
// a template argument: each engine gets its own function and no state is needed to tell them
// apart.
template <SimVar P>
double KESTOVA_HOSTCALL pressure(host::ElementHeader*) {
    return systems::logic::powered() ? dial::oil_pressure_pointer(sim::read(P)) : 0;
}

template <SimVar T>
double KESTOVA_HOSTCALL temperature(host::ElementHeader*) {
    // The 0 without power is a pointer value and skips the conversion; it does not stand for a
    // reading of 0 Rankine. The variable is not read at all in that case.
    return systems::logic::powered() ? dial::oil_temperature_pointer(sim::read(T)) : 0;
}

constexpr dial::NeedleArt kPressureNeedle{257, 256, {9, 3}, 5, 5, dial::kOilPressureTable};
// The table belongs with what temperature() returns, after conversion, not with the raw Rankine
// reading.
constexpr dial::NeedleArt kTemperatureNeedle{261, 260, {9, 3}, 5, 5, dial::kOilTemperatureTable};

}  // namespace

using module::GaugeId;
// constinit makes the compiler reject any initializer that would have to run at load time, so the
// dial is complete before dynamic initialization starts.
constinit dial::RoundDial g_pressure1{GaugeId::Oil_Pressure1, 255, kPressureNeedle, &pressure<SimVar::kOilPressure1>};
constinit dial::RoundDial g_pressure2{GaugeId::Oil_Pressure2, 255, kPressureNeedle, &pressure<SimVar::kOilPressure2>};
constinit dial::RoundDial g_temperature1{GaugeId::Oil_Temperature1, 259, kTemperatureNeedle,
                                         &temperature<SimVar::kOilTemperature1>};
// Only the gauge id and the variable differ from g_temperature1, and a mismatched pair would still
// compile.
constinit dial::RoundDial g_temperature2{GaugeId::Oil_Temperature2, 259, kTemperatureNeedle,
                                         &temperature<SimVar::kOilTemperature2>};

}  // namespace kestova::engines::oil

KESTOVA_DEFINE_GAUGE(Oil_Pressure1, kestova::engines::oil::g_pressure1.elements, kestova::engines::oil::g_pressure1.rects, &kestova::lighting::family_a);
KESTOVA_DEFINE_GAUGE(Oil_Pressure2, kestova::engines::oil::g_pressure2.elements, kestova::engines::oil::g_pressure2.rects, &kestova::lighting::family_a);
KESTOVA_DEFINE_GAUGE(Oil_Temperature1, kestova::engines::oil::g_temperature1.elements, kestova::engines::oil::g_temperature1.rects,
                     &kestova::lighting::family_a);
KESTOVA_DEFINE_GAUGE(Oil_Temperature2, kestova::engines::oil::g_temperature2.elements, kestova::engines::oil::g_temperature2.rects,
                     &kestova::lighting::family_a);
