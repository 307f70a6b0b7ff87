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

// The median time of `fn`, each run after an untimed `setup`.
template <typename Setup, typename Fn>
double median_us(Setup setup, Fn fn, int repetitions) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        setup(i);
        double start = now_us();
        fn();
        times.push_back(now_us() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void line(const char* what, double ours, double platform) {
    std::printf("%-36s ours %7.0f us, profile functions %7.0f us: %.1f x faster\n", what, ours, platform,
                platform / ours);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestova::perf;
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 21;
    kestova::settings::set_file_path_for_testing(kPath);
    const auto nothing = [](int) {};
    // The kills: the cockpit as the install left it, or with every setting moved since.
    const auto installed = [](int) { install_every_gauge(); };
    const auto installed_and_changed = [](int i) {
        install_every_gauge();
        change_every_setting(i);
    };
    reset_file();
    const double ours_install = median_us(nothing, install_every_gauge, repetitions);
    const double ours_kill_same = median_us(installed, kill_every_gauge, repetitions);
    const double ours_kill_changed = median_us(installed_and_changed, kill_every_gauge, repetitions);
    kestova::settings::abandon_flight();
    reset_file();
    const double platform_install_us = median_us(nothing, platform_install, repetitions);
    const double platform_kill_same = median_us(nothing, platform_kill, repetitions);
    const double platform_kill_changed = median_us(change_every_setting, platform_kill, repetitions);
    line("install of every gauge:", ours_install, platform_install_us);
    line("kill of every gauge, nothing changed:", ours_kill_same, platform_kill_same);
    line("kill of every gauge, all changed:", ours_kill_changed, platform_kill_changed);
    std::printf("(medians of %d runs, %u rows)\n", repetitions, static_cast<unsigned>(kestova::settings::rows().size()));
    return 0;
}
