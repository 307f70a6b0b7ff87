/*
 * Paints each artwork resource with Cairo. draw_resource picks a routine by the resource's base
 * kind, and that routine takes its shape, state and angles from the legend string, the picture
 * size and the lit flag. Panels, lit overlays and bare legends all run through panel_items, so
 * their lettering agrees; dials and checklist parts go to their own files. Each picture is drawn
 * from its own origin at the top left. The routines leave line width, line cap and colour changed
 * on the context, while clips and transforms are undone by save and restore.
 */
#include "tools/artwork/draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artwork/paint.h"

namespace kestova::artwork_tool {
namespace {

using kestova::artwork::Manifest;
using kestova::artwork::Resource;
using kestova::artwork::split;

// Cairo measures angles from 3 o'clock, clockwise on screen, so callers that count from 12 o'clock
// subtract 90 before converting.
double deg(double d) { return d * M_PI / 180; }

// ------------------------------------------------------------------------------------------------
// Panels: "|"-separated items, fields separated by ','; the text field comes last.
//   t,x,y,size,TEXT     legend centred on (x, y)
//   T,x,y,size,w,TEXT   the same, narrowed to at most w pixels
//   b,x,y,w,h           recessed well of a push-button or lamp
//   c,x,y,r             round well of a knob
//   k,x,y,r,a0,a1,size,L0/L1/..  knob position legends, evenly from a0 to a1 degrees clockwise
//                       from 12 o'clock, at radius r around (x, y)
//   w,x,y,w,h           readout window
//   s,x,y,w,h           lever slot centred on (x, y)
//   l,x1,y1,x2,y2       engraved line
void panel_items(cairo_t* cr, std::string_view items, bool lit, bool legends_only) {
    Colour legend = lit ? style::legend_lit : style::legend;
    for (std::string_view item : split(items, '|')) {
        auto f = split(item, ',');
        // Empty items, such as those from a doubled or trailing bar, are passed over.
        if (f.empty() || f[0].empty()) continue;
        // A missing field reads as 0, so a short well or line item does not run past the end of
        // the field list.
        auto n = [&](size_t i) { return i < f.size() ? number(f[i]) : 0.0; };
        char kind = f[0][0];
        // The text is the last field and may itself hold commas.
        auto rest = [&](size_t fields) {
            // Steps past one comma per field and returns everything after. In "t,10,20,8,A, B",
            // four fields take `at` through 2, 5 and 8 to 10, giving "A, B". There must be at
            // least that many commas, which the size checks in the branches below ensure.
            size_t at = 0;
            for (size_t i = 0; i < fields && at != std::string_view::npos; ++i) at = item.find(',', at) + 1;
            return item.substr(at);
        };
        // Text items with too few fields match no branch and are dropped without an error.
        if (kind == 't' && f.size() >= 5) {
            text(cr, n(1), n(2), n(3), rest(4), legend);
        } else if (kind == 'T' && f.size() >= 6) {
            text(cr, n(1), n(2), n(3), rest(5), legend, n(4));  // squeezed into a width
        } else if (kind == 'k' && f.size() >= 8) {
            auto labels = split(f[7], '/');
            const double r = n(3), a0 = n(4), a1 = n(5), size = n(6);
            for (size_t i = 0; i < labels.size(); ++i) {
                // The first and last labels sit exactly on a0 and a1: three labels from -60 to 60
                // go to -60, 0 and 60. A single label takes a0, which also avoids dividing by
                // zero.
                double d = labels.size() > 1 ? a0 + (a1 - a0) * i / (labels.size() - 1) : a0;
                double a = deg(d - 90);
                set(cr, legend);
                cairo_set_line_width(cr, 1);
                // The tick lies 3 to 6 px inside radius r.
                cairo_move_to(cr, n(1) + (r - 6) * std::cos(a), n(2) + (r - 6) * std::sin(a));
                cairo_line_to(cr, n(1) + (r - 3) * std::cos(a), n(2) + (r - 3) * std::sin(a));
                cairo_stroke(cr);
                // The label is centred just outside the radius, further out for larger lettering
                // so that it clears the tick.
                double tr = r + size * 0.9;
                text(cr, n(1) + tr * std::cos(a), n(2) + tr * std::sin(a), size, labels[i], legend);
            }
        } else if (legends_only) {
            // Its place in the chain matters: the text and knob-legend kinds are tested above and
            // still drawn, while wells, windows, slots and lines below are left out when only the
            // legends are wanted.
            continue;
        } else if (kind == 'b') {
            well(cr, n(1), n(2), n(3), n(4));
        } else if (kind == 'c') {
            set(cr, style::well);
            cairo_arc(cr, n(1), n(2), n(3), 0, 2 * M_PI);
            cairo_fill(cr);
            set(cr, style::well_edge);
            cairo_set_line_width(cr, 1);
            // The arc is added again because cairo_fill clears the path it paints.
            cairo_arc(cr, n(1), n(2), n(3), 0, 2 * M_PI);
            cairo_stroke(cr);
        } else if (kind == 'w') {
            // A backing 1 px larger on each side shows as the window's rim.
            fill_rect(cr, n(1) - 1, n(2) - 1, n(3) + 2, n(4) + 2, style::well_edge);
            fill_rect(cr, n(1), n(2), n(3), n(4), {0.03, 0.03, 0.03});
        } else if (kind == 's') {
            double w = n(3), h = n(4);
            // Slots are given by their centre, whereas well takes the top left corner as in the
            // 'b' item, hence the half sizes.
            well(cr, n(1) - w / 2, n(2) - h / 2, w, h);
        } else if (kind == 'l') {
            set(cr, legend);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, n(1), n(2));
            cairo_line_to(cr, n(3), n(4));
            cairo_stroke(cr);
        }
    }
}

void panel(cairo_t* cr, double w, double h, std::string_view items, bool lit) {
    Colour base = lit ? style::panel_lit : style::panel;
    // The base colour runs from 8 percent lighter at the top edge to 8 percent darker at the
    // bottom.
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(grad, 0, base.r * 1.08, base.g * 1.08, base.b * 1.08);
    cairo_pattern_add_color_stop_rgb(grad, 1, base.r * 0.92, base.g * 0.92, base.b * 0.92);
    cairo_set_source(cr, grad);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this only gives up ours.
    cairo_pattern_destroy(grad);
    set(cr, style::panel_edge);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    // Small plates get no screws, as the heads would crowd the lettering. The first pair names the
    // element type, and the braced ones after it take that type.
    if (w >= 60 && h >= 40) {
        for (auto [x, y] : {std::pair{4.0, 4.0}, {w - 4, 4.0}, {4.0, h - 4}, {w - 4, h - 4}}) screw(cr, x, y, 1.8);
    }
    // Items come last so that they lie over the gradient, the edge and the screws.
    panel_items(cr, items, lit, false);
}

// ------------------------------------------------------------------------------------------------
void lamp(cairo_t* cr, const Resource& r, bool on) {
    const double w = r.width, h = r.height;
    Colour c = colour_class(r.colour);
    // A legend of "-" counts as no text, like an empty one.
    const bool has_text = r.legend != "-" && !r.legend.empty();
    fill_rect(cr, 0, 0, w, h, {0.10, 0.10, 0.10});
    // A lit lamp with text keeps fairly dark glass, so that the letters, drawn in the full colour,
    // stand out. One without text has to shine by its glass alone and takes far more of the
    // colour.
    Colour glass = on ? mix({0.10, 0.09, 0.08}, c, has_text ? 0.22 : 0.85) : Colour{0.16, 0.15, 0.14};
    // The 1 px rim is kept only on sides longer than 4 px. A lamp 6 wide has 4 px of glass, while
    // one 3 wide uses all 3 and does not shrink to a single pixel.
    fill_rect(cr, w > 4 ? 1 : 0, h > 4 ? 1 : 0, w > 4 ? w - 2 : w, h > 4 ? h - 2 : h, glass);
    if (!has_text) return;
    if (h < 7 && w < 14) return;  // too small for letters: a bar of light
    // Letters of a lamp that is off keep a faint tint of their colour, so they can still be made
    // out on the grey glass.
    Colour ink = on ? c : mix({0.16, 0.15, 0.14}, c, 0.28);
    text_in_box(cr, 1, 0.5, w - 2, h - 1, r.legend, ink);
}

void knob(cairo_t* cr, const Resource& r) {
    auto f = split(r.legend, ',');
    // The legend holds position, number of positions, first angle and last angle. Absent fields
    // fall back to position 0 of 1 and to -60 and 60 degrees.
    double i = f.size() > 0 ? number(f[0]) : 0, n = f.size() > 1 ? number(f[1]) : 1;
    double a0 = f.size() > 2 ? number(f[2]) : -60, a1 = f.size() > 3 ? number(f[3]) : 60;
    const bool lit = r.lit();
    const double w = r.width, h = r.height, cx = w / 2, cy = h / 2, rad = std::min(w, h) / 2 - 0.5;
    // Position 1 of 3 between -60 and 60 gives 0, straight up. With one position or none, the
    // first angle is used and the division by n - 1 is avoided. The spacing is the same as for the
    // 'k' legends in panel_items, so equal angles and counts line up.
    double d = n > 1 ? a0 + (a1 - a0) * i / (n - 1) : a0;
    double a = deg(d - 90);
    // The bright inner circle is shifted up and left of the centre, so the knob looks lit from
    // that side.
    cairo_pattern_t* grad = cairo_pattern_create_radial(cx - rad * 0.3, cy - rad * 0.3, rad * 0.1, cx, cy, rad);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.36, 0.37, 0.39);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.10, 0.10, 0.11);
    cairo_set_source(cr, grad);
    cairo_arc(cr, cx, cy, rad, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    if (rad > 10) {
        // A bar knob on the larger selectors: the bar points at the position.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The bar is defined upright around the origin, so a quarter turn is added to an angle
        // that counts from 3 o'clock. The translation has to come first, or the bar would swing
        // around the picture's corner.
        cairo_rotate(cr, a + M_PI / 2);
        set(cr, {0.22, 0.22, 0.24});
        cairo_rectangle(cr, -rad * 0.28, -rad * 0.95, rad * 0.56, rad * 1.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    set(cr, lit ? style::legend_lit : style::white);
    // The lower limit keeps the pointer line visible on the smallest knobs.
    cairo_set_line_width(cr, std::max(1.2, rad * 0.16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + rad * 0.15 * std::cos(a), cy + rad * 0.15 * std::sin(a));
    cairo_line_to(cr, cx + rad * 0.92 * std::cos(a), cy + rad * 0.92 * std::sin(a));
    cairo_stroke(cr);
}

// Lever switch; p = 0 down .. 1 up.
void toggle(cairo_t* cr, const Resource& r) {
    double p = number(param(r.legend, "p"), 0);
    const bool lit = r.lit();
    const double w = r.width, h = r.height, cx = w / 2, cy = h / 2;
    set(cr, {0.10, 0.10, 0.11});
    cairo_arc(cr, cx, cy, std::min(w, h) * 0.45, 0, 2 * M_PI);
    cairo_fill(cr);
    // Up is a small y: p = 1 gives 1.5, and p = 0 gives h - 1.5.
    double tip_y = (h - 3) * (1 - p) + 1.5 + (p - 0.5) * 0;  // the bat's end
    double bat = std::max(1.5, w * 0.32);
    set(cr, lit ? Colour{0.85, 0.76, 0.58} : Colour{0.80, 0.81, 0.83});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, w * 0.28));
    cairo_move_to(cr, cx, cy);
    // Clamping by the bat's own radius keeps its round end whole inside the picture. With w 10 and
    // h 24 the radius is 3.2, so the ends 1.5 and 22.5 become 3.2 and 20.8. The picture must be at
    // least twice that radius high, because std::clamp needs its lower bound not to exceed the
    // upper.
    cairo_line_to(cr, cx, std::clamp(tip_y, bat, h - bat));
    cairo_stroke(cr);
    cairo_arc(cr, cx, std::clamp(tip_y, bat, h - bat), bat, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Horizontal slide; p = 0 left .. 1 right.
void slider(cairo_t* cr, const Resource& r) {
    double p = number(param(r.legend, "p"), 0);
    const double w = r.width, h = r.height;
    fill_rect(cr, 1, h / 2 - 1.5, w - 2, 3, {0.08, 0.08, 0.08});
    // The 7 px grip travels between x 4 and w - 4, which leaves half a pixel free at either end.
    double x = 4 + (w - 8) * p;
    set(cr, r.lit() ? Colour{0.85, 0.76, 0.58} : Colour{0.78, 0.79, 0.80});
    cairo_rectangle(cr, x - 3.5, 0.5, 7, h - 1);
    cairo_fill(cr);
    set(cr, {0.2, 0.2, 0.2});
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, 1.5);
    cairo_line_to(cr, x, h - 1.5);
    cairo_stroke(cr);
}

void needle(cairo_t* cr, const Resource& r) {
    const bool lit = r.lit();
    Colour c = lit ? style::mark_lit : style::white;
    auto axis = split(param(r.legend, "axis"), ',');
    // The axis is the pivot point inside the needle's picture. Unless two fields are given, it
    // falls back to the middle of the left edge.
    double ax = axis.size() == 2 ? number(axis[0]) : 0, ay = axis.size() == 2 ? number(axis[1]) : r.height / 2.0;
    std::string_view st = param(r.legend, "style");
    const double w = r.width, h = r.height, mid = h / 2.0;
    // The bug and index styles fill the whole picture with a simple shape and return before the
    // axis matters.
    if (st == "bug") {
        set(cr, style::cyan);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        fill_rect(cr, 0, mid - 0.5, w, 1, {0.05, 0.2, 0.3});
        return;
    }
    if (st == "index") {
        set(cr, c);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, mid);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
    // Half the blade's thickness is 22 percent of the height, held between 1 px and the picture's
    // middle: a height of 20 gives 4.4.
    const double tail = std::max(0.0, ax), half = std::max(1.0, std::min(mid, h * 0.22));
    if (st == "single" || st == "double") {
        // A bearing pointer: arrow head at the right end, tail feathers at the left.
        Colour pc = lit ? style::legend_lit : (st == "single" ? Colour{0.95, 0.95, 0.95} : Colour{0.35, 0.85, 0.45});
        set(cr, pc);
        cairo_set_line_width(cr, st == "single" ? 2.5 : 1.8);
        // One line runs through the middle for the single pointer; the double one has two, 3.5 px
        // above and below. They stop at w - 14, inside the arrow head that begins at w - 18, so no
        // gap shows.
        const double offsets[2] = {st == "single" ? 0.0 : -3.5, 3.5};
        const int lines = st == "single" ? 1 : 2;
        for (int li = 0; li < lines; ++li) {
            const double o = offsets[li];
            cairo_move_to(cr, 6, mid + o);
            cairo_line_to(cr, w - 14, mid + o);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, w - 1, mid);
        cairo_line_to(cr, w - 18, mid - 9);
        cairo_line_to(cr, w - 18, mid + 9);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 2, mid - 8);
        cairo_line_to(cr, 14, mid);
        cairo_line_to(cr, 2, mid + 8);
        cairo_stroke(cr);
        return;
    }
    (void)tail;
    // The pointer: a tapered blade from the tail through the axis to the tip at the right edge.
    cairo_move_to(cr, 0.5, mid - half * 0.7);
    cairo_line_to(cr, ax, mid - half);
    cairo_line_to(cr, w - 1, mid - 0.6);
    cairo_line_to(cr, w - 1, mid + 0.6);
    cairo_line_to(cr, ax, mid + half);
    cairo_line_to(cr, 0.5, mid + half * 0.7);
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill(cr);
    if (st == "barber") {
        // Maximum-speed pointer: red and white stripes.
        cairo_save(cr);
        // The outline from axis to tip is traced again, since the fill above used it up, and
        // becomes the clip that trims the stripes to the blade. The tail is left out and stays
        // plain.
        cairo_move_to(cr, ax, mid - half);
        cairo_line_to(cr, w - 1, mid - 0.6);
        cairo_line_to(cr, w - 1, mid + 0.6);
        cairo_line_to(cr, ax, mid + half);
        cairo_close_path(cr);
        cairo_clip(cr);
        set(cr, style::red);
        // Red bands 5 px wide every 10 px; the blade colour already painted shows between them.
        for (double x = ax; x < w; x += 10) fill_rect(cr, x, 0, 5, h, style::red);
        cairo_restore(cr);
    }
    // Thick needles get a hub whatever their style. It is painted last to cover the blade at the
    // pivot, and its radius stops at 5.5 px.
    if (st == "hub" || st == "wide" || h >= 11) {
        set(cr, {0.25, 0.25, 0.27});
        cairo_arc(cr, ax, ay, std::min(h / 2.0, 6.0) - 0.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void drum(cairo_t* cr, const Resource& r) {
    const double pitch = number(param(r.legend, "pitch"), 26);
    const bool hundreds = param(r.legend, "style") == "hundreds";
    Colour c = r.lit() ? style::mark_lit : style::white;
    fill_rect(cr, 0, 0, r.width, r.height, {0.04, 0.04, 0.04});
    // Digits go down the strip as 0, 9, 8 and so on; at k = 10 the 0 returns, so a longer strip
    // repeats without a break. The loop ends once the picture's height is covered, so the pitch
    // has to be above zero.
    for (int k = 0; k * pitch < r.height; ++k) {
        int digit = (10 - k) % 10;
        double cy = k * pitch + pitch / 2;
        if (hundreds) {
            // The digit moves left to make room for a small fixed "00".
            text(cr, r.width * 0.3, cy, pitch * 0.62, std::to_string(digit), c);
            text(cr, r.width * 0.75, cy + pitch * 0.08, pitch * 0.38, "00", c);
        } else {
            text(cr, r.width / 2.0, cy, pitch * 0.62, std::to_string(digit), c);
        }
    }
}

void night(cairo_t* cr, const Resource& r) {
    // Light pools in a screen-door pattern: the see-through holes keep the panel readable under
    // the colour-keyed overlay, and more holes are filled at brighter dimmer steps.
    const int w = r.width, h = r.height;
    std::string_view flood = param(r.legend, "flood");
    // Without a `flood` parameter this is the dome light; with one, its number is the dimmer step.
    const bool dome = flood.empty();
    const int step = dome ? 2 : static_cast<int>(number(flood));
    // Step 0 leaves the picture untouched, so it stays fully see-through.
    if (step == 0) return;
    cairo_surface_t* target = cairo_get_target(cr);
    // Pixels are written straight into memory below, so Cairo must first finish any pending
    // drawing there. The matching mark_dirty at the end tells it that the contents have changed.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    // Rows are reached through the stride because Cairo may pad them beyond four bytes a pixel.
    const int stride = cairo_image_surface_get_stride(target);
    struct Pool {
        double x, y, rx, ry;
    };
    std::vector<Pool> pools;
    if (dome) {
        pools = {{w / 2.0, 0, w * 0.75, h * 0.9}};
    } else {
        // Five pools centred at 10, 30, 50, 70 and 90 percent of the width, near the top edge.
        for (int i = 0; i < 5; ++i) pools.push_back({w * (0.1 + 0.2 * i), h * 0.05, w * 0.16, h * 0.75});
    }
    // A 4 by 4 ordered-dither matrix: each threshold from 0 to 15 occurs once, so rising light
    // fills the holes evenly and not in clumps.
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double strength = dome ? 0.45 : 0.12 * step;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            double light = 0;
            for (const Pool& p : pools) {
                double dx = (x - p.x) / p.rx, dy = (y - p.y) / p.ry;
                // 1 at a pool's centre, 0 on its ellipse and negative beyond. Starting from 0 and
                // taking the largest leaves places outside the pools dark, and overlapping pools
                // do not add up.
                light = std::max(light, 1 - (dx * dx + dy * dy));
            }
            light *= strength;
            // A full dome centre gives 0.45 * 16 = 7.2, which beats thresholds 0 to 6, so 7 pixels
            // of 16 are filled. Zero light fails even threshold 0 because of the added half.
            if (light * 16 <= kBayer[y & 3][x & 3] + 0.5) continue;
            uint32_t rr = dome ? 200 : 255, gg = dome ? 210 : 190, bb = dome ? 255 : 120;
            // ARGB32 stores premultiplied colour; with full alpha the plain components can be
            // written as they are. Pixels are either opaque or untouched, so no half-transparent
            // edge reaches the colour key.
            row[x] = 0xFF000000u | rr << 16 | gg << 8 | bb;
        }
    }
    cairo_surface_mark_dirty(target);
}

void frame(cairo_t* cr, const Resource& r) {
    fill_rect(cr, 0, 0, r.width, r.height, {0.40, 0.40, 0.42});
    set(cr, {0.22, 0.22, 0.24});
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, r.width - 1, r.height - 1);
    cairo_stroke(cr);
    // The resource number serves as the caption, narrowed to leave 2 px free at each side.
    text(cr, r.width / 2.0, r.height / 2.0, 9, std::to_string(r.number), {0.85, 0.85, 0.85}, r.width - 4);
}

void compass(cairo_t* cr, const Resource& r) {
    const double c = r.width / 2.0, rad = c - 1;
    Colour mark = r.lit() ? style::mark_lit : style::white;
    set(cr, {0.14, 0.14, 0.15});
    cairo_arc(cr, c, c, rad, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, mark);
    for (int d = 0; d < 360; d += 5) {
        double a = deg(d - 90);
        // Every 30 degrees gets the longest mark, other tens a middle one and the fives the
        // shortest.
        double len = d % 30 == 0 ? 10 : d % 10 == 0 ? 7 : 4;
        cairo_set_line_width(cr, d % 10 == 0 ? 1.6 : 1.0);
        cairo_move_to(cr, c + (rad - 1) * std::cos(a), c + (rad - 1) * std::sin(a));
        cairo_line_to(cr, c + (rad - 1 - len) * std::cos(a), c + (rad - 1 - len) * std::sin(a));
        cairo_stroke(cr);
    }
    static const char* kNames[] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int k = 0; k < 12; ++k) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // Turning the context and writing at its top sets each name upright towards the centre, so
        // it reads correctly when its heading is at the top of the card.
        cairo_rotate(cr, deg(k * 30));
        text(cr, 0, -(rad - 22), k % 3 == 0 ? 15 : 12, kNames[k], mark);
        cairo_restore(cr);
    }
}

