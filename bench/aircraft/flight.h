// What the flight and the radio stations of the bench aircraft share: the simulator's units of
// position and the few sums on angles both make.
#pragma once

#include <cmath>

#include "state/sim_catalogue.h"

namespace kestova::bench {

// Latitude (71) counts metres north; longitude (72) counts units of kMetresPerLongitudeUnit east.
using state::kMetresPerLongitudeUnit;
inline constexpr double kFeetPerMetre = 3.280833;
inline constexpr double kMetresPerNm = 1852;
inline constexpr double kPi = 3.14159265358979323846;

// A value the scenario left hostile counts as nothing rather than flying the aircraft to infinity.
inline double finite(double v) { return std::isfinite(v) ? v : 0.0; }
inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / kPi; }
// A heading or bearing into [0, 360).
inline double within_a_turn(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360 : d;
}

}  // namespace kestova::bench
