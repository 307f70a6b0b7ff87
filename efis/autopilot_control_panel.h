// Autopilot_Control_Panel's element tree as the host reaches it: the children of its frame.
#pragma once

#include <cstdint>

namespace kestova::efis::autopilot_control {

enum Child : uint32_t { kLitLegends, kYawDamperLamp, kChildCount };

}  // namespace kestova::efis::autopilot_control
