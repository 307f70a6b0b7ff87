// Fuzzes the WAV reader and the sound loader with arbitrary files: every length in the file is
// hostile, and nothing may be read or written out of bounds (AddressSanitizer watches), leaked,
// or left open.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "module/seam.h"
#include "sound/sound_loader.h"
#include "sound/wav_reader.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace {

using namespace kestova;

// A device whose buffers are exactly as large as asked, so that a write past the end trips the
// sanitizer.
struct Buffer {
    uint8_t* data;
    uint32_t bytes;
};

int32_t open_device(void*) { return 1; }
void* create(void*, const seam::SoundFormat*, uint32_t bytes, const char*) {
    auto* b = static_cast<Buffer*>(std::malloc(sizeof(Buffer)));
    b->data = static_cast<uint8_t*>(std::malloc(bytes));
    b->bytes = bytes;
    return b;
}
void write(void*, void* buffer, uint32_t offset, const void* data, uint32_t bytes) {
    auto* b = static_cast<Buffer*>(buffer);
    if (offset > b->bytes || bytes > b->bytes - offset) std::abort();
    std::memcpy(b->data + offset, data, bytes);
}
uint32_t status(void*, void*) { return 0; }
void nothing(void*, void*) {}
void play(void*, void*, int32_t) {}
void volume(void*, void*, int32_t) {}
void release(void*, void* buffer) {
    auto* b = static_cast<Buffer*>(buffer);
    std::free(b->data);
    std::free(b);
}

seam::PlatformServices make_services() {
    seam::PlatformServices s{};
    s.size = sizeof s;
    s.sound_open = &open_device;
    s.sound_create = &create;
    s.sound_write = &write;
    s.sound_status = &status;
    s.sound_rewind = &nothing;
    s.sound_play = &play;
    s.sound_stop = &nothing;
    s.sound_set_volume = &volume;
    s.sound_release = &release;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const seam::PlatformServices services = make_services();
    static bool installed = (kestova_host_seam()->set_platform(&services), true);
    (void)installed;

    // The reader on its own, reading the data chunk in uneven pieces to its end.
    {
        sound::MemoryFile file{data, size, 0};
        sound::WavHandle handle;
        sound::WavFormat* format = nullptr;
        sound::Chunk riff;
        if (sound::wav_open(sound::memory_source(file), handle, format, riff) == sound::kWavOk) {
            if (format->extra_size) (void)format->extra[format->extra_size - 1];
            sound::Chunk chunk;
            if (sound::wav_start_data(handle, riff, chunk) == sound::kWavOk) {
                static uint8_t into[4099];
                uint32_t copied = 0;
                for (int i = 0; i < 64 && chunk.size; ++i)
                    if (sound::wav_read(handle, sizeof into - static_cast<uint32_t>(i), into, chunk, copied) != 0) break;
            }
            sound::wav_close(handle, format);
        }
    }

    // The loader, for the shortest and the longest sound length.
    for (uint32_t tenths : {1u, 54u}) {
        sound::MemoryFile file{data, size, 0};
        if (platform::SoundBuffer b = sound::load_sound(sound::memory_source(file), tenths, "Fuzz"))
            platform::sound_release(b);
    }
    return 0;
}
