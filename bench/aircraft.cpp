/*
 * Answers cockpit key events by writing simulator variables. Throttle and switch events take
 * effect in the store at once, while a starter event only leaves a request that the next advance
 * turns into engine speed.
 */
#include "bench/aircraft.h"

#include <algorithm>
#include <cmath>

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

struct SwitchEvent {
    KeyEvent event;
    SimVar token;
    double value;
};

// Events that simply set a simulator state.
constexpr SwitchEvent kSwitchEvents[] = {
    {KeyEvent::kMainDoorOpen, SimVar::kMainDoor, 1},
    {KeyEvent::kMainDoorClosed, SimVar::kMainDoor, 0},
    {KeyEvent::kKeepSwitch363On, SimVar::kSwitchState363, 1},
    {KeyEvent::kKeepSwitch364On, SimVar::kSwitchState364, 1},
    {KeyEvent::kKeepSwitch740On, SimVar::kSwitchState740, 1},
};

}  // namespace

// Rises linearly to a cap at 110: 55 gives 0.5 and 72 about 0.65. A non-finite or negative speed
// gives 0.
double Aircraft::np_for(double nh) {
    if (!std::isfinite(nh) || nh <= 0) return 0;
    return std::min(1.0, nh * 0.5 / 55.0);
}

void Aircraft::on_key_event(KeyEvent event, uint32_t value, SimStore& sim) {
    for (Engine& e : engines_)
        if (event == e.starter_event) e.cranking = true;
    // The throttle value is a signed lever position carried in the event's 32 bits.
    if (event == KeyEvent::kThrottle1Position) sim.set(SimVar::kThrottle1, static_cast<int32_t>(value));
    if (event == KeyEvent::kThrottle2Position) sim.set(SimVar::kThrottle2, static_cast<int32_t>(value));
    for (const SwitchEvent& s : kSwitchEvents)
        if (event == s.event) sim.set(s.token, s.value);
}

// Each starter event buys one step of 0.5, so cranking needs an event every tick. From 0 the
// engine lights at 60.5, since 60 itself is not above the threshold, and then climbs to 72
// unaided.
void Aircraft::advance(SimStore& sim) {
    for (Engine& e : engines_) {
        double nh = sim.get(e.nh_token);
        if (!std::isfinite(nh)) nh = 0;
        if (e.running && nh < kShutdownNh) e.running = false;  // the scenario stopped it
        bool moved = false;
        if (e.cranking && !e.running) {
            nh += kCrankPerTick;
            moved = true;
            if (nh > kLightOffNh) e.running = true;
        } else if (e.running && nh < kIdleNh) {
            nh = std::min(kIdleNh, nh + kRunUpPerTick);
            moved = true;
        }
        // Writing only after a move leaves speeds set by the scenario untouched.
        if (moved) {
            sim.set(e.nh_token, nh);
            sim.set(e.np_token, np_for(nh));
        }
        // Cleared even when the engine was already running, so an old request cannot crank it
        // after a later stop.
        e.cranking = false;
    }
}

}  // namespace kestova::bench
