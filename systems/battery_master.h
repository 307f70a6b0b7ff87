// The battery master's own consequence, the same whether the crew works the switch on the
// Electric panel or with the Q key: switching it on also pushes in the buttons it feeds.
#pragma once

#include "state/cockpit_state.h"

namespace kestova::systems {

// Called after batt_switch has moved.
inline void after_battery_master() {
    using namespace state;
    if (batt_switch != 0) batt1 = batt2 = tru1 = tru2 = ac_xfeed = 1;
}

}  // namespace kestova::systems
