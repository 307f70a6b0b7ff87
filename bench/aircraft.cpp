#include "bench/aircraft.h"

#include <algorithm>
#include <cmath>

namespace kestova::bench {
namespace {

struct SwitchEvent {
    uint32_t event;
    uint32_t token;
    double value;
};

// Events that simply set a simulator state.
constexpr SwitchEvent kSwitchEvents[] = {
    {0x10210, 325, 1},  // main door open
    {0x10211, 325, 0},  // main door closed
    {0x102c2, 363, 1},
    {0x102c1, 364, 1},
    {0x102f5, 740, 1},
};

constexpr uint32_t kSetThrottle1 = 0x1017f, kSetThrottle2 = 0x10180;
constexpr uint32_t kThrottle1 = 128, kThrottle2 = 163;

}  // namespace

double Aircraft::np_for(double nh) {
    if (!std::isfinite(nh) || nh <= 0) return 0;
    return std::min(1.0, nh * 0.5 / 55.0);
}

void Aircraft::on_key_event(uint32_t event, uint32_t value, SimStore& sim) {
    for (Engine& e : engines_)
        if (event == e.starter_event) e.cranking = true;
    // The throttle value is a signed lever position carried in the event's 32 bits.
    if (event == kSetThrottle1) sim.set(kThrottle1, static_cast<int32_t>(value));
    if (event == kSetThrottle2) sim.set(kThrottle2, static_cast<int32_t>(value));
    for (const SwitchEvent& s : kSwitchEvents)
        if (event == s.event) sim.set(s.token, s.value);
}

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
        if (moved) {
            sim.set(e.nh_token, nh);
            sim.set(e.np_token, np_for(nh));
        }
        e.cranking = false;
    }
}

}  // namespace kestova::bench
