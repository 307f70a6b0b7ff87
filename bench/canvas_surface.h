// One canvas surface, made by the platform's own means (bench/canvas_cairo.cpp on Linux,
// bench/canvas_dib.cpp on Windows), and how the bench hands it to a canvas image as the host
// does: the device context and bitmap in the image's record, and a picture record of the pixels
// in its image set.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::bench::canvas {

struct Surface {
    void* context = nullptr;  // Windows: the memory device context; Linux: the bench's drawing target
    void* bitmap = nullptr;   // Windows: the DIB section selected into the context
    void* pixels = nullptr;   // 32-bit pixels, top row first
    int32_t width = 0;
    int32_t height = 0;
};

bool create_surface(int32_t width, int32_t height, Surface& surface);
void destroy_surface(Surface& surface);
// Makes the pixels current (pending drawing flushed) before they are read.
void finish_drawing(Surface& surface);
int32_t surface_stride(const Surface& surface);

#if !defined(_WIN32)
namespace testing {
// With false, the Cairo canvas draws every call through Cairo as it comes, none from the shapes
// it worked out before; either way it forgets those it knows.
void cache_figures(bool on);
// How many calls were written from shapes worked out before, since the start.
uint64_t figures_written();
}  // namespace testing
#endif

// A surface and the picture record that describes it to the module; it must stay in place while
// it is handed over.
struct CanvasImage {
    Surface surface;
    host::ImageRecord picture{};
};

// Makes a surface of the given size and hands it to `image`. False when no surface could be made.
bool hand_over(host::StaticImage& image, int32_t width, int32_t height, CanvasImage& canvas);
// Takes the surface back from `image` and frees it.
void take_back(host::StaticImage& image, CanvasImage& canvas);

}  // namespace kestova::bench::canvas
