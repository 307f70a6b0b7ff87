// The Anti-ice panel's element tree as the host reaches it: the children of the day background,
// by their fixed place.
#pragma once

#include <cstdint>

namespace kestova::overhead::anti_ice {

enum Child : uint32_t {
    kOverlayLower,
    kOverlayMiddle,
    kOverlayUpper,
    kWindowHeatRightLamp,
    kWindowHeatLeftLamp,
    kManualHeaterDay,
    kManualHeaterLit,
    kHeaterSelectorDay,
    kHeaterSelectorLit,
    kVaneLamp,
    kPitot4Lamp,
    kPitot3Lamp,
    kPitot2Lamp,
    kPitot1Lamp,
    kDeiceRightLamp,
    kDeiceLeftLamp,
    kChildCount,
};

}  // namespace kestova::overhead::anti_ice
