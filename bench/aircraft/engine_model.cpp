#include "bench/aircraft/engine_model.h"

#include <algorithm>
#include <cmath>

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

constexpr double kCrankPerTick = 0.5;   // % Nh a tick while the starter turns
constexpr double kSpoolPerTick = 0.5;   // fastest Nh change a tick, running
constexpr double kTakeOffNh = 100;
constexpr double kLeverTravel = 16384;
constexpr double kMinGovernedNp = 0.70;
constexpr double kFeatheredNp = 0.2;    // a running engine's feathered propeller turns slowly
constexpr double kNpPerTick = 0.02;
constexpr double kIdlePower = 0.05;     // shaft power at ground idle, fraction of take-off
constexpr double kMaxTorque = 1.4;

// A first-order approach, at most `limit` a tick, that settles on the target once close.
double approach(double value, double target, double fraction, double limit) {
    if (std::fabs(target - value) < 0.005) return target;
    double step = std::clamp((target - value) * fraction, -limit, limit);
    return value + step;
}

double governed_np(double lever) {
    double f = std::clamp((lever - kFeatherStop) / (kLeverTravel - kFeatherStop), 0.0, 1.0);
    return kMinGovernedNp + (1 - kMinGovernedNp) * f;
}

// The propeller windmills faster with airspeed: 60 % of rated at 250 kt.
double windmill_np(double knots) { return std::clamp(knots / 250 * 0.6, 0.0, 0.7); }

}  // namespace

double available_np(double nh) {
    if (nh <= kIdleNh) return Aircraft::np_for(nh);
    return Aircraft::np_for(kIdleNh) + (nh - kIdleNh) * 0.04;
}

double rankine(double celsius) { return celsius * 1.8 + 491.67; }

void advance_engine(EngineState& e, const EngineInputs& in) {
    if (e.running && e.nh < kShutdownNh) e.running = false;  // the scenario stopped it
    if (e.running && e.condition_lever_before > 0 && in.condition_lever <= 0) e.running = false;
    e.condition_lever_before = in.condition_lever;

    bool feathered = in.propeller_lever < kFeatherStop;
    bool airborne = !in.on_ground;
    if (in.cranking && !e.running) {
        e.nh += kCrankPerTick;
        if (e.nh > kLightOffNh) e.running = true;
    } else if (e.running) {
        double lever = std::clamp(in.power_lever / kLeverTravel, 0.0, 1.0);
        e.nh = approach(e.nh, kIdleNh + (kTakeOffNh - kIdleNh) * lever, 0.1, kSpoolPerTick);
    } else {
        double windmilling = airborne && !feathered ? windmill_np(in.airspeed_knots) * 15 : 0;
        e.nh = approach(e.nh, windmilling, 0.03, 4 * kSpoolPerTick);  // a stopped turbine runs down fast
    }

    double power = e.running ? kIdlePower + std::clamp((e.nh - kIdleNh) / (kTakeOffNh - kIdleNh), 0.0, 1.0) : 0;
    double np_target;
    if (e.running || in.cranking)
        np_target = std::min(available_np(e.nh), feathered ? kFeatheredNp : governed_np(in.propeller_lever));
    else
        np_target = airborne && !feathered ? windmill_np(in.airspeed_knots) : 0;
    e.np = approach(e.np, np_target, 1, kNpPerTick);

    double torque_target = 0;
    if (e.running)
        torque_target = feathered ? 0.02 : std::min(kMaxTorque, power / std::max(e.np, 0.3));
    else if (airborne && !feathered && e.np > 0.05)
        torque_target = -0.02;  // the windmilling propeller drives the engine
    e.torque = approach(e.torque, torque_target, 0.2, 1);

    e.nl = std::clamp((e.nh - 25) * 100 / 75, 0.0, 102.0);
    double lit = e.running ? 1 : 0;
    e.itt_celsius = approach(e.itt_celsius, in.oat_celsius + lit * (480 + 300 * (power - kIdlePower)), 0.03, 20);
    e.oil_celsius = approach(e.oil_celsius, in.oat_celsius + lit * (40 + 30 * power), 0.002, 1);
    e.oil_pressure = 19000 * std::clamp(e.nh / kTakeOffNh, 0.0, 1.1);
    e.fuel_flow = e.running ? 330 + 1320 * (power - kIdlePower) : 0;
}

}  // namespace kestova::bench
