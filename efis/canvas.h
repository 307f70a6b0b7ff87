// The drawing surface of the two EFIS displays, in the vocabulary the displays are drawn in:
// solid pens of width 1 or 2, solid and hollow brushes, "Arial" fonts by height and weight (also
// rotated), lines, polylines, filled polygons, ellipses, rectangles, text aligned left or right
// on an opaque background, and a path selected as the clip region.
//
// Pens, brushes and fonts are made once (at the display's initialize) and deleted at its kill;
// drawing happens on the surface the host made for the display's canvas element. The Windows
// build draws with GDI; the Linux build hands every call to its host through the module seam.
#pragma once

#include <cstdint>

namespace kestova::efis {

// 0x00BBGGRR, as the platform's colour words.
using Colour = uint32_t;
constexpr Colour rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// A pen, brush or font. 0 is no object.
using CanvasObject = uintptr_t;

struct CanvasPoint {
    int32_t x;
    int32_t y;
    friend constexpr bool operator==(CanvasPoint, CanvasPoint) = default;
};

// The surface the host made for a canvas element: the device context to draw on (on Windows a
// GDI device context with a DIB selected into it; other hosts put their own handle there) and
// the pixel size of the picture.
struct Surface {
    void* context;
    int32_t width;
    int32_t height;
};

enum class TextAlign : uint32_t { Left = 0, Right = 1 };  // the point is the top-left / top-right corner

enum class FontWeight : int32_t { Normal = 400, Bold = 700 };

struct FontSpec {
    int32_t height;                // pixels, the whole character cell
    FontWeight weight;
    int32_t escapement_tenths;     // text direction, tenths of a degree counter-clockwise
};

class Canvas {
public:
    // Objects: independent of any surface.
    virtual CanvasObject create_pen(Colour colour, int32_t width) = 0;
    virtual CanvasObject create_brush(Colour colour) = 0;
    virtual CanvasObject hollow_brush() = 0;  // a stock object: never deleted
    virtual CanvasObject create_font(const FontSpec& font) = 0;
    virtual void delete_object(CanvasObject object) = 0;

    // Drawing: `begin` binds the surface of a canvas element; false when it has none.
    virtual bool begin(const Surface& surface) = 0;
    virtual void select(CanvasObject object) = 0;
    virtual void set_text_colour(Colour colour) = 0;
    virtual void set_background_colour(Colour colour) = 0;
    virtual void line(CanvasPoint from, CanvasPoint to) = 0;  // the end point is not drawn
    virtual void polyline(const CanvasPoint* points, uint32_t count) = 0;
    virtual void polygon(const CanvasPoint* points, uint32_t count) = 0;  // filled, outlined
    virtual void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void text(CanvasPoint at, const char* text, uint32_t length, TextAlign align) = 0;
    // The outline is closed implicitly; it replaces the clip region until the next selection.
    virtual void clip_to_path(const CanvasPoint* points, uint32_t count) = 0;

protected:
    ~Canvas() = default;
};

}  // namespace kestova::efis
