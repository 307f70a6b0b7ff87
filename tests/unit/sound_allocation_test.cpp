// Playing a sound after install must not allocate: a click happens inside a mouse function and
// the hums start inside a tick. This binary counts every heap allocation while a flag is set,
// through operator new and through malloc itself, and plays against a device that allocates
// nothing of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "module/seam.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "tests/unit/wav_files.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace {
bool g_counting = false;
long g_allocations = 0;
}  // namespace

// glibc lets a program replace malloc; these forward to glibc's own allocator.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    if (g_counting) ++g_allocations;
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    if (g_counting) ++g_allocations;
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}

void* operator new(size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return __libc_malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

namespace kestova {
namespace {

// A device of fixed tables: buffer n is handle n + 1.
struct FixedDevice {
    static constexpr int kMax = 200;
    static inline uint32_t status[kMax];
    static inline int plays = 0;
    static inline int count = 0;

    static int index(void* b) { return static_cast<int>(reinterpret_cast<uintptr_t>(b)) - 1; }
    static int32_t open(void*) { return 1; }
    static void* create(void*, const seam::SoundFormat*, uint32_t, const char*) {
        if (count >= kMax) return nullptr;
        status[count] = 0;
        return reinterpret_cast<void*>(static_cast<uintptr_t>(++count));
    }
    static void write(void*, void*, uint32_t, const void*, uint32_t) {}
    static uint32_t get_status(void*, void* b) { return status[index(b)]; }
    static void rewind(void*, void*) {}
    static void play(void*, void* b, int32_t looped) {
        status[index(b)] = looped ? 0x5 : 0x1;
        ++plays;
    }
    static void stop(void*, void* b) { status[index(b)] = 0; }
    static void volume(void*, void*, int32_t) {}
    static void release(void*, void*) {}
};

TEST(SoundAllocation, playing_and_stopping_after_install_allocates_nothing) {
    test::SimulatorFolder folder("allocation");
    for (const char* name : {"Switch_Flip", "System_1", "Radio_Noise", "Checklist_Taxi_01"})
        folder.put(name, test::wav_of_seconds(0.5));
    state::reset_cockpit_state();
    state::option_sound = 1;
    seam::PlatformServices services{};
    services.size = sizeof services;
    services.sound_open = &FixedDevice::open;
    services.sound_create = &FixedDevice::create;
    services.sound_write = &FixedDevice::write;
    services.sound_status = &FixedDevice::get_status;
    services.sound_rewind = &FixedDevice::rewind;
    services.sound_play = &FixedDevice::play;
    services.sound_stop = &FixedDevice::stop;
    services.sound_set_volume = &FixedDevice::volume;
    services.sound_release = &FixedDevice::release;
    kestova_host_seam()->set_platform(&services);
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
    sound::load_group(sound::SoundGroup::Checklist);
    sound::load_group(sound::SoundGroup::Remaining);
    ASSERT_EQ(sound::loaded_count(), 5u);

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 3; ++i) {
        sound::play_once(sound::Switch_Flip);
        sound::play_once(sound::Checklist_Taxi_01);
        sound::play_looped(sound::System_1);
        sound::play_looped(sound::Radio_Noise_COM2);
        sound::stop_loop(sound::System_1);
        sound::stop_loop(sound::Radio_Noise_COM2);
        sound::play_once(sound::Sign);  // an empty entry
        FixedDevice::stop(nullptr, reinterpret_cast<void*>(uintptr_t{1}));  // the click has ended
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    // Four starts, then three a round: the checklist line never ends on this device.
    EXPECT_EQ(FixedDevice::plays, 10);

    // And the counter does count: the install path reads files into freshly allocated records.
    g_allocations = 0;
    g_counting = true;
    sound::load_group(sound::SoundGroup::Clicks);
    g_counting = false;
    EXPECT_GT(g_allocations, 0);

    sound::release_all();
    kestova_host_seam()->set_platform(nullptr);
}

}  // namespace
}  // namespace kestova
