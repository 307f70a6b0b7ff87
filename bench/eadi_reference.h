// The attitude display's reference frame, one cockpit state that its picture tools and its
// benchmark draw: on the glideslope at 450 ft above the field, banked 12 degrees, pitched 2.5,
// the flight director on, the middle marker sounding, the localiser and the airspeed mode
// active with the glideslope, the decision height at 200 ft.
#pragma once

#include "bench/sim_store.h"

namespace kestova::bench {

// Sets the simulator variables in `sim` and the cockpit variables the display reads.
void stage_eadi_reference(SimStore& sim);

}  // namespace kestova::bench
