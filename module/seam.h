// The one seam the Linux build of the module offers its host, beside Linkage and ImportTable:
// the host hands the module the platform services that Windows would give it (key states, the
// clock seed, the EFIS display canvas and the sound device), and reads the cockpit's named
// variables. The Windows DLL has no such seam; it talks to Windows itself.
//
// Plain C layout: the bench reaches it through dlsym("kestova_host_seam").
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

namespace kestova::seam {

// 2: each variable carries the gauges that may write it.
inline constexpr uint32_t kSeamVersion = 2;
inline constexpr const char* kSeamSymbol = "kestova_host_seam";

struct CanvasPoint {
    int32_t x;
    int32_t y;
};

// Drawing on a canvas surface, in the words of efis/canvas.h. `surface` is the `context` the host
// put into the canvas element's CanvasSurface; object handles are the host's own (0 = none).
// Colours are 0x00BBGGRR; text alignment 0 left, 1 right.
struct CanvasServices {
    uint32_t size;  // sizeof(CanvasServices) as the host knows it
    void* context;
    uintptr_t (*create_pen)(void* context, uint32_t colour, int32_t width);
    uintptr_t (*create_brush)(void* context, uint32_t colour);
    uintptr_t (*hollow_brush)(void* context);
    uintptr_t (*create_font)(void* context, int32_t height, int32_t weight, int32_t escapement_tenths);
    void (*delete_object)(void* context, uintptr_t object);
    void (*select)(void* context, void* surface, uintptr_t object);
    void (*set_text_colour)(void* context, void* surface, uint32_t colour);
    void (*set_background_colour)(void* context, void* surface, uint32_t colour);
    void (*line)(void* context, void* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void (*polyline)(void* context, void* surface, const CanvasPoint* points, uint32_t count);
    void (*polygon)(void* context, void* surface, const CanvasPoint* points, uint32_t count);
    void (*ellipse)(void* context, void* surface, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void (*rectangle)(void* context, void* surface, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void (*text)(void* context, void* surface, int32_t x, int32_t y, const char* text, uint32_t length,
                 uint32_t align);
    void (*clip_to_path)(void* context, void* surface, const CanvasPoint* points, uint32_t count);
};

// A PCM format as a WAV file's format chunk gives it: the same record on both sides.
using SoundFormat = platform::SoundFormat;

struct PlatformServices {
    uint32_t size;  // sizeof(PlatformServices) as the host knows it; later fields are appended
    void* context;
    // The state of a virtual key as the Windows key-state query reports it: the high bit (a
    // negative value, -128 or -127) while the key is down.
    int16_t (*key_state)(void* context, int32_t virtual_key);
    // A number that differs from run to run, for what the cockpit seeds from the wall clock.
    uint32_t (*clock_seed)(void* context);
    // Vector drawing for the EFIS displays, on surfaces the host made for canvas elements.
    const struct CanvasServices* canvas;

    // The sound device. Without `sound_open`, or when it returns 0, the cockpit has no device and
    // stays silent. Buffers are the host's own handles; the module fills each one once with
    // `sound_write` and then only starts, stops, rewinds and asks for the status
    // (bit 0x1 playing, 0x4 looping). Volume in hundredths of a decibel, 0 full.
    int32_t (*sound_open)(void* context);
    void* (*sound_create)(void* context, const SoundFormat* format, uint32_t bytes, const char* name);
    void (*sound_write)(void* context, void* buffer, uint32_t offset, const void* data, uint32_t bytes);
    uint32_t (*sound_status)(void* context, void* buffer);
    void (*sound_rewind)(void* context, void* buffer);
    void (*sound_play)(void* context, void* buffer, int32_t looped);
    void (*sound_stop)(void* context, void* buffer);
    void (*sound_set_volume)(void* context, void* buffer, int32_t hundredths_db);
    void (*sound_release)(void* context, void* buffer);
};

enum class VariableType : uint32_t { Float64 = 1, Int32 = 2, UInt32 = 3 };

struct VariableInfo {
    const char* name;
    VariableType type;
    void* address;
    // The names of the gauges that may write the variable; two or more: its value depends on
    // the order in which the host calls them.
    const char* const* writers;
    uint32_t writer_count;
};

struct ModuleSeam {
    uint32_t version;
    void (*set_platform)(const PlatformServices* services);
    uint32_t (*variable_count)();
    const VariableInfo* (*variable)(uint32_t index);
};

using SeamEntry = const ModuleSeam* (*)();

// The Windows DLL exports nothing but Linkage and ImportTable, and in the simulator it must stay
// inert: no file, registry key, window, shared memory or thread of its own. A bench in the same
// process reaches the same seam by calling System_Simulator's gauge callback with a service
// number the simulator's panel system never sends, and the address of a request record as the
// extra word (32-bit Windows: an address fits). The module answers only when the record carries
// the request mark and its own size, and then only writes the seam's address into it. The
// bench then reads (and, for `setvar`, writes) the variables at the addresses the directory
// gives; the simulator, which never sends the service, never sees any of it.
inline constexpr uint32_t kDirectoryService = 0x4b535644;  // "KSVD"
inline constexpr uint32_t kDirectoryRequestMark = 0x6b657374;

struct DirectoryRequest {
    uint32_t mark;  // kDirectoryRequestMark
    uint32_t size;  // sizeof(DirectoryRequest)
    const ModuleSeam* seam;  // filled by the module
};

inline double read_variable(const VariableInfo& v) {
    switch (v.type) {
        case VariableType::Float64: return *static_cast<const double*>(v.address);
        case VariableType::Int32: return *static_cast<const int32_t*>(v.address);
        case VariableType::UInt32: return *static_cast<const uint32_t*>(v.address);
    }
    return 0;
}

}  // namespace kestova::seam
