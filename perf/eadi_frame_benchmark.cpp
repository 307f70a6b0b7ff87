// One EADI frame (sphere, ladder, pitch numbers, wedges, deviations, heights, annunciations)
// drawn through the bench's Cairo canvas, the reference frame of bench/eadi_reference.h, at the
// design size and at twice and four times it.
#include "bench/eadi_reference.h"
#include "bench/sim_store.h"
#include "module/registry.h"
#include "perf/display_frames.h"
#include "state/cockpit_state.h"

using namespace kestova;

namespace {

bench::SimStore g_sim;

void KESTOVA_HOSTCALL lookup(host::VarRecord* record) { bench::fill_variable(*record, g_sim.get(record->token)); }

void eadi_frames(benchmark::State& st, bool unchanged) {
    perf::measure_frames(
        st, &module::gauge_header_EADI, &lookup,
        [] {
            bench::stage_eadi_reference(g_sim);
            state::avionics_sg1_pos = 1;  // the install read the switch from a settings file that has none
        },
        unchanged);
}
void eadi_frame(benchmark::State& st) { eadi_frames(st, false); }
void eadi_frame_unchanged(benchmark::State& st) { eadi_frames(st, true); }

BENCHMARK(eadi_frame)
    ->ArgNames({"w", "h"})
    ->Args({214, 173})
    ->Args({428, 346})
    ->Args({856, 692})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(eadi_frame_unchanged)->ArgNames({"w", "h"})->Args({214, 173})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
