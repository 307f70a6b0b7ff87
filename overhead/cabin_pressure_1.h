// Cabin_Pressure_1's element tree as the host reaches it: the children of the day face.
#pragma once

#include <cstdint>

namespace kestova::overhead::cabin_pressure_1 {

enum Child : uint32_t {
    kLitFace,
    kCabinAltitudeDay,
    kCabinAltitudeLit,
    kCabinRateDay,
    kCabinRateLit,
    kDifferenceDay,
    kDifferenceLit,
    kChildCount,
};

// The altitude-difference needle reads the aircraft's height above the cabin up to this.
inline constexpr double kDifferenceLimit = 60000;  // ft

}  // namespace kestova::overhead::cabin_pressure_1