void rmi_overlay(cairo_t* cr, const Resource& r) {
    const double c = r.width / 2.0;
    Colour mark = r.lit() ? style::mark_lit : style::white;
    set(cr, mark);
    // Lubber triangle at the top and the aircraft symbol in the centre.
    cairo_move_to(cr, c - 6, c - 112);
    cairo_line_to(cr, c + 6, c - 112);
    cairo_line_to(cr, c, c - 100);
    cairo_close_path(cr);
    cairo_fill(cr);
    set(cr, style::amber);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, c, c - 14);
    cairo_line_to(cr, c, c + 16);
    cairo_move_to(cr, c - 16, c - 2);
    cairo_line_to(cr, c + 16, c - 2);
    cairo_move_to(cr, c - 7, c + 14);
    cairo_line_to(cr, c + 7, c + 14);
    cairo_stroke(cr);
}

void horizon(cairo_t* cr, const Resource& r) {
    const double c = r.width / 2.0, rad = c - 8;
    const double px_per_degree = 2.67;  // 1.2 px on the face at the 0.45 drawing scale
    cairo_save(cr);
    // The clip keeps the horizon and its ladder in a disc 8 px inside the picture's edge; the
    // corners stay transparent.
    cairo_arc(cr, c, c, rad, 0, 2 * M_PI);
    cairo_clip(cr);
    Colour sky = r.lit() ? Colour{0.18, 0.42, 0.70} : Colour{0.20, 0.50, 0.85};
    Colour ground = r.lit() ? Colour{0.45, 0.28, 0.12} : Colour{0.55, 0.35, 0.15};
    fill_rect(cr, 0, 0, r.width, c, sky);
    fill_rect(cr, 0, c, r.width, c, ground);
    Colour mark = r.lit() ? style::mark_lit : style::white;
    fill_rect(cr, 0, c - 2, r.width, 4, mark);
    set(cr, mark);
    for (int p = -60; p <= 60; p += 5) {
        if (p == 0) continue;
        // Positive angles go up the picture: 10 degrees lies 26.7 px above the middle line.
        double y = c - p * px_per_degree;
        // Tens have bars twice as long as the fives between them, and only the tens are numbered.
        double half = p % 10 == 0 ? 50 : 25;
        fill_rect(cr, c - half, y - 1.5, 2 * half, 3, mark);
        if (p % 10 == 0) {
            std::string s = std::to_string(std::abs(p));
            text(cr, c - half - 22, y, 20, s, mark);
            text(cr, c + half + 22, y, 20, s, mark);
        }
    }
    cairo_restore(cr);
}

