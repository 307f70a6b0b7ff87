#include "systems/sim_access.h"

#include "module/host_ops.h"

namespace kestova::systems {
namespace {

// Room for every token the systems read; records are claimed on first use and kept for the run,
// so nothing is allocated on the tick path.
constexpr int kRecords = 64;
host::SimVarRecord g_records[kRecords];
int g_used = 0;

host::SimVarRecord* record_for(uint32_t token) {
    for (int i = 0; i < g_used; ++i)
        if (g_records[i].token == token) return &g_records[i];
    if (g_used == kRecords) return nullptr;
    host::SimVarRecord& r = g_records[g_used++];
    r = {};
    r.token = token;
    r.type = host::VarType::Float64;
    return &r;
}

}  // namespace

double sim_value(uint32_t token) {
    host::SimVarRecord* r = record_for(token);
    if (!r) return 0;
    module::lookup_variable(*r);
    return r->value.d;
}

}  // namespace kestova::systems
