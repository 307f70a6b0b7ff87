// The trims move their indicators a step for each trim event, within full travel either way.
#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kStep = 0.01;  // a hundred steps from neutral to full trim
constexpr double kFull = 1.0;

struct TrimEvent {
    KeyEvent event;
    SimVar indicator;
    double step;
};
constexpr TrimEvent kTrimEvents[] = {
    {KeyEvent::kElevatorTrimDown, SimVar::kElevatorTrim, -kStep},
    {KeyEvent::kElevatorTrimUp, SimVar::kElevatorTrim, +kStep},
    {KeyEvent::kAileronTrimA, SimVar::kAileronTrim, -kStep},  // left
    {KeyEvent::kAileronTrimB, SimVar::kAileronTrim, +kStep},
    {KeyEvent::kRudderTrimA, SimVar::kRudderTrim, +kStep},    // right
    {KeyEvent::kRudderTrimB, SimVar::kRudderTrim, -kStep},
};

class Trims : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override {
        for (const TrimEvent& t : kTrimEvents) {
            if (event != t.event) continue;
            double v = sim.get(t.indicator) + t.step;
            sim.set(t.indicator, v > kFull ? kFull : v < -kFull ? -kFull : v);
        }
    }
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(95, Trims)

}  // namespace kestova::bench
