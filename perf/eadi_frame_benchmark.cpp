// One EADI frame (sphere, ladder, pitch numbers, wedges, deviations, heights, annunciations)
// drawn through the bench's Cairo canvas, the reference frame of bench/eadi_reference.h, at the
// design size and at twice and four times it.
#include <benchmark/benchmark.h>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"
#include "bench/eadi_reference.h"
#include "bench/sim_store.h"
#include "module/exports.h"
#include "module/registry.h"
#include "module/seam.h"
#include "state/cockpit_state.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

using namespace kestova;

namespace {

bench::SimStore g_sim;

void KESTOVA_HOSTCALL lookup(host::VarRecord* record) { bench::fill_variable(*record, g_sim.get(record->token)); }

void eadi_frame(benchmark::State& st) {
    static host::PanelFunctionTable table{};
    table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
    ImportTable.panels.pointer = &table;
    static seam::PlatformServices services{};
    services.size = sizeof services;
    services.canvas = bench::canvas::services();
    kestova_host_seam()->set_platform(&services);
    bench::stage_eadi_reference(g_sim);

    host::GaugeHeader* gauge = &module::gauge_header_EADI;
    auto* canvas = reinterpret_cast<host::StaticImage*>(gauge->elements[0]->children[0]);
    static bench::canvas::CanvasImage surface;
    if (!bench::canvas::hand_over(*canvas, static_cast<int32_t>(st.range(0)), static_cast<int32_t>(st.range(1)),
                                  surface)) {
        st.SkipWithError("no canvas");
        return;
    }
    gauge->callback(gauge, host::kServiceInstall, 0);
    state::avionics_sg1_pos = 1;  // the install read the switch from a settings file that has none
    for (uint32_t service : {host::kServiceInitialize, host::kServicePreDraw}) gauge->callback(gauge, service, 0);
    for (auto _ : st) {
        gauge->callback(gauge, host::kServicePreDraw, 0);
        bench::canvas::finish_drawing(surface.surface);
    }
    st.counters["pixels"] = static_cast<double>(st.range(0) * st.range(1));
    gauge->callback(gauge, host::kServiceKill, 0);
    bench::canvas::take_back(*canvas, surface);
    kestova_host_seam()->set_platform(nullptr);
    ImportTable.panels.pointer = nullptr;
}

BENCHMARK(eadi_frame)
    ->ArgNames({"w", "h"})
    ->Args({214, 173})
    ->Args({428, 346})
    ->Args({856, 692})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
