#include "state/sim_vars.h"

#include <array>
#include <cstdio>
#include <cstdlib>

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
// Each record's policy for values the simulator should not give, worked out once.
constexpr auto kPolicies = [] {
    std::array<state::HostilePolicy, kSimVariableCount> policies{};
    for (size_t i = 0; i < kSimVariableCount; ++i) policies[i] = state::hostile_policy(kSimVariables[i].unit);
    return policies;
}();

// The last value the host gave for each record: a look-up that gives nothing readable keeps it.
std::array<double, kSimVariableCount> g_last{};

}  // namespace

namespace detail {
std::array<Held, kSimVariableCount> held{};

double refresh(size_t position) {
    host::VarRecord* r = &g_records[position];
    module::lookup_variable(*r);
    double raw;
    if (module::decode_value(*r, raw)) g_last[position] = raw;
    const double value = state::tame(g_last[position], kPolicies[position]);
    held[position] = {reading::current, value};
    return value;
}
double checked(size_t position) {
    host::VarRecord fresh = g_records[position];
    module::lookup_variable(fresh);
    double raw = g_last[position];
    module::decode_value(fresh, raw);
    const double now = state::tame(raw, kPolicies[position]);
    if (now != held[position].value) {
        std::fprintf(stderr, "kestova: the held value of simulator variable %u is %.17g, but the host now gives %.17g\n",
                     kSimVariables[position].token, held[position].value, now);
        std::abort();
    }
    return held[position].value;
}
}  // namespace detail

// Every name of SimVar is a catalogued token, so its record always exists.
host::VarRecord* record(state::SimVar variable) { return &g_records[detail::position_of(variable)]; }

int32_t read_int(state::SimVar variable) { return module::to_int32(read(variable)); }

void send(state::KeyEvent event, uint32_t value) {
    module::trigger_key_event(state::code_of(event), value);
    new_reading();  // the simulator may have answered it already
}

}  // namespace kestova::sim
