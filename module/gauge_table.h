// The gauge table: every gauge the module registers, in registration order, with the facts the
// host reads from its header. Gauge files look their own row up here.
#pragma once

#include <cstdint>

namespace kestova::module {

enum class CallbackKind : uint8_t { Own, None, SharedA, SharedB, SharedC, SharedD, SharedE };

struct GaugeRow {
    uint32_t index;  // 1-based position in the table
    const char* name;
    uint32_t size_x_mm;
    int32_t mouse_rects;  // child rectangles of the finished gauge; -1: no rectangle list
    CallbackKind callback;
    uint32_t root_resource;  // the background image
    int32_t root_width;
    int32_t root_height;
};

enum class GaugeId : uint32_t {
#define KESTOVA_GAUGE(index, ident, name, size, rects, callback, root, w, h) ident = index,
#include "module/gauge_table.def"
#undef KESTOVA_GAUGE
};

inline constexpr GaugeRow kGaugeRows[] = {
#define KESTOVA_GAUGE(index, ident, name, size, rects, callback, root, w, h) \
    {index, name, size, rects, CallbackKind::callback, root, w, h},
#include "module/gauge_table.def"
#undef KESTOVA_GAUGE
};
static_assert(sizeof(kGaugeRows) / sizeof(kGaugeRows[0]) == 87);

constexpr const GaugeRow& row(GaugeId id) { return kGaugeRows[static_cast<uint32_t>(id) - 1]; }

}  // namespace kestova::module
