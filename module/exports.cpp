// The module's exports: the linkage record through which the host finds the gauges, and the
// import table into which the host writes its panel function table.
#include "module/exports.h"

#include "module/registry.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace kestova::module {
namespace {

// All set-up and tear-down happens in the gauge callbacks; the module keeps nothing that needs
// the host's init and deinit.
void KESTOVA_HOSTCALL module_init_deinit() {}

void link_list(host::GaugeHeader* gauge, host::ElementList list, int depth) {
    // Trees are a few levels deep; a deeper one would be a cycle, a fault of the definitions.
    if (!list || depth > 64) return;
    for (host::ElementList e = list; *e; ++e) {
        (*e)->gauge = gauge;
        link_list(gauge, (*e)->children, depth + 1);
    }
}

}  // namespace

void link_elements() {
    for (host::GaugeHeader* gauge : kGaugeHeaders) link_list(gauge, gauge->elements, 0);
}

host::GaugeHeader* const kGaugeHeaders[87] = {
#define KESTOVA_GAUGE(index, ident, name, size, rects, callback, root, w, h) &gauge_header_##ident,
#include "module/gauge_table.def"
#undef KESTOVA_GAUGE
};

namespace {
// The element trees are constant data, complete before any code of the module runs; this links
// them to their gauges while the module loads.
[[maybe_unused]] const bool g_elements_linked = (link_elements(), true);
}  // namespace

}  // namespace kestova::module

extern "C" {

KESTOVA_EXPORT kestova::host::ImportTable ImportTable = {
    {kestova::host::kPanelsImportId, nullptr},
    {0, nullptr},
};

KESTOVA_EXPORT kestova::host::Linkage Linkage = {
    kestova::host::kModuleIdentifier,
    &kestova::module::module_init_deinit,
    &kestova::module::module_init_deinit,
    0,
    0,
    kestova::host::kModuleVersion,
    {
#define KESTOVA_GAUGE(index, ident, name, size, rects, callback, root, w, h) \
    &kestova::module::gauge_header_##ident,
#include "module/gauge_table.def"
#undef KESTOVA_GAUGE
        nullptr,
    },
};

#if defined(_WIN32)
// The module keeps no state that needs the loader's notifications.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
}
