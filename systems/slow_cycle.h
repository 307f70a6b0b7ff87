// The half-second pace of the systems: slow_cycle_tick is 1 on a tick at which the host's tick
// counter has moved on by 9 or more since the last slow cycle, else 0. A paused simulator (the
// counter standing still) therefore never gets a slow cycle.
#pragma once

namespace kestova::systems {

inline constexpr double kSlowCycleTicks = 9;

}  // namespace kestova::systems
