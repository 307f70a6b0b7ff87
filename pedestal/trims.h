// What the three trim gauges share: the simulator's trim indicators held to full travel either
// way, so that a value the simulator should not give cannot throw a pointer off its scale.
#pragma once

#include "state/sim_vars.h"

namespace kestova::pedestal::trims {

inline constexpr double kFullTrim = 1.0;

inline double indicator(state::SimVar trim) {
    double v = sim::read(trim);
    return v > kFullTrim ? kFullTrim : v < -kFullTrim ? -kFullTrim : v;
}

}  // namespace kestova::pedestal::trims
