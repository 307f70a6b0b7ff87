// What gauges ask of the host: key events, simulator variables, panel windows, and showing or
// hiding their own elements. Every call is silent when the host has not handed over its function
// table yet, and every result of the host is ignored.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::module {

// The host's function table, as the host wrote it into ImportTable (null until then).
host::PanelFunctionTable* panel_table();

void trigger_key_event(uint32_t event, uint32_t value = 0);
void open_panel_window(uint32_t ident);

// Refreshes the record from the host (slot 40). The type code is cleared first: the host's
// look-up writes it together with the value, so a code still unset afterwards means the host
// gave nothing. Decode the value right after this.
void lookup_variable(host::VarRecord& record);

// The record's value as a double, read at the width and signedness its type code names (integer
// types in their raw host units). False, and `value` untouched, for a type that holds no number
// (none, void, an unknown code) or a null value pointer.
bool decode_value(const host::VarRecord& record, double& value);

// Writes a string element's text into the buffer the host made for it: at most the field width,
// always terminated. Nothing happens when the host gave no buffer.
void write_text(host::String* element, const char* text);

inline bool is_hidden(const host::ElementHeader* element) {
    return (element->image_flags & host::kImageHidden) != 0;
}
inline void set_shown(host::ElementHeader* element, bool shown) {
    if (shown)
        element->image_flags &= ~host::kImageHidden;
    else
        element->image_flags |= host::kImageHidden;
}
inline void show(host::ElementHeader* element) { set_shown(element, true); }
inline void hide(host::ElementHeader* element) { set_shown(element, false); }

// The root of a gauge and its children, reached only through the header the host passed in.
inline host::ElementHeader* root_of(host::GaugeHeader* gauge) {
    return gauge && gauge->elements ? gauge->elements[0] : nullptr;
}
// The number of the root's children. The lists are the module's own and never change, so they are
// counted once, at the first ask, and the count noted in the header: finding a child is then one
// step, not a walk along the list on every tick.
inline uint32_t child_count(host::GaugeHeader* gauge) {
    host::ElementHeader* root = root_of(gauge);
    if (!root || !root->children) return 0;
    double& noted = gauge->user_area[host::kUserAreaChildCount];
    uint64_t count = host::note_of(noted);
    if (count == 0) {
        while (root->children[count]) ++count;
        host::set_note(noted, ++count);
    }
    return static_cast<uint32_t>(count - 1);
}
inline host::ElementHeader* child_of(host::GaugeHeader* gauge, uint32_t n) {
    return n < child_count(gauge) ? gauge->elements[0]->children[n] : nullptr;
}

// A gauge's children, for an update that sets many of them. A place past the list is null.
struct Children {
    host::ElementHeader* root = nullptr;
    uint32_t count = 0;
    explicit Children(host::GaugeHeader* gauge) : root(root_of(gauge)), count(child_count(gauge)) {}
    host::ElementHeader* operator[](uint32_t n) const { return n < count ? root->children[n] : nullptr; }
};

}  // namespace kestova::module
