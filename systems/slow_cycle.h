// The half-second pace of the systems: slow_cycle_tick is 1 on a tick at which the host's tick
// counter has moved on by 9 or more since the last slow cycle, else 0. A paused simulator (the
// counter standing still) therefore never gets a slow cycle.
#pragma once

namespace kestova::systems {

inline constexpr double kSlowCycleTicks = 9;

// Whether this host tick is a slow cycle, with the same answer whichever gauge the host calls
// first in the tick: slow_cycle_tick keeps the previous update's answer until the systems
// simulator has run in this one, so a panel with slow-cycle work of its own asks here. False
// while the systems simulator has not yet run at all.
bool slow_cycle_now();

}  // namespace kestova::systems
