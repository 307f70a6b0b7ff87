#include "systems/slow_cycle.h"

#include "state/cockpit_state.h"
#include "state/sim_vars.h"

namespace kestova::systems {
namespace {
double g_last_slow_cycle = 0;
}

void slow_cycle_install() { g_last_slow_cycle = 0; }

void slow_cycle_step() {
    double ticks = sim::read(state::SimVar::kTickCount);
    if (g_last_slow_cycle + kSlowCycleTicks <= ticks) {
        state::slow_cycle_tick = 1;
        g_last_slow_cycle = ticks;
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
