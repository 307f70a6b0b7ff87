// Linux: the EFIS displays draw through the module seam onto Cairo image surfaces the bench owns.
// Figures follow GDI's pixel rules as closely as Cairo allows: no anti-aliasing, a one-pixel pen
// on pixel centres, rectangles and ellipses inside their bounding box without its right and
// bottom edges, text cells filled with the background colour. "Arial" is drawn with Liberation
// Sans, which has Arial's metrics.
#if !defined(_WIN32)
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>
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
    // Fonts: the scaled font, turned by the escapement, made at its first use.
    cairo_scaled_font_t* scaled = nullptr;
    cairo_font_extents_t extents{};
};

struct Target {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // A clip to a figure: what is drawn under it goes to a group first, painted through the
    // figure once when the clip changes or the frame ends. One masked paint costs far less than
    // a masked composite for every line and every letter.
    bool grouped = false;
    // Lines in a row with one pen make one path, stroked once when anything else is drawn: the
    // compass card's ticks cost one stroke instead of one each.
    bool lines_pending = false;
    std::vector<seam::CanvasPoint> clip;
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
void stroke(Target& t);

void flush_lines(Target& t) {
    if (!t.lines_pending) return;
    t.lines_pending = false;
    stroke(t);
}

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

// The whole surface as a clip: nothing to clip.
bool covers_surface(const Target& t, const seam::CanvasPoint* p, uint32_t n) {
    if (n != 4) return false;
    int32_t w = cairo_image_surface_get_width(t.surface), h = cairo_image_surface_get_height(t.surface);
    int32_t min_x = p[0].x, max_x = p[0].x, min_y = p[0].y, max_y = p[0].y;
    for (uint32_t i = 1; i < n; ++i) {
        min_x = std::min(min_x, p[i].x), max_x = std::max(max_x, p[i].x);
        min_y = std::min(min_y, p[i].y), max_y = std::max(max_y, p[i].y);
    }
    bool rectangle = true;
    for (uint32_t i = 0; i < n; ++i)
        rectangle = rectangle && (p[i].x == min_x || p[i].x == max_x) && (p[i].y == min_y || p[i].y == max_y);
    return rectangle && min_x <= 0 && min_y <= 0 && max_x >= w && max_y >= h;
}

// Paints what was drawn under a figure's clip through that figure.
void paint_group(Target& t) {
    if (!t.grouped) return;
    t.grouped = false;
    cairo_pop_group_to_source(t.cr);
    cairo_save(t.cr);
    path(t, t.clip.data(), static_cast<uint32_t>(t.clip.size()), 0.0);
    cairo_close_path(t.cr);
    cairo_clip(t.cr);
    cairo_paint(t.cr);
    cairo_restore(t.cr);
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

// The font's scaled font: its size and turn in the font matrix, so that the drawing's own
// matrix stays a plain translation.
cairo_scaled_font_t* scaled_font(Target& t, Object& font) {
    if (font.scaled) return font.scaled;
    cairo_save(t.cr);
    select_font(t, font);
    cairo_matrix_t m;
    cairo_get_font_matrix(t.cr, &m);
    cairo_matrix_rotate(&m, -font.escapement / 10.0 * M_PI / 180.0);
    cairo_set_font_matrix(t.cr, &m);
    font.scaled = cairo_scaled_font_reference(cairo_get_scaled_font(t.cr));
    cairo_restore(t.cr);
    // The cell's ascent and descent along the text, as the unturned font has them.
    cairo_save(t.cr);
    select_font(t, font);
    cairo_font_extents(t.cr, &font.extents);
    cairo_restore(t.cr);
    return font.scaled;
}

Object* font_object(uintptr_t id) {
    auto it = g_objects.find(id);
    return it == g_objects.end() || it->second.kind != Object::Font ? nullptr : &it->second;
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
        if (id == g_hollow) return;
        auto it = g_objects.find(id);
        if (it == g_objects.end()) return;
        if (it->second.scaled) cairo_scaled_font_destroy(it->second.scaled);
        g_objects.erase(it);
    },
    [](void*, void* surface, uintptr_t id) {
        const Object* o = object(id);
        if (!o) return;
        Target& t = target(surface);
        switch (o->kind) {
            case Object::Pen:
                if (id != t.pen) flush_lines(t);
                t.pen = id;
                break;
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
        if (!t.lines_pending) cairo_new_path(t.cr);
        cairo_move_to(t.cr, x0 + o, y0 + o);
        cairo_line_to(t.cr, x1 + o, y1 + o);
        t.lines_pending = true;
    },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        Target& t = target(surface);
        flush_lines(t);
        if (n < 2) return;
        path(t, p, n, offset(t));
        stroke(t);
    },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        Target& t = target(surface);
        flush_lines(t);
        if (n < 2) return;
        path(t, p, n, 0.5);
        cairo_close_path(t.cr);
        fill_preserve(t);
        stroke(t);
    },
    [](void*, void* surface, int32_t l, int32_t top, int32_t r, int32_t b) {
        Target& t = target(surface);
        flush_lines(t);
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
        flush_lines(t);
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
        flush_lines(t);
        Object* font = font_object(t.font);
        if (!font || length == 0) return;
        char s[64];
        if (length >= sizeof s) length = sizeof s - 1;
        std::memcpy(s, text, length);
        s[length] = '\0';
        cairo_scaled_font_t* sf = scaled_font(t, *font);
        const cairo_font_extents_t& fe = font->extents;
        // The glyphs once, for both the extents and the drawing, into a buffer of our own (a
        // text never has more glyphs than bytes): nothing allocated on the module's behalf.
        cairo_glyph_t buffer[sizeof s];
        cairo_glyph_t* glyphs = buffer;
        int count = static_cast<int>(sizeof s);
        if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, s, -1, &glyphs, &count, nullptr, nullptr, nullptr) !=
            CAIRO_STATUS_SUCCESS)
            return;
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(sf, glyphs, count, &te);
        // Escapement turns the text counter-clockwise on the screen about its reference point:
        // along the text by (ux, uy), down the cell by (vx, vy).
        double a = -font->escapement / 10.0 * M_PI / 180.0;
        double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
        double advance = std::hypot(te.x_advance, te.y_advance);
        double ox = x, oy = y;
        if (align == 1) ox -= advance * ux, oy -= advance * uy;
        double cell = fe.ascent + fe.descent;
        cairo_new_path(t.cr);
        if (font->escapement == 0) {
            cairo_rectangle(t.cr, ox, oy, advance, cell);
        } else {
            cairo_move_to(t.cr, ox, oy);
            cairo_line_to(t.cr, ox + advance * ux, oy + advance * uy);
            cairo_line_to(t.cr, ox + advance * ux + cell * vx, oy + advance * uy + cell * vy);
            cairo_line_to(t.cr, ox + cell * vx, oy + cell * vy);
            cairo_close_path(t.cr);
        }
        set_colour(t.cr, t.background_colour);
        cairo_fill(t.cr);
        double bx = ox + fe.ascent * vx, by = oy + fe.ascent * vy;
        for (int i = 0; i < count; ++i) glyphs[i].x += bx, glyphs[i].y += by;
        cairo_set_scaled_font(t.cr, sf);
        set_colour(t.cr, t.text_colour);
        cairo_show_glyphs(t.cr, glyphs, count);
        if (glyphs != buffer) cairo_glyph_free(glyphs);
    },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        Target& t = target(surface);
        flush_lines(t);
        paint_group(t);
        cairo_reset_clip(t.cr);
        if (n < 3 || covers_surface(t, p, n)) return;
        t.clip.assign(p, p + n);
        t.grouped = true;
        cairo_push_group(t.cr);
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
    if (auto* t = static_cast<Target*>(surface.context)) {
        flush_lines(*t);
        paint_group(*t);
        cairo_reset_clip(t->cr);
        cairo_surface_flush(t->surface);
    }
}

int32_t surface_stride(const Surface& surface) {
    auto* t = static_cast<const Target*>(surface.context);
    return t ? cairo_image_surface_get_stride(t->surface) : surface.width * 4;
}

}  // namespace kestova::bench::canvas
#endif
