// Height above the ground under the aircraft, as the radio altimeter gives it, from the
// simulator's altitude (metres) and the ground elevation (1/256 metres). One formula for every
// instrument and voice that reads a radio height.
#pragma once

namespace kestova::systems::logic {

inline constexpr double kFeetPerMetre = 3.280833;
inline constexpr double kFeetPerGroundElevationUnit = 0.0128157;

constexpr double radio_altitude_ft(double altitude_metres, double ground_elevation) {
    return altitude_metres * kFeetPerMetre - ground_elevation * kFeetPerGroundElevationUnit;
}

}  // namespace kestova::systems::logic
