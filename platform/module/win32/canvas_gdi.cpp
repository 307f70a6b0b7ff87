// GDI on the device context the host made for the canvas element (a DIB selected into it).
#include <windows.h>

#include "platform/canvas_backend.h"

namespace kestova::platform {
namespace {

// Lets GDI read the caller's array in place. Only the size is asserted, so the field order must
// match POINT as well.
const POINT* as_points(const efis::CanvasPoint* points) {
    static_assert(sizeof(efis::CanvasPoint) == sizeof(POINT));
    return reinterpret_cast<const POINT*>(points);
}

// Draws on the device context given to the last begin. Pens, brushes and fonts are GDI handles
// carried as CanvasObject values, and the caller deletes those it creates.
class GdiCanvas final : public efis::Canvas {
public:
    efis::CanvasObject create_pen(efis::Colour colour, int32_t width) override {
        return reinterpret_cast<efis::CanvasObject>(CreatePen(PS_SOLID, width, colour));
    }
    efis::CanvasObject create_brush(efis::Colour colour) override {
        return reinterpret_cast<efis::CanvasObject>(CreateSolidBrush(colour));
    }
    efis::CanvasObject hollow_brush() override {
        // A stock object belongs to the system, so it needs no deletion. Shapes drawn with it keep
        // their interior unpainted.
        return reinterpret_cast<efis::CanvasObject>(GetStockObject(HOLLOW_BRUSH));
    }
    efis::CanvasObject create_font(const efis::FontSpec& f) override {
        // Width 0 lets GDI choose the width matching the height. Escapement and orientation get
        // the same angle, in tenths of a degree, so letters turn with their line: 900 runs
        // upwards.
        HFONT font = CreateFontA(f.height, 0, f.escapement_tenths, f.escapement_tenths,
                                 static_cast<int>(f.weight), FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 VARIABLE_PITCH, "Arial");
        return reinterpret_cast<efis::CanvasObject>(font);
    }
    // Resets the pen, brush and font whichever object is deleted, so select the needed ones again
    // before drawing.
    void delete_object(efis::CanvasObject object) override {
        // An object still selected into the canvas cannot be deleted: put the stock ones back.
        if (dc_) {
            SelectObject(dc_, GetStockObject(BLACK_PEN));
            SelectObject(dc_, GetStockObject(BLACK_BRUSH));
            SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        }
        if (object) DeleteObject(reinterpret_cast<HGDIOBJ>(object));
    }

    // Must come first: the drawing methods use dc_ without checking it.
    bool begin(const efis::Surface& surface) override {
        dc_ = static_cast<HDC>(surface.context);
        return dc_ != nullptr;
    }
    void select(efis::CanvasObject object) override {
        if (object) SelectObject(dc_, reinterpret_cast<HGDIOBJ>(object));
    }
    void set_text_colour(efis::Colour colour) override { SetTextColor(dc_, colour); }
    void set_background_colour(efis::Colour colour) override { SetBkColor(dc_, colour); }
    void line(efis::CanvasPoint a, efis::CanvasPoint b) override {
        MoveToEx(dc_, a.x, a.y, nullptr);
        // LineTo stops short of its end point: with a one-pixel pen, (0,0) to (10,0) paints x from
        // 0 to 9.
        LineTo(dc_, b.x, b.y);
    }
    void polyline(const efis::CanvasPoint* points, uint32_t count) override {
        Polyline(dc_, as_points(points), static_cast<int>(count));
    }
    // Unlike polyline, this closes the figure and fills it with the selected brush.
    void polygon(const efis::CanvasPoint* points, uint32_t count) override {
        Polygon(dc_, as_points(points), static_cast<int>(count));
    }
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override { Ellipse(dc_, l, t, r, b); }
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override { Rectangle(dc_, l, t, r, b); }
    void text(efis::CanvasPoint at, const char* text, uint32_t length, efis::TextAlign align) override {
        // TA_NOUPDATECP makes the text start from the given point, not from the position a
        // previous line left.
        SetTextAlign(dc_, TA_TOP | (align == efis::TextAlign::Right ? TA_RIGHT : TA_LEFT) | TA_NOUPDATECP);
        TextOutA(dc_, at.x, at.y, text, static_cast<int>(length));
    }
    void clip_to_path(const efis::CanvasPoint* points, uint32_t count) override {
        // Between BeginPath and EndPath the polyline is recorded, not painted.
        BeginPath(dc_);
        Polyline(dc_, as_points(points), static_cast<int>(count));
        EndPath(dc_);
        // RGN_COPY replaces the earlier clip region, so successive calls do not narrow it further.
        SelectClipPath(dc_, RGN_COPY);
    }

private:
    HDC dc_ = nullptr;
};

GdiCanvas g_canvas;

}  // namespace

efis::Canvas& canvas() { return g_canvas; }

}  // namespace kestova::platform
