// Linux: the EFIS displays draw through the module seam onto Cairo image surfaces the bench owns.
// Figures follow GDI's pixel rules as closely as Cairo allows: no anti-aliasing, a one-pixel pen
// on pixel centres, rectangles and ellipses inside their bounding box without its right and
// bottom edges, text cells filled with the background colour. "Arial" is drawn with Liberation
// Sans, which has Arial's metrics.
#if !defined(_WIN32)
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// ---------------------------------------------------------------------------------------------
// Figures worked out once. With no anti-aliasing every call sets whole pixels to one opaque
// colour: a filled figure its inside in the brush colour and then its outline in the pen colour,
// a text its cell in the background colour and then its glyphs in the text colour. Which pixels
// those are depends only on the call's shape, not on the colours, nor on where it is drawn as
// long as every coordinate moves by the same even number of pixels (see draw_figure). A shape met a second time is drawn once by Cairo
// onto a scratch surface, its two sets of pixels kept as runs, and from then on written straight
// into the picture: the deviation dots, the bearing pointers' marks, the readouts' words and
// digits and the card's letters at each of their turns cost a copy instead of Cairo's whole
// path, span and composite work. A shape met once (a pointer turning with the heading) is drawn
// by Cairo as before, at no extra cost but its key.
bool g_cache_figures = true;

struct Run {
    int32_t y, x0, x1;  // from the call's reference point; x1 not drawn
};
struct Coverage {
    std::vector<Run> runs;
    size_t split = 0;  // runs before it: the inside or the cell; from it: the outline or the glyphs
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
};
struct KeyEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

// Bounded: a flight's changing readouts make new keys for ever; past the bound all is forgotten
// and worked out again.
constexpr size_t kMaxFigures = 2048;
constexpr size_t kSeenSlots = 8192, kMaxSeen = kSeenSlots / 2;
std::unordered_map<std::string, Coverage, KeyHash, KeyEqual> g_figures;
// The keys met once, by their hashes (0 is an empty slot), in a table of its own: noting one
// allocates nothing.
struct SeenKeys {
    std::array<size_t, kSeenSlots> slots{};
    size_t count = 0;
    void clear() {
        slots.fill(0);
        count = 0;
    }
    // True when the hash was not there before (it is now).
    bool insert(size_t hash) {
        if (hash == 0) hash = 1;
        if (count >= kMaxSeen) clear();
        for (size_t i = hash % kSeenSlots;; i = (i + 1) % kSeenSlots) {
            if (slots[i] == hash) return false;
            if (slots[i] == 0) {
                slots[i] = hash;
                ++count;
                return true;
            }
        }
    }
};
SeenKeys g_seen;
std::string g_key;  // the key being built, kept to keep its buffer

void forget_figures() {
    g_figures.clear();
    g_seen.clear();
}

void key_begin(char kind) {
    g_key.clear();
    g_key.push_back(kind);
}
template <typename T>
void key_add(const T& v) {
    g_key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The colours a shape is worked out in on the scratch surface.
constexpr uint32_t kFirstMark = 0xFFFF0000u, kSecondMark = 0xFF0000FFu;
constexpr uint32_t kFirstColour = 0x0000FF, kSecondColour = 0xFF0000;  // as colour words

struct Scratch {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int32_t width = 0, height = 0;
};
Scratch g_scratch;

void set_up_context(cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

// A cleared scratch surface of at least the given size, or null.
cairo_t* scratch(int32_t width, int32_t height) {
    // A shape much larger than a display (an attitude sphere's sky reaching far off the screen)
    // would cost more to work out than Cairo takes to draw it: Cairo keeps drawing those.
    constexpr int64_t kMaxPixels = 512 * 512;
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels) return nullptr;
    if (width > g_scratch.width || height > g_scratch.height) {
        if (g_scratch.cr) cairo_destroy(g_scratch.cr);
        if (g_scratch.surface) cairo_surface_destroy(g_scratch.surface);
        g_scratch.width = std::max(width, g_scratch.width);
        g_scratch.height = std::max(height, g_scratch.height);
        g_scratch.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, g_scratch.width, g_scratch.height);
        g_scratch.cr = cairo_create(g_scratch.surface);
        set_up_context(g_scratch.cr);
        if (cairo_status(g_scratch.cr) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(g_scratch.cr);
            cairo_surface_destroy(g_scratch.surface);
            g_scratch = {};
            return nullptr;
        }
    }
    cairo_surface_flush(g_scratch.surface);
    unsigned char* data = cairo_image_surface_get_data(g_scratch.surface);
    int stride = cairo_image_surface_get_stride(g_scratch.surface);
    for (int32_t y = 0; y < height; ++y) std::memset(data + y * stride, 0, static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(g_scratch.surface);
    return g_scratch.cr;
}

// The two sets of pixels of what was drawn on the scratch surface within width x height, from
// the reference point (rx, ry). False when a pixel is neither mark (then the shape is not kept).
bool read_scratch(int32_t width, int32_t height, int32_t rx, int32_t ry, Coverage& out) {
    cairo_surface_flush(g_scratch.surface);
    const unsigned char* data = cairo_image_surface_get_data(g_scratch.surface);
    int stride = cairo_image_surface_get_stride(g_scratch.surface);
    std::vector<Run> second;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int32_t x = 0; x < width;) {
            uint32_t v = row[x];
            if (v == 0) {
                ++x;
                continue;
            }
            if (v != kFirstMark && v != kSecondMark) return false;
            int32_t start = x;
            while (x < width && row[x] == v) ++x;
            Run r{y - ry, start - rx, x - rx};
            (v == kFirstMark ? out.runs : second).push_back(r);
        }
    }
    out.split = out.runs.size();
    out.runs.insert(out.runs.end(), second.begin(), second.end());
    return true;
}

