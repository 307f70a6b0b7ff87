/*
 * Maps class names to palette colours, draws text, wells and screws on a cairo context, and picks
 * values out of legend strings. Multi-line legends are cut at '^' and each line goes through the
 * single-line text routine, which shrinks it to the width and centres it. The helpers leave their
 * colour, line width and font set on the context, so callers set their own before drawing.
 */
#include "tools/artwork/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "artwork/manifest.h"

namespace kestova::artwork_tool {

// Shared by every text call and never reset here, so whoever sets it must clear it before drawing
// ordinary letters.
bool text_halo = false;

Colour colour_class(std::string_view name) {
    if (name == "red-warning") return style::red;
    if (name == "amber-caution") return style::amber;
    if (name == "green-advisory") return style::green;
    return style::white;
}

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void set(cairo_t* cr, Colour c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void fill_rect(cairo_t* cr, double x, double y, double w, double h, Colour c) {
    set(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void text(cairo_t* cr, double x, double y, double size, std::string_view s, Colour c, double max_width, bool bold) {
    if (s.empty()) return;
    std::string str(s);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, str.c_str(), &e);
    if (max_width > 0 && e.x_advance > max_width) {
        // Width grows about linearly with size, so one step is enough: size 20 with advance 150
        // and limit 100 gives 13.3. Measuring again keeps the centring below right.
        cairo_set_font_size(cr, size * max_width / e.x_advance);
        cairo_text_extents(cr, str.c_str(), &e);
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centre on the cap height, which reads better than the full ascent for legends.
    double cap = fe.ascent * 0.72;
    // y grows downwards, so the baseline sits half a cap height below the centre: ascent 20 gives
    // cap 14.4 and an offset of 7.2.
    cairo_move_to(cr, x - e.x_advance / 2, y + cap / 2);
    if (text_halo) {
        // On a see-through picture the soft edges of small letters would fall through the
        // colour key; a dark rim keeps the letters whole.
        cairo_text_path(cr, str.c_str());
        set(cr, {0.04, 0.04, 0.04});
        cairo_set_line_width(cr, 1.6);
        cairo_stroke_preserve(cr);
        set(cr, c);
        // Filling after the stroke covers the rim's inner half, leaving 0.8 outside the letters.
        cairo_fill(cr);
        return;
    }
    set(cr, c);
    cairo_show_text(cr, str.c_str());
    // Showing text leaves a current point, from which a following arc would draw a joining line.
    cairo_new_path(cr);
}

void text_in_box(cairo_t* cr, double x, double y, double w, double h, std::string_view s, Colour c, double max_size) {
    auto lines = kestova::artwork::split(s, '^');
    const double n = static_cast<double>(lines.size());
    // Height 40 with two lines gives size 21; 1e9 stands for no limit.
    double size = std::min(h / n * 1.05, max_size > 0 ? max_size : 1e9);
    for (size_t i = 0; i < lines.size(); ++i) {
        double cy = y + h * (i + 0.5) / n;
        text(cr, x + w / 2, cy, size, lines[i], c, w * 0.92);
    }
}

void well(cairo_t* cr, double x, double y, double w, double h) {
    fill_rect(cr, x, y, w, h, style::well_edge);
    fill_rect(cr, x + 1, y + 1, w - 1, h - 1, style::well);
    set(cr, style::panel_edge);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + 0.5, y + h);
    cairo_line_to(cr, x + 0.5, y + 0.5);
    cairo_line_to(cr, x + w, y + 0.5);
    cairo_stroke(cr);
}

void screw(cairo_t* cr, double x, double y, double r) {
    set(cr, {0.55, 0.57, 0.60});
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, {0.20, 0.21, 0.22});
    cairo_set_line_width(cr, std::max(0.6, r * 0.4));
    cairo_move_to(cr, x - r * 0.7, y - r * 0.2);
    cairo_line_to(cr, x + r * 0.7, y + r * 0.2);
    cairo_stroke(cr);
}

double number(std::string_view s, double fallback) {
    std::string str(s);
    char* end = nullptr;
    double v = std::strtod(str.c_str(), &end);
    // Trailing characters are ignored, so "12x" gives 12; the fallback is used only when no number
    // starts the string.
    return end == str.c_str() ? fallback : v;
}

std::string_view param(std::string_view legend, std::string_view key) {
    for (std::string_view part : kestova::artwork::split(legend, ';')) {
        // The strict size test keeps the '=' lookup in range. The first match wins, and "key="
        // returns empty just like a missing key.
        if (part.size() > key.size() && part.substr(0, key.size()) == key && part[key.size()] == '=')
            return part.substr(key.size() + 1);
    }
    return {};
}

}  // namespace kestova::artwork_tool
