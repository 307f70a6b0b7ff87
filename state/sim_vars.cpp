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

namespace {
// What the host gives for the record now, held to its unit's policy; a look-up that gives
// nothing readable gives the last value it gave. `into` takes the host's answer.
double look_up(size_t position, host::VarRecord& into, double& last) {
    module::lookup_variable(into);
    // Most simulator variables come as a double: taken as it stands; the rest decoded by type.
    if (into.type == host::VarType::Float64) [[likely]]
        last = into.value.d;
    else
        module::decode_value(into, last);
    return state::tame(last, kPolicies[position]);
}
}  // namespace

double refresh(size_t position) {
    const double value = look_up(position, g_records[position], g_last[position]);
    held[position] = {reading::current, value};
    return value;
}

double checked(size_t position) {
    host::VarRecord fresh = g_records[position];
    double last = g_last[position];
    const double now = look_up(position, fresh, last);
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
