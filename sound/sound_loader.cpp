/*
 * Turns one WAV source into a device buffer of a fixed length. load_sound_file builds the path and
 * opens the file, load_sound opens the WAV structure, and fill checks the format, finds the data
 * chunk, creates and locks the buffer, copies the samples and pads the rest. load_sound calls
 * wav_close whatever fill returned, so fill's early returns need to undo only the device buffer.
 */
#include "sound/sound_loader.h"

#include <cstring>

namespace kestova::sound {
namespace {

// Silence is the middle of the range: 0x80 for unsigned 8-bit samples, 0 for signed wider ones.
constexpr uint8_t kSilence8Bit = 0x80;
constexpr uint8_t kSilenceSigned = 0;

// The sample rates a sound device buffer accepts.
constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;
// Beyond any sound the cockpit has: 32-bit stereo at the highest rate for the longest sound,
// 5.4 s, is 8.6 MB.
constexpr uint64_t kMaxBufferBytes = 16u << 20;

platform::SoundBuffer fill(WavHandle& handle, WavFormat*& format, const Chunk& riff, uint32_t tenths,
                           const char* name) {
    if (format->base.format_tag != kFormatPcm || !playable_pcm(format->base)) return nullptr;
    Chunk data;
    if (wav_start_data(handle, riff, data) != kWavOk) return nullptr;
    uint64_t bytes = buffer_bytes(format->base, tenths);
    // The upper limit also keeps the casts to uint32_t below lossless. For 44100 Hz 16-bit stereo,
    // 176400 bytes a second, 15 tenths give 264600 bytes.
    if (bytes == 0 || bytes > kMaxBufferBytes) return nullptr;
    platform::SoundBuffer buffer = platform::sound_create_buffer(format->base, static_cast<uint32_t>(bytes), name);
    if (!buffer) return nullptr;
    uint8_t* locked = nullptr;
    uint32_t locked_bytes = 0;
    if (!platform::sound_lock(buffer, static_cast<uint32_t>(bytes), &locked, &locked_bytes) || !locked) {
        platform::sound_release(buffer);
        return nullptr;
    }
    uint32_t copied = 0;
    // A data chunk shorter than the buffer still returns kWavOk and is padded below; a file that
    // ends before its chunk's stated size does not, and the buffer is dropped.
    if (wav_read(handle, locked_bytes, locked, data, copied) != kWavOk) {
        platform::sound_unlock(buffer, locked, locked_bytes);
        platform::sound_release(buffer);
        return nullptr;
    }
    std::memset(locked + copied, format->base.bits_per_sample == 8 ? kSilence8Bit : kSilenceSigned,
                locked_bytes - copied);
    platform::sound_unlock(buffer, locked, locked_bytes);
    return buffer;
}

}  // namespace

bool sound_file_path(const char* name, char* path, uint32_t size) {
    static constexpr char kPrefix[] = "Sound\\zK37_";
    static constexpr char kSuffix[] = ".wav";
    size_t n = std::strlen(name);
    // The prefix counts without its terminator and the suffix with it: 11 + n + 5 bytes, so a
    // 96-byte path holds a name of up to 80 characters.
    if (sizeof kPrefix - 1 + n + sizeof kSuffix > size) return false;
    std::memcpy(path, kPrefix, sizeof kPrefix - 1);
    std::memcpy(path + sizeof kPrefix - 1, name, n);
    std::memcpy(path + sizeof kPrefix - 1 + n, kSuffix, sizeof kSuffix);
    return true;
}

uint64_t buffer_bytes(const platform::SoundFormat& format, uint32_t tenths) {
    // Widened before the multiplication, so that a large tenths cannot wrap the product in 32
    // bits.
    return static_cast<uint64_t>(format.average_bytes_per_second) * tenths / 10;
}

bool playable_pcm(const platform::SoundFormat& f) {
    if (f.channels < 1 || f.channels > 2) return false;
    if (f.bits_per_sample != 8 && f.bits_per_sample != 16 && f.bits_per_sample != 24 && f.bits_per_sample != 32)
        return false;
    if (f.samples_per_second < kMinRate || f.samples_per_second > kMaxRate) return false;
    if (f.block_align != f.channels * f.bits_per_sample / 8) return false;
    return f.average_bytes_per_second == f.samples_per_second * f.block_align;
}

platform::SoundBuffer load_sound(const ByteSource& source, uint32_t tenths, const char* name) {
    WavHandle handle;
    WavFormat* format = nullptr;
    Chunk riff;
    if (wav_open(source, handle, format, riff) != kWavOk) return nullptr;
    platform::SoundBuffer buffer = fill(handle, format, riff, tenths, name);
    wav_close(handle, format);
    return buffer;
}

platform::SoundBuffer load_sound_file(const char* name, uint32_t tenths) {
    char path[96];
    if (!sound_file_path(name, path, sizeof path)) return nullptr;
    platform::File file = platform::file_open(path);
    if (!file) return nullptr;
    // The source now owns the file: wav_open closes it on failure, wav_close otherwise.
    return load_sound(file_source(file), tenths, name);
}

}  // namespace kestova::sound
