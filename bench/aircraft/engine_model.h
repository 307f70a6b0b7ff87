// One turboprop engine of the bench aircraft, in the aircraft's terms, a tick at a time. The
// starter cranks the gas generator (Nh); past light-off it runs on its own to ground idle and then
// follows the power lever; the propeller is governed by its lever between 70 and 100 % of rated
// speed and feathers at the lever's stop. A stopped engine runs down; in flight its propeller
// windmills with the airspeed unless feathered.
//
// What the engine gives the cockpit follows from Nh and the propeller: torque (shaft power over
// propeller speed), Nl, ITT, oil temperature and pressure, and fuel flow.
#pragma once

namespace kestova::bench {

struct EngineInputs {
    double power_lever;      // throttle, 0 (idle) .. 16384 (take-off)
    double propeller_lever;  // 0 (feather stop) .. 16384 (maximum speed)
    double condition_lever;  // the simulator's mixture: pulled to 0 it shuts a running engine down
    double oat_celsius;
    double airspeed_knots;
    bool cranking;           // the starter turned the engine this tick
    bool on_ground;
};

struct EngineState {
    bool running = false;
    double nh = 0;        // percent
    double np = 0;        // fraction of rated propeller speed
    double nl = 0;        // percent
    double torque = 0;    // fraction
    double itt_celsius = 15;
    double oil_celsius = 15;
    double oil_pressure = 0;  // the simulator's unit
    double fuel_flow = 0;     // pounds per hour
    double condition_lever_before = 0;
};

inline constexpr double kIdleNh = 72;
inline constexpr double kLightOffNh = 60;
inline constexpr double kShutdownNh = 50;  // a running engine set below this has stopped
inline constexpr double kFeatherStop = 1000;  // propeller lever below it: feathered

// One tick of the engine.
void advance_engine(EngineState& engine, const EngineInputs& in);

// The propeller speed the gas generator can drive at `nh` with the propeller unloaded.
double available_np(double nh);

// Degrees Rankine, as the simulator gives temperatures.
double rankine(double celsius);

}  // namespace kestova::bench
