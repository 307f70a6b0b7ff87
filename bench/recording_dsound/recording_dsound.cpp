// A recording DirectSound for the Windows bench: a `dsound.dll` of our own that the bench process
// loads in place of the system's (beside kestova-bench.exe, with Wine's DLL override for dsound).
// It answers the module's DirectSound calls (the device, one secondary buffer per sound, lock and
// unlock, status, rewind, play once or looped, stop, volume, release) by handing each to the
// bench's virtual sound device, so that the Windows module's sounds play against the simulated
// clock and reach the timeline exactly as the Linux module's do.
//
// The interfaces are declared here from the calls the documented DirectSound makes, in their
// documented order; nothing of the platform's own headers beyond windows.h is used. The bench
// attaches its device with `kestova_attach_recorder` before the module opens the device; without
// it, DirectSoundCreate fails and the cockpit stays silent, as on a machine without sound.
#include <windows.h>

#include <cstdint>
#include <new>
#include <vector>

#include "module/seam.h"

namespace {

using kestova::seam::PlatformServices;
using kestova::seam::SoundFormat;

constexpr HRESULT kOk = 0;
constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001);
constexpr HRESULT kNoInterface = static_cast<HRESULT>(0x80004002);
constexpr HRESULT kInvalidParameter = static_cast<HRESULT>(0x80070057);
constexpr HRESULT kGeneric = static_cast<HRESULT>(0x80004005);
constexpr HRESULT kNoDriver = static_cast<HRESULT>(0x88780078);
constexpr DWORD kPlayLooping = 0x1;
// The buffer description the cockpit hands over: 36 bytes on 32-bit Windows.
struct BufferDescription {
    DWORD size;
    DWORD flags;
    DWORD bytes;
    DWORD reserved;
    const void* format;  // a wave format record
    GUID algorithm;
};
static_assert(sizeof(void*) != 4 || sizeof(BufferDescription) == 36);
// The wave format record: its first 16 bytes are a WAV file's format chunk.
struct WaveFormat {
    WORD format_tag;
    WORD channels;
    DWORD samples_per_second;
    DWORD average_bytes_per_second;
    WORD block_align;
    WORD bits_per_sample;
};

const PlatformServices* g_sink = nullptr;

struct Buffer;
struct Device;

struct BufferMethods {
    HRESULT(WINAPI* query_interface)(Buffer*, const GUID*, void**);
    ULONG(WINAPI* add_ref)(Buffer*);
    ULONG(WINAPI* release)(Buffer*);
    HRESULT(WINAPI* get_caps)(Buffer*, void*);
    HRESULT(WINAPI* get_current_position)(Buffer*, DWORD*, DWORD*);
    HRESULT(WINAPI* get_format)(Buffer*, void*, DWORD, DWORD*);
    HRESULT(WINAPI* get_volume)(Buffer*, LONG*);
    HRESULT(WINAPI* get_pan)(Buffer*, LONG*);
    HRESULT(WINAPI* get_frequency)(Buffer*, DWORD*);
    HRESULT(WINAPI* get_status)(Buffer*, DWORD*);
    HRESULT(WINAPI* initialize)(Buffer*, Device*, const BufferDescription*);
    HRESULT(WINAPI* lock)(Buffer*, DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD);
    HRESULT(WINAPI* play)(Buffer*, DWORD, DWORD, DWORD);
    HRESULT(WINAPI* set_current_position)(Buffer*, DWORD);
    HRESULT(WINAPI* set_format)(Buffer*, const void*);
    HRESULT(WINAPI* set_volume)(Buffer*, LONG);
    HRESULT(WINAPI* set_pan)(Buffer*, LONG);
    HRESULT(WINAPI* set_frequency)(Buffer*, DWORD);
    HRESULT(WINAPI* stop)(Buffer*);
    HRESULT(WINAPI* unlock)(Buffer*, void*, DWORD, void*, DWORD);
    HRESULT(WINAPI* restore)(Buffer*);
};

