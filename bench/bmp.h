// A reader for the Windows bitmap files the artwork build writes: the file header, an info header
// (40 bytes or one of its longer successors), uncompressed rows bottom-up or top-down, 1, 4 or 8
// bits through a palette, or 24 or 32 bits direct. Everything is bounds-checked against the file
// size, so a damaged file is refused with a message naming it instead of being read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestova::bench {

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first; black is 0

    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Largest picture accepted: well above the 1024 x 768 night overlays, small enough that a header
// claiming a huge size cannot make the reader allocate gigabytes.
inline constexpr int32_t kMaxBitmapSide = 8192;

// `name` is used in messages only (normally the file's path).
bool decode_bmp(const uint8_t* data, size_t size, const std::string& name, Bitmap& out, std::string& error);
bool read_bmp(const std::string& path, Bitmap& out, std::string& error);

}  // namespace kestova::bench
