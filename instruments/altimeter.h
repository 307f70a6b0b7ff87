// The altimeter's element tree as the host reaches it: the children of the unlit face, and under
// the inch window the drums and the pointer. Also the drum rule, which its tests check directly.
#pragma once

#include <cstdint>

namespace kestova::instruments::altimeter {

enum Child : uint32_t { kLitFace, kHectopascalWindow, kInchWindow, kChildCount };
enum UnderInchWindow : uint32_t {
    kLitTenThousandsDrum,
    kTenThousandsDrum,
    kLitThousandsDrum,
    kThousandsDrum,
    kLitHundredsDrum,
    kHundredsDrum,
    kLitPointer,
    kPointer,
    kUnderInchWindowCount,
};

// Positions of the three drums for an altitude in feet: 0 at the top of each strip, 999 at its
// bottom (digits 0 9 8 ... 1 0, so 999 shows 0). The thousands and ten-thousands drums stand on a
// digit and roll to the next one over the last 100 ft before it. Below zero the drums stand at
// zero (the pointer alone shows how far below): a drum counter has no minus sign.
struct Drums {
    double ten_thousands;
    double thousands;
    double hundreds;
};
Drums drums_for(double altitude_feet);

// The pointer's angle for an altitude: one turn per 1000 ft, twelve o'clock at every thousand,
// in the host's degrees (zero at three o'clock, clockwise), within one turn.
double pointer_angle(double altitude_feet);

}  // namespace kestova::instruments::altimeter
