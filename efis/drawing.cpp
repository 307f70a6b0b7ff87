/*
 * Places shapes and text given in design units on a frame's canvas. rotation() works out the sine,
 * cosine and scaled centre once, and the rotated functions reuse them for each point. Truncation
 * to pixels comes last, after turning and scaling.
 */
#include "efis/drawing.h"

#include <cmath>

#include "module/numeric.h"

namespace kestova::efis {

Rotation rotation(const Geometry& g, DesignPoint centre, double degrees) {
    double t = radians(degrees);
    return {centre.x * g.sx, centre.y * g.sy, std::cos(t), std::sin(t), g.sx, g.sy};
}

ExactPixel rotated_exact(const Rotation& r, DesignPoint p) {
    // Turned first, scaled second, so unequal scales stretch a turned shape like the rest of the
    // picture. At 90 degrees, offset (0, -60) becomes (60, 0).
    return {r.centre_x + (p.x * r.cos_t - p.y * r.sin_t) * r.sx, r.centre_y + (p.x * r.sin_t + p.y * r.cos_t) * r.sy};
}

CanvasPoint rotated(const Rotation& r, DesignPoint p) {
    ExactPixel e = rotated_exact(r, p);
    return {module::to_int32(e.x), module::to_int32(e.y)};
}

void rotated_line(DisplayFrame& frame, const Rotation& r, const DesignPoint (&points)[2]) {
    frame.canvas().line(rotated(r, points[0]), rotated(r, points[1]));
}

void rotated_circle(DisplayFrame& frame, const Rotation& r, DesignPoint centre, double radius) {
    // Only the centre turns; the radii follow the screen axes, and the centre stays unrounded
    // until the box is complete.
    ExactPixel c = rotated_exact(r, centre);
    double rx = radius * r.sx, ry = radius * r.sy;
    frame.canvas().ellipse(module::to_int32(c.x - rx), module::to_int32(c.y - ry), module::to_int32(c.x + rx),
                           module::to_int32(c.y + ry));
}

void fixed_line(DisplayFrame& frame, const DesignPoint (&points)[2]) {
    frame.canvas().line(frame.at(points[0]), frame.at(points[1]));
}

void create_turned_fonts(DisplayFrame& frame, double design_height, FontWeight weight, TurnedFonts& out) {
    for (int i = 0; i < kTurnedFontCount; ++i)
        out.fonts[i] = frame.canvas().create_font(FontSpec{frame.font_height(design_height), weight, i == 0 ? 1 : 10 * i});
}

void release_turned_fonts(Canvas& canvas, TurnedFonts& fonts) {
    for (CanvasObject& f : fonts.fonts) release(canvas, f);
}

void draw_text(DisplayFrame& frame, double x, double y, const char* text, Colour colour, CanvasObject font,
               TextAlign align, uint32_t max_chars) {
    Canvas& c = frame.canvas();
    c.set_text_colour(colour);
    c.select(font);
    // The limit is tested before the character, so nothing at or beyond max_chars is read.
    uint32_t n = 0;
    while (n < max_chars && text[n]) ++n;
    c.text(frame.at(x, y), text, n, align);
}

}  // namespace kestova::efis
