#include "module/host_ops.h"

#include "module/exports.h"
#include "module/registry.h"

namespace kestova::module {
namespace {

template <typename Fn>
Fn slot(host::Slot index) {
    host::PanelFunctionTable* table = panel_table();
    return table ? reinterpret_cast<Fn>(table->slots[index]) : nullptr;
}

host::ElementHeader* first_root() { return root_of(&gauge_header_System_Simulator); }

void forward(host::Slot index) {
    if (auto op = slot<host::ElementListOp>(index)) op(first_root());
}

void forward(host::Slot index, uint32_t extra) {
    if (auto op = slot<host::ElementListOpWithWord>(index)) op(first_root(), extra);
}

}  // namespace

host::PanelFunctionTable* panel_table() {
    return static_cast<host::PanelFunctionTable*>(ImportTable.panels.pointer);
}

void trigger_key_event(uint32_t event, uint32_t value) {
    if (auto op = slot<host::TriggerKeyEventOp>(host::kSlotTriggerKeyEvent)) op(event, value);
}

void open_panel_window(uint32_t ident) {
    if (auto op = slot<host::OpenPanelWindowOp>(host::kSlotOpenPanelWindow)) op(ident);
}

void lookup_variable(host::SimVarRecord& record) {
    if (auto op = slot<host::LookupVariableOp>(host::kSlotLookupVariable)) op(&record);
}

void KESTOVA_HOSTCALL element_list_query() { forward(host::kSlotElementQuery); }
void KESTOVA_HOSTCALL element_list_install(uint32_t extra) { forward(host::kSlotElementInstall, extra); }
void KESTOVA_HOSTCALL element_list_initialize() { forward(host::kSlotElementInitialize); }
void KESTOVA_HOSTCALL element_list_update() { forward(host::kSlotElementUpdate); }
void KESTOVA_HOSTCALL element_list_generate(uint32_t extra) { forward(host::kSlotElementGenerate, extra); }
void KESTOVA_HOSTCALL element_list_draw() { forward(host::kSlotElementDraw); }
void KESTOVA_HOSTCALL element_list_kill() { forward(host::kSlotElementKill); }

}  // namespace kestova::module
