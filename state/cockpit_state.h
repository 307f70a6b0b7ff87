// The register of module-wide cockpit variables. One panel thread reads and writes them; there
// is no locking and no per-instance copy.
#pragma once

#include <cstdint>
#include <span>

#include "module/seam.h"

namespace kestova::state {

#define KESTOVA_VAR(type, name, initial, writers) extern type name;
#include "state/cockpit_variables.def"
#undef KESTOVA_VAR

// Every variable by name, with the gauges that may write it, in register order: the bench reads,
// stages and traces them through this.
std::span<const seam::VariableInfo> directory();

// Puts every variable back to its initial value (a fresh module load).
void reset_cockpit_state();

}  // namespace kestova::state
