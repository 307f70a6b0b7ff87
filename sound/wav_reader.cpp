/*
 * Parses RIFF/WAVE data from a ByteSource through the block buffer in WavHandle. wav_open checks
 * the outer header, locates the format chunk and builds the format record; wav_start_data then
 * goes back to the first chunk and finds the samples, and wav_read hands them out while counting
 * data.size down. find_chunk, read_some and seek share the handle's position, so a seek or chunk
 * search between wav_start_data and wav_read would change which bytes are read.
 */
#include "sound/wav_reader.h"

#include <cstdlib>
#include <cstring>

namespace kestova::sound {
namespace {

// The first character lands in the lowest byte, matching what le32 gets from four bytes in file
// order, so tags compare as plain integers.
constexpr uint32_t fourcc(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}
constexpr uint32_t kRiff = fourcc('R', 'I', 'F', 'F');
constexpr uint32_t kWave = fourcc('W', 'A', 'V', 'E');
constexpr uint32_t kFmt = fourcc('f', 'm', 't', ' ');
constexpr uint32_t kData = fourcc('d', 'a', 't', 'a');
constexpr uint32_t kChunkHeader = 8;
constexpr uint32_t kFormatBytes = 16;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Offset of the next byte read_some will hand out. The source itself stands at block_offset +
// filled.
uint64_t position(const WavHandle& h) { return h.block_offset + h.used; }

bool seek(WavHandle& h, uint64_t offset) {
    if (offset > h.source.size) return false;
    // A target inside the buffered block, its end included, only moves used; at the end, used
    // equals filled and the next read refills. With block_offset 0 and filled 8192, a seek to 12
    // leaves the source alone.
    if (offset >= h.block_offset && offset <= h.block_offset + h.filled) {
        h.used = static_cast<uint32_t>(offset - h.block_offset);
        return true;
    }
    if (!h.source.seek(h.source.context, offset)) return false;
    h.block_offset = offset;
    h.filled = h.used = 0;
    return true;
}

// Copies up to `bytes` from the read buffer, refilling it block by block. Returns the count.
uint32_t read_some(WavHandle& h, uint8_t* into, uint32_t bytes) {
    uint32_t done = 0;
    while (done < bytes) {
        if (h.used == h.filled) {
            h.block_offset += h.filled;
            h.used = 0;
            h.filled = 0;
            // Whole blocks go straight to the destination; only the tail passes through the buffer.
            if (bytes - done >= WavHandle::kBlock) {
                // Rounded down to whole blocks: with the buffer empty, a request for 20000 bytes
                // reads 16384 directly and the remaining 3616 through the buffer.
                uint32_t want = (bytes - done) / WavHandle::kBlock * WavHandle::kBlock;
                uint32_t got = h.source.read(h.source.context, into + done, want);
                if (got > want) got = 0;
                h.block_offset += got;
                done += got;
                if (got < want) break;
                continue;
            }
            h.filled = h.source.read(h.source.context, h.buffer, WavHandle::kBlock);
            if (h.filled > WavHandle::kBlock) h.filled = 0;  // a source that claims more than asked
            if (h.filled == 0) break;
        }
        uint32_t n = h.filled - h.used;
        if (n > bytes - done) n = bytes - done;
        std::memcpy(into + done, h.buffer + h.used, n);
        h.used += n;
        done += n;
    }
    return done;
}

// Finds the chunk `id` between the current position and `limit`, skipping others. Sizes that
// run past the limit end the search.
uint32_t find_chunk(WavHandle& h, uint32_t id, uint64_t limit, Chunk& chunk) {
    // Each round moves forward by at least a header, so the search ends at limit. The sums are
    // 64-bit, so a stated size near 4 GB cannot wrap them.
    for (;;) {
        uint64_t at = position(h);
        if (at + kChunkHeader > limit) return kFileChunkNotFound;
        uint8_t header[kChunkHeader];
        if (read_some(h, header, kChunkHeader) != kChunkHeader) return kFileChunkNotFound;
        uint32_t size = le32(header + 4);
        uint64_t data = at + kChunkHeader;
        uint64_t end = data + size;
        if (le32(header) == id) {
            chunk.id = id;
            chunk.size = size;
            chunk.data_offset = data;
            // Only end is cut to the limit; size keeps the stated value, which wav_read later
            // counts down.
            chunk.end = end < limit ? end : limit;
            return kWavOk;
        }
        // Odd-sized chunks carry a pad byte that the size leaves out: data at 20 with size 5 ends
        // at 25, and the next header is at 26.
        uint64_t next = end + (size & 1u);
        if (next > limit || !seek(h, next)) return kFileChunkNotFound;
    }
}

void close_source(WavHandle& h) {
    if (h.source.close) h.source.close(h.source.context);
    // Cleared so that a wav_close after a failed wav_open does not close the source twice.
    h.source.close = nullptr;
}

uint32_t file_read(void* context, void* into, uint32_t bytes) {
    return platform::file_read(static_cast<platform::File>(context), into, bytes);
}
bool file_seek(void* context, uint64_t offset) { return platform::file_seek(static_cast<platform::File>(context), offset); }
void file_close(void* context) { platform::file_close(static_cast<platform::File>(context)); }

uint32_t memory_read(void* context, void* into, uint32_t bytes) {
    auto* m = static_cast<MemoryFile*>(context);
    uint64_t left = m->position < m->size ? m->size - m->position : 0;
    uint32_t n = left < bytes ? static_cast<uint32_t>(left) : bytes;
    if (n) std::memcpy(into, m->data + m->position, n);
    m->position += n;
    return n;
}
bool memory_seek(void* context, uint64_t offset) {
    auto* m = static_cast<MemoryFile*>(context);
    if (offset > m->size) return false;
    m->position = offset;
    return true;
}

}  // namespace

ByteSource file_source(platform::File file) {
    ByteSource s;
    s.context = file;
    s.read = &file_read;
    s.seek = &file_seek;
    s.close = &file_close;
    s.size = platform::file_size(file);
    return s;
}

// Keeps only the address, so file must outlive the source. Its position must be 0 when wav_open
// starts, since wav_open takes the source to stand at its beginning.
ByteSource memory_source(MemoryFile& file) {
    ByteSource s;
    s.context = &file;
    s.read = &memory_read;
    s.seek = &memory_seek;
    s.size = file.size;
    return s;
}

uint32_t wav_open(const ByteSource& source, WavHandle& h, WavFormat*& format, Chunk& riff) {
    format = nullptr;
    h.source = source;
    h.block_offset = 0;
    h.filled = h.used = 0;
    // Also serves exits before the allocation, since format is null until then and freeing null
    // does nothing.
    auto fail = [&](uint32_t code) {
        std::free(format);
        format = nullptr;
        close_source(h);
        return code;
    };
    if (!h.source.read || !h.source.seek) return fail(kWavCannotOpen);

    // The outer chunk: "RIFF", its size and the form type "WAVE".
    uint8_t header[12];
    if (read_some(h, header, sizeof header) != sizeof header) return fail(kFileChunkNotFound);
    if (le32(header) != kRiff || le32(header + 8) != kWave) return fail(kWavNotWave);
    riff.id = kRiff;
    riff.size = le32(header + 4);
    riff.data_offset = kChunkHeader;
    riff.form_type = kWave;
    // Writers that never patched the size leave it too large; the file's end is what counts.
    uint64_t end = kChunkHeader + static_cast<uint64_t>(riff.size);
    riff.end = end < h.source.size ? end : h.source.size;

    Chunk fmt;
    if (uint32_t r = find_chunk(h, kFmt, riff.end, fmt)) return fail(r);
    if (fmt.size < kFormatBytes) return fail(kWavNotWave);
    uint8_t bytes[kFormatBytes];
    if (read_some(h, bytes, kFormatBytes) != kFormatBytes) return fail(kWavFormatShort);
    platform::SoundFormat base{le16(bytes), le16(bytes + 2), le32(bytes + 4), le32(bytes + 8), le16(bytes + 12),
                               le16(bytes + 14)};
    uint16_t extra = 0;
    // For PCM the extra size is not read, so extra stays 0 even if the chunk is longer than 16
    // bytes.
    if (base.format_tag != kFormatPcm) {
        uint8_t size[2];
        if (fmt.size < kFormatBytes + 2 || read_some(h, size, 2) != 2) return fail(kWavFormatShort);
        // A format chunk of 40 bytes leaves room for at most 22 extra bytes: 16 + 2 + 22.
        extra = le16(size);
        // The extra bytes must lie inside the format chunk and inside the file.
        if (kFormatBytes + 2u + extra > fmt.size || fmt.data_offset + kFormatBytes + 2 + extra > fmt.end)
            return fail(kWavNotWave);
    }
    format = static_cast<WavFormat*>(std::malloc(sizeof(WavFormat) + extra));
    if (!format) return fail(kWavNoMemory);
    format->base = base;
    format->extra_size = extra;
    if (extra && read_some(h, format->extra, extra) != extra) return fail(kWavNotWave);

    // Out of the format chunk, to the first byte after it (chunks are padded to even sizes).
    uint64_t after = fmt.data_offset + fmt.size + (fmt.size & 1u);
    // seek refuses offsets past the source's size, and the pad byte may be absent at the end of
    // the file.
    if (after > h.source.size) after = h.source.size;
    if (!seek(h, after)) return fail(kFileCannotSeek);
    return kWavOk;
}

uint32_t wav_start_data(WavHandle& h, const Chunk& riff, Chunk& data) {
    // Skips the form type: data_offset 8 plus 4 gives 12. Starting there again also finds a data
    // chunk placed before the format chunk.
    if (!seek(h, riff.data_offset + 4)) return kFileCannotSeek;
    return find_chunk(h, kData, riff.end, data);
}

uint32_t wav_read(WavHandle& h, uint32_t count, uint8_t* destination, Chunk& data, uint32_t& copied) {
    copied = 0;
    // With data.size 100, calls with count 40 copy 40, 40 and 20 bytes; a further call copies 0
    // and still returns kWavOk, so the end shows in copied, not in the result.
    uint32_t want = count < data.size ? count : data.size;
    uint32_t got = read_some(h, destination, want);
    copied = got;
    data.size -= got;
    return got == want ? kWavOk : kWavDataEnded;
}

void wav_close(WavHandle& h, WavFormat*& format) {
    std::free(format);
    format = nullptr;
    close_source(h);
}

uint32_t wav_open_file(const char* path, WavHandle& handle, WavFormat*& format, Chunk& riff) {
    format = nullptr;
    platform::File file = platform::file_open(path);
    if (!file) return kWavCannotOpen;
    return wav_open(file_source(file), handle, format, riff);
}

}  // namespace kestova::sound
