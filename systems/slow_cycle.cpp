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
