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

File file_open(const char* path) { return reinterpret_cast<File>(std::fopen(path, "rb")); }

uint32_t file_read(File file, void* into, uint32_t bytes) {
    return file ? static_cast<uint32_t>(std::fread(into, 1, bytes, reinterpret_cast<std::FILE*>(file))) : 0;
}

bool file_seek(File file, uint64_t offset) {
    if (!file || offset > 0x7fffffffu) return false;
    return std::fseek(reinterpret_cast<std::FILE*>(file), static_cast<long>(offset), SEEK_SET) == 0;
}

uint64_t file_size(File file) {
    if (!file) return 0;
    auto* f = reinterpret_cast<std::FILE*>(file);
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

void file_close(File file) {
    if (file) std::fclose(reinterpret_cast<std::FILE*>(file));
}

}  // namespace kestova::platform
