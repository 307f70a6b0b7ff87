/*
 * Holds a frame's drawing calls back until the frame ends, then drops them as a repeat of the last
 * drawn frame or plays them to the backend in their order. start_frame empties one of two records,
 * the drawing calls fill it, and end_frame compares it with the other and swaps the two after
 * drawing. A call that no longer fits plays out what was held and turns gathering off, so it and
 * the calls after it go straight through. Outside a frame, calls also pass directly to the
 * backend.
 */
#include "efis/frame_memory.h"

#include <algorithm>
#include <cstring>

namespace kestova::efis {
namespace {
// Shared by every FrameMemory and read only in start_frame, so a change made in the middle of a
// frame waits for the next one.
bool g_keep_frames = true;
}  // namespace

namespace testing {
void keep_frames(bool on) { g_keep_frames = on; }
}  // namespace testing

// Only the counts go back to zero. The old entries, points and text stay in the arrays, so nothing
// may read beyond the counts.
void FrameMemory::start_frame() {
    Record& r = records_[current_];
    r.entry_count = r.point_count = r.text_count = 0;
    gathering_ = g_keep_frames;
    // Frames drawn directly leave no record, so the other record would no longer match the bitmap
    // once gathering is turned on again.
    if (!g_keep_frames) last_valid_ = false;
}

// True also covers a frame that was never gathered or that overflowed, as its calls have already
// reached the backend.
bool FrameMemory::end_frame() {
    if (!gathering_) return true;  // drawn as it came
    gathering_ = false;
    const Record& now = records_[current_];
    // On a repeat the records are not swapped: the next frame overwrites this duplicate, and the
    // record of the last drawn frame stays for comparison.
    if (last_valid_ && same(now, records_[1 - current_])) return false;
    replay(now);
    current_ = 1 - current_;
    last_valid_ = true;
    return true;
}

// Goes to the backend at once, even while gathering, because the caller needs the handle for its
// later select calls. Made inside a frame, the call forces that same frame to be drawn, since
// end_frame has yet to test last_valid_.
CanvasObject FrameMemory::create_pen(Colour colour, int32_t width) {
    forget();
    return backend_.create_pen(colour, width);
}

CanvasObject FrameMemory::create_brush(Colour colour) {
    forget();
    return backend_.create_brush(colour);
}

CanvasObject FrameMemory::create_font(const FontSpec& font) {
    forget();
    return backend_.create_font(font);
}

void FrameMemory::delete_object(CanvasObject object) {
    forget();
    backend_.delete_object(object);
}

// Null means the record was full and its calls have just been played out. The caller must then
// send its own call to the backend itself, which keeps the order of drawing.
FrameMemory::Entry* FrameMemory::add(Op op) {
    Record& r = records_[current_];
    if (r.entry_count == kEntries) {
        overflow();
        return nullptr;
    }
    Entry& e = r.entries[r.entry_count++];
    // Every field is set because the record is reused and same() compares whole entries: a value
    // left from an older frame would make equal calls look different.
    e = Entry{op, 0, 0, {0, 0, 0, 0}, 0};
    return &e;
}

bool FrameMemory::add_points(Entry& e, const CanvasPoint* points, uint32_t count) {
    Record& r = records_[current_];
    // point_count never exceeds kPoints, so the unsigned subtraction cannot wrap. With 8000 points
    // held, 192 more fit and 193 overflow.
    if (count > kPoints - r.point_count) {
        --r.entry_count;  // the entry is not complete: it goes out with the rest, drawn directly
        overflow();
        return false;
    }
    e.first = r.point_count;
    e.count = count;
    // memcpy may not be given a null pointer even for zero bytes, so an empty list skips it.
    if (count) std::memcpy(r.points + r.point_count, points, count * sizeof(CanvasPoint));
    r.point_count += count;
    return true;
}

// Too much for the record: what it holds is drawn now, the rest of the frame as it comes, and
// the next frame is drawn in full.
void FrameMemory::overflow() {
    gathering_ = false;
    last_valid_ = false;
    replay(records_[current_]);
}

// The backend is called at once because the caller needs the result now, and replay calls it again
// ahead of the held drawing. The result is recorded too, so a surface that starts or stops being
// accepted makes the frame differ from the last.
bool FrameMemory::begin(const Surface& surface) {
    const bool ok = backend_.begin(surface);
    if (gathering_)
        if (Entry* e = add(Op::Begin)) {
            e->object = reinterpret_cast<uintptr_t>(surface.context);
            e->v[0] = surface.width;
            e->v[1] = surface.height;
            e->v[2] = ok;
        }
    return ok;
}

void FrameMemory::select(CanvasObject object) {
    if (!gathering_) return backend_.select(object);
    if (Entry* e = add(Op::Select)) e->object = object;
    else backend_.select(object);
}

void FrameMemory::set_text_colour(Colour colour) {
    if (!gathering_) return backend_.set_text_colour(colour);
    if (Entry* e = add(Op::TextColour)) e->object = colour;
    else backend_.set_text_colour(colour);
}

void FrameMemory::set_background_colour(Colour colour) {
    if (!gathering_) return backend_.set_background_colour(colour);
    if (Entry* e = add(Op::Background)) e->object = colour;
    else backend_.set_background_colour(colour);
}

void FrameMemory::line(CanvasPoint from, CanvasPoint to) {
    if (!gathering_) return backend_.line(from, to);
    if (Entry* e = add(Op::Line)) *e = Entry{Op::Line, 0, 0, {from.x, from.y, to.x, to.y}, 0};
    else backend_.line(from, to);
}

void FrameMemory::polyline(const CanvasPoint* points, uint32_t count) {
    if (!gathering_) return backend_.polyline(points, count);
    Entry* e = add(Op::Polyline);
    // The order of the tests matters: add_points needs a real entry. Whichever step fails, the
    // earlier calls are already out, so this one follows them directly.
    if (!e || !add_points(*e, points, count)) backend_.polyline(points, count);
}

void FrameMemory::polygon(const CanvasPoint* points, uint32_t count) {
    if (!gathering_) return backend_.polygon(points, count);
    Entry* e = add(Op::Polygon);
    if (!e || !add_points(*e, points, count)) backend_.polygon(points, count);
}

void FrameMemory::clip_to_path(const CanvasPoint* points, uint32_t count) {
    if (!gathering_) return backend_.clip_to_path(points, count);
    Entry* e = add(Op::Clip);
    if (!e || !add_points(*e, points, count)) backend_.clip_to_path(points, count);
}

void FrameMemory::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!gathering_) return backend_.ellipse(left, top, right, bottom);
    if (Entry* e = add(Op::Ellipse)) *e = Entry{Op::Ellipse, 0, 0, {left, top, right, bottom}, 0};
    else backend_.ellipse(left, top, right, bottom);
}

