// The Starter panel's element tree as the host reaches it: the children of the day background,
// by their fixed place.
#pragma once

#include <cstdint>

namespace kestova::overhead::starter {

enum Child : uint32_t {
    kSelectorLit,
    kSelectorDay,
    kIgnition2Lamp,
    kIgnition1Lamp,
    kStartMasterLamp,
    kOverlayLower,
    kOverlayUpper,
    kChildCount,
};

// The start selector springs back to its centre once this much simulation time has passed.
inline constexpr double kSpringBackSeconds = 1.0;

}  // namespace kestova::overhead::starter
