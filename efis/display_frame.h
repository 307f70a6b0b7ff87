// The frame both EFIS displays share: the canvas element the host made a surface for, the design
// coordinates (214 x 173, scaled to the surface the host actually gave), the colour table, and the
// blanking rule. A display works out its whole picture at every pre-draw and then tells the host
// the bitmap changed; the picture reaches the bitmap only when it differs from the one there.
#pragma once

#include <cstdint>

#include "efis/canvas.h"
#include "efis/frame_memory.h"
#include "module/host_interface.h"

namespace kestova::efis {

namespace colours {
inline constexpr Colour sky_blue = rgb(70, 70, 255);
inline constexpr Colour cyan = rgb(70, 150, 255);
inline constexpr Colour ground_brown = rgb(170, 130, 90);
inline constexpr Colour white = rgb(255, 255, 255);
inline constexpr Colour yellow = rgb(255, 230, 0);
inline constexpr Colour green = rgb(0, 255, 0);
inline constexpr Colour amber = rgb(255, 140, 0);
inline constexpr Colour magenta = rgb(210, 0, 190);
inline constexpr Colour red = rgb(255, 0, 0);
inline constexpr Colour black = rgb(0, 0, 0);
}  // namespace colours

inline constexpr int32_t kDesignWidth = 214;
inline constexpr int32_t kDesignHeight = 173;
// Both display gauges: an all-black frame and the canvas image above it.
inline constexpr uint32_t kFrameResource = 1495;
// The canvas asks the host for a drawing surface (a device context with a bitmap section).
inline constexpr uint32_t kCanvasFlags = host::kImageErase | host::kImageBright | host::kImageCanvas;
// The host's image-on-screen bit: cleared, the host copies the repainted bitmap to the panel.
inline constexpr uint32_t kImageOnScreen = host::kImageOnScreen;

struct DesignPoint {
    double x;
    double y;
};

struct Geometry {
    int32_t width = kDesignWidth;  // pixels of the canvas surface
    int32_t height = kDesignHeight;
    double sx = 1.0;
    double sy = 1.0;
    double cx = 107.0;  // display centre, pixels
    double cy = 86.5;
    CanvasPoint outline[4] = {{0, 0}, {0, kDesignHeight}, {kDesignWidth, kDesignHeight}, {kDesignWidth, 0}};
};

Geometry geometry_for(int32_t width, int32_t height);

// What the host made for a canvas image: its device context (null: none yet), and the size of
// its picture (the design size while the host gave no picture record).
Surface surface_of(const host::StaticImage& canvas);

enum class FrameStep {
    FoundCanvas,  // the first pre-draw: the canvas is known now, nothing drawn
    Nothing,      // no canvas, or no surface on it
    Blanked,      // unpowered or symbol generator off: black, finished
    Draw,         // black fill done, clip on the whole canvas: draw the content, then finish()
};

class DisplayFrame {
public:
    explicit DisplayFrame(Canvas& canvas) : memory_(canvas), canvas_(memory_) {}

    // Initialize: takes the size of a known canvas and (re)creates the frame's own objects.
    void initialize();
    // Pre-draw, first half: finds the canvas, applies the blanking rule, fills black.
    FrameStep begin(host::GaugeHeader* gauge);
    // Pre-draw, last step: the frame goes to the bitmap unless it is the one already there.
    void finish();
    void kill();

    bool canvas_known() const { return canvas_element_ != nullptr; }
    // Whether the frame's geometry is that of the surface the host gave the canvas. Objects made
    // before the canvas was known have the design size; a panel scaled to another size needs them
    // made again for its pixels (a display checks this when begin() has found the canvas).
    bool sized_for_surface() const;
    const Geometry& geometry() const { return geometry_; }
    Canvas& canvas() { return canvas_; }
    CanvasObject black_pen() const { return black_pen_; }
    CanvasObject black_brush() const { return black_brush_; }

    // The font-size option: nonzero selects the smaller font set.
    static bool small_fonts();

    // Design units to pixels (truncated toward zero).
    CanvasPoint at(double x, double y) const;
    CanvasPoint at(DesignPoint p) const { return at(p.x, p.y); }
    int32_t font_height(double design_height) const;

    void text(double x, double y, const char* text, TextAlign align);
    // Up to 24 points; the outline closes itself.
    void clip(const DesignPoint* points, uint32_t count);
    void clip_full();

private:
    FrameMemory memory_;
    Canvas& canvas_;  // the memory: what is drawn goes through it
    host::StaticImage* canvas_element_ = nullptr;
    Geometry geometry_{};
    CanvasObject black_pen_ = 0;
    CanvasObject black_brush_ = 0;
};

// Shared by the display's own object sets: deletes and zeroes.
inline void release(Canvas& canvas, CanvasObject& object) {
    if (object) canvas.delete_object(object);
    object = 0;
}

}  // namespace kestova::efis
