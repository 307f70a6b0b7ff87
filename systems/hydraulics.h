// Hydraulics: the steps of the systems simulator that make the main hydraulic pressure from the
// pumps and the ramps the Hydraulic panel starts, hold the flaps and the gear handle where they
// are while there is too little pressure to move them, let the alternate gear lower the gear,
// apply the flight-control lock and send the host's half-second commands.
//
// The engine-driven pumps follow their engines here too, for the Hydraulic panel: a pump comes
// on by itself the first time in a run that its propeller turns at 40 % of rated speed and drops
// out below that; without power both engine pumps rest on and the electric pump off.
//
// Reads:  hyd_mode, hyd_ramp_from, hyd_ramp_tick, eng_pump_left_pos, eng_pump_right_pos,
//         elec_pump_pos, altgear_handle_pos, fltlock_handle_pos; simulator variables 1, 10, 60,
//         328, 331, 732, 733, 734, 735.
//         main_power_state; simulator variables 701, 709 (propeller speed).
// Writes: hyd_pressure, hyd_quantity, hyd_mode, and for the panel's pumps eng_pump_left_pos,
//         eng_pump_right_pos, elec_pump_pos, hyd_electric_power_init, hyd_ramp_from, hyd_ramp_tick.
// Sends:  0x100de, 0x100df (flaps a step down, up), 0x1021f, 0x10220 (gear up, down), 0x1009e,
//         0x1009f (control lock), 0x1020e, 0x103a4, 0x103a8, 0x103a6, 0x103aa, 0x103ac, 0x10209.
#pragma once

#include <cstdint>

namespace kestova::systems {

// hyd_mode: what the pressure is doing.
enum class HydraulicMode : int32_t { Steady = 0, Falling = 1, Rising = 2, Gone = 3 };

inline constexpr double kPumpPressureUnits = 130;      // host units per psi
inline constexpr double kElectricPumpPsi = 2713;
inline constexpr double kRampPsiPerTick = 13;          // 234 psi a second
inline constexpr double kPressureToMovePsi = 2500;     // flaps and gear move from this pressure on
inline constexpr double kQuantityScale = 50;
inline constexpr double kGearDownHandle = 16383;
inline constexpr double kPumpPropellerSpeed = 0.4;    // fraction of rated

// Starts a pressure ramp of `kind` from the present pressure at the present host tick.
void start_hydraulic_ramp(HydraulicMode kind);

// The flap and gear-handle positions held while the pressure is too low (simulator units).
struct HeldSurfaces {
    double flaps;
    double gear_handle;
};
HeldSurfaces held_surfaces();

}  // namespace kestova::systems
