// Flaps and gear, as the simulator moves them. The flap handle steps between its seven detents on
// the flap step events and the flaps follow it; the gear handle goes up and down on the gear
// events and the three gears follow it. The simulator
// knows nothing of the cockpit's hydraulic pressure: the surfaces move whatever the pressure, and
// the cockpit sends them back where it holds them. Only a motion an event started is run, so a
// position a scenario sets stays where it is set.
#include <algorithm>
#include <array>

#include "bench/aircraft/aircraft.h"
#include "module/numeric.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

// The flap handle's detents, as the flap indicator's marks read them.
constexpr std::array<double, 7> kFlapDetents = {0, 2730, 5460, 8191, 10922, 13652, 16383};
constexpr double kFlapTravelPerTick = 16383.0 / (12 * kTicksPerSecond);  // full travel in 12 s
constexpr double kGearUp = 0;
constexpr double kGearDown = 16383;
constexpr double kGearTravelPerTick = 16383.0 / (6 * kTicksPerSecond);   // a gear cycle in 6 s

// A value the scenario made hostile reads as nothing.
double finite(double v) { return module::finite_or(v, 0); }

double next_detent_down(double handle) {
    for (double d : kFlapDetents)
        if (d > handle) return d;
    return kFlapDetents.back();
}
double next_detent_up(double handle) {
    for (auto it = kFlapDetents.rbegin(); it != kFlapDetents.rend(); ++it)
        if (*it < handle) return *it;
    return kFlapDetents.front();
}

// Moves each token toward `target`; true while any is still on its way.
template <size_t N>
bool follow(SimStore& sim, const SimVar (&tokens)[N], double target, double per_tick) {
    bool moving = false;
    for (SimVar t : tokens) {
        double now = finite(sim.get(t));
        double next = now < target ? std::min(target, now + per_tick) : std::max(target, now - per_tick);
        sim.set(t, next);
        moving = moving || next != target;
    }
    return moving;
}

class FlapsAndGear : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override {
        double flaps = finite(sim.get(SimVar::kFlapPosition));
        double gear = finite(sim.get(SimVar::kGearHandle));
        switch (event) {
            case KeyEvent::kFlapsDownStep: set_flap_handle(sim, next_detent_down(flaps)); break;
            case KeyEvent::kFlapsUpStep: set_flap_handle(sim, next_detent_up(flaps)); break;
            case KeyEvent::kGearDown: set_gear_handle(sim, kGearDown); break;
            case KeyEvent::kGearUp: set_gear_handle(sim, kGearUp); break;
            case KeyEvent::kGearToggle: set_gear_handle(sim, gear < kGearDown / 2 ? kGearDown : kGearUp); break;
            default: break;
        }
    }

    void advance(SimStore& sim) override {
        constexpr SimVar kFlaps[] = {SimVar::kFlapLeft, SimVar::kFlapRight};
        constexpr SimVar kGears[] = {SimVar::kGearNose, SimVar::kGearLeft, SimVar::kGearRight};
        if (flaps_moving_)
            flaps_moving_ = follow(sim, kFlaps, finite(sim.get(SimVar::kFlapPosition)), kFlapTravelPerTick);
        if (gear_moving_) gear_moving_ = follow(sim, kGears, finite(sim.get(SimVar::kGearHandle)), kGearTravelPerTick);
    }

private:
    void set_flap_handle(SimStore& sim, double handle) {
        sim.set(SimVar::kFlapPosition, handle);
        flaps_moving_ = true;
    }
    void set_gear_handle(SimStore& sim, double handle) {
        sim.set(SimVar::kGearHandle, handle);
        gear_moving_ = true;
    }

    bool flaps_moving_ = false;
    bool gear_moving_ = false;
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(60, FlapsAndGear)

}  // namespace kestova::bench
