// The bench's simple aircraft: it answers the key events the cockpit sends by moving the
// simulator variables a real aircraft would move. Starters spool the engine's Nh until it lights
// and runs up to idle; throttle-set events move the throttle levers; the main door opens and
// closes; the simulator switches the cockpit holds on go on.
//
// It moves only what it is asked to: an engine the starter never turned is left to the scenario.
#pragma once

#include <cstdint>

#include "bench/sim_store.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {

class Aircraft {
public:
    // A key event the module sent during the tick; its effect shows from the next tick.
    void on_key_event(state::KeyEvent event, uint32_t value, SimStore& sim);
    // One tick of the engines, after the store's own tick.
    void advance(SimStore& sim);

    static constexpr double kCrankPerTick = 0.5;    // % Nh a tick while the starter turns
    static constexpr double kLightOffNh = 60;       // the engine lights and runs on its own above
    static constexpr double kIdleNh = 72;
    static constexpr double kRunUpPerTick = 0.5;
    static constexpr double kShutdownNh = 50;       // a running engine set below this has stopped
    // Propeller speed as a fraction of rated: half of rated exactly at 55 % Nh, so that the
    // cockpit's two "engine running" tests agree.
    static double np_for(double nh);

private:
    struct Engine {
        state::SimVar nh_token;
        state::SimVar np_token;
        state::KeyEvent starter_event;
        bool cranking = false;
        bool running = false;
    };
    Engine engines_[2] = {{state::SimVar::kNh1, state::SimVar::kNp1, state::KeyEvent::kStarter1},
                          {state::SimVar::kNh2, state::SimVar::kNp2, state::KeyEvent::kStarter2}};
};

}  // namespace kestova::bench
