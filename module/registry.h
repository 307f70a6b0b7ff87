// Building blocks of the gauge headers. A gauge file defines its header with
// KESTOVA_DEFINE_GAUGE, written at the start of a line; the build gives every other gauge of the
// table a stub with its root image only (KESTOVA_UNBUILT_GAUGE, in a generated file). The linker
// insists on exactly one definition per gauge.
#pragma once

#include "module/elements.h"
#include "module/gauge_table.h"
#include "module/host_interface.h"
#include "module/mouse_rows.h"
#include "state/held_reads.h"

namespace kestova::module {

// The seven element-list routines every header carries; they forward to the host with the first
// root of the first gauge.
void KESTOVA_HOSTCALL element_list_query();
void KESTOVA_HOSTCALL element_list_install(void* resource_file);
void KESTOVA_HOSTCALL element_list_initialize();
void KESTOVA_HOSTCALL element_list_update();
void KESTOVA_HOSTCALL element_list_generate(uint32_t phase);
void KESTOVA_HOSTCALL element_list_draw();
void KESTOVA_HOSTCALL element_list_kill();

constexpr host::GaugeHeader make_header(GaugeId id, host::ElementList elements,
                                        host::MouseRect* mouse_rects,
                                        host::GaugeCallback callback) {
    host::GaugeHeader h{};
    h.version = host::kGaugeHeaderVersion;
    h.name = row(id).name;
    h.elements = elements;
    h.query = &element_list_query;
    h.install = &element_list_install;
    h.initialize = &element_list_initialize;
    h.update = &element_list_update;
    h.generate = &element_list_generate;
    h.draw = &element_list_draw;
    h.kill = &element_list_kill;
    h.size_x_mm = row(id).size_x_mm;
    h.mouse_rects = mouse_rects;
    h.callback = callback;
    return h;
}

// The gauge's background image, as its row gives it. Its size is the bitmap's: the host reads
// it from the picture, the record has no room for it.
constexpr host::StaticImage make_root(GaugeId id, uint32_t flags = 0, host::ElementList children = nullptr) {
    return static_image(row(id).root_resource, 0, 0, flags, children);
}

// The callback of a gauge that answers only its install and its update, as many instruments do:
// KESTOVA_DEFINE_GAUGE(RMI, elements, rects, &module::install_and_update<&install, &update>).
template <void (*Install)(), void (*Update)(host::GaugeHeader*)>
void KESTOVA_HOSTCALL install_and_update(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceInstall) Install();
    if (service == host::kServiceUpdate) Update(gauge);
}

#define KESTOVA_GAUGE(index, ident, name, size, rects, callback, root, w, h) \
    extern host::GaugeHeader gauge_header_##ident;
#include "module/gauge_table.def"
#undef KESTOVA_GAUGE

// All headers in registration order.
extern host::GaugeHeader* const kGaugeHeaders[87];

// Points every element of every gauge at its owning gauge header, as the host expects of a
// static definition. Done once when the module loads, before the host reads Linkage.
void link_elements();

}  // namespace kestova::module

namespace kestova::module {

// A flight lasts from the first gauge's install to the last installed gauge's kill: the settings
// file is read once at its start and replaced once at its end, so a crash part-way through the
// end of a flight leaves the last flight's file whole rather than half of each.
void gauge_installing(const host::GaugeHeader* gauge);
void gauge_killed(const host::GaugeHeader* gauge);
// A host in the same process starting over as if the module had just been loaded (tests): the
// gauges a previous host left installed are forgotten, and their gathered writes dropped.
void forget_flight_for_new_load();

// Every service but the tick's two (install, initialize, kill, ...), out of the way of the tick:
// a new reading of the simulator, and the flight's bookkeeping around the gauge's callback.
void other_service(host::GaugeCallback callback, host::GaugeHeader* gauge, uint32_t service, uint32_t extra);

// What the host calls: the gauge's own callback between the flight's bookkeeping. One entry per
// callback, so the gauges of a family still share one.
template <host::GaugeCallback Callback>
void KESTOVA_HOSTCALL gauge_entry(host::GaugeHeader* gauge, uint32_t service, uint32_t extra) {
    // The simulator's variables are looked up once per pass of the host over the gauges.
    if (service == host::kServiceUpdate) [[likely]] {
        sim::pass_call(gauge->user_area[host::kUserAreaUpdatedInPass]);
    } else if (service == host::kServicePreDraw) [[likely]] {
        sim::pass_call(gauge->user_area[host::kUserAreaDrawnInPass]);
    } else {
        return other_service(Callback, gauge, service, extra);
    }
    Callback(gauge, service, extra);
}

// The header's callback: none for a gauge without one (it has no settings, so the flight need not
// see it), else the gauge's own behind the flight's bookkeeping.
template <host::GaugeCallback Callback>
constexpr host::GaugeCallback flight_entry() {
    if constexpr (Callback == nullptr) return nullptr;
    else return &gauge_entry<Callback>;
}

}  // namespace kestova::module

// Defines the header of a built gauge: KESTOVA_DEFINE_GAUGE(Electric, elements, rects, callback).
#define KESTOVA_DEFINE_GAUGE(ident, elements, rects, callback)                        \
    ::kestova::host::GaugeHeader kestova::module::gauge_header_##ident =              \
        ::kestova::module::make_header(::kestova::module::GaugeId::ident, elements, rects, \
                                       ::kestova::module::flight_entry<callback>())

// The stub of a gauge not built yet: header, name, size and background image. Used by the
// generated list of unbuilt gauges only.
#define KESTOVA_UNBUILT_GAUGE(ident)                                                   \
    namespace {                                                                        \
    host::StaticImage root_##ident = make_root(GaugeId::ident);                        \
    host::ElementHeader* elements_##ident[] = {&root_##ident.header, nullptr};         \
    }                                                                                  \
    host::GaugeHeader gauge_header_##ident =                                           \
        make_header(GaugeId::ident, elements_##ident, nullptr, nullptr);
