// Install and kill of every gauge's settings rows on a file holding all of them: ours against the
// same reads and writes made through the Windows profile functions, one key per call. Run under
// Wine; prints the median of each over the repetitions and the ratio. Measures only.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "perf/settings_workload.h"

namespace {

using kestova::settings::Row;

const char* const kPath = ".\\perf_settings\\Kestova.ini";

void reset_file() {
    CreateDirectoryA(".\\perf_settings", nullptr);
    const std::string text = kestova::perf::full_settings_text();
    HANDLE f = CreateFileA(kPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(f);
}

volatile long g_sink = 0;

// The profile functions, gauge by gauge, row by row, as the cockpit would call them.
void platform_install() {
    char buf[16];
    for (const auto& g : kestova::module::kGaugeRows)
        for (const Row& r : kestova::settings::rows())
            if (kestova::settings::reads(r, static_cast<kestova::module::GaugeId>(g.index))) {
                GetPrivateProfileStringA(r.section, r.key, r.fallback, buf, r.chars + 1, kPath);
                kestova::settings::convert_in(r, buf);
            }
}

void platform_kill() {
    char buf[16];
    for (const auto& g : kestova::module::kGaugeRows)
        for (const Row& r : kestova::settings::rows())
            if (kestova::settings::writes(r, static_cast<kestova::module::GaugeId>(g.index))) {
                kestova::settings::convert_out(r, buf);
                WritePrivateProfileStringA(r.section, r.key, buf, kPath);
            }
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kPath);
}

double now_us() {
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(freq.QuadPart);
}

template <typename Fn>
double median_us(Fn fn, int repetitions) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        double start = now_us();
        fn();
        times.push_back(now_us() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 21;
    kestova::settings::set_file_path_for_testing(kPath);
    reset_file();
    const double ours_install = median_us(kestova::perf::install_every_gauge, repetitions);
    const double ours_kill = median_us(kestova::perf::kill_every_gauge, repetitions);
    reset_file();
    const double platform_install_us = median_us(platform_install, repetitions);
    const double platform_kill_us = median_us(platform_kill, repetitions);
    std::printf("install of every gauge: ours %.0f us, platform %.0f us, ratio %.2f\n", ours_install,
                platform_install_us, ours_install / platform_install_us);
    std::printf("kill of every gauge:    ours %.0f us, platform %.0f us, ratio %.2f\n", ours_kill,
                platform_kill_us, ours_kill / platform_kill_us);
    std::printf("(medians of %d runs, %zu rows)\n", repetitions, kestova::settings::rows().size());
    return 0;
}
