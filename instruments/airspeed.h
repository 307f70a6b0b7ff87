// The airspeed indicator's element tree as the host reaches it: the children of the unlit face,
// by their fixed place. The update and the tests name the elements through this list.
#pragma once

#include <cstdint>

namespace kestova::instruments::airspeed {

enum Child : uint32_t {
    kLitFace,
    kLitMaximumSpeedPointer,
    kMaximumSpeedPointer,
    kLitAirspeedPointer,
    kAirspeedPointer,
    kBug1,
    kBug2,
    kBug3,
    kChildCount,
};

// The bugs' travel round the rim, degrees from twelve o'clock.
inline constexpr double kBugLowest = 0;
inline constexpr double kBugHighest = 344;

}  // namespace kestova::instruments::airspeed
