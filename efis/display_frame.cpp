/*
 * Opens and closes each repaint of a display and maps design coordinates to the pixels of its
 * surface. The first begin() only finds the canvas element; later calls bind the surface, fill it
 * black and report whether content is to be drawn. Each start_frame() is paired with an
 * end_frame(): after Draw the display supplies it through finish(), after Blanked begin() has
 * already done so. Geometry changes only in initialize() and kill(), so a newly found canvas of
 * another size needs initialize() again.
 */
#include "efis/display_frame.h"

#include <cstring>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::efis {
namespace {

// Dark without power, and with the symbol generator switched off.
bool blanked() { return !systems::logic::powered() || state::avionics_sg1_pos == 0.0; }

}  // namespace

Geometry geometry_for(int32_t width, int32_t height) {
    Geometry g;
    g.width = width;
    g.height = height;
    // Divided rather than multiplied by a rounded 1/214: that product falls just short of 1 at the
    // native size, and truncation would then move every design x one pixel to the left.
    g.sx = width / static_cast<double>(kDesignWidth);
    g.sy = height / static_cast<double>(kDesignHeight);
    g.cx = 107.0 * g.sx;
    g.cy = 86.5 * g.sy;
    g.outline[0] = {0, 0};
    g.outline[1] = {0, height};
    g.outline[2] = {width, height};
    g.outline[3] = {width, 0};
    return g;
}

Surface surface_of(const host::StaticImage& canvas) {
    const host::ImageRecord* picture = canvas.image.final_image;
    // One missing or non-positive dimension puts both back to the design size, so the two scales
    // stay positive.
    bool sized = picture && picture->size.x > 0 && picture->size.y > 0;
    return {canvas.device_context, sized ? picture->size.x : kDesignWidth, sized ? picture->size.y : kDesignHeight};
}

bool DisplayFrame::small_fonts() { return state::pfd_font_size != 0; }

void DisplayFrame::initialize() {
    if (canvas_element_) {
        const Surface surface = surface_of(*canvas_element_);
        geometry_ = geometry_for(surface.width, surface.height);
    }
    // Initialize can run more than once, so the old objects go first; release() skips those that
    // are 0.
    release(canvas_, black_pen_);
    release(canvas_, black_brush_);
    black_pen_ = canvas_.create_pen(colours::black, 1);
    black_brush_ = canvas_.create_brush(colours::black);
}

bool DisplayFrame::sized_for_surface() const {
    if (!canvas_element_) return true;
    const Surface surface = surface_of(*canvas_element_);
    return surface.width == geometry_.width && surface.height == geometry_.height;
}

FrameStep DisplayFrame::begin(host::GaugeHeader* gauge) {
    if (!canvas_element_) {
        host::ElementHeader* e = module::child_of(gauge, 0);
        if (e && e->kind == host::ElementKind::StaticImage) canvas_element_ = reinterpret_cast<host::StaticImage*>(e);
        return canvas_element_ ? FrameStep::FoundCanvas : FrameStep::Nothing;
    }
    const Surface surface = surface_of(*canvas_element_);
    // The element stays known, so a surface that arrives later is picked up by the next pre-draw.
    if (!surface.context) return FrameStep::Nothing;
    memory_.start_frame();
    if (!canvas_.begin(surface)) {
        memory_.end_frame();
        return FrameStep::Nothing;
    }

    // A clip lasts until the next one replaces it: the sphere outline left by the previous frame
    // would confine the black fill.
    clip_full();
    canvas_.select(black_pen_);
    canvas_.select(black_brush_);
    canvas_.rectangle(0, 0, geometry_.width, geometry_.height);
    if (blanked()) {
        finish();
        return FrameStep::Blanked;
    }
    return FrameStep::Draw;
}

void DisplayFrame::finish() {
    memory_.end_frame();
    if (canvas_element_) canvas_element_->header.image_flags &= ~kImageOnScreen;
}

void DisplayFrame::kill() {
    release(canvas_, black_pen_);
    release(canvas_, black_brush_);
    // A gauge installed again finds its canvas afresh: the host may give it another surface.
    canvas_element_ = nullptr;
    // Back at the design size, so sized_for_surface() compares the next canvas with the size that
    // objects made before it is found will have.
    geometry_ = Geometry{};
}

CanvasPoint DisplayFrame::at(double x, double y) const {
    // Truncated after scaling: with sx at 1.5, a design x of 107 gives 160.5 and lands on pixel
    // 160.
    return {module::to_int32(x * geometry_.sx), module::to_int32(y * geometry_.sy)};
}

int32_t DisplayFrame::font_height(double design_height) const {
    return module::to_int32(design_height * geometry_.sy);
}

void DisplayFrame::text(double x, double y, const char* text, TextAlign align) {
    canvas_.text(at(x, y), text, static_cast<uint32_t>(std::strlen(text)), align);
}

void DisplayFrame::clip(const DesignPoint* points, uint32_t count) {
    constexpr uint32_t kMaxPoints = 24;  // the attitude sphere's outline
    CanvasPoint pixels[kMaxPoints];
    // Points past the array's end are dropped, and the outline then closes from the 24th point to
    // the first.
    if (count > kMaxPoints) count = kMaxPoints;
    for (uint32_t i = 0; i < count; ++i) pixels[i] = at(points[i]);
    canvas_.clip_to_path(pixels, count);
}

void DisplayFrame::clip_full() { canvas_.clip_to_path(geometry_.outline, 4); }

}  // namespace kestova::efis
