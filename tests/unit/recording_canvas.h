// A canvas for tests: it draws nothing and records every primitive with the pen, brush, font,
// colours and clip in force, in pixel coordinates. It stands where the bench's Cairo canvas
// stands, behind the module seam's canvas services.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "efis/canvas.h"
#include "module/seam.h"

namespace kestova::efis {
inline void PrintTo(CanvasPoint p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace kestova::efis

namespace kestova::testing {

enum class Shape { Line, Polyline, Polygon, Ellipse, Rectangle, Text, Clip };

struct RecordedObject {
    enum Kind { Pen, Brush, Hollow, Font } kind;
    uint32_t colour = 0;
    int32_t width = 0;  // pens
    int32_t height = 0, weight = 0, escapement = 0;  // fonts
};

struct Primitive {
    Shape shape;
    std::vector<efis::CanvasPoint> points;  // ellipses and rectangles: left-top, right-bottom
    RecordedObject pen{}, brush{}, font{};
    uint32_t text_colour = 0, background_colour = 0;
    std::string text;
    efis::TextAlign align = efis::TextAlign::Left;
    std::vector<efis::CanvasPoint> clip;  // the clip path in force
    void* surface = nullptr;
};

class RecordingCanvas {
public:
    RecordingCanvas();
    const seam::CanvasServices* services() const { return &services_; }

    std::vector<Primitive> primitives;
    std::map<uintptr_t, RecordedObject> live;  // created and not deleted
    int created = 0;
    int deleted = 0;

    void clear() { primitives.clear(); }
    // The first text primitive with this text, or null.
    const Primitive* find_text(const std::string& text) const;
    std::vector<const Primitive*> all(Shape shape) const;

private:
    struct DcState {
        uintptr_t pen = 0, brush = 0, font = 0;
        uint32_t text_colour = 0, background_colour = 0xFFFFFF;
        std::vector<efis::CanvasPoint> clip;
    };
    static RecordingCanvas& self(void* context) { return *static_cast<RecordingCanvas*>(context); }
    uintptr_t add(RecordedObject o);
    Primitive& record(void* surface, Shape shape);

    seam::CanvasServices services_{};
    std::map<void*, DcState> states_;
    uintptr_t next_ = 1;
    uintptr_t hollow_ = 0;
};

}  // namespace kestova::testing
