// The Fuel panel's element tree as the host reaches it: the children of the day background, by
// their fixed place.
#pragma once

#include <cstdint>

namespace kestova::overhead::fuel {

enum Child : uint32_t {
    kOverlay,
    kRightReadout,
    kLeftReadout,
    kLeftValve,
    kRightValve,
    kXfeedLamp,
    kPumpL1Lamp,
    kPumpL2Lamp,
    kPumpR1Lamp,
    kPumpR2Lamp,
    kFuelCautionLamp,
    kChildCount,
};

// A tank below this many kilograms blinks LO on its readout.
inline constexpr int32_t kLowKg = 41;

}  // namespace kestova::overhead::fuel
