// The cockpit window's frame: the bench's renderer composing a panel window from every gauge it
// places, at the window's 1024 x 768, in a cockpit brought to a steady state by a scenario (the
// default run: battery on, the displays powered). The window draws one such frame a tick, so at
// 18 ticks a second a frame, with the tick itself, has 55 ms.
//
//   cockpit_frame_benchmark [--module PATH] [--scenario FILE] [--panel FILE] [--art DIR] [benchmark flags]
//
//   main_panel        the main panel alone (what the figure is held to);
//   with_overhead     the main panel and the overhead pop-up over it;
//   tick_and_frame    one live step: the bench's tick and the main panel's frame.
// Medians: --benchmark_repetitions=10 --benchmark_report_aggregates_only=true.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/panel_config.h"
#include "bench/render.h"
#include "bench/scenario.h"
#include "perf/run_benchmarks.h"

using namespace kestova;
namespace fs = std::filesystem;

namespace {

struct Options {
    std::string module = KESTOVA_BUILD_DIR "/Kestova.so";
    std::string scenario = KESTOVA_SOURCE_DIR "/scenarios/default.scn";
    std::string panel = KESTOVA_BUILD_DIR "/panel.cfg";
    std::string art = KESTOVA_BUILD_DIR "/artwork";
};
Options g_options;

struct Cockpit {
    bench::PanelConfig panel;
    std::unique_ptr<bench::Bench> bench;
    std::unique_ptr<bench::ArtLibrary> art;
    bench::WindowLayout main, overhead;
    double overhead_x = 0, overhead_y = 0;  // where the window puts the pop-up
    cairo_surface_t* surface = nullptr;
    std::string error;
    ~Cockpit() {
        if (surface) cairo_surface_destroy(surface);
    }
};
std::unique_ptr<Cockpit> g_cockpit;

// One cockpit for the whole run: the bench is the module's only host in the process.
Cockpit& cockpit() {
    if (g_cockpit) return *g_cockpit;
    g_cockpit = std::make_unique<Cockpit>();
    Cockpit& c = *g_cockpit;
    std::error_code ec;
    fs::path workdir = fs::temp_directory_path() / ("kestova-frame-" + std::to_string(::getpid()));
    fs::remove_all(workdir, ec);
    fs::create_directories(workdir / "Gauges", ec);
    fs::create_directories(workdir / "Sound", ec);
    std::vector<bench::Action> actions;
    if (!bench::parse_scenario(g_options.scenario, actions, c.error) ||
        !bench::read_panel_config(g_options.panel, "Kestova", c.panel, c.error))
        return c;
    fs::current_path(workdir, ec);
    c.bench = std::make_unique<bench::Bench>();
    bench::Bench& b = *c.bench;
    if (!b.load(g_options.module, c.error)) return c;
    std::vector<std::string> names;
    for (const bench::PlacedGauge& g : c.panel.gauges()) names.push_back(g.name);
    if (!b.place(names, c.error)) return c;
    b.set_art_dir(g_options.art);
    b.install();
    bench::RunResult result = bench::run_scenario(b, actions, workdir.string());
    if (result.failures > 0 || result.stopped)
        std::fprintf(stderr, "cockpit_frame_benchmark: %d check(s) of %s failed; measuring the cockpit as it stands\n",
                     result.failures, g_options.scenario.c_str());
    bench::register_fonts();
    c.art = std::make_unique<bench::ArtLibrary>(g_options.art);
    // The main panel is the window shown when the panel loads; the overhead is the first pop-up.
    const bench::PanelWindow* overhead = nullptr;
    for (const bench::PanelWindow& w : c.panel.windows) {
        if (!w.visible && !overhead) overhead = &w;
        if (w.visible && c.main.items.empty() && !bench::layout_window(b, w, *c.art, c.main, c.error)) return c;
    }
    if (overhead && !bench::layout_window(b, *overhead, *c.art, c.overhead, c.error)) return c;
    if (c.main.items.empty()) {
        c.error = "the panel configuration shows no main panel";
        return c;
    }
    if (overhead) {
        c.overhead_x = std::round(overhead->pos_x * c.main.width);
        c.overhead_y = std::round(overhead->pos_y * c.main.height);
    }
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, c.main.width, c.main.height);
    return c;
}

void draw(Cockpit& c, bool with_overhead) {
    bench::StateLookup states = [&c](const host::ElementHeader* e) { return c.bench->state_of(e); };
    cairo_t* cr = cairo_create(c.surface);
    bench::draw_window(cr, c.main, states, *c.art);
    if (with_overhead) {
        cairo_translate(cr, c.overhead_x, c.overhead_y);
        bench::draw_window(cr, c.overhead, states, *c.art);
    }
    cairo_destroy(cr);
    cairo_surface_flush(c.surface);
}

void frame(benchmark::State& st, bool with_overhead, bool with_tick) {
    Cockpit& c = cockpit();
    if (!c.error.empty()) return st.SkipWithError(c.error.c_str());
    for (auto _ : st) {
        if (with_tick) c.bench->tick();
        draw(c, with_overhead);
    }
    st.counters["gauges"] = static_cast<double>(c.main.items.size() + (with_overhead ? c.overhead.items.size() : 0));
    st.counters["width"] = c.main.width;
    st.counters["height"] = c.main.height;
}

void take_options(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string* into = a == "--module"     ? &g_options.module
                            : a == "--scenario" ? &g_options.scenario
                            : a == "--panel"    ? &g_options.panel
                            : a == "--art"      ? &g_options.art
                                                : nullptr;
        if (!into) {
            argv[out++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "cockpit_frame_benchmark: %s needs a value\n", a.c_str());
            std::exit(2);
        }
        *into = fs::absolute(argv[++i]).string();
    }
    argc = out;
}

}  // namespace

int main(int argc, char** argv) {
    take_options(argc, argv);
    benchmark::RegisterBenchmark("cockpit_frame/main_panel", frame, false, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cockpit_frame/with_overhead", frame, true, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cockpit_frame/tick_and_frame", frame, false, true)->Unit(benchmark::kMillisecond);
    int status = perf::run_benchmarks(argc, argv);
    g_cockpit.reset();
    return status;
}
