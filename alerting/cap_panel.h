// The enlarged annunciator of the pop-up window: the two push-buttons, then the 42 lamps in slot
// order, as on the annunciator itself.
#pragma once

#include <cstdint>

#include "alerting/tick_inputs.h"

namespace kestova::alerting::cap_panel {

enum Child : uint32_t {
    kFaultBackup,
    kInhibitCancel,
    kFirstLamp,
    kChildCount = kFirstLamp + kLampCount,
};

}  // namespace kestova::alerting::cap_panel
