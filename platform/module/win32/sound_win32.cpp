// DirectSound on the simulator's main window. dsound.dll is looked up when the device opens, so a
// machine without it loads the module and simply stays silent.
#include <windows.h>
#include <mmreg.h>
#include <dsound.h>

#include <cstdio>

#include "platform/sound_device.h"

namespace kestova::platform {
namespace {

using DirectSoundCreateFn = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);

// Normal cooperative level: the simulator keeps its own primary format.
constexpr DWORD kCooperativeNormal = 1;
// Volume, pan and frequency control, as every cockpit buffer is made.
constexpr DWORD kBufferFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
static_assert(kBufferFlags == 0xE0);
static_assert(sizeof(DSBUFFERDESC) == 36);
constexpr DWORD kBufferDescriptionSize = 36;

HMODULE g_library = nullptr;
IDirectSound* g_device = nullptr;

IDirectSoundBuffer* as_buffer(SoundBuffer b) { return reinterpret_cast<IDirectSoundBuffer*>(b); }

}  // namespace

bool sound_open_device() {
    // A second install makes a new device object; the old one has no buffers left by then.
    if (g_device) g_device->Release();
    g_device = nullptr;
    HWND window = FindWindowA("FS98MAIN", nullptr);
    if (!g_library) g_library = LoadLibraryA("dsound.dll");
    if (!g_library) return false;
    auto create = reinterpret_cast<DirectSoundCreateFn>(
        reinterpret_cast<void*>(GetProcAddress(g_library, "DirectSoundCreate")));
    if (!create || FAILED(create(nullptr, &g_device, nullptr)) || !g_device) {
        g_device = nullptr;
        return false;
    }
    g_device->SetCooperativeLevel(window, kCooperativeNormal);
    return true;
}

SoundBuffer sound_create_buffer(const SoundFormat& f, uint32_t bytes, const char*) {
    if (!g_device) return nullptr;
    WAVEFORMATEX format{};
    format.wFormatTag = f.format_tag;
    format.nChannels = f.channels;
    format.nSamplesPerSec = f.samples_per_second;
    format.nAvgBytesPerSec = f.average_bytes_per_second;
    format.nBlockAlign = f.block_align;
    format.wBitsPerSample = f.bits_per_sample;
    format.cbSize = 0;
    DSBUFFERDESC description{};
    description.dwSize = kBufferDescriptionSize;
    description.dwFlags = kBufferFlags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(g_device->CreateSoundBuffer(&description, &buffer, nullptr))) return nullptr;
    return reinterpret_cast<SoundBuffer>(buffer);
}

bool sound_lock(SoundBuffer b, uint32_t bytes, uint8_t** data, uint32_t* locked) {
    void* first = nullptr;
    void* second = nullptr;
    DWORD first_bytes = 0, second_bytes = 0;
    *data = nullptr;
    *locked = 0;
    if (!b || FAILED(as_buffer(b)->Lock(0, bytes, &first, &first_bytes, &second, &second_bytes, 0))) return false;
    *data = static_cast<uint8_t*>(first);
    *locked = first_bytes;
    return true;
}

void sound_unlock(SoundBuffer b, uint8_t* data, uint32_t bytes) {
    if (b) as_buffer(b)->Unlock(data, bytes, nullptr, 0);
}

uint32_t sound_status(SoundBuffer b) {
    DWORD status = 0;
    if (b && FAILED(as_buffer(b)->GetStatus(&status))) status = 0;
    return status;
}

void sound_rewind(SoundBuffer b) {
    if (b) as_buffer(b)->SetCurrentPosition(0);
}

void sound_play(SoundBuffer b, bool looped) {
    if (b) as_buffer(b)->Play(0, 0, looped ? DSBPLAY_LOOPING : 0);
}

void sound_stop(SoundBuffer b) {
    if (b) as_buffer(b)->Stop();
}

void sound_set_volume(SoundBuffer b, int32_t hundredths_db) {
    if (b) as_buffer(b)->SetVolume(hundredths_db);
}

void sound_release(SoundBuffer b) {
    if (b) as_buffer(b)->Release();
}

}  // namespace kestova::platform
