// The RIFF/WAVE reader on files in memory: the result codes for each way a file can be wrong, and
// reads that never pass the end of the data chunk or of the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "sound/wav_reader.h"
#include "tests/unit/wav_files.h"

namespace kestova {
namespace {

using namespace sound;
using test::WavShape;

// Feeds the reader byte images built by make_wav and then damaged at chosen offsets, and checks
// the result code, the format and the byte counts. Opened runs wav_open on construction and closes
// the handle on destruction only if a format came back, so failed opens need no cleanup. It points
// into the caller's bytes without copying them, so they must outlive it. Data is read in order:
// open, wav_start_data, then wav_read.
struct Opened {
    MemoryFile file;
    WavHandle handle;
    WavFormat* format = nullptr;
    Chunk riff;
    uint32_t result;
    explicit Opened(const std::vector<uint8_t>& bytes) : file{bytes.data(), bytes.size(), 0} {
        result = wav_open(memory_source(file), handle, format, riff);
    }
    ~Opened() {
        if (format) wav_close(handle, format);
    }
};

// Works on its own copy and only overwrites; a patch running past the end throws from at() instead
// of growing the file.
std::vector<uint8_t> with(std::vector<uint8_t> bytes, size_t at, std::initializer_list<uint8_t> patch) {
    for (uint8_t b : patch) bytes.at(at++) = b;
    return bytes;
}

TEST(WavReader, open_reports_what_is_wrong_with_a_file) {
    const std::vector<uint8_t> good = test::make_wav({.data_bytes = 100});
    const std::vector<uint8_t> float32 = test::make_wav({.format_tag = 3, .bits = 32, .data_bytes = 100});
    std::vector<uint8_t> short_fmt = good;
    // Offsets add up from the layout: 12 bytes of RIFF header, 8 of chunk header, then the format.
    // This cut leaves 10 of the 16 format bytes. The float file has a two-byte extra size after
    // those 16, and its cut leaves one byte of it.
    short_fmt.resize(12 + 8 + 10);  // the format chunk ends inside its 16 bytes
    std::vector<uint8_t> no_extra_size = float32;
    no_extra_size.resize(12 + 8 + 16 + 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t result;
    };
    const Case cases[] = {
        {"a good PCM file", good, kWavOk},
        {"a non-PCM file opens; the loader refuses it", float32, kWavOk},
        {"not RIFF", with(good, 0, {'R', 'I', 'F', 'X'}), kWavNotWave},
        {"RIFF but not WAVE", with(good, 8, {'A', 'V', 'I', ' '}), kWavNotWave},
        {"format chunk of 14 bytes", with(good, 16, {14, 0, 0, 0}), kWavNotWave},
        {"format chunk cut by the end of the file", short_fmt, kWavFormatShort},
        {"extra size cut by the end of the file", no_extra_size, kWavFormatShort},
        {"extra size beyond the format chunk", with(float32, 12 + 8 + 16, {0xff, 0xff}), kWavNotWave},
        {"no format chunk", with(good, 12, {'j', 'u', 'n', 'k'}), kFileChunkNotFound},
        {"shorter than a RIFF header", {'R', 'I', 'F', 'F'}, kFileChunkNotFound},
        {"empty", {}, kFileChunkNotFound},
    };
    for (const Case& c : cases) {
        Opened o(c.bytes);
        EXPECT_EQ(o.result, c.result) << c.what;
        EXPECT_EQ(o.format != nullptr, c.result == kWavOk) << c.what;
    }
}

TEST(WavReader, reads_the_format_and_copies_no_more_than_the_data_chunk_holds) {
    std::vector<uint8_t> bytes = test::make_wav({.channels = 2, .rate = 11025, .bits = 8, .data_bytes = 300,
                                                 .sample_byte = 0x42, .list_chunk = true});
    // The RIFF size was fixed before these bytes were added, so they lie outside it. Being 0x99,
    // they would not pass for samples.
    bytes.insert(bytes.end(), 64, 0x99);  // a trailing chunk's worth of other bytes
    Opened o(bytes);
    ASSERT_EQ(o.result, kWavOk);
    EXPECT_EQ(o.format->base.channels, 2);
    EXPECT_EQ(o.format->base.samples_per_second, 11025u);
    EXPECT_EQ(o.format->base.average_bytes_per_second, 22050u);
    EXPECT_EQ(o.format->base.bits_per_sample, 8);
    Chunk data;
    ASSERT_EQ(wav_start_data(o.handle, o.riff, data), kWavOk);
    EXPECT_EQ(data.size, 300u);
    std::vector<uint8_t> into(1000, 0);
    uint32_t copied = 0;
    EXPECT_EQ(wav_read(o.handle, 200, into.data(), data, copied), kWavOk);
    EXPECT_EQ(copied, 200u);
    // Only 300 - 200 = 100 bytes remain, so asking for 800 yields 100 and still succeeds. The
    // chunk's size counts down as it is read, reaching 0 here.
    EXPECT_EQ(wav_read(o.handle, 800, into.data() + 200, data, copied), kWavOk);
    EXPECT_EQ(copied, 100u);
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(std::count(into.begin(), into.end(), 0x42), 300);
}

TEST(WavReader, a_data_chunk_longer_than_the_file_ends_in_data_ended) {
    std::vector<uint8_t> bytes = test::make_wav({.data_bytes = 1000});
    // The data header still promises 1000 bytes but 600 are left. Unlike reaching the end of the
    // chunk, this is an error, yet the count still reports what was copied.
    bytes.resize(bytes.size() - 400);
    Opened o(bytes);
    ASSERT_EQ(o.result, kWavOk);
    Chunk data;
    ASSERT_EQ(wav_start_data(o.handle, o.riff, data), kWavOk);
    std::vector<uint8_t> into(1000);
    uint32_t copied = 0;
    EXPECT_EQ(wav_read(o.handle, 1000, into.data(), data, copied), kWavDataEnded);
    EXPECT_EQ(copied, 600u);
}

TEST(WavReader, a_file_without_data_chunk_has_nothing_to_start) {
    std::vector<uint8_t> bytes = test::make_wav({.data_bytes = 8});
    // Offset 36 is the data chunk's id in a PCM file. The format before it is intact, so opening
    // succeeds and only the search for data fails.
    bytes = with(bytes, 12 + 8 + 16, {'d', 'a', 't', 'x'});
    Opened o(bytes);
    ASSERT_EQ(o.result, kWavOk);
    Chunk data;
    EXPECT_EQ(wav_start_data(o.handle, o.riff, data), kFileChunkNotFound);
}

TEST(WavReader, a_file_that_cannot_be_opened) {
    WavHandle handle;
    WavFormat* format = nullptr;
    Chunk riff;
    EXPECT_EQ(wav_open_file("Sound\\zK37_no_such_sound.wav", handle, format, riff), kWavCannotOpen);
    EXPECT_EQ(format, nullptr);
}

}  // namespace
}  // namespace kestova
