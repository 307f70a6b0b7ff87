#include "bench/canvas_host.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "bench/canvas_surface.h"
#include "bench/png_file.h"

namespace kestova::bench::canvas {
namespace {

struct Attached {
    std::string gauge;
    host::StaticImage* image;
};

std::vector<Attached> g_attached;
std::string g_png_folder;

void visit(const std::string& gauge, host::ElementList list) {
    if (!list) return;
    for (host::ElementList e = list; *e; ++e) {
        host::ElementHeader* element = *e;
        if (element->kind == host::ElementKind::StaticImage && (element->image_flags & host::kImageCanvas)) {
            auto* image = reinterpret_cast<host::StaticImage*>(element);
            int32_t w = image->width > 0 ? image->width : 214;
            int32_t h = image->height > 0 ? image->height : 173;
            if (create_surface(w, h, image->surface)) g_attached.push_back({gauge, image});
        }
        visit(gauge, element->children);
    }
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void attach(const std::vector<Gauge>& gauges) {
    for (const Gauge& g : gauges) visit(g.name, g.header->elements);
}

void set_png_folder(const std::string& folder) { g_png_folder = folder; }

void release() {
    for (Attached& a : g_attached) {
        host::CanvasSurface& s = a.image->surface;
        if (!g_png_folder.empty()) {
            std::string error;
            std::string path = (std::filesystem::path(g_png_folder) / (lower(a.gauge) + ".png")).string();
            finish_drawing(s);
            if (!write_png(path, s.pixels, s.width, s.height, surface_stride(s), error))
                std::fprintf(stderr, "kestova-bench: %s\n", error.c_str());
        }
        destroy_surface(s);
        s = {};
    }
    g_attached.clear();
}

}  // namespace kestova::bench::canvas