void bankring(cairo_t* cr, const Resource& r) {
    const double c = r.width / 2.0;
    set(cr, r.lit() ? style::legend_lit : style::white);
    // The pointer's tip faces outward at the top, and the three symbol parts below are centred on
    // the picture, so they keep their place when the ring turns.
    cairo_move_to(cr, c, 6);
    cairo_line_to(cr, c - 8, 20);
    cairo_line_to(cr, c + 8, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The fixed wings of the aircraft symbol turn with the ring's frame of reference.
    set(cr, style::amber);
    fill_rect(cr, c - 60, c - 2, 40, 4, style::amber);
    fill_rect(cr, c + 20, c - 2, 40, 4, style::amber);
    cairo_arc(cr, c, c, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

void cover(cairo_t* cr, const Resource& r) {
    const bool open = number(param(r.legend, "state"), 0) != 0;
    const double w = r.width, h = r.height;
    Colour red = r.lit() ? Colour{0.85, 0.25, 0.18} : Colour{0.75, 0.12, 0.10};
    if (open) {
        // Lifted: the cover stands up above the hinge at the top.
        fill_rect(cr, 1, 0, w - 2, 10, red);
        fill_rect(cr, 3, 2, w - 6, 6, mix(red, {0, 0, 0}, 0.3));
        fill_rect(cr, 0, 10, w, 2, {0.6, 0.6, 0.6});
        return;
    }
    // Closed: a red frame with stripes; the lamp below it shows through the open middle.
    set(cr, red);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 1.5, 10.5, w - 3, h - 12);
    cairo_stroke(cr);
    fill_rect(cr, 0, 8, w, 3, {0.6, 0.6, 0.6});
    cairo_save(cr);
    // The stripes are confined to a band from y 12 to 22. Beginning at -h covers the left edge
    // too, and the clip trims whatever sticks out.
    cairo_rectangle(cr, 3, 12, w - 6, 10);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2);
    for (double x = -h; x < w + h; x += 6) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x + 10, 22);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void guardswitch(cairo_t* cr, const Resource& r) {
    const int s = static_cast<int>(number(param(r.legend, "state"), 0));
    const double w = r.width, h = r.height, cx = w / 2;
    Colour red = r.lit() ? Colour{0.85, 0.25, 0.18} : Colour{0.75, 0.12, 0.10};
    set(cr, {0.10, 0.10, 0.11});
    cairo_arc(cr, cx, h / 2, w * 0.45, 0, 2 * M_PI);
    cairo_fill(cr);
    // Only state 2 puts the lever up. State 0 has the guard down over the middle half of the
    // picture, and other states show it as a strip along the top.
    double tip = s == 2 ? h * 0.3 : h * 0.7;
    set(cr, r.lit() ? Colour{0.85, 0.76, 0.58} : Colour{0.80, 0.81, 0.83});
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, h / 2);
    cairo_line_to(cr, cx, tip);
    cairo_stroke(cr);
    if (s == 0) {
        fill_rect(cr, 0.5, h * 0.25, w - 1, h * 0.5, red);
    } else {
        fill_rect(cr, 0.5, 0, w - 1, h * 0.18, red);
    }
}

