// The PropEC panel's element tree as the host reaches it.
#pragma once

#include <cstdint>

namespace kestova::overhead::propec {

enum Child : uint32_t {
    kFeather1Lamp,
    kFeather2Lamp,
    kChildCount,
};

// On the ground a condition lever below this is at feather.
inline constexpr double kConditionFeatherBelow = 9000;
// With auto-feather armed an engine below this torque (fraction) feathers its propeller.
inline constexpr double kAutofeatherTorqueBelow = 0.25;
// autofeather_state while the auto-feather system is armed.
inline constexpr int32_t kAutofeatherArmed = 2;

}  // namespace kestova::overhead::propec
