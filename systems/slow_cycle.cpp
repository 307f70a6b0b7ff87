#include "systems/slow_cycle.h"

#include "state/cockpit_state.h"
#include "systems/sim_access.h"
#include "systems/sim_tokens.h"

namespace kestova::systems {
namespace {
double g_last_slow_cycle = 0;
}

void slow_cycle_install() { g_last_slow_cycle = 0; }

void slow_cycle_step() {
    double ticks = sim_value(sim::kTickCounter);
    if (g_last_slow_cycle + kSlowCycleTicks <= ticks) {
        state::slow_cycle_tick = 1;
        g_last_slow_cycle = ticks;
    } else {
        state::slow_cycle_tick = 0;
    }
}

}  // namespace kestova::systems
