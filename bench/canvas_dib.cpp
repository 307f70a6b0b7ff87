// Windows: a memory device context with a top-down 32-bit DIB selected into it, as the
// simulator makes for a canvas image; the module draws on it with GDI.
#if defined(_WIN32)
#include <windows.h>

#include <vector>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"

namespace kestova::bench::canvas {
namespace {

struct Dib {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

std::vector<Dib> g_dibs;

}  // namespace

const seam::CanvasServices* services() { return nullptr; }

bool create_surface(int32_t width, int32_t height, Surface& surface) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return false;
    }
    g_dibs.push_back({dc, bitmap, SelectObject(dc, bitmap)});
    surface = {dc, bitmap, bits, width, height};
    return true;
}

void destroy_surface(Surface& surface) {
    for (size_t i = 0; i < g_dibs.size(); ++i) {
        if (g_dibs[i].dc != surface.context) continue;
        SelectObject(g_dibs[i].dc, g_dibs[i].previous);
        DeleteObject(g_dibs[i].bitmap);
        DeleteDC(g_dibs[i].dc);
        g_dibs.erase(g_dibs.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void finish_drawing(Surface&) { GdiFlush(); }

int32_t surface_stride(const Surface& surface) { return surface.width * 4; }

}  // namespace kestova::bench::canvas
#endif
