// Install and kill of every gauge's settings rows on a file that holds all of them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "perf/settings_workload.h"

namespace {

namespace fs = std::filesystem;

struct ScratchFile {
    fs::path dir = fs::temp_directory_path() / "kestova_settings_perf";
    std::string path = (dir / "Kestova.ini").string();
    ScratchFile() {
        fs::create_directories(dir);
        std::ofstream(path, std::ios::binary) << kestova::perf::full_settings_text();
        kestova::settings::set_file_path_for_testing(path.c_str());
    }
    ~ScratchFile() {
        kestova::settings::abandon_flight();
        kestova::settings::set_file_path_for_testing(nullptr);
        fs::remove_all(dir);
    }
};

void BM_install_every_gauge(benchmark::State& state) {
    ScratchFile file;
    for (auto _ : state) kestova::perf::install_every_gauge();
}
BENCHMARK(BM_install_every_gauge)->Unit(benchmark::kMicrosecond);

// range(0): 0 when the cockpit changed nothing since the file was written, 1 when every setting did.
void BM_kill_every_gauge(benchmark::State& state) {
    ScratchFile file;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kestova::perf::install_every_gauge();
        if (state.range(0)) kestova::perf::change_every_setting(++turn);
        state.ResumeTiming();
        kestova::perf::kill_every_gauge();
    }
}
BENCHMARK(BM_kill_every_gauge)->Arg(0)->Arg(1)->ArgName("changed")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
