// The Electric panel's element tree as the host reaches it: the children of the day background,
// by their fixed place. The panel's own update and its tests name the elements through this one
// list, so a reordered tree cannot leave one of them pointing at the wrong lamp.
#pragma once

#include <cstdint>

namespace kestova::overhead::electric {

enum Child : uint32_t {
    kOverlayLower,
    kOverlayMiddle,
    kOverlayUpper,
    kRightReadout,
    kLeftReadout,
    kLeftDecimalPoint,
    kRightDecimalPoint,
    kSelectorDay,
    kSelectorLit,
    kBatt2Lamp,
    kBatt1Lamp,
    kDcXfeedLamp,
    kTru2Lamp,
    kTru1Lamp,
    kAcXfeedLamp,
    kGen2Lamp,
    kGen1Lamp,
    kExternalPowerLamp,
    kBatteryOnlyLamp,
    kBatterySwitchDay,
    kBatterySwitchLit,
    kChildCount,
};

}  // namespace kestova::overhead::electric
