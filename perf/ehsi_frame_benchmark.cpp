// One EHSI frame (readouts, card, pointers) drawn through the bench's Cairo canvas, full rose and
// arc, at the design size and at four times it; also in a turn, where every frame differs.
#include "bench/sim_store.h"
#include "module/registry.h"
#include "perf/display_frames.h"
#include "state/cockpit_state.h"

using namespace kestova;

namespace {

double g_heading = 30;

double sim_value(uint32_t token) {
    switch (token) {
        case 81: return g_heading;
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

void ehsi_frames(benchmark::State& st, bool unchanged, void (*each_frame)() = nullptr) {
    g_heading = 30;
    perf::measure_frames(
        st, &module::gauge_header_EHSI, &lookup,
        [&st] {
            state::reset_cockpit_state();
            state::main_power_state = 2;
            state::avionics_sg1_pos = 1;
            state::EFISCPNeedle1 = 1;
            state::EFISCPNeedle2 = 2;
            state::EFISCPEHSIMode = st.range(2) ? 1 : 0;
        },
        unchanged, each_frame);
}
void ehsi_frame(benchmark::State& st) { ehsi_frames(st, false); }
// A standard-rate turn seen at 18 frames a second: the card, its letters and every pointer move
// by a sixth of a degree each frame, so no two frames are alike.
void ehsi_frame_turning(benchmark::State& st) {
    ehsi_frames(st, false, [] {
        g_heading += 3.0 / 18.0;
        if (g_heading >= 360) g_heading -= 360;
    });
}
void ehsi_frame_unchanged(benchmark::State& st) { ehsi_frames(st, true); }

BENCHMARK(ehsi_frame)
    ->ArgNames({"w", "h", "rose"})
    ->Args({214, 173, 1})
    ->Args({214, 173, 0})
    ->Args({856, 692, 1})
    ->Args({856, 692, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ehsi_frame_turning)
    ->ArgNames({"w", "h", "rose"})
    ->Args({214, 173, 1})
    ->Args({214, 173, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ehsi_frame_unchanged)->ArgNames({"w", "h", "rose"})->Args({214, 173, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
