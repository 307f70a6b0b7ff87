// A display's last picture, kept as the drawing calls that made it. A frame is gathered here
// first; when it is call for call the frame drawn last, the bitmap already holds it and nothing
// reaches the drawing library, else it is drawn as it was gathered. A display parked on one
// picture (the aircraft at rest on the stand, the screen blank) then costs the frame only what
// it takes to work the picture out. Making or deleting a pen, brush or font, and a new surface,
// always draw the next frame in full: the same handles may stand for other objects now.
#pragma once

#include <cstdint>

#include "efis/canvas.h"

namespace kestova::efis {

class FrameMemory final : public Canvas {
public:
    explicit FrameMemory(Canvas& backend) : backend_(backend) {}

    // Around one frame's drawing. `end_frame` returns whether the frame went to the backend.
    void start_frame();
    bool end_frame();
    // The next frame is drawn whatever it holds.
    void forget() { last_valid_ = false; }

    CanvasObject create_pen(Colour colour, int32_t width) override;
    CanvasObject create_brush(Colour colour) override;
    CanvasObject hollow_brush() override { return backend_.hollow_brush(); }
    CanvasObject create_font(const FontSpec& font) override;
    void delete_object(CanvasObject object) override;

    bool begin(const Surface& surface) override;
    void select(CanvasObject object) override;
    void set_text_colour(Colour colour) override;
    void set_background_colour(Colour colour) override;
    void line(CanvasPoint from, CanvasPoint to) override;
    void polyline(const CanvasPoint* points, uint32_t count) override;
    void polygon(const CanvasPoint* points, uint32_t count) override;
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void text(CanvasPoint at, const char* text, uint32_t length, TextAlign align) override;
    void clip_to_path(const CanvasPoint* points, uint32_t count) override;

private:
    enum class Op : uint32_t { Begin, Select, TextColour, Background, Line, Polyline, Polygon, Ellipse, Rectangle, Text, Clip };
    struct Entry {
        Op op;
        uint32_t first, count;  // into the points or the text of the record
        int32_t v[4];
        uintptr_t object;  // a selected object, a surface's context
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // Room for the busiest picture of either display with a good margin; a frame that outgrows
    // it is simply drawn as it comes.
    static constexpr uint32_t kEntries = 1024, kPoints = 8192, kText = 4096;
    struct Record {
        Entry entries[kEntries];
        CanvasPoint points[kPoints];
        char text[kText];
        uint32_t entry_count = 0, point_count = 0, text_count = 0;
    };

    Entry* add(Op op);
    bool add_points(Entry& e, const CanvasPoint* points, uint32_t count);
    void overflow();
    void replay(const Record& r);
    bool same(const Record& a, const Record& b) const;

    Canvas& backend_;
    Record records_[2];
    int current_ = 0;           // the record being gathered; the other is the last drawn frame
    bool gathering_ = false;    // inside a frame, calls go to the record
    bool last_valid_ = false;   // the other record is what the bitmap shows
};

namespace testing {
// With false, every frame goes to the backend as it comes, as with no memory at all.
void keep_frames(bool on);
}  // namespace testing

}  // namespace kestova::efis
