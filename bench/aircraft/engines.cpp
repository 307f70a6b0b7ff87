// The engines: a starter event cranks its engine's Nh for the tick; past light-off the engine runs
// on its own up to idle. The propeller follows Nh.
#include <algorithm>
#include <cmath>

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kCrankPerTick = 0.5;  // % Nh a tick while the starter turns
constexpr double kLightOffNh = 60;     // the engine lights and runs on its own above
constexpr double kIdleNh = 72;
constexpr double kRunUpPerTick = 0.5;
constexpr double kShutdownNh = 50;     // a running engine set below this has stopped

class Engines : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore&) override {
        for (Engine& e : engines_)
            if (event == e.starter_event) e.cranking = true;
    }

    void advance(SimStore& sim) override {
        for (Engine& e : engines_) {
            double nh = sim.get(e.nh_token);
            if (!std::isfinite(nh)) nh = 0;
            if (e.running && nh < kShutdownNh) e.running = false;  // the scenario stopped it
            bool moved = false;
            if (e.cranking && !e.running) {
                nh += kCrankPerTick;
                moved = true;
                if (nh > kLightOffNh) e.running = true;
            } else if (e.running && nh < kIdleNh) {
                nh = std::min(kIdleNh, nh + kRunUpPerTick);
                moved = true;
            }
            if (moved) {
                sim.set(e.nh_token, nh);
                sim.set(e.np_token, Aircraft::np_for(nh));
            }
            e.cranking = false;
        }
    }

private:
    struct Engine {
        SimVar nh_token;
        SimVar np_token;
        KeyEvent starter_event;
        bool cranking = false;
        bool running = false;
    };
    Engine engines_[2] = {{SimVar::kNh1, SimVar::kNp1, KeyEvent::kStarter1},
                          {SimVar::kNh2, SimVar::kNp2, KeyEvent::kStarter2}};
};

}  // namespace

// Half of rated exactly at 55 % Nh, so that the cockpit's two "engine running" tests agree.
double Aircraft::np_for(double nh) {
    if (!std::isfinite(nh) || nh <= 0) return 0;
    return std::min(1.0, nh * 0.5 / 55.0);
}

KESTOVA_AIRCRAFT_SYSTEM(10, Engines)

}  // namespace kestova::bench
