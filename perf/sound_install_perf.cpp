// What loading the sound set costs at the systems simulator's install, against the floor of
// merely reading the same files' bytes with plain reads.
//
//   build/linux/perf/kestova_perf_sound [--sounds DIR]      (DIR holds Sound/zK37_*.wav)
//   perf/sound_install.sh                                    (medians of ten runs and the ratio)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/virtual_sound.h"
#include "module/seam.h"
#include "sound/sound.h"
#include "sound/sound_loader.h"

// Times loading and releasing the whole sound set through the module's platform seam, and compares
// it with plain reads of the same files. Two benchmarks share one install-and-release routine and
// differ in the device behind the seam: one stores the sound data, the other drops it. The third
// opens and reads the files itself, without the module. Each benchmark first makes the sound root
// the working directory, because file names are relative to it, and reports an error if its count
// falls short of the full set.
extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace {

using namespace kestova;

#ifdef KESTOVA_SOUND_ROOT
std::string g_root = KESTOVA_SOUND_ROOT;
#else
std::string g_root = ".";
#endif

// System_Simulator's install and kill of the sound set; the number of entries that loaded.
uint64_t install_and_release_whole_set() {
    // The device is opened before any group loads, and the three groups together make up the set
    // that callers check against kSoundCount.
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
    sound::load_group(sound::SoundGroup::Checklist);
    sound::load_group(sound::SoundGroup::Remaining);
    // Counted while the set is still held, before the release below gives it up.
    uint64_t loaded = sound::loaded_count();
    sound::release_all();
    return loaded;
}

// All 187 entries, both Radio_Noise ones included: the install reads that file twice.
void install_all_sounds(benchmark::State& state) {
    std::filesystem::current_path(g_root);
    uint64_t loaded = 0;
    for (auto _ : state) {
        // A fresh device for each iteration, so its construction and destruction are part of the
        // measured time.
        bench::VirtualSound device([] { return uint64_t{0}; }, nullptr);
        seam::PlatformServices services{};
        services.size = sizeof services;
        device.fill_services(services);
        kestova_host_seam()->set_platform(&services);
        loaded = install_and_release_whole_set();
        // Detached while `services` and `device` are still alive; both are locals of this
        // iteration, and the seam was given the address of `services`.
        kestova_host_seam()->set_platform(nullptr);
    }
    state.counters["files"] = static_cast<double>(loaded);
    if (loaded != sound::kSoundCount) state.SkipWithError("the sound set did not load whole");
}

// The same install against a device that keeps nothing: what the module itself costs, without the
// virtual device's copy of every buffer.
struct DiscardingDevice {
    static inline uintptr_t next = 0;
    static int32_t open(void*) { return 1; }
    // Incrementing before use makes the first handle 1, so a created buffer is never null, and
    // each later one gets a different value.
    static void* create(void*, const seam::SoundFormat*, uint32_t, const char*) { return reinterpret_cast<void*>(++next); }
    static void write(void*, void*, uint32_t, const void* data, uint32_t) { benchmark::DoNotOptimize(data); }
    static uint32_t status(void*, void*) { return 0; }
    // One no-op serves rewind, stop and release, which share this signature.
    static void buffer(void*, void*) {}
    static void play(void*, void*, int32_t) {}
    static void volume(void*, void*, int32_t) {}
};

void install_all_sounds_discarding(benchmark::State& state) {
    std::filesystem::current_path(g_root);
    seam::PlatformServices services{};
    services.size = sizeof services;
    services.sound_open = &DiscardingDevice::open;
    services.sound_create = &DiscardingDevice::create;
    services.sound_write = &DiscardingDevice::write;
    services.sound_status = &DiscardingDevice::status;
    services.sound_rewind = &DiscardingDevice::buffer;
    services.sound_play = &DiscardingDevice::play;
    services.sound_stop = &DiscardingDevice::buffer;
    services.sound_set_volume = &DiscardingDevice::volume;
    services.sound_release = &DiscardingDevice::buffer;
    // Set once outside the loop, so the timing covers only the install and release.
    kestova_host_seam()->set_platform(&services);
    uint64_t loaded = 0;
    for (auto _ : state) {
        loaded = install_and_release_whole_set();
    }
    kestova_host_seam()->set_platform(nullptr);
    state.counters["files"] = static_cast<double>(loaded);
    if (loaded != sound::kSoundCount) state.SkipWithError("the sound set did not load whole");
}

void read_all_files(benchmark::State& state) {
    std::filesystem::current_path(g_root);
    std::vector<std::string> paths;
    // One path per row with no merging of repeats, so a file named by two rows is read twice, as
    // in the install.
    for (const sound::SoundRow& r : sound::kSoundRows) paths.push_back("Sound/zK37_" + std::string(r.file_name) + ".wav");
    std::vector<char> buffer(1 << 20);
    uint64_t bytes = 0, files = 0;
    for (auto _ : state) {
        // Reset on each pass, so `files` ends as the count of one pass, not the sum over all
        // iterations.
        bytes = files = 0;
        for (const std::string& p : paths) {
            std::FILE* f = std::fopen(p.c_str(), "rb");
            // A file that won't open is left out of the count, which then fails the check after
            // the loop.
            if (!f) continue;
            ++files;
            size_t n;
            while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) bytes += n;
            std::fclose(f);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files"] = static_cast<double>(files);
    if (files != sound::kSoundCount) state.SkipWithError("the sound set is not all there");
}

BENCHMARK(install_all_sounds)->Unit(benchmark::kMillisecond);
BENCHMARK(install_all_sounds_discarding)->Unit(benchmark::kMillisecond);
BENCHMARK(read_all_files)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sounds") == 0 && i + 1 < argc) {
            // Takes the option and its value out of the list handed to the library, and replaces
            // the built-in root before any benchmark runs.
            g_root = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
