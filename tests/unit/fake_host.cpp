/*
 * Stands in for the panel host by filling a function table whose entries record the module's calls
 * in the current FakeHost, or answer them from its simulator store. The constructor first resets
 * the module's static state, then publishes the table through ImportTable, from where the module's
 * calls come back into the functions here. Those functions share one global pointer to the host,
 * so one host should live at a time.
 */
#include "tests/unit/fake_host.h"

#include <cstring>

#include "module/numeric.h"
#include "module/registry.h"
#include "systems/electrical_power.h"

namespace kestova::testing {
namespace {

// The table's functions get no context argument, so this is their only way to the host. While it
// is null they record nothing.
FakeHost* g_host = nullptr;

void KESTOVA_HOSTCALL list_op(uint32_t slot, host::ElementHeader* root, uint32_t extra) {
    if (g_host) g_host->list_calls.push_back({slot, root, extra});
}
// The host call does not say which slot it came through, so each instantiation carries its slot
// number and has an address of its own for the table.
template <uint32_t Slot>
void KESTOVA_HOSTCALL plain_op(host::ElementHeader* root) { list_op(Slot, root, 0); }
template <uint32_t Slot>
void KESTOVA_HOSTCALL word_op(host::ElementHeader* root, uint32_t extra) { list_op(Slot, root, extra); }
// The resource-file handle of install is recorded by its low word, as the tests pass small numbers.
template <uint32_t Slot>
void KESTOVA_HOSTCALL handle_op(host::ElementHeader* root, void* handle) {
    list_op(Slot, root, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)));
}

uint32_t KESTOVA_HOSTCALL trigger(uint32_t event, uint32_t value) {
    if (g_host) g_host->keys.push_back({static_cast<state::KeyEvent>(event), value});
    return 0;
}

// An unknown token fails the test but is still answered, so the module carries on and further
// unknown tokens show up in the same run. lookup_answer comes last, so what it writes is what the
// module sees.
void KESTOVA_HOSTCALL lookup(host::VarRecord* record) {
    if (!g_host || !record) return;
    if (!g_host->sim.known(record->token)) {
        g_host->unknown_tokens.push_back(record->token);
        ADD_FAILURE() << "the module looked up simulator variable " << record->token
                      << ", which the catalogue does not list";
    }
    bench::fill_variable(*record, g_host->sim.get(record->token));
    // A host that answers with something else than it should, as a test sets it.
    if (g_host->lookup_answer) g_host->lookup_answer(*record);
}

int32_t KESTOVA_HOSTCALL open_window(uint32_t ident) {
    // A set: opening the same window twice leaves one entry.
    if (g_host) g_host->windows.insert(ident);
    return 1;
}

template <typename Fn>
void* as_slot(Fn fn) { return reinterpret_cast<void*>(fn); }

}  // namespace

FakeHost::FakeHost() {
    g_host = this;
    // The module's statics outlive a host, so without these three resets a test would start from
    // the state the previous one left.
    state::reset_cockpit_state();
    systems::electrical_power_forget_for_new_load();
    module::forget_flight_for_new_load();
    table.slots[host::kSlotElementQuery] = as_slot(&plain_op<host::kSlotElementQuery>);
    table.slots[host::kSlotElementInstall] = as_slot(&handle_op<host::kSlotElementInstall>);
    table.slots[host::kSlotElementInitialize] = as_slot(&plain_op<host::kSlotElementInitialize>);
    table.slots[host::kSlotElementUpdate] = as_slot(&plain_op<host::kSlotElementUpdate>);
    table.slots[host::kSlotElementGenerate] = as_slot(&word_op<host::kSlotElementGenerate>);
    table.slots[host::kSlotElementDraw] = as_slot(&plain_op<host::kSlotElementDraw>);
    table.slots[host::kSlotElementKill] = as_slot(&plain_op<host::kSlotElementKill>);
    table.slots[host::kSlotTriggerKeyEvent] = as_slot(&trigger);
    table.slots[host::kSlotLookupVariable] = as_slot(&lookup);
    table.slots[host::kSlotOpenPanelWindow] = as_slot(&open_window);
    ImportTable.panels.pointer = &table;
}

FakeHost::~FakeHost() {
    // The table is a member of this object, so the module's pointer to it must go before the
    // object does.
    ImportTable.panels.pointer = nullptr;
    if (g_host == this) g_host = nullptr;
}

void FakeHost::call(host::GaugeHeader* gauge, uint32_t service, uint32_t extra) {
    if (gauge->callback) gauge->callback(gauge, service, extra);
}

void FakeHost::tick(std::initializer_list<host::GaugeHeader*> gauges) {
    // The clock advances before the gauges are called, so all of them see the new tick.
    sim.advance_tick();
    for (host::GaugeHeader* g : gauges) call(g, host::kServiceUpdate);
}

}  // namespace kestova::testing
