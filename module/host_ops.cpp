/*
 * Passes calls between the gauges and the host through the host's function table, and turns the
 * variable records the host fills into doubles. Outgoing calls take their function pointer from
 * the table by slot number at the moment of the call, and do nothing while the table is null.
 * Reading a variable takes two steps in order: lookup_variable fills the record, then decode_value
 * picks the width and sign from its type code. The element_list callbacks run the other way,
 * handing the root element of one gauge header back to the host's own list operations.
 */
#include "module/host_ops.h"

#include <cstring>

#include "module/exports.h"
#include "module/registry.h"

namespace kestova::module {
namespace {

// The cast is unchecked, so Fn must match the signature the host keeps at that index. The table is
// fetched again on each call, so one that arrives late is picked up without any setup.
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

void forward(host::Slot index, void* handle) {
    if (auto op = slot<host::ElementListInstallOp>(index)) op(first_root(), handle);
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

void lookup_variable(host::VarRecord& record) {
    // With no table the type stays None, so a following decode_value returns false rather than
    // reading a stale value.
    record.type = host::VarType::None;
    if (auto op = slot<host::LookupVariableOp>(host::kSlotLookupVariable)) op(&record);
}

namespace {

// Copying bytes avoids the alignment and aliasing trouble of a pointer cast. T may be no wider
// than the value's storage, and a narrow T gets the low part only on a little-endian machine.
template <typename T>
T first_bytes(const host::VarValue& v) {
    T out;
    std::memcpy(&out, v.bytes, sizeof out);
    return out;
}

// A 48-bit integer in the low six bytes, sign taken from bit 47 when `is_signed`.
double wide48(const host::VarValue& v, bool is_signed) {
    uint64_t raw = first_bytes<uint64_t>(v) & 0x0000FFFFFFFFFFFFull;
    // Filling the top 16 bits extends the sign: raw 0xFFFFFFFFFFFF becomes -1 here, but
    // 281474976710655 when unsigned.
    if (is_signed && (raw & 0x0000800000000000ull)) return static_cast<double>(static_cast<int64_t>(raw | 0xFFFF000000000000ull));
    return static_cast<double>(raw);
}

template <typename T>
bool through_pointer(const host::VarValue& v, double& value) {
    const void* p = v.pointer;
    if (!p) return false;
    T out;
    std::memcpy(&out, p, sizeof out);
    value = static_cast<double>(out);
    return true;
}

}  // namespace

bool decode_value(const host::VarRecord& r, double& value) {
    using host::VarType;
    const host::VarValue& v = r.value;
    // Integers come out raw, with no scaling or digit decoding: a Bcd16 holding 0x1234 gives 4660.
    switch (r.type) {
        case VarType::Bool8:
        case VarType::UInt8:
        case VarType::Flags8:
        case VarType::Enum8: value = first_bytes<uint8_t>(v); return true;
        case VarType::SInt8: value = first_bytes<int8_t>(v); return true;
        case VarType::Bool16:
        case VarType::Angle16:
        case VarType::UInt16:
        case VarType::UFixed16:
        case VarType::Flags16:
        case VarType::Enum16:
        case VarType::Bcd16:
        case VarType::Bco16:
        case VarType::Var16: value = first_bytes<uint16_t>(v); return true;
        case VarType::SInt16:
        case VarType::SFixed16: value = first_bytes<int16_t>(v); return true;
        case VarType::Bool32:
        case VarType::Angle32:
        case VarType::UInt32:
        case VarType::UFixed32:
        case VarType::Flags32:
        case VarType::Enum32:
        case VarType::Var32:
        case VarType::Bool:
        case VarType::Flags:
        case VarType::Enum: value = first_bytes<uint32_t>(v); return true;
        case VarType::SInt32:
        case VarType::SFixed32: value = first_bytes<int32_t>(v); return true;
        case VarType::Angle48:
        case VarType::UFixed48: value = wide48(v, false); return true;
        case VarType::SInt48:
        case VarType::SFixed48: value = wide48(v, true); return true;
        // A double holds integers exactly only up to 2^53, so larger 64-bit values are rounded.
        case VarType::UInt64: value = static_cast<double>(first_bytes<uint64_t>(v)); return true;
        case VarType::SInt64:
        case VarType::SFixed64: value = static_cast<double>(first_bytes<int64_t>(v)); return true;
        case VarType::Float64: value = first_bytes<double>(v); return true;
        case VarType::PointerUInt32: return through_pointer<uint32_t>(v, value);
        case VarType::PointerSInt32: return through_pointer<int32_t>(v, value);
        case VarType::PointerFloat64: return through_pointer<double>(v, value);
        // There is no default label, so a code outside the enumeration also falls through to the
        // false below.
        case VarType::None:
        case VarType::Void:
        case VarType::PointerVoid:
        case VarType::Max: break;
    }
    return false;
}

void write_text(host::String* element, const char* text) {
    if (!element || !element->text) return;
    // A readout is a few characters: copied here rather than measured and copied by the library.
    char* out = element->text;
    // Stays 0 for null text, so the terminator below then empties the element.
    size_t n = 0;
    if (text)
        for (const size_t most = element->max_length; n < most && text[n] != '\0'; ++n) out[n] = text[n];
    // The terminator comes on top of max_length: with a width of 3, "12345" becomes "123" and the
    // zero goes to index 3, so the buffer needs max_length + 1 characters.
    out[n] = '\0';
}

// The argument's type picks the forward overload, and with it the signature the slot is called
// through: none, a pointer for install, a 32-bit word for generate.
void KESTOVA_HOSTCALL element_list_query() { forward(host::kSlotElementQuery); }
void KESTOVA_HOSTCALL element_list_install(void* resource_file) { forward(host::kSlotElementInstall, resource_file); }
void KESTOVA_HOSTCALL element_list_initialize() { forward(host::kSlotElementInitialize); }
void KESTOVA_HOSTCALL element_list_update() { forward(host::kSlotElementUpdate); }
void KESTOVA_HOSTCALL element_list_generate(uint32_t phase) { forward(host::kSlotElementGenerate, phase); }
void KESTOVA_HOSTCALL element_list_draw() { forward(host::kSlotElementDraw); }
void KESTOVA_HOSTCALL element_list_kill() { forward(host::kSlotElementKill); }

}  // namespace kestova::module
