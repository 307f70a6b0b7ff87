// The Emergency_Lights panel's element tree as the host reaches it.
#pragma once

#include <cstdint>

namespace kestova::overhead::emergency_lights {

enum Child : uint32_t {
    kEltCoverDay,
    kEltCoverLit,
    kEltLamp,
    kNotArmedLamp,
    kSelectorLit,
    kSelectorDay,
    kOverlay,
    kChildCount,
};

// The emergency light selector: OFF, ARM, ON.
inline constexpr double kSelectorOff = 0;
// An engine above this Nh (percent) is running: the emergency lights should be armed.
inline constexpr double kRunningNh = 55;

}  // namespace kestova::overhead::emergency_lights
