// The landing-gear panel's element tree as the host reaches it, and its lever rule.
#pragma once

#include <cstdint>

namespace kestova::instruments::gear {

enum Child : uint32_t { kLitLever, kLever, kNoseLampUpper, kNoseLamp, kLeftLamp, kRightLamp, kChildCount };

// The lever's picture: 0 up, 1 up with the nose gear still moving, 2 in transit, 3 down.
enum class LeverPicture : int32_t { Up = 0, UpNoseMoving = 1, InTransit = 2, Down = 3 };
LeverPicture lever_picture(double lever, double nose, double left, double right);

}  // namespace kestova::instruments::gear
