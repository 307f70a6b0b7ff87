// On Linux the host draws: every canvas call goes through the canvas services it handed over in
// the module seam. Without them (an older host, or none) objects are 0 and drawing does nothing.
#include <cstddef>

#include "module/seam_services.h"
#include "platform/canvas_backend.h"

namespace kestova::platform {
namespace {

// Finds the host's canvas table, or gives null when it cannot be used. Both structures carry their
// size, so a host with shorter ones is recognised before a field past their end is read.
const seam::CanvasServices* services() {
    const seam::PlatformServices* p = module::host_platform();
    // Counts up to and including the canvas pointer: if that field began at offset 96 with 8-byte
    // pointers, size would have to be at least 104.
    constexpr uint32_t kNeeded = offsetof(seam::PlatformServices, canvas) + sizeof(void*);
    if (!p || p->size < kNeeded || !p->canvas) return nullptr;
    // A longer table passes, a shorter one is refused whole, so the methods below need not check
    // each entry's presence by size.
    return p->canvas->size >= sizeof(seam::CanvasServices) ? p->canvas : nullptr;
}

// Reinterprets the array without copying. The assertion compares only sizes, so both point types
// must also keep the same field order and types.
const seam::CanvasPoint* as_seam(const efis::CanvasPoint* points) {
    static_assert(sizeof(efis::CanvasPoint) == sizeof(seam::CanvasPoint));
    return reinterpret_cast<const seam::CanvasPoint*>(points);
}

// Creating and deleting objects looks the services up on each call, so it works before begin.
// Drawing uses the table and surface that begin stored.
class SeamCanvas final : public efis::Canvas {
public:
    efis::CanvasObject create_pen(efis::Colour colour, int32_t width) override {
        auto* s = services();
        return s ? s->create_pen(s->context, colour, width) : 0;
    }
    efis::CanvasObject create_brush(efis::Colour colour) override {
        auto* s = services();
        return s ? s->create_brush(s->context, colour) : 0;
    }
    efis::CanvasObject hollow_brush() override {
        auto* s = services();
        return s ? s->hollow_brush(s->context) : 0;
    }
    efis::CanvasObject create_font(const efis::FontSpec& f) override {
        auto* s = services();
        return s ? s->create_font(s->context, f.height, static_cast<int32_t>(f.weight), f.escapement_tenths) : 0;
    }
    void delete_object(efis::CanvasObject object) override {
        // Without services the create methods return 0, so a 0 handed back here is simply ignored.
        if (auto* s = services(); s && object) s->delete_object(s->context, object);
    }

    // Must precede drawing on a surface. It replaces both stored pointers, and returns false if
    // the services or the surface's context is missing.
    bool begin(const efis::Surface& surface) override {
        services_ = services();
        surface_ = surface.context;
        return services_ && surface_;
    }
    void select(efis::CanvasObject object) override {
        // Object 0 leaves the previous selection in place.
        if (services_ && object) services_->select(services_->context, surface_, object);
    }
    void set_text_colour(efis::Colour colour) override {
        if (services_) services_->set_text_colour(services_->context, surface_, colour);
    }
    void set_background_colour(efis::Colour colour) override {
        if (services_) services_->set_background_colour(services_->context, surface_, colour);
    }
    void line(efis::CanvasPoint a, efis::CanvasPoint b) override {
        if (services_) services_->line(services_->context, surface_, a.x, a.y, b.x, b.y);
    }
    void polyline(const efis::CanvasPoint* points, uint32_t count) override {
        if (services_) services_->polyline(services_->context, surface_, as_seam(points), count);
    }
    void polygon(const efis::CanvasPoint* points, uint32_t count) override {
        if (services_) services_->polygon(services_->context, surface_, as_seam(points), count);
    }
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
        if (services_) services_->ellipse(services_->context, surface_, l, t, r, b);
    }
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
        if (services_) services_->rectangle(services_->context, surface_, l, t, r, b);
    }
    void text(efis::CanvasPoint at, const char* text, uint32_t length, efis::TextAlign align) override {
        if (services_)
            services_->text(services_->context, surface_, at.x, at.y, text, length, static_cast<uint32_t>(align));
    }
    void clip_to_path(const efis::CanvasPoint* points, uint32_t count) override {
        if (services_) services_->clip_to_path(services_->context, surface_, as_seam(points), count);
    }

private:
    // Borrowed from the host, never freed here. While it is null, the drawing methods do nothing.
    const seam::CanvasServices* services_ = nullptr;
    void* surface_ = nullptr;
};

// Shared by all callers of canvas(), so only one surface is current at a time: a new begin
// redirects all later drawing.
SeamCanvas g_canvas;

}  // namespace

efis::Canvas& canvas() { return g_canvas; }

}  // namespace kestova::platform
