// The engines: each answers its starter and, once it has turned, follows its levers as
// bench/aircraft/engine_model.h describes; it burns its fuel from its own tank. An engine the
// starter never turned is left to the scenario.
#include <algorithm>
#include <cmath>

#include "bench/aircraft/aircraft.h"
#include "bench/aircraft/engine_model.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kTicksPerHour = 3600.0 * 18;

struct Tokens {
    SimVar nh, np, nl, torque, itt, oil_temperature, oil_pressure, fuel_flow;
    SimVar power_lever, propeller_lever, condition_lever, tank;
    KeyEvent starter;
};

constexpr Tokens kTokens[2] = {
    {SimVar::kNh1, SimVar::kNp1, SimVar::kNl1, SimVar::kTorque1, SimVar::kItt1, SimVar::kOilTemperature1,
     SimVar::kOilPressure1, SimVar::kFuelFlow1, SimVar::kThrottle1, SimVar::kPropLever1, SimVar::kConditionLever1,
     SimVar::kFuelTankA, KeyEvent::kStarter1},
    {SimVar::kNh2, SimVar::kNp2, SimVar::kNl2, SimVar::kTorque2, SimVar::kItt2, SimVar::kOilTemperature2,
     SimVar::kOilPressure2, SimVar::kFuelFlow2, SimVar::kThrottle2, SimVar::kPropLever2, SimVar::kConditionLever2,
     SimVar::kFuelTankB, KeyEvent::kStarter2},
};

double finite(double v) { return std::isfinite(v) ? v : 0; }

class Engines : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore&) override {
        for (int i = 0; i < 2; ++i)
            if (event == kTokens[i].starter) engines_[i].cranking = engines_[i].turned = true;
    }

    void advance(SimStore& sim) override {
        double oat = finite(sim.get(SimVar::kOutsideAirTemperature)) * 256;
        for (int i = 0; i < 2; ++i) {
            Engine& e = engines_[i];
            const Tokens& t = kTokens[i];
            if (!e.turned) continue;
            e.state.nh = finite(sim.get(t.nh));  // a scenario may have stopped it
            EngineInputs in{finite(sim.get(t.power_lever)),      finite(sim.get(t.propeller_lever)),
                            finite(sim.get(t.condition_lever)), oat,
                            finite(sim.get(SimVar::kIndicatedAirspeed)), e.cranking,
                            sim.get(SimVar::kOnGround) != 0};
            advance_engine(e.state, in);
            e.cranking = false;
            const EngineState& s = e.state;
            sim.set(t.nh, s.nh);
            sim.set(t.np, s.np);
            sim.set(t.nl, s.nl);
            sim.set(t.torque, s.torque);
            sim.set(t.itt, rankine(s.itt_celsius));
            sim.set(t.oil_temperature, rankine(s.oil_celsius));
            sim.set(t.oil_pressure, s.oil_pressure);
            sim.set(t.fuel_flow, s.fuel_flow);
            double pounds_per_gallon = finite(sim.get(SimVar::kFuelWeight));
            if (s.fuel_flow > 0 && pounds_per_gallon > 0) {
                double tank = finite(sim.get(t.tank));
                sim.set(t.tank, std::max(0.0, tank - s.fuel_flow / kTicksPerHour / pounds_per_gallon));
            }
        }
    }

private:
    struct Engine {
        EngineState state;
        bool cranking = false;
        bool turned = false;  // the starter has turned it since the bench started
    };
    Engine engines_[2];
};

}  // namespace

// Half of rated exactly at 55 % Nh, so that the cockpit's two "engine running" tests agree.
double Aircraft::np_for(double nh) {
    if (!std::isfinite(nh) || nh <= 0) return 0;
    return std::min(1.0, nh * 0.5 / 55.0);
}

KESTOVA_AIRCRAFT_SYSTEM(10, Engines)

}  // namespace kestova::bench
