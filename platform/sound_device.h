// The sound device the cockpit plays through: DirectSound on Windows, the host's device (through
// the module seam) on Linux. One buffer per sound, filled once, then only started, stopped,
// rewound and asked for its status.
#pragma once

#include <cstdint>

namespace kestova::platform {

// A PCM format as a WAV file's format chunk gives it.
struct SoundFormat {
    uint16_t format_tag;
    uint16_t channels;
    uint32_t samples_per_second;
    uint32_t average_bytes_per_second;
    uint16_t block_align;
    uint16_t bits_per_sample;
};

struct SoundBufferTag;
using SoundBuffer = SoundBufferTag*;

// Status bits, as the device reports them.
inline constexpr uint32_t kSoundPlaying = 0x1;
inline constexpr uint32_t kSoundLooping = 0x4;

// Finds the simulator's main window and opens the default device on it; false without a device.
bool sound_open_device();
// A buffer of `bytes` bytes; `name` tells the host which sound it holds. Null on failure.
SoundBuffer sound_create_buffer(const SoundFormat& format, uint32_t bytes, const char* name);
// The whole buffer (`bytes`, as created) from offset 0 for writing; `unlock` hands it back.
bool sound_lock(SoundBuffer buffer, uint32_t bytes, uint8_t** data, uint32_t* locked);
void sound_unlock(SoundBuffer buffer, uint8_t* data, uint32_t bytes);
uint32_t sound_status(SoundBuffer buffer);
void sound_rewind(SoundBuffer buffer);
void sound_play(SoundBuffer buffer, bool looped);
void sound_stop(SoundBuffer buffer);
void sound_set_volume(SoundBuffer buffer, int32_t hundredths_db);
void sound_release(SoundBuffer buffer);

// Files for reading, named as the simulator names them (relative, backslash separated).
struct FileTag;
using File = FileTag*;
File file_open(const char* path);
// Bytes read; 0 at the end or on error.
uint32_t file_read(File file, void* into, uint32_t bytes);
bool file_seek(File file, uint64_t offset);
uint64_t file_size(File file);
void file_close(File file);

}  // namespace kestova::platform
