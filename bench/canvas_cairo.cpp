// Linux: the EFIS displays draw through the module seam onto Cairo image surfaces the bench owns.
// Figures follow GDI's pixel rules as closely as Cairo allows: no anti-aliasing, a one-pixel pen
// on pixel centres, rectangles and ellipses inside their bounding box without its right and
// bottom edges, text cells filled with the background colour. "Arial" is drawn with Liberation
// Sans, which has Arial's metrics.
#if !defined(_WIN32)
#include <cairo.h>

#include <cmath>
#include <map>
#include <string>

#include "bench/canvas_host.h"
#include "bench/canvas_surface.h"

namespace kestova::bench::canvas {
namespace {

constexpr const char* kArialFace = "Liberation Sans";

struct Object {
    enum Kind { Pen, Brush, Hollow, Font } kind;
    uint32_t colour = 0;
    int32_t width = 1;
    int32_t height = 0, weight = 400, escapement = 0;
};

struct Target {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    uintptr_t pen = 0, brush = 0, font = 0;
    uint32_t text_colour = 0;
    uint32_t background_colour = 0xFFFFFF;  // a fresh device context's colours
};

std::map<uintptr_t, Object> g_objects;
uintptr_t g_next_object = 1;
uintptr_t g_hollow = 0;

Target& target(void* surface) { return *static_cast<Target*>(surface); }

const Object* object(uintptr_t id) {
    auto it = g_objects.find(id);
    return it == g_objects.end() ? nullptr : &it->second;
}

void set_colour(cairo_t* cr, uint32_t colour) {
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}

// Strokes the current path with the selected pen (a null pen draws nothing).
void stroke(Target& t) {
    const Object* pen = object(t.pen);
    if (!pen) {
        cairo_new_path(t.cr);
        return;
    }
    set_colour(t.cr, pen->colour);
    cairo_set_line_width(t.cr, pen->width);
    cairo_stroke(t.cr);
}

void fill_preserve(Target& t) {
    const Object* brush = object(t.brush);
    if (!brush || brush->kind != Object::Brush) return;
    set_colour(t.cr, brush->colour);
    cairo_fill_preserve(t.cr);
}

// A one-pixel line runs through pixel centres; an even width straddles the pixel edge.
double offset(const Target& t) {
    const Object* pen = object(t.pen);
    return pen && pen->width % 2 == 0 ? 0.0 : 0.5;
}

void path(Target& t, const seam::CanvasPoint* p, uint32_t n, double o) {
    cairo_new_path(t.cr);
    for (uint32_t i = 0; i < n; ++i) {
        if (i == 0)
            cairo_move_to(t.cr, p[i].x + o, p[i].y + o);
        else
            cairo_line_to(t.cr, p[i].x + o, p[i].y + o);
    }
}

uintptr_t add(Object o) {
    uintptr_t id = g_next_object++;
    g_objects[id] = o;
    return id;
}

cairo_font_face_t* face(int32_t weight) {
    static cairo_font_face_t* normal = nullptr;
    static cairo_font_face_t* bold = nullptr;
    cairo_font_face_t*& f = weight >= 600 ? bold : normal;
    if (!f)
        f = cairo_toy_font_face_create(kArialFace, CAIRO_FONT_SLANT_NORMAL,
                                       weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    return f;
}

// A GDI font height is the whole cell (ascent plus descent); Cairo sizes by the em.
void select_font(Target& t, const Object& font) {
    // Measured at a large size: hinted metrics at small sizes are rounded to whole pixels.
    constexpr double kMeasureSize = 1000.0;
    cairo_set_font_face(t.cr, face(font.weight));
    cairo_set_font_size(t.cr, kMeasureSize);
    cairo_font_extents_t big;
    cairo_font_extents(t.cr, &big);
    double cell_per_em = (big.ascent + big.descent) / kMeasureSize;
    cairo_set_font_size(t.cr, cell_per_em > 0 ? std::abs(font.height) / cell_per_em : std::abs(font.height));
}

const seam::CanvasServices kServices = {
    sizeof(seam::CanvasServices),
    nullptr,
    [](void*, uint32_t colour, int32_t width) { return add({Object::Pen, colour, width < 1 ? 1 : width}); },
    [](void*, uint32_t colour) { return add({Object::Brush, colour}); },
    [](void*) {
        if (!g_hollow) g_hollow = add({Object::Hollow});
        return g_hollow;
    },
    [](void*, int32_t height, int32_t weight, int32_t escapement) {
        Object o{Object::Font};
        o.height = height;
        o.weight = weight;
        o.escapement = escapement;
        return add(o);
    },
    [](void*, uintptr_t id) {
        if (id != g_hollow) g_objects.erase(id);
    },
    [](void*, void* surface, uintptr_t id) {
        const Object* o = object(id);
        if (!o) return;
        Target& t = target(surface);
        switch (o->kind) {
            case Object::Pen: t.pen = id; break;
            case Object::Brush:
            case Object::Hollow: t.brush = id; break;
            case Object::Font: t.font = id; break;
        }
    },
    [](void*, void* surface, uint32_t colour) { target(surface).text_colour = colour; },
    [](void*, void* surface, uint32_t colour) { target(surface).background_colour = colour; },
    [](void*, void* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        Target& t = target(surface);
        double o = offset(t);
        cairo_new_path(t.cr);
        cairo_move_to(t.cr, x0 + o, y0 + o);
        cairo_line_to(t.cr, x1 + o, y1 + o);
        stroke(t);
    },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        Target& t = target(surface);
        if (n < 2) return;
        path(t, p, n, offset(t));
        stroke(t);
    },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        Target& t = target(surface);
        if (n < 2) return;
        path(t, p, n, 0.5);
        cairo_close_path(t.cr);
        fill_preserve(t);
        stroke(t);
    },
    [](void*, void* surface, int32_t l, int32_t top, int32_t r, int32_t b) {
        Target& t = target(surface);
        double rx = (r - l - 1) / 2.0, ry = (b - top - 1) / 2.0;
        if (rx <= 0 || ry <= 0) return;
        cairo_new_path(t.cr);
        cairo_save(t.cr);
        cairo_translate(t.cr, (l + r) / 2.0, (top + b) / 2.0);
        cairo_scale(t.cr, rx, ry);
        cairo_arc(t.cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(t.cr);
        fill_preserve(t);
        stroke(t);
    },
    [](void*, void* surface, int32_t l, int32_t top, int32_t r, int32_t b) {
        Target& t = target(surface);
        if (r <= l || b <= top) return;
        const Object* brush = object(t.brush);
        if (brush && brush->kind == Object::Brush) {
            cairo_new_path(t.cr);
            cairo_rectangle(t.cr, l, top, r - l, b - top);
            set_colour(t.cr, brush->colour);
            cairo_fill(t.cr);
        }
        cairo_new_path(t.cr);
        cairo_rectangle(t.cr, l + 0.5, top + 0.5, r - l - 1, b - top - 1);
        stroke(t);
    },
    [](void*, void* surface, int32_t x, int32_t y, const char* text, uint32_t length, uint32_t align) {
        Target& t = target(surface);
        const Object* font = object(t.font);
        if (!font || length == 0) return;
        std::string s(text, length);
        cairo_save(t.cr);
        select_font(t, *font);
        cairo_font_extents_t fe;
        cairo_font_extents(t.cr, &fe);
        cairo_text_extents_t te;
        cairo_text_extents(t.cr, s.c_str(), &te);
        cairo_translate(t.cr, x, y);
        // Escapement turns the text counter-clockwise on the screen about its reference point.
        cairo_rotate(t.cr, -font->escapement / 10.0 * M_PI / 180.0);
        if (align == 1) cairo_translate(t.cr, -te.x_advance, 0);
        cairo_new_path(t.cr);
        cairo_rectangle(t.cr, 0, 0, te.x_advance, fe.ascent + fe.descent);
        set_colour(t.cr, t.background_colour);
        cairo_fill(t.cr);
        cairo_move_to(t.cr, 0, fe.ascent);
        set_colour(t.cr, t.text_colour);
        cairo_show_text(t.cr, s.c_str());
        cairo_restore(t.cr);
    },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        Target& t = target(surface);
        cairo_reset_clip(t.cr);
        if (n < 3) return;
        path(t, p, n, 0.0);
        cairo_close_path(t.cr);
        cairo_clip(t.cr);
    },
};

}  // namespace

const seam::CanvasServices* services() { return &kServices; }

bool create_surface(int32_t width, int32_t height, Surface& surface) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    auto* t = new Target;
    t->surface = s;
    t->cr = cairo_create(s);
    cairo_set_antialias(t->cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(t->cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(t->cr, CAIRO_LINE_JOIN_MITER);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(t->cr, fo);
    cairo_font_options_destroy(fo);
    surface = {t, nullptr, cairo_image_surface_get_data(s), width, height};
    return true;
}

void destroy_surface(Surface& surface) {
    auto* t = static_cast<Target*>(surface.context);
    if (!t) return;
    cairo_destroy(t->cr);
    cairo_surface_destroy(t->surface);
    delete t;
}

void finish_drawing(Surface& surface) {
    if (auto* t = static_cast<Target*>(surface.context)) cairo_surface_flush(t->surface);
}

int32_t surface_stride(const Surface& surface) {
    auto* t = static_cast<const Target*>(surface.context);
    return t ? cairo_image_surface_get_stride(t->surface) : surface.width * 4;
}

}  // namespace kestova::bench::canvas
#endif
