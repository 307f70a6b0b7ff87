// The module's one table of simulator-variable records, one per catalogued token, and the two
// ways gauges touch the simulator: read a variable (looked up from the host once per reading)
// and send a key event. Both take the catalogue's typed names, so a misspelt variable, a
// token outside the catalogue or a key event where a variable belongs does not compile.
//
//   double nh = sim::read(state::SimVar::kNh1);
//   int32_t flags = sim::read_int(state::SimVar::kNav1StationFlags);
//   sim::send(state::KeyEvent::kStarter1);
//
// Every value is held to its unit's policy on the way in (state::tame): gauge code never meets a
// NaN, an infinity or a value beyond its unit's range.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "module/host_interface.h"
#include "state/held_reads.h"
#include "state/sim_catalogue.h"

namespace kestova::sim {

// The record of a variable (its raw value as the host last wrote it).
host::VarRecord* record(state::SimVar variable);

namespace detail {
// Token -> record position, so that a read costs one table step (none for a constant variable).
inline constexpr uint32_t kHighestToken = 888;
inline constexpr auto kPositionOf = [] {
    std::array<uint8_t, kHighestToken + 1> position{};
    position.fill(0xFF);
    for (size_t i = 0; i < state::kSimVariableCount; ++i) position[state::kSimVariables[i].token] = static_cast<uint8_t>(i);
    return position;
}();
static_assert(state::kSimVariableCount < 0xFF);
static_assert(state::kSimVariables[state::kSimVariableCount - 1].token == kHighestToken, "the catalogue is in token order");
constexpr size_t position_of(state::SimVar variable) { return kPositionOf[state::token_of(variable)]; }

// The value each variable last read as, and the reading it was looked up in (side by side: a
// read touches one place).
struct Held {
    uint64_t reading;
    double value;
};
extern std::array<Held, state::kSimVariableCount> held;
// Looks the variable up from the host and holds it for the reading now running.
double refresh(size_t position);
// A build for the sanitizers checks every held value against a fresh look-up and stops the
// process at the first one that differs: a host whose simulator moved within a pass, or a call
// into the module that should have started a reading and did not.
double checked(size_t position);
}  // namespace detail

// The variable's value as a double (integer types converted), held to its unit's policy: looked
// up from the host at the first read of each reading (see held_reads.h), the same value after
// that. With no host, or a look-up that leaves the type code unset, the variable keeps its last
// value (0 at load).
inline double read(state::SimVar variable) {
    const size_t position = detail::position_of(variable);
    const detail::Held& h = detail::held[position];
#if defined(KESTOVA_CHECK_HELD_READS)
    if (h.reading == reading::current) return detail::checked(position);
#else
    if (h.reading == reading::current) return h.value;
#endif
    return detail::refresh(position);
}
// The same as a 32-bit integer.
int32_t read_int(state::SimVar variable);

// Sends a key event; value 0 unless given.
void send(state::KeyEvent event, uint32_t value = 0);

}  // namespace kestova::sim