uint32_t pixel_of(uint32_t colour) {
    return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// How one call paints: its first set (inside, cell) and then its second (outline, glyphs), each
// in a colour word or not at all, and the pen's width.
struct Paint {
    bool first_on = false, second_on = false;
    uint32_t first = 0, second = 0;
    int32_t width = 1;
};

Paint current_paint(const Target& t, bool filled) {
    Paint p;
    const Object* brush = object(t.brush);
    p.first_on = filled && brush && brush->kind == Object::Brush;
    if (p.first_on) p.first = brush->colour;
    const Object* pen = object(t.pen);
    p.second_on = pen != nullptr;
    if (pen) p.second = pen->colour, p.width = pen->width;
    return p;
}

void key_paint(const Paint& p) {
    key_add(static_cast<uint8_t>(p.first_on));
    key_add(static_cast<uint8_t>(p.second_on));
    key_add(p.width);
}

void fill_with(cairo_t* cr, const Paint& p, bool preserve) {
    if (!p.first_on) return;
    set_colour(cr, p.first);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
}

void stroke_with(cairo_t* cr, const Paint& p) {
    if (!p.second_on) {
        cairo_new_path(cr);
        return;
    }
    set_colour(cr, p.second);
    cairo_set_line_width(cr, p.width);
    cairo_stroke(cr);
}

void points_path(cairo_t* cr, const seam::CanvasPoint* p, uint32_t n, double ox, double oy) {
    cairo_new_path(cr);
    for (uint32_t i = 0; i < n; ++i) {
        if (i == 0)
            cairo_move_to(cr, p[i].x + ox, p[i].y + oy);
        else
            cairo_line_to(cr, p[i].x + ox, p[i].y + oy);
    }
}

// The image the target's drawing goes to now (the group under a clip), or null.
cairo_surface_t* drawing_image(const Target& t) {
    cairo_surface_t* s = t.grouped ? cairo_get_group_target(t.cr) : t.surface;
    return s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE ? s : nullptr;
}

uint64_t g_written = 0;

void write_runs(cairo_surface_t* image, const Coverage& c, int32_t rx, int32_t ry, const Paint& paint) {
    ++g_written;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int32_t w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(image, &ox, &oy);
    const int32_t dx = rx + static_cast<int32_t>(ox), dy = ry + static_cast<int32_t>(oy);
    const uint32_t first = pixel_of(paint.first), second = pixel_of(paint.second);
    for (size_t i = 0; i < c.runs.size(); ++i) {
        const Run& r = c.runs[i];
        const int32_t y = r.y + dy;
        if (y < 0 || y >= h) continue;
        const int32_t x0 = std::max(r.x0 + dx, 0), x1 = std::min(r.x1 + dx, w);
        if (x0 >= x1) continue;
        std::fill_n(reinterpret_cast<uint32_t*>(data + y * stride) + x0, x1 - x0, i < c.split ? first : second);
    }
    cairo_surface_mark_dirty(image);
}

// Draws the call whose key is in g_key: `draw(cr, paint, dx, dy)` paints it on a context moved
// by whole pixels; (rx, ry) is its reference point and [x0, x1) x [y0, y1) holds all it draws.
template <typename Draw>
void draw_figure(Target& t, const Paint& paint, int32_t rx, int32_t ry, double x0, double y0, double x1, double y1,
                 Draw draw) {
    cairo_surface_t* image = g_cache_figures ? drawing_image(t) : nullptr;
    if (!image) return draw(t.cr, paint, 0, 0);
    // Cairo rounds a point halfway between two pixels to the even one: a shape moved by an even
    // number of pixels rounds alike, one moved by an odd number may not (a text turned by 30
    // degrees has its glyphs on such halves). A shape is kept for each evenness of its place.
    g_key.push_back(static_cast<char>((rx & 1) | (ry & 1) << 1));
    auto it = g_figures.find(std::string_view(g_key));
    if (it == g_figures.end()) {
        const size_t hash = KeyHash{}(g_key);
        if (g_seen.insert(hash)) return draw(t.cr, paint, 0, 0);  // met once: Cairo draws it
        // Met again: worked out on the scratch surface, with an empty border that proves the
        // whole shape was inside it.
        constexpr int32_t kMargin = 4;
        if (!(x0 > -1e6 && y0 > -1e6 && x1 < 1e6 && y1 < 1e6) || paint.width > 64) return draw(t.cr, paint, 0, 0);
        // The scratch corner on even pixels: the shape is moved there by an even amount.
        const int32_t left = (static_cast<int32_t>(std::floor(x0)) - paint.width - kMargin) & ~1;
        const int32_t top = (static_cast<int32_t>(std::floor(y0)) - paint.width - kMargin) & ~1;
        const int32_t w = static_cast<int32_t>(std::ceil(x1)) + paint.width + kMargin - left;
        const int32_t h = static_cast<int32_t>(std::ceil(y1)) + paint.width + kMargin - top;
        cairo_t* cr = scratch(w, h);
        if (!cr) return draw(t.cr, paint, 0, 0);
        Paint marks = paint;
        marks.first = kFirstColour;
        marks.second = kSecondColour;
        draw(cr, marks, -left, -top);
        Coverage c;
        bool exact = read_scratch(w, h, rx - left, ry - top, c);
        for (const Run& r : c.runs)
            exact = exact && r.y + ry - top > 0 && r.y + ry - top < h - 1 && r.x0 + rx - left > 0 && r.x1 + rx - left < w - 1;
        if (!exact) c = Coverage{{}, SIZE_MAX};  // drawn by Cairo every time
        if (g_figures.size() >= kMaxFigures) g_figures.clear();
        it = g_figures.emplace(g_key, std::move(c)).first;
    }
    if (it->second.split == SIZE_MAX) return draw(t.cr, paint, 0, 0);
    write_runs(image, it->second, rx, ry, paint);
}

void key_points(char kind, const seam::CanvasPoint* p, uint32_t n, const Paint& paint) {
    key_begin(kind);
    key_paint(paint);
    key_add(n);
    for (uint32_t i = 0; i < n; ++i) {
        int32_t d[2] = {p[i].x - p[0].x, p[i].y - p[0].y};
        key_add(d);
    }
}

void points_box(const seam::CanvasPoint* p, uint32_t n, double& x0, double& y0, double& x1, double& y1) {
    x0 = x1 = p[0].x, y0 = y1 = p[0].y;
    for (uint32_t i = 1; i < n; ++i)
        x0 = std::min<double>(x0, p[i].x), x1 = std::max<double>(x1, p[i].x), y0 = std::min<double>(y0, p[i].y),
        y1 = std::max<double>(y1, p[i].y);
}

void draw_polyline(Target& t, const seam::CanvasPoint* p, uint32_t n) {
    flush_lines(t);
    if (n < 2) return;
    const Paint paint = current_paint(t, false);
    if (!paint.second_on) return cairo_new_path(t.cr);
    key_points('L', p, n, paint);
    double x0, y0, x1, y1;
    points_box(p, n, x0, y0, x1, y1);
    draw_figure(t, paint, p[0].x, p[0].y, x0, y0, x1, y1, [&](cairo_t* cr, const Paint& pt, int32_t dx, int32_t dy) {
        const double o = pt.width % 2 == 0 ? 0.0 : 0.5;
        points_path(cr, p, n, dx + o, dy + o);
        stroke_with(cr, pt);
    });
}

void draw_polygon(Target& t, const seam::CanvasPoint* p, uint32_t n) {
    flush_lines(t);
    if (n < 2) return;
    const Paint paint = current_paint(t, true);
    key_points('G', p, n, paint);
    double x0, y0, x1, y1;
    points_box(p, n, x0, y0, x1, y1);
    draw_figure(t, paint, p[0].x, p[0].y, x0, y0, x1, y1, [&](cairo_t* cr, const Paint& pt, int32_t dx, int32_t dy) {
        points_path(cr, p, n, dx + 0.5, dy + 0.5);
        cairo_close_path(cr);
        fill_with(cr, pt, true);
        stroke_with(cr, pt);
    });
}

void draw_ellipse(Target& t, int32_t l, int32_t top, int32_t r, int32_t b) {
    flush_lines(t);
    double rx = (r - l - 1) / 2.0, ry = (b - top - 1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    const Paint paint = current_paint(t, true);
    key_begin('E');
    key_paint(paint);
    int32_t size[2] = {r - l, b - top};
    key_add(size);
    draw_figure(t, paint, l, top, l, top, r, b, [&](cairo_t* cr, const Paint& pt, int32_t dx, int32_t dy) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, (l + dx + r + dx) / 2.0, (top + dy + b + dy) / 2.0);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        fill_with(cr, pt, true);
        stroke_with(cr, pt);
    });
}

