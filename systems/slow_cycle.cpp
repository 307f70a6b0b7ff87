#include "systems/slow_cycle.h"

#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/timer.h"

namespace kestova::systems {
namespace {
// Counted from the last slow cycle, and from tick 0 at load and at install.
logic::TickTimer g_since_slow_cycle = logic::TickTimer::at_least(kSlowCycleTicks).started_at(0);
// The tick counter at the step's last run, and whether that run was a slow cycle.
double g_stepped_at = -1;
bool g_stepped_slow = false;
}

void slow_cycle_install() { g_since_slow_cycle.start(0); }

void slow_cycle_step() {
    double ticks = sim::read(state::SimVar::kTickCount);
    g_stepped_at = ticks;
    g_stepped_slow = g_since_slow_cycle.done(ticks);
    if (g_stepped_slow) {
        state::slow_cycle_tick = 1;
        g_since_slow_cycle.start(ticks);
    } else {
        state::slow_cycle_tick = 0;
    }
}

bool slow_cycle_this_tick() {
    double ticks = sim::read(state::SimVar::kTickCount);
    if (ticks == g_stepped_at) return g_stepped_slow;
    logic::TickTimer ahead = g_since_slow_cycle;  // as the step will find it
    return ahead.done(ticks);
}

}  // namespace kestova::systems

// The steps of the systems simulator this file carries: the slow cycle is tick step 1, so that
// every slow-cycle step after it sees this tick's slow_cycle_tick.
#include "systems/steps.h"

namespace kestova::systems {
KESTOVA_SYSTEM_STEP(Install, 14, Once, slow_cycle_install)
KESTOVA_SYSTEM_STEP(Tick, 1, EveryTick, slow_cycle_step)
}  // namespace kestova::systems
