// The pedestal's levers, trims and handles: each gauge's element tree as the host reaches it (the
// children of its day background, by their fixed place), and the rules its tests check.
#pragma once

#include <cstdint>

namespace kestova::pedestal {

namespace flaps_lever {
enum Child : uint32_t { kLeverLit, kLeverDay, kChildCount };

struct Offset {
    double x, y;
};
// Where the lever image sits for a flap handle position (0 up to 16383 full flap).
Offset lever_offset(double handle);
}  // namespace flaps_lever

namespace fuel_controls {
enum Child : uint32_t {
    kOverlayLower,
    kOverlayMiddle,
    kOverlayUpper,
    kLever2Lit,
    kLever2Day,
    kLever2Warning,
    kLever1Lit,
    kLever1Day,
    kLever1Warning,
    kChildCount,
};

// A condition lever's travel in pixels: 0 fully forward, 80 at the bottom of the quadrant, with
// detents at 0, 50 and 80.
inline constexpr double kTravel = 80;
// The lever position for a pointer drag to `pointer_y`, with the detents and the travel's ends.
double lever_for_pointer(double pointer_y);
}  // namespace fuel_controls

namespace throttles {
enum Child : uint32_t {
    kLever2TopLit,
    kLever2TopDay,
    kLever2MiddleLit,
    kLever2MiddleDay,
    kLever2BaseLit,
    kLever2BaseDay,
    kLever1TopLit,
    kLever1TopDay,
    kLever1MiddleLit,
    kLever1MiddleDay,
    kLever1BaseLit,
    kLever1BaseDay,
    kChildCount,
};
}  // namespace throttles

namespace trim_elevator {
enum Child : uint32_t { kOverlayRight, kOverlayLeft, kRightPointerLit, kRightPointerDay, kLeftPointerLit, kLeftPointerDay, kChildCount };
}

namespace trim_aileron {
enum Child : uint32_t { kOverlayLower, kOverlayUpper, kPointerLit, kPointerDay, kKnob, kChildCount };
}

namespace trim_rudder {
enum Child : uint32_t { kNeedle, kChildCount };
}

namespace handles {
enum Child : uint32_t { kHandleDay, kHandleLit, kChildCount };
}

}  // namespace kestova::pedestal
