// The engine-driven hydraulic pumps, as the simulator gives their pressure: full from 50 % Nh, in
// proportion below. The pressure is written when the engine's Nh moves, so a scenario may stage
// another while the engine holds still.
#include <algorithm>

#include "bench/aircraft/aircraft.h"
#include "module/numeric.h"

namespace kestova::bench {
namespace {

using state::SimVar;

constexpr double kPumpFullPsi = 3000;
constexpr double kPumpFullNh = 50;
constexpr double kPumpUnitsPerPsi = 130;

class EngineDrivenPumps : public AircraftSystem {
public:
    void advance(SimStore& sim) override {
        for (Pump& p : pumps_) {
            double nh = module::finite_or(sim.get(p.nh_token), 0);
            if (nh == p.last_nh) continue;
            p.last_nh = nh;
            double psi = kPumpFullPsi * std::clamp(nh / kPumpFullNh, 0.0, 1.0);
            sim.set(p.pressure_token, psi * kPumpUnitsPerPsi);
        }
    }

private:
    struct Pump {
        SimVar nh_token;
        SimVar pressure_token;
        double last_nh = 0;
    };
    Pump pumps_[2] = {{SimVar::kNh1, SimVar::kHydPumpPressure1}, {SimVar::kNh2, SimVar::kHydPumpPressure2}};
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(61, EngineDrivenPumps)

}  // namespace kestova::bench
