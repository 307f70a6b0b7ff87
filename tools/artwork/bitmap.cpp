/*
 * Turns a cairo image surface into an uncompressed BMP file, with a palette at 8 bits and plain
 * colours at 24. write_bmp has read_pixels split the surface into colours and a mask of
 * see-through pixels, has make_palette choose the palette and indices if needed, and builds the
 * whole file in memory before it touches the disk. All steps share one rule: pure black, which is
 * palette entry 0, belongs to see-through pixels, so drawn black is raised to 1, 1, 1.
 */
#include "tools/artwork/bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kestova::artwork_tool {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Writes the low byte first, as BMP requires, whatever the byte order of the machine: 0x1234
// becomes 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Reads the surface into plain colours; see-through pixels are marked by `clear`.
void read_pixels(cairo_surface_t* surface, bool keyed, std::vector<Rgb>& pixels, std::vector<bool>& clear) {
    // Cairo may still hold back drawing; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    pixels.resize(static_cast<size_t>(w) * h);
    clear.assign(pixels.size(), false);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and can be more than 4 * w, so each row is found through it.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Alpha is in the top byte, then red, green and blue, as in cairo's ARGB32 format.
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            size_t i = static_cast<size_t>(y) * w + x;
            // A keyed picture has no partial transparency: alpha 127 becomes see-through, 128 is
            // kept in full colour.
            if (keyed && a < 128) {
                clear[i] = true;
                pixels[i] = {0, 0, 0};
                continue;
            }
            // Premultiplied: un-premultiply, so that soft edges keep their colour.
            auto channel = [&](int shift) -> uint8_t {
                // With alpha 128 a stored 64 becomes 64 * 255 / 128 = 127. The cap at 255 covers a
                // stored value greater than its alpha.
                uint32_t c = (p >> shift) & 0xFF;
                if (a == 0) return 0;
                return static_cast<uint8_t>(std::min<uint32_t>(255, c * 255 / a));
            };
            Rgb c{channel(16), channel(8), channel(0)};
            // Multiplies alpha back in, which is the same as drawing over black: the 127 from
            // above becomes 127 * 128 / 255 = 63. Pixels nobody drew come out as 0 and are then
            // raised to 1, 1, 1 like other black.
            if (!keyed && a < 255) {
                // Opaque pictures sit on black where nothing was drawn.
                c = {static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                     static_cast<uint8_t>(c.b * a / 255)};
            }
            if (c.r == 0 && c.g == 0 && c.b == 0) c = {1, 1, 1};  // black is reserved for see-through
            pixels[i] = c;
        }
    }
}

// Popularity palette on 5-bit channels: the 255 most used cells, each the mean of its pixels.
void make_palette(const std::vector<Rgb>& pixels, const std::vector<bool>& clear, std::array<Rgb, 256>& palette,
                  std::vector<uint8_t>& indices) {
    constexpr int kCells = 32 * 32 * 32;
    std::vector<uint32_t> count(kCells, 0);
    std::vector<std::array<uint32_t, 3>> sum(kCells, {0, 0, 0});
    // Keeps the top five bits of each channel: 255, 128, 8 gives 31, 16, 1 and so cell 32257.
    auto cell_of = [](Rgb c) { return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        // See-through pixels have entry 0 already and mustn't win a place among the 255 others.
        if (clear[i]) continue;
        int cell = cell_of(pixels[i]);
        ++count[cell];
        sum[cell][0] += pixels[i].r;
        sum[cell][1] += pixels[i].g;
        sum[cell][2] += pixels[i].b;
    }
    std::vector<int> used;
    for (int c = 0; c < kCells; ++c)
        if (count[c]) used.push_back(c);
    // Equal counts are ordered by cell number, so the same picture gives the same palette every
    // time, which the comparison with the old file relies on.
    std::sort(used.begin(), used.end(), [&](int a, int b) { return count[a] != count[b] ? count[a] > count[b] : a < b; });
    palette.fill({128, 128, 128});  // unused entries: never black, which only entry 0 may be
    palette[0] = {0, 0, 0};
    const size_t chosen = std::min<size_t>(255, used.size());
    for (size_t i = 0; i < chosen; ++i) {
        int c = used[i];
        Rgb mean{static_cast<uint8_t>(sum[c][0] / count[c]), static_cast<uint8_t>(sum[c][1] / count[c]),
                 static_cast<uint8_t>(sum[c][2] / count[c])};
        // Rounding down can still yield black: 1, 0, 0 and 0, 1, 0 share cell 0, and their mean is
        // 0, 0, 0.
        if (mean.r == 0 && mean.g == 0 && mean.b == 0) mean = {1, 1, 1};
        palette[i + 1] = mean;
    }
    // Every used cell maps to its nearest palette entry (itself when chosen).
    std::vector<int16_t> map(kCells, -1);
    for (size_t i = 0; i < chosen; ++i) map[used[i]] = static_cast<int16_t>(i + 1);
    for (size_t u = chosen; u < used.size(); ++u) {
        int c = used[u];
        // Takes the middle of the cell as its colour: a channel value of 3 stands for 24 to 31 and
        // becomes 28.
        int r = (c >> 10) << 3 | 4, g = ((c >> 5) & 31) << 3 | 4, b = (c & 31) << 3 | 4;
        int best = 1, best_d = 1 << 30;
        // Starts at 1, so a drawn colour can't be mapped to the see-through entry.
        for (size_t i = 1; i <= chosen; ++i) {
            int dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
            // Green weighs most and blue least: a difference of 10 costs 400 in green but 100 in
            // blue. On a tie the earlier, more used entry stays.
            int d = 2 * dr * dr + 4 * dg * dg + db * db;
            if (d < best_d) best_d = d, best = static_cast<int>(i);
        }
        map[c] = static_cast<int16_t>(best);
    }
    indices.resize(pixels.size());
    // Each pixel that isn't clear had its cell counted, so its map entry has been set and the -1
    // isn't reached.
    for (size_t i = 0; i < pixels.size(); ++i)
        indices[i] = clear[i] ? 0 : static_cast<uint8_t>(map[cell_of(pixels[i])]);
}

}  // namespace

