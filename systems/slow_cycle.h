// The half-second pace of the systems: slow_cycle_tick is 1 on a tick at which the host's tick
// counter has moved on by 9 or more since the last slow cycle, else 0. A paused simulator (the
// counter standing still) therefore never gets a slow cycle.
#pragma once

namespace kestova::systems {

inline constexpr double kSlowCycleTicks = 9;

// Whether the host's present tick is a slow cycle, for a panel that acts on the slow cycle: the
// same answer whether the host calls the panel before or after the systems simulation in the
// tick, so that what the panel sends does not move by a tick with the host's order of calls.
bool slow_cycle_this_tick();

}  // namespace kestova::systems
