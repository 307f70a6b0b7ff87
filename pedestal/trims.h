// What the three trim gauges share: the simulator's trim indicators held to full travel either
// way, so that a value the simulator should not give cannot throw a pointer off its scale.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::pedestal::trims {

inline constexpr double kFullTrim = 1.0;

inline double indicator(state::SimVar trim) {
    double v = sim::read(trim);
    return v > kFullTrim ? kFullTrim : v < -kFullTrim ? -kFullTrim : v;
}

// A trim's lit overlays and its pointers' lit twins, by their places among the gauge's children,
// all follow the pedestal floodlight (not the dome light, as the controls' twins do), and nothing
// else shows or hides them: the pass runs only when the floodlight or the power has changed since
// the last one (or since the gauge's install).
struct Pointer {
    uint32_t day, lit;
};
inline void floodlit(host::GaugeHeader* gauge, std::initializer_list<uint32_t> overlays, std::initializer_list<Pointer> pointers) {
    namespace logic = systems::logic;
    const bool lit = logic::lit(state::light_pedestal);
    if (!gauge || !logic::visibility_inputs_changed(gauge, 1 + lit)) return;
    const module::Children child(gauge);
    for (uint32_t n : overlays) logic::show_if(child[n], lit);
    for (const Pointer& p : pointers) logic::show_twin(child[p.day], child[p.lit], lit);
}

}  // namespace kestova::pedestal::trims
