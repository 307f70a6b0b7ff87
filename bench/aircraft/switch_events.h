// A system whose events simply set a simulator state, as the main door and the held switches
// answer: `using Doors = SwitchEvents<kDoorEvents>;`.
#pragma once

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {

struct SwitchEvent {
    state::KeyEvent event;
    state::SimVar token;
    double value;
};

template <const auto& kEvents>
class SwitchEvents : public AircraftSystem {
public:
    void on_key_event(state::KeyEvent event, uint32_t, SimStore& sim) override {
        for (const SwitchEvent& s : kEvents)
            if (event == s.event) sim.set(s.token, s.value);
    }
};

}  // namespace kestova::bench