struct DeviceMethods {
    HRESULT(WINAPI* query_interface)(Device*, const GUID*, void**);
    ULONG(WINAPI* add_ref)(Device*);
    ULONG(WINAPI* release)(Device*);
    HRESULT(WINAPI* create_sound_buffer)(Device*, const BufferDescription*, Buffer**, void*);
    HRESULT(WINAPI* get_caps)(Device*, void*);
    HRESULT(WINAPI* duplicate_sound_buffer)(Device*, Buffer*, Buffer**);
    HRESULT(WINAPI* set_cooperative_level)(Device*, HWND, DWORD);
    HRESULT(WINAPI* compact)(Device*);
    HRESULT(WINAPI* get_speaker_config)(Device*, DWORD*);
    HRESULT(WINAPI* set_speaker_config)(Device*, DWORD);
    HRESULT(WINAPI* initialize)(Device*, const GUID*);
};

struct Buffer {
    const BufferMethods* methods;
    ULONG references = 1;
    void* handle = nullptr;       // the bench device's buffer
    std::vector<uint8_t> staging;  // what a lock hands out; the unlock passes it on
};

struct Device {
    const DeviceMethods* methods;
    ULONG references = 1;
};

// Buffer methods.
HRESULT WINAPI buffer_query(Buffer*, const GUID*, void** out) {
    if (out) *out = nullptr;
    return kNoInterface;
}
ULONG WINAPI buffer_add_ref(Buffer* b) { return ++b->references; }
ULONG WINAPI buffer_release(Buffer* b) {
    ULONG left = --b->references;
    if (left == 0) {
        if (g_sink) g_sink->sound_release(g_sink->context, b->handle);
        delete b;
    }
    return left;
}
HRESULT WINAPI buffer_get_caps(Buffer*, void*) { return kNotImplemented; }
HRESULT WINAPI buffer_get_position(Buffer*, DWORD*, DWORD*) { return kNotImplemented; }
HRESULT WINAPI buffer_get_format(Buffer*, void*, DWORD, DWORD*) { return kNotImplemented; }
HRESULT WINAPI buffer_get_long(Buffer*, LONG*) { return kNotImplemented; }
HRESULT WINAPI buffer_get_frequency(Buffer*, DWORD*) { return kNotImplemented; }
HRESULT WINAPI buffer_get_status(Buffer* b, DWORD* status) {
    if (!status) return kInvalidParameter;
    *status = g_sink ? g_sink->sound_status(g_sink->context, b->handle) : 0;
    return kOk;
}
HRESULT WINAPI buffer_initialize(Buffer*, Device*, const BufferDescription*) { return kNotImplemented; }
HRESULT WINAPI buffer_lock(Buffer* b, DWORD offset, DWORD bytes, void** first, DWORD* first_bytes, void** second,
                           DWORD* second_bytes, DWORD) {
    if (!first || !first_bytes || offset >= b->staging.size()) return kInvalidParameter;
    DWORD room = static_cast<DWORD>(b->staging.size()) - offset;
    *first = b->staging.data() + offset;
    *first_bytes = bytes < room ? bytes : room;
    if (second) *second = nullptr;
    if (second_bytes) *second_bytes = 0;
    return kOk;
}
HRESULT WINAPI buffer_play(Buffer* b, DWORD, DWORD, DWORD flags) {
    if (g_sink) g_sink->sound_play(g_sink->context, b->handle, (flags & kPlayLooping) ? 1 : 0);
    return kOk;
}
HRESULT WINAPI buffer_set_position(Buffer* b, DWORD position) {
    // The cockpit only ever rewinds.
    if (position != 0) return kNotImplemented;
    if (g_sink) g_sink->sound_rewind(g_sink->context, b->handle);
    return kOk;
}
HRESULT WINAPI buffer_set_format(Buffer*, const void*) { return kNotImplemented; }
HRESULT WINAPI buffer_set_volume(Buffer* b, LONG volume) {
    if (g_sink) g_sink->sound_set_volume(g_sink->context, b->handle, volume);
    return kOk;
}
HRESULT WINAPI buffer_set_pan(Buffer*, LONG) { return kNotImplemented; }
HRESULT WINAPI buffer_set_frequency(Buffer*, DWORD) { return kNotImplemented; }
HRESULT WINAPI buffer_stop(Buffer* b) {
    if (g_sink) g_sink->sound_stop(g_sink->context, b->handle);
    return kOk;
}
HRESULT WINAPI buffer_unlock(Buffer* b, void* first, DWORD first_bytes, void*, DWORD) {
    auto* at = static_cast<uint8_t*>(first);
    if (!at || at < b->staging.data() || at > b->staging.data() + b->staging.size()) return kInvalidParameter;
    auto offset = static_cast<uint32_t>(at - b->staging.data());
    if (g_sink) g_sink->sound_write(g_sink->context, b->handle, offset, first, first_bytes);
    return kOk;
}
HRESULT WINAPI buffer_restore(Buffer*) { return kOk; }

