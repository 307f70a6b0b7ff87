// Our own RIFF/WAVE reader. It walks the file's chunks with a small read buffer of its own and
// trusts no length in the file: every chunk size, format size and extra-byte count is checked
// against the enclosing chunk and against what the file really holds, so a damaged or hostile
// file ends in an error code, never in a read or write out of bounds.
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

namespace kestova::sound {

// Results: 0 is success.
inline constexpr uint32_t kWavOk = 0;
inline constexpr uint32_t kWavCannotOpen = 0xE100;    // the file cannot be opened
inline constexpr uint32_t kWavNotWave = 0xE101;       // not RIFF/WAVE, short format chunk, extra bytes missing
inline constexpr uint32_t kWavFormatShort = 0xE102;   // the 16 format bytes or the extra size cannot be read
inline constexpr uint32_t kWavNoMemory = 0xE000;      // no memory for the format record
inline constexpr uint32_t kWavDataEnded = 0xE103;     // the data ended while reading
// Failures of the file layer below, with the numbers Windows' multimedia file layer gives them.
inline constexpr uint32_t kFileCannotRead = 0x104;
inline constexpr uint32_t kFileCannotSeek = 0x106;
inline constexpr uint32_t kFileChunkNotFound = 0x109;

inline constexpr uint16_t kFormatPcm = 1;

// Where the bytes come from: a file on disk, or memory (tests and fuzzing).
struct ByteSource {
    void* context = nullptr;
    uint32_t (*read)(void* context, void* into, uint32_t bytes) = nullptr;  // 0 at the end
    bool (*seek)(void* context, uint64_t offset) = nullptr;
    void (*close)(void* context) = nullptr;  // may be null
    uint64_t size = 0;
};

ByteSource file_source(platform::File file);

struct MemoryFile {
    const uint8_t* data;
    uint64_t size;
    uint64_t position;
};
ByteSource memory_source(MemoryFile& file);

// The format record: the 16 bytes of the format chunk, the extra size and the extra bytes.
struct WavFormat {
    platform::SoundFormat base;
    uint16_t extra_size;
    uint8_t extra[1];  // extra_size bytes follow
};

struct Chunk {
    uint32_t id = 0;
    uint32_t size = 0;          // as the file says; for the data chunk, the bytes not read yet
    uint64_t data_offset = 0;   // first byte after the chunk header
    uint64_t end = 0;           // end of the chunk's data, never beyond the file
    uint32_t form_type = 0;     // RIFF only
};

// An open file: the source and a read buffer. It lives on the caller's stack; nothing in it is
// allocated.
struct WavHandle {
    static constexpr uint32_t kBlock = 8192;
    ByteSource source;
    uint64_t block_offset = 0;  // file offset of buffer[0]
    uint32_t filled = 0;        // bytes valid in buffer
    uint32_t used = 0;          // bytes of buffer already consumed
    uint8_t buffer[kBlock];
};

// Opens a source: 0 and the format record (owned by the caller until wav_close) and the RIFF
// chunk, or an error with everything freed and the source closed.
uint32_t wav_open(const ByteSource& source, WavHandle& handle, WavFormat*& format, Chunk& riff);
// Finds the data chunk, searching from the first byte after the WAVE form type.
uint32_t wav_start_data(WavHandle& handle, const Chunk& riff, Chunk& data);
// Copies min(count, bytes left in the data chunk) bytes and lowers the bytes left.
uint32_t wav_read(WavHandle& handle, uint32_t count, uint8_t* destination, Chunk& data, uint32_t& copied);
// Frees the format record and closes the source.
void wav_close(WavHandle& handle, WavFormat*& format);

// Opens "Sound\..." style paths through the platform.
uint32_t wav_open_file(const char* path, WavHandle& handle, WavFormat*& format, Chunk& riff);

}  // namespace kestova::sound
