// The central annunciator panel's element tree as the host reaches it: the two push-buttons,
// then the 42 lamps in slot order.
#pragma once

#include <cstdint>

#include "alerting/tick_inputs.h"

namespace kestova::alerting::cap {

enum Child : uint32_t {
    kFaultBackup,
    kInhibitCancel,
    kFirstLamp,
    kChildCount = kFirstLamp + kLampCount,
};

// Inhibit states as cap_inhibit_state holds them.
enum class Inhibit : int { None = 0, TakeOff = 1, EngineSpeed = 2, Cancel = 3 };

}  // namespace kestova::alerting::cap
