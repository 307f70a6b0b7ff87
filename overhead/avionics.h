// The Avionics panel's element tree as the host reaches it.
#pragma once

#include <cstdint>

namespace kestova::overhead::avionics {

enum Child : uint32_t {
    kSg1Lamp,
    kSg2Lamp,
    kDuxfr2Lamp,
    kDuxfr1Lamp,
    kChildCount,
};

}  // namespace kestova::overhead::avionics
