// The simulator's pushback: a tug that starts, speeds up and slows down a step at a time, steers
// a step either way and stops on the cockpit's events, pushing the aircraft backwards along its
// heading and swinging the nose as it steers. Position in the simulator's units: latitude 71 in
// metres north, longitude 72 in the simulator's longitude units; heading 86 in degrees.
#include <algorithm>
#include <cmath>

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kMetresPerSecondPerSpeedStep = 0.3;
constexpr double kDegreesPerMetrePerSteeringStep = 1.2;  // how fast the nose swings as the tug pushes
constexpr int kMostSteps = 8;                            // either way, or of speed
using state::kMetresPerLongitudeUnit;
constexpr double kPi = 3.14159265358979323846;

double finite(double v) { return std::isfinite(v) ? v : 0.0; }

class Pushback : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore&) override {
        switch (event) {
            case KeyEvent::kPushbackStart: *this = Pushback{}, pushing_ = true; break;
            case KeyEvent::kPushbackStop: *this = Pushback{}; break;
            case KeyEvent::kPushbackFaster: speed_ = std::min(speed_ + 1, kMostSteps); break;
            case KeyEvent::kPushbackSlower: speed_ = std::max(speed_ - 1, 0); break;
            // 0x100d2 swings the nose right (the heading grows), 0x100d0 left.
            case KeyEvent::kPushbackSteerB: steering_ = std::min(steering_ + 1, kMostSteps); break;
            case KeyEvent::kPushbackSteerA: steering_ = std::max(steering_ - 1, -kMostSteps); break;
            default: break;
        }
    }

    void advance(SimStore& sim) override {
        if (!pushing_ || speed_ == 0) return;
        const double metres = speed_ * kMetresPerSecondPerSpeedStep / kTicksPerSecond;
        const double heading_value = sim.get(SimVar::kHeadingRadio);
        // A heading the scenario made hostile stays as it is: the tug pushes straight north.
        const double heading = finite(heading_value);
        const double radians = heading * kPi / 180.0;
        sim.set(SimVar::kLatitude, finite(sim.get(SimVar::kLatitude)) - metres * std::cos(radians));
        sim.set(SimVar::kLongitude,
                finite(sim.get(SimVar::kLongitude)) - metres * std::sin(radians) / kMetresPerLongitudeUnit);
        if (steering_ == 0 || !std::isfinite(heading_value)) return;
        double turned = std::fmod(heading + steering_ * kDegreesPerMetrePerSteeringStep * metres, 360.0);
        if (turned < 0) turned += 360;
        sim.set(SimVar::kHeadingRadio, turned);
        sim.set(SimVar::kHeading, turned);
    }

private:
    bool pushing_ = false;
    int speed_ = 0;
    int steering_ = 0;
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(87, Pushback)

}  // namespace kestova::bench
