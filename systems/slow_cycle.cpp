#include "systems/slow_cycle.h"

#include <limits>

#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/timer.h"

namespace kestova::systems {
namespace {
// Counted from the last slow cycle, and from tick 0 at load and at install.
logic::TickTimer g_since_slow_cycle = logic::TickTimer::at_least(kSlowCycleTicks).started_at(0);
// The tick counter at the step's last run; NaN before the first.
double g_step_ticks = std::numeric_limits<double>::quiet_NaN();
}  // namespace

void slow_cycle_install() {
    g_since_slow_cycle.start(0);
    g_step_ticks = std::numeric_limits<double>::quiet_NaN();
}

bool slow_cycle_this_tick() {
    double ticks = sim::read(state::SimVar::kTickCount);
    if (ticks == g_step_ticks) return state::slow_cycle_tick != 0;  // the step has run this tick
    logic::TickTimer ahead = g_since_slow_cycle;                       // what it will find
    return ahead.done(ticks);
}

void slow_cycle_step() {
    double ticks = sim::read(state::SimVar::kTickCount);
    g_step_ticks = ticks;
    if (g_since_slow_cycle.done(ticks)) {
        state::slow_cycle_tick = 1;
        g_since_slow_cycle.start(ticks);
    } else {
        state::slow_cycle_tick = 0;
    }
}

}  // namespace kestova::systems

// The steps of the systems simulator this file carries: the slow cycle is tick step 1, so that
// every slow-cycle step after it sees this tick's slow_cycle_tick.
#include "systems/steps.h"

namespace kestova::systems {
KESTOVA_SYSTEM_STEP(Install, 14, Once, slow_cycle_install)
KESTOVA_SYSTEM_STEP(Tick, 1, EveryTick, slow_cycle_step)
}  // namespace kestova::systems
