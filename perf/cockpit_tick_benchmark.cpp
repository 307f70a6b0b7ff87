// The whole cockpit's tick on the real module binary, as the bench loads it: every placed gauge's
// update and pre-draw and every element callback of one frame, in a cockpit brought to a steady
// state by a scenario (the default run: battery on, the displays powered).
//
//   cockpit_tick_benchmark [--module PATH]... [--scenario FILE] [--art DIR] [benchmark flags]
//
// Each module given (default: the build's Kestova.so) is measured in turn in the same run, so a
// change can be weighed against main's module side by side: the difference of the medians is what
// the change adds. Per module:
//   bench        one bench tick: the aircraft, the module, and the bench's own bookkeeping
//                (element states, write tracing, the timeline);
//   module       the module's calls alone, as a host makes them, with the EFIS displays drawing;
//   module_logic the same without the gauges that draw on a canvas (the EFIS displays), whose
//                drawing dwarfs the rest: this is the figure the gauges' logic is held to.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/element_call.h"
#include "bench/scenario.h"
#include "perf/run_benchmarks.h"
#include "module/host_interface.h"

using namespace kestova;
namespace fs = std::filesystem;

namespace {

struct Options {
    std::vector<std::string> modules;
    std::string scenario = KESTOVA_SOURCE_DIR "/scenarios/default.scn";
    std::string art = KESTOVA_BUILD_DIR "/artwork";
};
Options g_options;

// One element callback a host calls each frame.
struct ElementCall {
    host::ElementHeader* element;
};

// The module's calls of one frame, collected once after the cockpit settles.
struct Frame {
    std::vector<host::GaugeHeader*> gauges;
    std::vector<ElementCall> elements;  // in tree order, root first
};

bool draws_on_canvas(const bench::Bench& b, const bench::Gauge& g) {
    for (host::ElementHeader* e : b.elements_of(g))
        if (e->kind == host::ElementKind::StaticImage && (e->image_flags & host::kImageCanvas)) return true;
    return false;
}

bool has_callback(const host::ElementHeader* e) {
    switch (e->kind) {
        case host::ElementKind::Needle: return reinterpret_cast<const host::Needle*>(e)->value != nullptr;
        case host::ElementKind::Icon: return reinterpret_cast<const host::Icon*>(e)->value != nullptr;
        case host::ElementKind::String: return reinterpret_cast<const host::String*>(e)->value != nullptr;
        case host::ElementKind::Slider: {
            auto* s = reinterpret_cast<const host::Slider*>(e);
            return s->value_x || s->value_y;
        }
        case host::ElementKind::MovingImage: {
            auto* m = reinterpret_cast<const host::MovingImage*>(e);
            return m->value_x || m->value_y;
        }
        case host::ElementKind::Sprite: {
            auto* s = reinterpret_cast<const host::Sprite*>(e);
            return s->value_x || s->value_y || s->value_rotation;
        }
        case host::ElementKind::StaticImage: return false;
    }
    return false;
}

// One cockpit at a time: the bench is the module's only host in the process.
struct Cockpit {
    std::string module;
    fs::path workdir;
    std::unique_ptr<bench::Bench> bench;
    Frame all, logic;
    std::string error;
};
std::unique_ptr<Cockpit> g_cockpit;

Cockpit* cockpit_for(const std::string& module) {
    if (g_cockpit && g_cockpit->module == module) return g_cockpit.get();
    g_cockpit.reset();
    auto c = std::make_unique<Cockpit>();
    c->module = module;
    std::error_code ec;
    c->workdir = fs::temp_directory_path() / ("kestova-tick-" + std::to_string(::getpid()));
    fs::remove_all(c->workdir, ec);
    fs::create_directories(c->workdir / "Gauges", ec);
    fs::create_directories(c->workdir / "Sound", ec);
    fs::current_path(c->workdir, ec);
    std::vector<bench::Action> actions;
    c->bench = std::make_unique<bench::Bench>();
    bench::Bench& b = *c->bench;
    if (!bench::parse_scenario(g_options.scenario, actions, c->error) || !b.load(module, c->error)) {
        g_cockpit = std::move(c);
        return g_cockpit.get();
    }
    b.place_all();
    b.set_art_dir(g_options.art);
    b.install();
    bench::RunResult result = bench::run_scenario(b, actions, c->workdir.string());
    // A base module where the change's gauges are still stubs fails the checks that need them;
    // the cockpit is still the one the same run leaves, which is what the comparison wants.
    if (result.failures > 0 || result.stopped)
        std::fprintf(stderr, "cockpit_tick_benchmark: %s: %d check(s) failed on %s; measuring the cockpit as it stands\n",
                     g_options.scenario.c_str(), result.failures, module.c_str());
    for (const bench::Gauge& g : b.gauges()) {
        if (!g.header->callback) continue;
        bool canvas = draws_on_canvas(b, g);
        c->all.gauges.push_back(g.header);
        if (!canvas) c->logic.gauges.push_back(g.header);
        for (host::ElementHeader* e : b.elements_of(g)) {
            if (!has_callback(e)) continue;
            c->all.elements.push_back({e});
            if (!canvas) c->logic.elements.push_back({e});
        }
    }
    g_cockpit = std::move(c);
    return g_cockpit.get();
}

void run_frame(const Frame& f) {
    for (host::GaugeHeader* g : f.gauges) g->callback(g, host::kServiceUpdate, 0);
    for (host::GaugeHeader* g : f.gauges) g->callback(g, host::kServicePreDraw, 0);
    double sum = 0;
    for (const ElementCall& c : f.elements) sum += bench::call_element(c.element);
    benchmark::DoNotOptimize(sum);
}

void bench_tick(benchmark::State& st, std::string module) {
    Cockpit* c = cockpit_for(module);
    if (!c->error.empty()) return st.SkipWithError(c->error.c_str());
    for (auto _ : st) c->bench->tick();
}

void module_frame(benchmark::State& st, std::string module, bool logic_only) {
    Cockpit* c = cockpit_for(module);
    if (!c->error.empty()) return st.SkipWithError(c->error.c_str());
    const Frame& f = logic_only ? c->logic : c->all;
    for (auto _ : st) run_frame(f);
    st.counters["gauges"] = static_cast<double>(f.gauges.size());
    st.counters["element_calls"] = static_cast<double>(f.elements.size());
}

// Takes this program's own options out of argv before the benchmark library reads the rest.
void take_options(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& to) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "cockpit_tick_benchmark: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            to = argv[++i];
        };
        if (a == "--module") {
            std::string m;
            value(m);
            g_options.modules.push_back(fs::absolute(m).string());
        } else if (a == "--scenario") {
            value(g_options.scenario);
            g_options.scenario = fs::absolute(g_options.scenario).string();
        } else if (a == "--art") {
            value(g_options.art);
            g_options.art = fs::absolute(g_options.art).string();
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    if (g_options.modules.empty()) g_options.modules.push_back(KESTOVA_BUILD_DIR "/Kestova.so");
}

}  // namespace

int main(int argc, char** argv) {
    take_options(argc, argv);
    for (size_t i = 0; i < g_options.modules.size(); ++i) {
        const std::string& m = g_options.modules[i];
        std::string label = g_options.modules.size() == 1 ? "" : "/" + std::to_string(i + 1);
        benchmark::RegisterBenchmark(("cockpit_tick" + label + "/bench").c_str(), bench_tick, m)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("cockpit_tick" + label + "/module").c_str(), module_frame, m, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("cockpit_tick" + label + "/module_logic").c_str(), module_frame, m, true)
            ->Unit(benchmark::kMicrosecond);
    }
    for (size_t i = 0; g_options.modules.size() > 1 && i < g_options.modules.size(); ++i)
        std::printf("module %zu: %s\n", i + 1, g_options.modules[i].c_str());
    int status = perf::run_benchmarks(argc, argv);
    g_cockpit.reset();
    return status;
}
