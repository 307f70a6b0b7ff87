/*
 * Turns the bytes of a BMP file into packed colours, top row first. read_bmp loads the whole file
 * into memory and passes it to decode_bmp with the path as the name for messages. decode_bmp
 * checks the headers, then the palette, then the extent of the pixel data, and only then allocates
 * and converts; the row loop relies on those checks and tests nothing but palette indices. The
 * result is built aside, so a refused file sets the error and leaves the caller's bitmap as it
 * was.
 */
#include "bench/bmp.h"

#include <fstream>
#include <iterator>

namespace kestova::bench {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitfields = 3;  // allowed for 32-bit pictures whose masks are the usual BGRX

// Assembled byte by byte, low byte first, so neither the pointer's alignment nor the machine's
// byte order matters.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

bool decode_bmp(const uint8_t* data, size_t size, const std::string& name, Bitmap& out, std::string& error) {
    auto bad = [&](const std::string& why) {
        error = name + ": damaged bitmap: " + why;
        return false;
    };
    // These 54 bytes cover every fixed-offset header read below, and keep the subtraction in the
    // info size check from wrapping.
    if (size < kFileHeaderSize + kInfoHeaderSize) return bad("file too short for its headers");
    if (data[0] != 'B' || data[1] != 'M') return bad("not a BMP file (no 'BM' signature)");
    uint32_t pixel_offset = u32(data + 10);
    const uint8_t* info = data + kFileHeaderSize;
    uint32_t info_size = u32(info);
    if (info_size < kInfoHeaderSize || info_size > size - kFileHeaderSize)
        return bad("info header size " + std::to_string(info_size) + " does not fit the file");
    int32_t width = static_cast<int32_t>(u32(info + 4));
    int32_t raw_height = static_cast<int32_t>(u32(info + 8));
    uint16_t planes = u16(info + 12);
    uint16_t bits = u16(info + 14);
    uint32_t compression = u32(info + 16);
    uint32_t colours_used = u32(info + 32);

    if (planes != 1) return bad("plane count " + std::to_string(planes) + ", not 1");
    if (width <= 0 || width > kMaxBitmapSide) return bad("width " + std::to_string(width) + " out of range");
    // The range check comes before the sign is dropped: negating the lowest 32-bit value would
    // overflow.
    if (raw_height == 0 || raw_height < -kMaxBitmapSide || raw_height > kMaxBitmapSide)
        return bad("height " + std::to_string(raw_height) + " out of range");
    bool top_down = raw_height < 0;
    int32_t height = top_down ? -raw_height : raw_height;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return bad(std::to_string(bits) + " bits per pixel is not supported");
    if (compression != kUncompressed && !(compression == kBitfields && bits == 32))
        return bad("compression " + std::to_string(compression) + " is not supported");

    if (pixel_offset < kFileHeaderSize + info_size) return bad("pixel data offset inside the headers");

    // The palette follows the info header (and the three masks of a 40-byte bit-fields header).
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        uint64_t max_colours = 1ull << bits;
        // Zero stands for a full palette, so 4 bits per pixel gives 16 entries. A smaller count is
        // accepted here, and the pixel loop then checks each index.
        uint64_t count = colours_used == 0 ? max_colours : colours_used;
        if (count > max_colours) return bad(std::to_string(colours_used) + " palette colours for " +
                                            std::to_string(bits) + " bits per pixel");
        uint64_t start = kFileHeaderSize + info_size;
        if (start + count * 4 > size) return bad("palette runs past the end of the file");
        if (start + count * 4 > pixel_offset) return bad("palette overlaps the pixel data");
        palette.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < palette.size(); ++i) {
            const uint8_t* e = data + start + i * 4;
            // An entry is stored blue, green, red and a fourth byte, which is dropped.
            palette[i] = static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[1]) << 8 | e[0];
        }
    }

    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes of which 15 hold pixels.
    uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    uint64_t needed = stride * static_cast<uint64_t>(height);
    // The offset is tested first so that the subtraction cannot wrap.
    if (pixel_offset > size || needed > size - pixel_offset)
        return bad("pixel data runs past the end of the file (" + std::to_string(width) + " x " +
                   std::to_string(height) + " at " + std::to_string(bits) + " bits needs " +
                   std::to_string(needed) + " bytes from offset " + std::to_string(pixel_offset) + ", the file has " +
                   std::to_string(size) + ")");

    Bitmap result;
    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* src = data + pixel_offset + stride * static_cast<uint64_t>(row);
        // In a bottom-up picture of height 3, file row 0 lands in picture row 2.
        int32_t y = top_down ? row : height - 1 - row;
        uint32_t* dst = result.pixels.data() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t colour;
            if (bits <= 8) {
                uint32_t bit = static_cast<uint32_t>(x) * bits;
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts
                // at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                uint32_t shift = 8 - bits - bit % 8;
                uint32_t index = (src[bit / 8] >> shift) & ((1u << bits) - 1);
                if (index >= palette.size())
                    return bad("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
                               std::to_string(index) + " of a " + std::to_string(palette.size()) + "-colour palette");
                colour = palette[index];
            } else {
                // The step is 3 or 4 bytes; the fourth byte of a 32-bit pixel is ignored.
                const uint8_t* p = src + static_cast<size_t>(x) * (bits / 8);
                colour = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
            }
            dst[x] = colour;
        }
    }
    out = std::move(result);
    return true;
}

bool read_bmp(const std::string& path, Bitmap& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read bitmap";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file gives size 0, which is refused before any byte is read.
    return decode_bmp(bytes.data(), bytes.size(), path, out, error);
}

}  // namespace kestova::bench