void FrameMemory::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!gathering_) return backend_.rectangle(left, top, right, bottom);
    if (Entry* e = add(Op::Rectangle)) *e = Entry{Op::Rectangle, 0, 0, {left, top, right, bottom}, 0};
    else backend_.rectangle(left, top, right, bottom);
}

void FrameMemory::text(CanvasPoint at, const char* text, uint32_t length, TextAlign align) {
    if (!gathering_) return backend_.text(at, text, length, align);
    Record& r = records_[current_];
    Entry* e = add(Op::Text);
    // Same rule as in add_points: the half-made entry is taken back before overflow, or replay
    // would draw it empty and the call below would draw it again.
    if (e && length > kText - r.text_count) {
        --r.entry_count;
        overflow();
        e = nullptr;
    }
    if (!e) return backend_.text(at, text, length, align);
    *e = Entry{Op::Text, r.text_count, length, {at.x, at.y, static_cast<int32_t>(align), 0}, 0};
    if (length) std::memcpy(r.text + r.text_count, text, length);
    r.text_count += length;
}

// Calls backend_ itself, so nothing is gathered a second time. Selected handles are first used
// here, not when select was called, so an object must stay alive until its frame has ended.
void FrameMemory::replay(const Record& r) {
    for (uint32_t i = 0; i < r.entry_count; ++i) {
        const Entry& e = r.entries[i];
        // Has meaning only for the polyline, polygon and clip entries; for text, first is an
        // offset into the characters instead.
        const CanvasPoint* p = r.points + e.first;
        switch (e.op) {
            case Op::Begin: backend_.begin({reinterpret_cast<void*>(e.object), e.v[0], e.v[1]}); break;
            case Op::Select: backend_.select(e.object); break;
            case Op::TextColour: backend_.set_text_colour(static_cast<Colour>(e.object)); break;
            case Op::Background: backend_.set_background_colour(static_cast<Colour>(e.object)); break;
            case Op::Line: backend_.line({e.v[0], e.v[1]}, {e.v[2], e.v[3]}); break;
            case Op::Polyline: backend_.polyline(p, e.count); break;
            case Op::Polygon: backend_.polygon(p, e.count); break;
            case Op::Clip: backend_.clip_to_path(p, e.count); break;
            case Op::Ellipse: backend_.ellipse(e.v[0], e.v[1], e.v[2], e.v[3]); break;
            case Op::Rectangle: backend_.rectangle(e.v[0], e.v[1], e.v[2], e.v[3]); break;
            case Op::Text:
                backend_.text({e.v[0], e.v[1]}, r.text + e.first, e.count, static_cast<TextAlign>(e.v[2]));
                break;
        }
    }
}

// The counts are tested first, so the array comparisons stay within what both records hold.
// Entries carry their offsets and lengths, so the same characters split differently between two
// text calls count as a change.
bool FrameMemory::same(const Record& a, const Record& b) const {
    return a.entry_count == b.entry_count && a.point_count == b.point_count && a.text_count == b.text_count &&
           std::equal(a.entries, a.entries + a.entry_count, b.entries) &&
           std::equal(a.points, a.points + a.point_count, b.points) &&
           std::memcmp(a.text, b.text, a.text_count) == 0;
}

}  // namespace kestova::efis
