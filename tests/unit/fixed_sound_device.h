// A sound device of fixed tables for the allocation checks: it keeps a status word per buffer
// and allocates nothing of its own, so that any allocation counted while it plays is the module's.
#pragma once

#include <cstdint>

#include "module/seam.h"

namespace kestova::testing {

// Buffer n is handle n + 1.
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

    // A new device: no buffer made, nothing played.
    static void fill_services(seam::PlatformServices& s) {
        plays = count = 0;
        s.sound_open = &open;
        s.sound_create = &create;
        s.sound_write = &write;
        s.sound_status = &get_status;
        s.sound_rewind = &rewind;
        s.sound_play = &play;
        s.sound_stop = &stop;
        s.sound_set_volume = &volume;
        s.sound_release = &release;
    }
};

}  // namespace kestova::testing