// Returns true when the file was written or already had the same content; `error` is set only on
// failure.
bool write_bmp(cairo_surface_t* surface, int bits, bool keyed, const std::string& path, std::string& error) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::vector<Rgb> pixels;
    std::vector<bool> clear;
    read_pixels(surface, keyed, pixels, clear);

    const uint32_t row_bytes = ((static_cast<uint32_t>(w) * (bits / 8)) + 3) & ~3u;
    const uint32_t palette_bytes = bits == 8 ? 256 * 4 : 0;
    // File header, info header and palette: the pixels start at 54 with 24 bits and at 1078 with
    // 8.
    const uint32_t data_offset = 14 + 40 + palette_bytes;
    const uint32_t image_bytes = row_bytes * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    out.reserve(data_offset + image_bytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, data_offset + image_bytes);
    put32(out, 0);
    put32(out, data_offset);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, static_cast<uint32_t>(w));
    put32(out, static_cast<uint32_t>(h));  // positive: bottom-up
    put16(out, 1);
    put16(out, static_cast<uint32_t>(bits));
    put32(out, 0);  // BI_RGB
    put32(out, image_bytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, bits == 8 ? 256 : 0);
    put32(out, 0);
    if (bits == 8) {
        std::array<Rgb, 256> palette;
        std::vector<uint8_t> indices;
        make_palette(pixels, clear, palette, indices);
        // Palette entries are stored as blue, green, red and a zero byte, all 256 of them, to
        // match data_offset.
        for (const Rgb& c : palette) {
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            out.push_back(0);
        }
        // The positive height in the header promises the bottom row first.
        for (int y = h - 1; y >= 0; --y) {
            size_t start = out.size();
            out.insert(out.end(), indices.begin() + static_cast<size_t>(y) * w, indices.begin() + static_cast<size_t>(y + 1) * w);
            // Fills the row with zeros up to its padded length: 10 indices become 12 bytes.
            out.resize(start + row_bytes, 0);
        }
    } else {
        for (int y = h - 1; y >= 0; --y) {
            size_t start = out.size();
            for (int x = 0; x < w; ++x) {
                // See-through pixels were set to 0, 0, 0 by read_pixels, so here black itself
                // marks them.
                const Rgb& c = pixels[static_cast<size_t>(y) * w + x];
                out.push_back(c.b);
                out.push_back(c.g);
                out.push_back(c.r);
            }
            out.resize(start + row_bytes, 0);
        }
    }

    // Leave an unchanged file alone, so that the resource compiler only reruns for real changes.
    if (std::FILE* old = std::fopen(path.c_str(), "rb")) {
        // One byte more than the new content, so a longer old file reads as a different length and
        // doesn't pass as equal.
        std::vector<uint8_t> existing(out.size() + 1);
        size_t n = std::fread(existing.data(), 1, existing.size(), old);
        std::fclose(old);
        if (n == out.size() && std::memcmp(existing.data(), out.data(), n) == 0) return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size()) {
        if (file) std::fclose(file);
        error = "cannot write " + path;
        return false;
    }
    std::fclose(file);
    return true;
}

}  // namespace kestova::artwork_tool