void gearlever(cairo_t* cr, const Resource& r) {
    const int s = static_cast<int>(number(param(r.legend, "state"), 0));
    const double w = r.width, h = r.height, cx = w / 2;
    // States 0 and 1 have the lever up, 2 and above down. The red light shows in states 1 and 2,
    // so 0 and 3 are the plain up and down pictures.
    const bool down = s >= 2;
    fill_rect(cr, cx - 1.5, 6, 3, h - 12, {0.75, 0.76, 0.78});
    double y = down ? h - 8 : 8;
    set(cr, r.lit() ? Colour{0.95, 0.92, 0.85} : Colour{0.90, 0.90, 0.90});
    cairo_arc(cr, cx, y, w / 2 - 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    if (s == 1 || s == 2) {
        set(cr, style::red);
        cairo_arc(cr, cx, y, w / 2 - 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void firehandle(cairo_t* cr, const Resource& r) {
    const int s = static_cast<int>(number(param(r.legend, "state"), 0));
    const double w = r.width, h = r.height;
    const bool fire = s >= 3;
    // The state packs two things: values from 3 on mean fire, and the remainder by 3 picks the
    // turn. State 1 is straight without fire, and state 5 is fire with 5 % 3 = 2, turned 25
    // degrees clockwise.
    const double turn = (s % 3 - 1) * 25.0;
    cairo_save(cr);
    // The origin moves to the pivot at 58 percent of the height, so stem, grip and lettering turn
    // together around it.
    cairo_translate(cr, w / 2, h * 0.58);
    cairo_rotate(cr, deg(turn));
    Colour body = fire ? style::red : (r.lit() ? Colour{0.65, 0.18, 0.14} : Colour{0.55, 0.10, 0.08});
    set(cr, {0.15, 0.15, 0.15});
    cairo_rectangle(cr, -4, -2, 8, h * 0.42);
    cairo_fill(cr);
    set(cr, body);
    cairo_rectangle(cr, -w * 0.45, -h * 0.22, w * 0.9, h * 0.3);
    cairo_fill(cr);
    text(cr, 0, -h * 0.07, 9, "FIRE", fire ? Colour{1, 0.95, 0.85} : Colour{0.9, 0.8, 0.75});
    cairo_restore(cr);
}

void handle(cairo_t* cr, const Resource& r) {
    const bool pulled = number(param(r.legend, "state"), 0) != 0;
    const bool gear = param(r.legend, "style") == "gear";
    const double w = r.width, h = r.height;
    // Pulling the handle moves the grip down, and the shaft below, which ends 4 px above the
    // bottom edge, gets shorter to match.
    double y = pulled ? h * 0.62 : h * 0.25;
    Colour c = gear ? Colour{0.75, 0.12, 0.10} : Colour{0.85, 0.72, 0.10};
    if (r.lit()) c = mix(c, {1, 0.9, 0.7}, 0.25);
    fill_rect(cr, w / 2 - 3, y, 6, h - y - 4, {0.55, 0.56, 0.58});
    set(cr, c);
    cairo_rectangle(cr, 6, y - 10, w - 12, 18);
    cairo_fill(cr);
    text(cr, w / 2, y - 1, 7, gear ? "ALT GEAR" : "GUST LOCK", {0.05, 0.05, 0.05}, w - 14);
}

void lever_grip(cairo_t* cr, double x, double y, double w, double h, Colour c) {
    set(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    set(cr, mix(c, {0, 0, 0}, 0.35));
    cairo_set_line_width(cr, 1);
    // The ridges are gathered in one path, every 3 px, and stroked once in a darker shade of the
    // grip.
    for (double ry = y + 3; ry < y + h - 2; ry += 3) {
        cairo_move_to(cr, x + 1, ry + 0.5);
        cairo_line_to(cr, x + w - 1, ry + 0.5);
    }
    cairo_stroke(cr);
}

void flaplever(cairo_t* cr, const Resource& r) {
    Colour c = r.lit() ? Colour{0.85, 0.82, 0.75} : Colour{0.72, 0.73, 0.75};
    fill_rect(cr, r.width / 2.0 - 2, 12, 4, r.height - 12, {0.45, 0.46, 0.48});
    lever_grip(cr, 1, 1, r.width - 2, 13, c);
}

void condlever(cairo_t* cr, const Resource& r) {
    const bool warn = r.base_kind() == "condlever-warn" || r.kind == "condlever-warn";
    Colour c = r.lit() ? Colour{0.85, 0.82, 0.75} : Colour{0.72, 0.73, 0.75};
    fill_rect(cr, r.width / 2.0 - 3, 20, 6, r.height - 20, {0.45, 0.46, 0.48});
    lever_grip(cr, 3, 2, r.width - 6, 20, c);
    // The red plate goes over the finished grip, so the warning picture has the same outline as
    // the plain lever.
    if (warn) {
        fill_rect(cr, 6, 5, r.width - 12, 14, style::red);
        text(cr, r.width / 2.0, 12, 7, "FIRE", {1, 0.95, 0.85});
    }
}

void throttle(cairo_t* cr, const Resource& r) {
    std::string_view piece = param(r.legend, "piece");
    Colour c = r.lit() ? Colour{0.85, 0.82, 0.75} : Colour{0.72, 0.73, 0.75};
    const double w = r.width, h = r.height;
    if (piece == "top") {
        fill_rect(cr, 1, 0, w - 2, h, mix(c, {0, 0, 0}, 0.3));
    } else if (piece == "mid") {
        // The lever comes in separate pieces. Any name other than top, mid or base1 is drawn as
        // the base plate of PL 2.
        lever_grip(cr, 1, 1, w - 2, h - 2, c);
    } else {
        set(cr, {0.20, 0.21, 0.22});
        cairo_rectangle(cr, 2, 4, w - 4, h - 8);
        cairo_fill(cr);
        text(cr, w / 2, h / 2, 8, piece == "base1" ? "PL 1" : "PL 2", r.lit() ? style::legend_lit : style::legend);
    }
}

void trimpointer(cairo_t* cr, const Resource& r) {
    std::string_view dir = param(r.legend, "dir");
    const double w = r.width, h = r.height;
    set(cr, r.lit() ? style::legend_lit : style::white);
    // Each branch only lays out three corners; closing and filling are shared below. Any direction
    // other than left or right points up.
    if (dir == "left") {
        cairo_move_to(cr, 0, h / 2);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, h);
    } else if (dir == "right") {
        cairo_move_to(cr, w, h / 2);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 0, h);
    } else {
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void button(cairo_t* cr, const Resource& r) {
    const bool in = number(param(r.legend, "state"), 0) != 0;
    const double w = r.width, h = r.height;
    fill_rect(cr, 0, 0, w, h, {0.12, 0.12, 0.13});
    Colour cap = r.lit() ? Colour{0.40, 0.37, 0.33} : Colour{0.34, 0.35, 0.37};
    // A pressed button shrinks its cap by one more pixel, which widens the dark rim, and lights a
    // bar across the middle.
    double inset = in ? 2 : 1;
    fill_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, cap);
    if (in) fill_rect(cr, 3, h / 2 - 1, w - 6, 2, colour_class(r.colour));
}

void valve(cairo_t* cr, const Resource& r) {
    const int s = static_cast<int>(number(param(r.legend, "state"), 0));
    const double w = r.width, h = r.height;
    fill_rect(cr, 0, 0, w, h, {0.10, 0.10, 0.10});
    set(cr, {0.16, 0.15, 0.14});
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    // State 0 stays dark. State 1 shows an upright bar, and every other state a level one.
    if (s == 0) return;
    Colour c = colour_class(r.colour);
    if (s == 1) fill_rect(cr, w / 2 - 1.5, 3, 3, h - 6, c);
    else fill_rect(cr, 3, h / 2 - 1.5, w - 6, 3, c);
}

void arrow(cairo_t* cr, const Resource& r) {
    const bool on = number(param(r.legend, "on"), 0) != 0;
    const bool dbl = param(r.legend, "style") == "double";
    const double w = r.width, h = r.height;
    fill_rect(cr, 0, 0, w, h, {0.14, 0.14, 0.15});
    Colour c = on ? style::green : Colour{0.32, 0.33, 0.34};
    set(cr, c);
    cairo_set_line_width(cr, 1.3);
    // A double arrow has two shafts 1.8 px either side of the centre under one shared head.
    const double offsets[2] = {dbl ? -1.8 : 0.0, 1.8};
    for (int li = 0; li < (dbl ? 2 : 1); ++li) {
        const double o = offsets[li];
        cairo_move_to(cr, w / 2 + o, h - 2);
        cairo_line_to(cr, w / 2 + o, 5);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2, 1);
    cairo_line_to(cr, w / 2 - 4, 6);
    cairo_line_to(cr, w / 2 + 4, 6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void checkbox(cairo_t* cr, const Resource& r) {
    const bool ticked = number(param(r.legend, "state"), 0) != 0;
    fill_rect(cr, 0, 0, r.width, r.height, {0.86, 0.86, 0.82});
    // The box and the tick use fixed coordinates, so the picture has to be at least 18 px wide and
    // 21 px high to show them whole.
    fill_rect(cr, 2, 5, 16, 16, {0.15, 0.15, 0.15});
    fill_rect(cr, 3, 6, 14, 14, {1, 1, 1});
    if (!ticked) return;
    set(cr, {0.05, 0.35, 0.10});
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 5, 13);
    cairo_line_to(cr, 9, 17);
    cairo_line_to(cr, 16, 7);
    cairo_stroke(cr);
}

}  // namespace

// Returns false with `error` filled in for an unknown kind or for an overlay whose panel cannot be
// found. Problems inside a legend are not reported, since the drawing routines return nothing.
bool draw_resource(cairo_t* cr, const Resource& r, const Manifest& manifest, std::string& error) {
    const std::string_view k = r.base_kind();
    const bool lit = r.lit();
    if (k == "blank") {
        // A keyed blank is left transparent, which write_bmp turns into colour 0; one that is not
        // keyed is painted solid black.
        if (!r.keyed()) fill_rect(cr, 0, 0, r.width, r.height, {0, 0, 0});
    } else if (k == "frame") {
        frame(cr, r);
    } else if (k == "panel") {
        panel(cr, r.width, r.height, r.legend, lit);
    } else if (k == "overlay") {
        auto f = split(param(r.legend, "of"), ',');
        // `of` must hold exactly three fields: the panel's resource number and the x and y of the
        // cut-out within it. Any other count is treated like a panel that was not found.
        const Resource* base = f.size() == 3 ? manifest.find(static_cast<uint32_t>(number(f[0]))) : nullptr;
        if (!base) {
            error = "overlay " + std::to_string(r.number) + " names no panel";
            return false;
        }
        cairo_save(cr);
        fill_rect(cr, 0, 0, r.width, r.height, style::panel_lit);
        // Shifting by the negative offset brings the panel's point (x, y) to the overlay's corner.
        // The whole lit panel is then redrawn from its own items, so the gradient and legends
        // match the piece they cover.
        cairo_translate(cr, -number(f[1]), -number(f[2]));
        panel(cr, base->width, base->height, base->legend, true);
        cairo_restore(cr);
    } else if (k == "legend") {
        // text_halo is a shared switch, not an argument of panel_items. It has to be cleared again
        // right after the call, or later pictures would be drawn with it on.
        text_halo = true;
        panel_items(cr, r.legend, true, true);
        text_halo = false;
    } else if (k == "lamp-off" || k == "lamp-on") {
        lamp(cr, r, k == "lamp-on");
    } else if (k == "knob") {
        knob(cr, r);
    } else if (k == "toggle" || k == "slide") {
        toggle(cr, r);
    } else if (k == "slider") {
        slider(cr, r);
    } else if (k == "needle") {
        needle(cr, r);
    } else if (k == "dial") {
        draw_dial(cr, r);
    } else if (k == "drum") {
        drum(cr, r);
    } else if (k == "mask") {
        fill_rect(cr, 0, 0, r.width, r.height, {1, 1, 1});
    } else if (k == "tape") {
        double fill = number(param(r.legend, "fill"), r.height / 2.0);
        // Paints from `fill` down to the bottom edge; without the parameter the lower half is
        // filled.
        fill_rect(cr, 0, fill, r.width, r.height - fill, lit ? style::mark_lit : style::white);
    } else if (k == "bug") {
        set(cr, style::cyan);
        cairo_move_to(cr, 0, r.height / 2.0);
        cairo_line_to(cr, r.width, 0);
        cairo_line_to(cr, r.width, r.height);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (k == "decimal") {
        fill_rect(cr, 0, 0, r.width, r.height, style::readout_bg);
        // Pictures wider than 2 px leave a margin around the point, while narrower ones use the
        // full width so that it does not vanish.
        double s = r.width > 2 ? r.width - 1 : r.width;
        fill_rect(cr, (r.width - s) / 2, (r.height - s) / 2, s, s, style::readout_fg);
    } else if (k == "window") {
        fill_rect(cr, 0, 0, r.width, r.height, r.legend == "black" ? Colour{0.02, 0.02, 0.02} : style::readout_bg);
    } else if (k == "index") {
        fill_rect(cr, 0, 0, r.width, r.height, style::white);
    } else if (k == "arrow") {
        arrow(cr, r);
    } else if (k == "plate") {
        fill_rect(cr, 0, 0, r.width, r.height, lit ? style::panel_lit : style::panel);
        text(cr, r.width / 2.0, r.height / 2.0, 7, r.legend, lit ? style::legend_lit : style::legend);
    } else if (k == "gearlever") {
        gearlever(cr, r);
    } else if (k == "guardswitch") {
        guardswitch(cr, r);
    } else if (k == "cover") {
        cover(cr, r);
    } else if (k == "firehandle") {
        firehandle(cr, r);
    } else if (k == "handle") {
        handle(cr, r);
    } else if (k == "flaplever") {
        flaplever(cr, r);
    } else if (k == "condlever" || k == "condlever-warn") {
        condlever(cr, r);
    } else if (k == "throttle") {
        throttle(cr, r);
    } else if (k == "trimpointer") {
        trimpointer(cr, r);
    } else if (k == "button") {
        button(cr, r);
    } else if (k == "valve") {
        valve(cr, r);
    } else if (k == "checkbox") {
        checkbox(cr, r);
    } else if (k == "compass") {
        compass(cr, r);
    } else if (k == "rmi-overlay") {
        rmi_overlay(cr, r);
    } else if (k == "horizon") {
        horizon(cr, r);
    } else if (k == "bankring") {
        bankring(cr, r);
    } else if (k == "tube") {
        fill_rect(cr, 0, 0, r.width, r.height, {0.12, 0.12, 0.12});
        fill_rect(cr, 1, 1, r.width - 2, r.height - 2, {0.80, 0.82, 0.78});
        // The two lines stand 4 px either side of the tube's middle, which leaves a gap 8 px wide
        // between them.
        fill_rect(cr, r.width / 2.0 - 5, 0, 1, r.height, {0.1, 0.1, 0.1});
        fill_rect(cr, r.width / 2.0 + 4, 0, 1, r.height, {0.1, 0.1, 0.1});
    } else if (k == "ball") {
        set(cr, {0.08, 0.08, 0.08});
        cairo_arc(cr, r.width / 2.0, r.height / 2.0, r.width / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (k == "night") {
        night(cr, r);
    } else if (k == "clipboard" || k == "card" || k == "tab" || k == "marker") {
        draw_checklist_part(cr, r);
    } else {
        error = "resource " + std::to_string(r.number) + ": unknown kind " + r.kind;
        return false;
    }
    return true;
}

}  // namespace kestova::artwork_tool
