// The frame benchmarks of the two EFIS displays: the display installed in-process with the host's
// variable look-up answered by the benchmark, the bench's Cairo canvas as the platform's, and a
// surface of the benchmark's first two arguments (width, height) handed to its canvas image;
// each iteration is one pre-draw and the surface finished as the bench finishes a tick. Every
// frame is drawn in full, or with `unchanged`, the frames are kept and each one after the first
// is the picture already in the bitmap: what a display parked on one picture costs. With
// `each_frame`, it runs before every frame to move what the frame shows.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"
#include "efis/frame_memory.h"
#include "module/exports.h"
#include "module/seam.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova::perf {

// `stage` runs after the install, which reads the settings file (a missing file gives defaults),
// and sets the cockpit state the frame is drawn from.
template <typename Stage>
void measure_frames(benchmark::State& st, host::GaugeHeader* gauge, void(KESTOVA_HOSTCALL* lookup)(host::VarRecord*),
                    Stage stage, bool unchanged = false, void (*each_frame)() = nullptr) {
    efis::testing::keep_frames(unchanged);
    static host::PanelFunctionTable table{};
    table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(lookup);
    ImportTable.panels.pointer = &table;
    static seam::PlatformServices services{};
    services.size = sizeof services;
    services.canvas = bench::canvas::services();
    kestova_host_seam()->set_platform(&services);

    auto* canvas = reinterpret_cast<host::StaticImage*>(gauge->elements[0]->children[0]);
    static bench::canvas::CanvasImage surface;
    if (bench::canvas::hand_over(*canvas, static_cast<int32_t>(st.range(0)), static_cast<int32_t>(st.range(1)),
                                 surface)) {
        gauge->callback(gauge, host::kServiceInstall, 0);
        stage();
        for (uint32_t service : {host::kServiceInitialize, host::kServicePreDraw}) gauge->callback(gauge, service, 0);
        for (auto _ : st) {
            if (each_frame) each_frame();
            gauge->callback(gauge, host::kServicePreDraw, 0);
            bench::canvas::finish_drawing(surface.surface);
        }
        st.counters["pixels"] = static_cast<double>(st.range(0) * st.range(1));
        gauge->callback(gauge, host::kServiceKill, 0);
        bench::canvas::take_back(*canvas, surface);
    } else {
        st.SkipWithError("no canvas");
    }
    kestova_host_seam()->set_platform(nullptr);
    ImportTable.panels.pointer = nullptr;
    efis::testing::keep_frames(true);
}

}  // namespace kestova::perf