// Within a millionth of a half pixel, or of half of Cairo's 256th, without being on it.
bool near_grid(double v) {
    for (double scale : {2.0, 512.0}) {
        const double u = v * scale, d = std::abs(u - std::nearbyint(u));
        if (d > 0 && d < 1e-6) return true;
    }
    return false;
}

Object* font_object(uintptr_t id);
cairo_scaled_font_t* scaled_font(Target& t, Object& font);

void draw_text(Target& t, int32_t x, int32_t y, const char* text, uint32_t length, uint32_t align) {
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
    double bx = ox + fe.ascent * vx, by = oy + fe.ascent * vy;
    // The cell's corners and the glyphs' ink hold all the text draws.
    const double cx[4] = {ox, ox + advance * ux, ox + advance * ux + cell * vx, ox + cell * vx};
    const double cy[4] = {oy, oy + advance * uy, oy + advance * uy + cell * vy, oy + cell * vy};
    double x0 = std::min({cx[0], cx[1], cx[2], cx[3], bx + te.x_bearing});
    double x1 = std::max({cx[0], cx[1], cx[2], cx[3], bx + te.x_bearing + te.width});
    double y0 = std::min({cy[0], cy[1], cy[2], cy[3], by + te.y_bearing});
    double y1 = std::max({cy[0], cy[1], cy[2], cy[3], by + te.y_bearing + te.height});
    Paint paint;
    paint.first_on = paint.second_on = true;
    paint.first = t.background_colour;
    paint.second = t.text_colour;
    key_begin('T');
    key_add(t.font);
    key_add(align);
    g_key.append(s, length);
    auto draw = [&](cairo_t* cr, const Paint& pt, int32_t dx, int32_t dy) {
        cairo_new_path(cr);
        if (font->escapement == 0) {
            cairo_rectangle(cr, ox + dx, oy + dy, advance, cell);
        } else {
            cairo_move_to(cr, ox + dx, oy + dy);
            cairo_line_to(cr, ox + dx + advance * ux, oy + dy + advance * uy);
            cairo_line_to(cr, ox + dx + advance * ux + cell * vx, oy + dy + advance * uy + cell * vy);
            cairo_line_to(cr, ox + dx + cell * vx, oy + dy + cell * vy);
            cairo_close_path(cr);
        }
        fill_with(cr, pt, false);
        cairo_glyph_t placed[sizeof s];
        for (int i = 0; i < count; ++i) placed[i] = {glyphs[i].index, glyphs[i].x + bx + dx, glyphs[i].y + by + dy};
        cairo_set_scaled_font(cr, sf);
        set_colour(cr, pt.second);
        cairo_show_glyphs(cr, placed, count);
    };
    // A glyph or corner a hair off a half or a whole pixel (or 256th of one, Cairo's grid) may
    // round the other way when the text is drawn elsewhere: such a text is left to Cairo.
    bool fragile = false;
    for (int i = 0; i < count; ++i) fragile = fragile || near_grid(glyphs[i].x + bx) || near_grid(glyphs[i].y + by);
    for (int i = 0; i < 4; ++i) fragile = fragile || near_grid(cx[i]) || near_grid(cy[i]);
    if (fragile)
        draw(t.cr, paint, 0, 0);
    else
        draw_figure(t, paint, x, y, x0, y0, x1, y1, draw);
    if (glyphs != buffer) cairo_glyph_free(glyphs);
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
        if (it->second.scaled) {
            cairo_scaled_font_destroy(it->second.scaled);
            forget_figures();  // its texts
        }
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
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) { draw_polyline(target(surface), p, n); },
    [](void*, void* surface, const seam::CanvasPoint* p, uint32_t n) { draw_polygon(target(surface), p, n); },
    [](void*, void* surface, int32_t l, int32_t top, int32_t r, int32_t b) { draw_ellipse(target(surface), l, top, r, b); },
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
        draw_text(target(surface), x, y, text, length, align);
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

namespace testing {
void cache_figures(bool on) {
    g_cache_figures = on;
    forget_figures();
}
uint64_t figures_written() { return g_written; }
}  // namespace testing

bool create_surface(int32_t width, int32_t height, Surface& surface) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    auto* t = new Target;
    t->surface = s;
    t->cr = cairo_create(s);
    set_up_context(t->cr);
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