const BufferMethods kBufferMethods = {
    &buffer_query,      &buffer_add_ref,   &buffer_release,      &buffer_get_caps,   &buffer_get_position,
    &buffer_get_format, &buffer_get_long,  &buffer_get_long,     &buffer_get_frequency, &buffer_get_status,
    &buffer_initialize, &buffer_lock,      &buffer_play,         &buffer_set_position,  &buffer_set_format,
    &buffer_set_volume, &buffer_set_pan,   &buffer_set_frequency, &buffer_stop,       &buffer_unlock,
    &buffer_restore,
};

// Device methods.
HRESULT WINAPI device_query(Device*, const GUID*, void** out) {
    if (out) *out = nullptr;
    return kNoInterface;
}
ULONG WINAPI device_add_ref(Device* d) { return ++d->references; }
ULONG WINAPI device_release(Device* d) {
    ULONG left = --d->references;
    if (left == 0) delete d;
    return left;
}
HRESULT WINAPI device_create_buffer(Device*, const BufferDescription* description, Buffer** out, void* outer) {
    if (!out) return kInvalidParameter;
    *out = nullptr;
    if (!description || outer || description->size != sizeof(BufferDescription) || !description->format ||
        description->bytes == 0)
        return kInvalidParameter;
    const auto* wave = static_cast<const WaveFormat*>(description->format);
    SoundFormat format{wave->format_tag,  wave->channels,    wave->samples_per_second, wave->average_bytes_per_second,
                       wave->block_align, wave->bits_per_sample};
    // DirectSound buffers carry no name: the bench tells the sounds apart by the catalogue.
    void* handle = g_sink ? g_sink->sound_create(g_sink->context, &format, description->bytes, nullptr) : nullptr;
    if (!handle) return kGeneric;
    auto* b = new (std::nothrow) Buffer{&kBufferMethods};
    if (!b) {
        g_sink->sound_release(g_sink->context, handle);
        return kGeneric;
    }
    b->handle = handle;
    b->staging.assign(description->bytes, 0);
    *out = b;
    return kOk;
}
HRESULT WINAPI device_get_caps(Device*, void*) { return kNotImplemented; }
HRESULT WINAPI device_duplicate(Device*, Buffer*, Buffer** out) {
    if (out) *out = nullptr;
    return kNotImplemented;
}
HRESULT WINAPI device_set_level(Device*, HWND window, DWORD) { return window ? kOk : kInvalidParameter; }
HRESULT WINAPI device_compact(Device*) { return kOk; }
HRESULT WINAPI device_get_speakers(Device*, DWORD*) { return kNotImplemented; }
HRESULT WINAPI device_set_speakers(Device*, DWORD) { return kNotImplemented; }
HRESULT WINAPI device_initialize(Device*, const GUID*) { return kOk; }

const DeviceMethods kDeviceMethods = {
    &device_query,    &device_add_ref,   &device_release,      &device_create_buffer, &device_get_caps, &device_duplicate,
    &device_set_level, &device_compact,  &device_get_speakers, &device_set_speakers,  &device_initialize,
};

}  // namespace

extern "C" {

// The bench's device; null detaches it.
void kestova_attach_recorder(const PlatformServices* sink) { g_sink = sink; }

HRESULT WINAPI DirectSoundCreate(const GUID*, Device** out, void* outer) {
    if (!out) return kInvalidParameter;
    *out = nullptr;
    if (outer) return kInvalidParameter;
    if (!g_sink || !g_sink->sound_open || g_sink->sound_open(g_sink->context) == 0) return kNoDriver;
    auto* d = new (std::nothrow) Device{&kDeviceMethods};
    if (!d) return kGeneric;
    *out = d;
    return kOk;
}

}  // extern "C"
