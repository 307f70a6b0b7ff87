// A plain PNG writer for the bench's pictures: 8-bit RGB, stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestova::bench {

// `pixels`: rows of 32-bit words 0x00RRGGBB (a Windows DIB and a Cairo RGB24 surface alike),
// `stride` bytes apart.
bool write_png(const std::string& path, const void* pixels, int32_t width, int32_t height, int32_t stride,
               std::string& error);

// Reads a picture written by write_png (stored blocks, 8-bit RGB, no filters); other PNGs are
// refused with a reason.
bool read_png(const std::string& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height,
              std::string& error);

}  // namespace kestova::bench
