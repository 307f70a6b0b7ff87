/*
 * Writes 32-bit pixels as an RGB PNG and reads such files back without a compression library. The
 * writer lays out unfiltered rows, wraps them in a zlib stream of stored blocks and puts that into
 * checksummed chunks. The reader undoes these steps in reverse: it gathers the chunk data, unpacks
 * the stored blocks and rebuilds the pixels. It turns down compressed blocks, filtered rows and
 * other pixel formats, so pictures from other programs will often be refused.
 */
#include "bench/png_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace kestova::bench {
namespace {

// Table-driven CRC-32, the table being filled on the first call. Inverting on entry undoes the
// inversion on exit, so passing an earlier result as crc continues that sum.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    // PNG stores integers high byte first: 0x0102 becomes 00 00 01 02.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The length counts the data alone, but the CRC covers the type as well, so the start is noted
    // after the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool write_png(const std::string& path, const void* pixels, int32_t width, int32_t height, int32_t stride,
               std::string& error) {
    if (!pixels || width <= 0 || height <= 0) {
        error = "no picture to write to " + path;
        return false;
    }
    // Filter byte 0, then R G B per pixel, each row.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
    for (int32_t y = 0; y < height; ++y) {
        // stride is in bytes, so the row address is worked out before the cast to 32-bit pixels. A
        // pixel is 0xRRGGBB, and its top byte is not written.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + y * stride);
        raw.push_back(0);
        for (int32_t x = 0; x < width; ++x) {
            raw.push_back(static_cast<uint8_t>(row[x] >> 16));
            raw.push_back(static_cast<uint8_t>(row[x] >> 8));
            raw.push_back(static_cast<uint8_t>(row[x]));
        }
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    // Adler-32 of the uncompressed bytes, which zlib expects after the last block; a starts at 1,
    // and both sums are kept modulo 65521.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length, so 150000 bytes are split into 65535, 65535 and
        // 18930.
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // Deflate wants the length followed by its complement, both low byte first, unlike the
        // checksum after the blocks.
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    put32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose is called first so the file is closed even after a short write, and a failure to
    // flush the last bytes counts as well.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height,
              std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto get32 = [&](size_t at) {
        return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
    };
    // A file that could not be opened leaves d empty and is reported here too. The size test comes
    // first because the others index into d.
    if (d.size() < 8 || d[1] != 'P' || d[2] != 'N' || d[3] != 'G') {
        error = path + " is not a PNG file";
        return false;
    }
    std::vector<uint8_t> z;
    width = height = 0;
    // A chunk takes at least 12 bytes: length, type and CRC. One that claims to run past the end
    // of the file stops the loop, and the checks below judge what was gathered.
    for (size_t pos = 8; pos + 12 <= d.size();) {
        uint32_t n = get32(pos);
        if (pos + 12 + n > d.size()) break;
        std::string type(d.begin() + static_cast<std::ptrdiff_t>(pos + 4), d.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        const uint8_t* c = d.data() + pos + 8;
        if (type == "IHDR" && n >= 13) {
            width = static_cast<int32_t>(get32(pos + 8));
            height = static_cast<int32_t>(get32(pos + 12));
            // These header bytes are bit depth, colour type and interlace method; the unpacking
            // below relies on three bytes per pixel in plain row order.
            if (c[8] != 8 || c[9] != 2 || c[12] != 0) {
                error = path + ": only 8-bit RGB pictures without interlace are read";
                return false;
            }
        }
        // The zlib stream may be spread over several IDAT chunks, so they are joined before
        // unpacking.
        if (type == "IDAT") z.insert(z.end(), c, c + n);
        pos += 12 + n;
    }
    // The size limit bounds the memory taken below, and the stream needs at least its two header
    // bytes, which are skipped next.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || z.size() < 2) {
        error = path + ": no picture data";
        return false;
    }
    std::vector<uint8_t> raw;
    size_t pos = 2;
    for (bool last = false; !last;) {
        // Bit 0 of a block's first byte marks the last block, and bits 1 and 2 give its type, 0
        // being stored. Five bytes are needed for that byte, the length and its complement.
        if (pos + 5 > z.size() || (z[pos] & 0x06) != 0) {
            error = path + ": compressed data; only pictures written by the bench are read";
            return false;
        }
        last = z[pos] & 1;
        size_t n = z[pos + 1] | (z[pos + 2] << 8);
        pos += 5;
        if (pos + n > z.size()) {
            error = path + ": truncated picture data";
            return false;
        }
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(pos), z.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    }
    size_t row = 1 + 3 * static_cast<size_t>(width);
    // A row is a filter byte plus three bytes per pixel, so a picture 2 wide and 3 high needs 21
    // bytes; extra bytes are ignored.
    if (raw.size() < row * static_cast<size_t>(height)) {
        error = path + ": truncated picture data";
        return false;
    }
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* r = raw.data() + row * y;
        // Other filter types store differences from neighbouring bytes, which the direct copy
        // below cannot restore.
        if (r[0] != 0) {
            error = path + ": filtered rows are not read";
            return false;
        }
        for (int32_t x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                (uint32_t{r[1 + 3 * x]} << 16) | (uint32_t{r[2 + 3 * x]} << 8) | r[3 + 3 * x];
    }
    return true;
}

}  // namespace kestova::bench
