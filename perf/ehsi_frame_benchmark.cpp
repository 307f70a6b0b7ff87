// One EHSI frame (readouts, card, pointers) drawn through the bench's Cairo canvas, full rose and
// arc, at the design size and at four times it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"
#include "module/exports.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "module/seam.h"
#include "state/cockpit_state.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

using namespace kestova;

namespace {

double sim_value(uint32_t token) {
    switch (token) {
        case 81: return 30;
        case 107: return 60;
        case 45: return 90;
        case 42: return 1;
        case 43: return 1;
        case 40: return 40;
        case 25: return 16384;
        case 31: return 12.3;
        case 32: return 200;
        case 39: return 300;
        case 35:
        case 36: return -1;
        default: return 0;
    }
}

void KESTOVA_HOSTCALL lookup(host::VarRecord* record) { bench::fill_variable(*record, sim_value(record->token)); }

void ehsi_frame(benchmark::State& st) {
    static host::PanelFunctionTable table{};
    table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
    ImportTable.panels.pointer = &table;
    static seam::PlatformServices services{};
    services.size = sizeof services;
    services.canvas = bench::canvas::services();
    kestova_host_seam()->set_platform(&services);
    state::reset_cockpit_state();
    state::main_power_state = 2;
    state::avionics_sg1_pos = 1;
    state::EFISCPNeedle1 = 1;
    state::EFISCPNeedle2 = 2;
    state::EFISCPEHSIMode = st.range(2) ? 1 : 0;

    host::GaugeHeader* gauge = &module::gauge_header_EHSI;
    auto* canvas = reinterpret_cast<host::StaticImage*>(gauge->elements[0]->children[0]);
    static bench::canvas::CanvasImage surface;
    if (!bench::canvas::hand_over(*canvas, static_cast<int32_t>(st.range(0)), static_cast<int32_t>(st.range(1)),
                                  surface)) {
        st.SkipWithError("no canvas");
        return;
    }
    for (uint32_t service : {host::kServiceInstall, host::kServiceInitialize, host::kServicePreDraw})
        gauge->callback(gauge, service, 0);
    for (auto _ : st) {
        gauge->callback(gauge, host::kServicePreDraw, 0);
        bench::canvas::finish_drawing(surface.surface);
    }
    gauge->callback(gauge, host::kServiceKill, 0);
    bench::canvas::take_back(*canvas, surface);
    kestova_host_seam()->set_platform(nullptr);
    ImportTable.panels.pointer = nullptr;
}

BENCHMARK(ehsi_frame)
    ->ArgNames({"w", "h", "rose"})
    ->Args({214, 173, 1})
    ->Args({214, 173, 0})
    ->Args({856, 692, 1})
    ->Args({856, 692, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
