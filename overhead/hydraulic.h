// The Hydraulic panel's element tree as the host reaches it: the children of the day
// background, by their fixed place.
#pragma once

#include <cstdint>

namespace kestova::overhead::hydraulic {

enum Child : uint32_t {
    kLitOverlay,
    kReadout,
    kSelectorLit,
    kSelectorDay,
    kElectricPumpCoverDay,
    kElectricPumpCoverLit,
    kElectricPumpLamp,
    kRightPumpLamp,
    kLeftPumpLamp,
    kLowPressureLamp,
    kChildCount,
};

// The readout selector: 0 quantity, 1 off, 2 pressure.
enum class Readout : int32_t { Quantity = 0, Off = 1, Pressure = 2 };

}  // namespace kestova::overhead::hydraulic
