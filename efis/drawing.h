// Drawing in design units on a display frame, for both EFIS displays: turning shapes about a
// centre (the compass card, the pointers and, on the attitude display, the roll), fixed
// polylines and arcs, dial ticks built from one quadrant, and text in a given colour and font.
// Every point ends on the pixel grid the way the frame's own `at` puts it there: scaled, then
// truncated toward zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "efis/canvas.h"
#include "efis/display_frame.h"

namespace kestova::efis {

// ---------------------------------------------------------------------------------------------
// Angles.
inline constexpr double kRadiansPerDegree = 0.0174532925199;
constexpr double radians(double degrees) { return degrees * kRadiansPerDegree; }

// Whole degrees taken round the circle into 0..359, from any int32 (also the saturated ends).
constexpr int32_t wrap_degrees(int32_t degrees) {
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// ---------------------------------------------------------------------------------------------
// Turning about a centre. Positive degrees turn clockwise on the screen (y grows downward): a
// point above the centre turned by 90 lands to its right.
struct Rotation {
    double centre_x, centre_y;  // pixels
    double cos_t, sin_t;
    double sx, sy;  // the frame's scale, design units to pixels
};
Rotation rotation(const Geometry& geometry, DesignPoint centre, double degrees);

struct ExactPixel {
    double x, y;
};
// `offset` is taken from the rotation's centre, in design units.
ExactPixel rotated_exact(const Rotation& r, DesignPoint offset);
CanvasPoint rotated(const Rotation& r, DesignPoint offset);

// With the pen and brush the canvas holds.
void rotated_line(DisplayFrame& frame, const Rotation& r, const DesignPoint (&points)[2]);
void rotated_circle(DisplayFrame& frame, const Rotation& r, DesignPoint centre, double radius);

template <uint32_t N>
void rotated_polyline(DisplayFrame& frame, const Rotation& r, const DesignPoint (&points)[N]) {
    CanvasPoint pixels[N];
    for (uint32_t i = 0; i < N; ++i) pixels[i] = rotated(r, points[i]);
    frame.canvas().polyline(pixels, N);
}

template <uint32_t N>
void rotated_polygon(DisplayFrame& frame, const Rotation& r, const DesignPoint (&points)[N]) {
    CanvasPoint pixels[N];
    for (uint32_t i = 0; i < N; ++i) pixels[i] = rotated(r, points[i]);
    frame.canvas().polygon(pixels, N);
}

// ---------------------------------------------------------------------------------------------
// Fixed shapes: lines, and arcs drawn as polylines through their points.
void fixed_line(DisplayFrame& frame, const DesignPoint (&points)[2]);

template <uint32_t N>
void fixed_polyline(DisplayFrame& frame, const DesignPoint (&points)[N]) {
    CanvasPoint pixels[N];
    for (uint32_t i = 0; i < N; ++i) pixels[i] = frame.at(points[i]);
    frame.canvas().polyline(pixels, N);
}

// ---------------------------------------------------------------------------------------------
// Dial ticks, as offsets from the dial's centre.
struct Tick {
    DesignPoint inner;
    DesignPoint outer;
};

// A tick every 5 degrees round the whole circle, clockwise from up, made from the first
// quadrant's 19 (0 to 90 inclusive): 180 - a is (x, -y), 180 + a is (-x, -y), 360 - a is (-x, y).
inline constexpr int kQuadrantTicks = 19;
inline constexpr int kCircleTicks = 72;
struct TickCircle {
    Tick ticks[kCircleTicks];
};

constexpr Tick mirrored_tick(const Tick (&quadrant)[kQuadrantTicks], int index) {
    int degrees = index * 5;
    auto flip = [](const Tick& t, double fx, double fy) {
        return Tick{{t.inner.x * fx, t.inner.y * fy}, {t.outer.x * fx, t.outer.y * fy}};
    };
    if (degrees <= 90) return quadrant[degrees / 5];
    if (degrees < 180) return flip(quadrant[(180 - degrees) / 5], 1, -1);
    if (degrees < 270) return flip(quadrant[(degrees - 180) / 5], -1, -1);
    return flip(quadrant[(360 - degrees) / 5], -1, 1);
}

constexpr TickCircle ticks_from_quadrant(const Tick (&quadrant)[kQuadrantTicks]) {
    TickCircle t{};
    for (int i = 0; i < kCircleTicks; ++i) t.ticks[i] = mirrored_tick(quadrant, i);
    return t;
}

// Each tick a line from inner to outer, turned with the dial.
template <size_t N>
void rotated_ticks(DisplayFrame& frame, const Rotation& r, const Tick (&ticks)[N]) {
    for (const Tick& t : ticks) frame.canvas().line(rotated(r, t.inner), rotated(r, t.outer));
}

// ---------------------------------------------------------------------------------------------
// Turned text: one font per whole degree of the circle, made once at initialize (no font is made
// while drawing). Font i runs its text i degrees counter-clockwise; font 0 a tenth of a degree.
inline constexpr int kTurnedFontCount = 360;
struct TurnedFonts {
    CanvasObject fonts[kTurnedFontCount];
};
void create_turned_fonts(DisplayFrame& frame, double design_height, FontWeight weight, TurnedFonts& out);
void release_turned_fonts(Canvas& canvas, TurnedFonts& fonts);

// ---------------------------------------------------------------------------------------------
// Text at a design point, in a colour and font, on the background colour the canvas holds; at
// most `max_chars` characters of it.
void draw_text(DisplayFrame& frame, double x, double y, const char* text, Colour colour, CanvasObject font,
               TextAlign align, uint32_t max_chars = 16);

}  // namespace kestova::efis
