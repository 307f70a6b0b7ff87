// The module's one table of simulator-variable records, one per catalogued token, and the two
// ways gauges touch the simulator: read a variable (refreshed through the host right before the
// read) and send a key event. Both take the catalogue's typed names, so a misspelt variable, a
// token outside the catalogue or a key event where a variable belongs does not compile.
//
//   double nh = sim::read(state::SimVar::kNh1);
//   int32_t flags = sim::read_int(state::SimVar::kNav1StationFlags);
//   sim::send(state::KeyEvent::kStarter1);
//
// Every value is held to its unit's policy on the way in (state::tame): gauge code never meets a
// NaN, an infinity or a value beyond its unit's range.
#pragma once

#include <cstdint>

#include "module/host_interface.h"
#include "state/sim_catalogue.h"

namespace kestova::sim {

// The record of a variable (its raw value as the host last wrote it).
host::VarRecord* record(state::SimVar variable);

// Refreshes the variable from the host and returns its value as a double (integer types
// converted), held to its unit's policy. With no host, or a look-up that leaves the type code
// unset, the variable keeps its last value (0 at load).
double read(state::SimVar variable);
// The same as a 32-bit integer.
int32_t read_int(state::SimVar variable);

// Sends a key event; value 0 unless given.
void send(state::KeyEvent event, uint32_t value = 0);

}  // namespace kestova::sim
