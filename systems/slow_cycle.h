// The half-second pace of the systems: slow_cycle_tick is 1 on a tick at which the host's tick
// counter has moved on by 9 or more since the last slow cycle, else 0. A paused simulator (the
// counter standing still) therefore never gets a slow cycle.
#pragma once

namespace kestova::systems {

inline constexpr double kSlowCycleTicks = 9;

// Whether the host tick now running is a slow cycle, for a gauge that paces its own work by it.
// It answers the same before and after the systems simulator's own tick step has run, so a gauge
// keeps the same pace whichever order the host calls the gauges in (slow_cycle_tick itself still
// holds the last tick's value for a gauge called first).
bool slow_cycle_this_tick();

}  // namespace kestova::systems
