/*
 * Walks the element trees of the placed gauges, hands canvas images of known picture size a
 * drawing surface, and lists each pair until release. An image's record points into its list
 * entry, so the entry must outlive the hand-over. The calls run in order: attach fills the list,
 * finish_frames flushes pending drawing, and release saves PNGs if a folder is set, then unhooks
 * the images and empties the list.
 */
#include "bench/canvas_host.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/canvas_surface.h"
#include "bench/png_file.h"

namespace kestova::bench::canvas {
namespace {

struct Attached {
    std::string gauge;
    host::StaticImage* image;
    CanvasImage canvas;  // in place while attached: the image's picture record points into it
};

// Held by pointer so that growth of the vector moves only the pointers and each picture record
// keeps its address.
std::vector<std::unique_ptr<Attached>> g_attached;
std::string g_png_folder;

// A gauge placed twice shares its element tree: its canvas has one surface, not one per placement.
bool attached(const host::ElementHeader* element) {
    for (const auto& a : g_attached)
        if (reinterpret_cast<const host::ElementHeader*>(a->image) == element) return true;
    return false;
}

// Goes depth first through a null-terminated list; a null list ends the recursion. Children are
// visited whether or not their parent got a surface.
void visit(const std::string& gauge, host::ElementList list, const PictureSize& size_of) {
    if (!list) return;
    for (host::ElementList e = list; *e; ++e) {
        host::ElementHeader* element = *e;
        int32_t w = 0, h = 0;
        if (element->kind == host::ElementKind::StaticImage && (element->image_flags & host::kImageCanvas) &&
            size_of && size_of(element->resource, w, h) && w > 0 && h > 0 && !attached(element)) {
            auto* image = reinterpret_cast<host::StaticImage*>(element);
            auto a = std::make_unique<Attached>();
            a->gauge = gauge;
            a->image = image;
            // On failure the entry is dropped here and the image's record stays untouched.
            if (hand_over(*image, w, h, a->canvas)) g_attached.push_back(std::move(a));
        }
        visit(gauge, element->children, size_of);
    }
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool hand_over(host::StaticImage& image, int32_t width, int32_t height, CanvasImage& canvas) {
    if (!create_surface(width, height, canvas.surface)) return false;
    const Surface& s = canvas.surface;
    canvas.picture = {};
    canvas.picture.format = host::kImage32;
    canvas.picture.size = {s.width, s.height};
    canvas.picture.pitch = static_cast<uint32_t>(surface_stride(s));
    // For example, 300 by 200 pixels at a stride of 1200 bytes gives a length of 240000.
    canvas.picture.length = canvas.picture.pitch * static_cast<uint32_t>(s.height);
    canvas.picture.pixels = s.pixels;
    image.image.final_image = &canvas.picture;
    image.device_context = s.context;
    image.bitmap = s.bitmap;
    return true;
}

void take_back(host::StaticImage& image, CanvasImage& canvas) {
    // The record's pointers are cleared before the surface is destroyed, so the image never refers
    // to freed pixels.
    image.image.final_image = nullptr;
    image.device_context = nullptr;
    image.bitmap = nullptr;
    destroy_surface(canvas.surface);
    canvas = {};
}

void attach(const std::vector<Gauge>& gauges, const PictureSize& size_of) {
    for (const Gauge& g : gauges) visit(g.name, g.header->elements, size_of);
}

void set_png_folder(const std::string& folder) { g_png_folder = folder; }

void finish_frames() {
    for (auto& a : g_attached) finish_drawing(a->canvas.surface);
}

size_t surface_count() { return g_attached.size(); }

void release() {
    for (auto& a : g_attached) {
        Surface& s = a->canvas.surface;
        if (!g_png_folder.empty()) {
            std::string error;
            std::string path = (std::filesystem::path(g_png_folder) / (lower(a->gauge) + ".png")).string();
            finish_drawing(s);
            if (!write_png(path, s.pixels, s.width, s.height, surface_stride(s), error))
                std::fprintf(stderr, "kestova-bench: %s\n", error.c_str());
        }
        // Writes into the image's record, so the gauges' element trees must still exist at
        // release.
        take_back(*a->image, a->canvas);
    }
    g_attached.clear();
}

}  // namespace kestova::bench::canvas
