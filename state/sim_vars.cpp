#include "state/sim_vars.h"

#include <array>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "state/held_reads.h"

namespace kestova::sim {
namespace {

using state::kSimVariableCount;
using state::kSimVariables;

// The module sets only the token; the host's look-up fills the type code and the value.
std::array<host::VarRecord, kSimVariableCount> make_records() {
    std::array<host::VarRecord, kSimVariableCount> records{};
    for (size_t i = 0; i < kSimVariableCount; ++i) records[i].token = kSimVariables[i].token;
    return records;
}

std::array<host::VarRecord, kSimVariableCount> g_records = make_records();
// The last value the host gave for each record: a look-up that gives nothing readable keeps it.
std::array<double, kSimVariableCount> g_last{};
// The value last returned for each record, tamed, and the reading it was looked up in.
std::array<double, kSimVariableCount> g_held{};
std::array<uint64_t, kSimVariableCount> g_held_in{};

// Token -> record position, so that a read on the tick path costs one table step.
constexpr uint32_t kHighestToken = 888;
constexpr auto kPositionOf = [] {
    std::array<uint8_t, kHighestToken + 1> position{};
    position.fill(0xFF);
    for (size_t i = 0; i < kSimVariableCount; ++i) position[kSimVariables[i].token] = static_cast<uint8_t>(i);
    return position;
}();
static_assert(kSimVariableCount < 0xFF);
static_assert(kSimVariables[kSimVariableCount - 1].token == kHighestToken, "the catalogue is in token order");

}  // namespace

// Every name of SimVar is a catalogued token, so its record always exists.
host::VarRecord* record(state::SimVar variable) {
    return &g_records[kPositionOf[state::token_of(variable)]];
}

double read(state::SimVar variable) {
    const size_t position = kPositionOf[state::token_of(variable)];
    if (g_held_in[position] == reading::current) return g_held[position];
    host::VarRecord* r = &g_records[position];
    module::lookup_variable(*r);
    double raw;
    if (module::decode_value(*r, raw)) g_last[position] = raw;
    const double value = state::tame(g_last[position], kSimVariables[position].unit);
    g_held[position] = value;
    g_held_in[position] = reading::current;
    return value;
}

int32_t read_int(state::SimVar variable) { return module::to_int32(read(variable)); }

void send(state::KeyEvent event, uint32_t value) {
    module::trigger_key_event(state::code_of(event), value);
    new_reading();  // the simulator may have answered it already
}

}  // namespace kestova::sim
