// Turning a drawn Cairo surface into the module's BMP files.
#pragma once

#include <cairo.h>

#include <string>

namespace kestova::artwork_tool {

// Writes `surface` (ARGB32) as a Windows BMP. Pixels whose alpha is below one half become
// colour 0 (black, see-through) when `keyed`; other pixels never come out pure black.
// 8-bit files get a palette of the picture's own most used colours, entry 0 black.
bool write_bmp(cairo_surface_t* surface, int bits, bool keyed, const std::string& path, std::string& error);

}  // namespace kestova::artwork_tool
