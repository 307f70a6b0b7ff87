// Cabin_Pressure_3's element tree as the host reaches it: the children of the day background.
#pragma once

#include <cstdint>

namespace kestova::overhead::cabin_pressure_3 {

enum Child : uint32_t {
    kLitBackground,
    kLeverDay,
    kLeverLit,
    kManualLamp,
    kChildCount,
};

}  // namespace kestova::overhead::cabin_pressure_3
