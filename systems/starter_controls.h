// The start master and the start selector's own consequences, the same whether the crew works
// them on the Starter panel or with the E, Y and U keys: a start is asked for only at the turn
// of the selector with the master on, and switching the master off cancels it.
#pragma once

#include "state/cockpit_state.h"
#include "state/sim_vars.h"

namespace kestova::systems {

// Called after starter_master_start_pos has moved.
inline void after_start_master() {
    if (state::starter_master_start_pos == 0) state::engine_start_request = 0;
}

// Called after start_selector_pos has moved to an engine side (0 engine 1, 2 engine 2).
inline void after_start_selector_turn() {
    using namespace state;
    start_selector_time = sim::read(SimVar::kSimulationTime);
    if (starter_master_start_pos != 0) engine_start_request = start_selector_pos == 0 ? 1 : 2;
}

}  // namespace kestova::systems
