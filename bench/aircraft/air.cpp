// The outside air the cabin and the packs see: as the aircraft climbs or descends the outside
// air temperature follows the standard lapse rate of 1.98 °C per 1000 ft from the temperature at
// the height where the aircraft last held still. While the altitude holds, the temperature is
// left as it is, so a scenario may stage another. The altitude and the vertical speed themselves
// are the flight model's (or the scenario's).
#include <cmath>

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

using state::SimVar;

constexpr double kLapsePerFoot = 1.98 / 1000;  // °C
constexpr double kCelsiusPerSimUnit = 256;  // the value × 256 is °C

class OutsideAir : public AircraftSystem {
public:
    void advance(SimStore& sim) override {
        double altitude = sim.get(SimVar::kAltitudeFeet);
        double oat = sim.get(SimVar::kOutsideAirTemperature) * kCelsiusPerSimUnit;
        if (!std::isfinite(altitude) || !std::isfinite(oat)) return;
        if (!seen_ || altitude == last_altitude_) {
            // Holding still: whatever the temperature is here sets the column of air above.
            at_zero_feet_ = oat + kLapsePerFoot * altitude;
        } else {
            sim.set(SimVar::kOutsideAirTemperature, (at_zero_feet_ - kLapsePerFoot * altitude) / kCelsiusPerSimUnit);
        }
        seen_ = true;
        last_altitude_ = altitude;
    }

private:
    bool seen_ = false;
    double last_altitude_ = 0;
    double at_zero_feet_ = 0;
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(65, OutsideAir)

}  // namespace kestova::bench
