// Declarations of a gauge's writes, right and wrong: case 0 must compile, every other case must
// stop the compiler with the check it breaks (see check.sh).
#include "state/cockpit_writers.h"

namespace {
double g_private = 0;  // a gauge's own state, not a cockpit variable
}

#if CASE == 0  // exactly the column: Options writes four options, one of them shared
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, option_sound, Shared(no_spacebar_status));
#elif CASE == 1  // one of its variables left out
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, Shared(no_spacebar_status));
#elif CASE == 2  // a variable another gauge writes
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, option_sound, Shared(no_spacebar_status),
                     main_power_state);
#elif CASE == 3  // a shared variable not marked
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, option_sound, no_spacebar_status);
#elif CASE == 4  // a variable only this gauge writes marked shared
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, Shared(option_sound), Shared(no_spacebar_status));
#elif CASE == 5  // listed twice
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, option_sound, option_sound,
                     Shared(no_spacebar_status));
#elif CASE == 6  // not a cockpit variable
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, option_sound, Shared(no_spacebar_status),
                     g_private);
#endif
