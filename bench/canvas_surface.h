// One canvas surface, made by the platform's own means (bench/canvas_cairo.cpp on Linux,
// bench/canvas_dib.cpp on Windows).
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::bench::canvas {

bool create_surface(int32_t width, int32_t height, host::CanvasSurface& surface);
void destroy_surface(host::CanvasSurface& surface);
// Makes the pixels current (pending drawing flushed) before they are read.
void finish_drawing(host::CanvasSurface& surface);
int32_t surface_stride(const host::CanvasSurface& surface);

}  // namespace kestova::bench::canvas
