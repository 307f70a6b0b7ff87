#include "state/sim_vars.h"

#include <array>

#include "module/host_ops.h"
#include "module/numeric.h"

namespace kestova::sim {
namespace {

using state::kSimVariableCount;
using state::kSimVariables;

std::array<host::SimVarRecord, kSimVariableCount> make_records() {
    std::array<host::SimVarRecord, kSimVariableCount> records{};
    for (size_t i = 0; i < kSimVariableCount; ++i) {
        records[i].token = kSimVariables[i].token;
        records[i].type = kSimVariables[i].type == state::SimValueType::Int32 ? host::VarType::Int32
                                                                             : host::VarType::Float64;
    }
    return records;
}

std::array<host::SimVarRecord, kSimVariableCount> g_records = make_records();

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
host::SimVarRecord* record(state::SimVar variable) {
    return &g_records[kPositionOf[state::token_of(variable)]];
}

double read(state::SimVar variable) {
    host::SimVarRecord* r = record(variable);
    module::lookup_variable(*r);
    double raw = r->type == host::VarType::Int32 ? static_cast<double>(r->value.i32) : r->value.d;
    return state::tame(raw, kSimVariables[kPositionOf[state::token_of(variable)]].unit);
}

int32_t read_int(state::SimVar variable) { return module::to_int32(read(variable)); }

void send(state::KeyEvent event, uint32_t value) { module::trigger_key_event(state::code_of(event), value); }

}  // namespace kestova::sim
