// Reading simulator variables: each token has one record, refreshed through the host right
// before its value is read.
#pragma once

#include <cstdint>

namespace kestova::systems {

// The current value of a simulator variable as a 64-bit float (0 before the host is there).
double sim_value(uint32_t token);

}  // namespace kestova::systems
