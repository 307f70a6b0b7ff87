// An event that simply sets a simulator state, as the main door and the held switches answer.
#pragma once

#include <span>

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {

struct SwitchEvent {
    state::KeyEvent event;
    state::SimVar token;
    double value;
};

inline void apply_switch_events(std::span<const SwitchEvent> events, state::KeyEvent event, SimStore& sim) {
    for (const SwitchEvent& s : events)
        if (event == s.event) sim.set(s.token, s.value);
}

}  // namespace kestova::bench
