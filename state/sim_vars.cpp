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

host::SimVarRecord* record(uint32_t token) {
    if (token > kHighestToken || kPositionOf[token] == 0xFF) return nullptr;
    return &g_records[kPositionOf[token]];
}

double read(uint32_t token) {
    host::SimVarRecord* r = record(token);
    if (!r) return 0;
    module::lookup_variable(*r);
    return r->type == host::VarType::Int32 ? static_cast<double>(r->value.i32) : r->value.d;
}

int32_t read_int(uint32_t token) {
    host::SimVarRecord* r = record(token);
    if (!r) return 0;
    module::lookup_variable(*r);
    return r->type == host::VarType::Int32 ? r->value.i32 : module::to_int32(r->value.d);
}

void send(uint32_t event, uint32_t value) { module::trigger_key_event(event, value); }

}  // namespace kestova::sim
