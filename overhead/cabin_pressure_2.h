// Cabin_Pressure_2's element tree as the host reaches it: the children of the day face.
#pragma once

#include <cstdint>

namespace kestova::overhead::cabin_pressure_2 {

enum Child : uint32_t {
    kLitFace,
    kLandingAltitudeDay,
    kLandingAltitudeLit,
    kBarometricDay,
    kBarometricLit,
    kChildCount,
};

inline constexpr double kLandingAltitudeStep = 50;  // ft a click

}  // namespace kestova::overhead::cabin_pressure_2
