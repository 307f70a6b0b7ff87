// The module's one table of simulator-variable records, one per catalogued token, and the two
// ways gauges touch the simulator: read a variable (refreshed through the host right before the
// read) and send a key event.
//
//   double nh = sim::read(state::sim_var::kNh1);
//   int32_t flags = sim::read_int(state::sim_var::kNav1StationFlags);
//   sim::send(state::key_event::kStarter1);
#pragma once

#include <cstdint>

#include "module/host_interface.h"
#include "state/sim_catalogue.h"

namespace kestova::sim {

// The record of `token`; null for a token the catalogue does not list.
host::SimVarRecord* record(uint32_t token);

// Refreshes `token` from the host and returns its value as a double (an Int32 token converted).
// A token the catalogue does not list reads 0; with no host a record keeps its last value (0 at
// load).
double read(uint32_t token);
// The same as a 32-bit integer; a Float64 token goes through the saturating conversion.
int32_t read_int(uint32_t token);

// Sends a key event; value 0 unless given.
void send(uint32_t event, uint32_t value = 0);

}  // namespace kestova::sim
