/*
 * Fills the table of canvas services with functions that note what they are asked to do. Create
 * calls store an object under a new id; select and colour calls change the state kept for one
 * surface. A drawing call copies that state into a new primitive, with the objects themselves in
 * place of their ids, and then adds its points or text. An object must therefore be selected
 * before the drawing it is meant for, and deleting it later leaves the recorded primitive as it
 * was.
 */
#include "tests/unit/recording_canvas.h"

namespace kestova::testing {

RecordingCanvas::RecordingCanvas() {
    services_.size = sizeof(services_);
    // The functions find their canvas through this pointer, so the canvas must stay at its
    // address: the table in a copy would still lead to the original.
    services_.context = this;
    services_.create_pen = [](void* c, uint32_t colour, int32_t width) {
        return self(c).add({RecordedObject::Pen, colour, width});
    };
    services_.create_brush = [](void* c, uint32_t colour) { return self(c).add({RecordedObject::Brush, colour}); };
    services_.hollow_brush = [](void* c) {
        RecordingCanvas& r = self(c);
        // One hollow brush serves all calls. It is made on first use and left out of `created`, as
        // its deletion is left out of `deleted`, so the two counts can be compared.
        if (!r.hollow_) {
            r.hollow_ = r.next_++;
            r.live[r.hollow_] = {RecordedObject::Hollow};
        }
        return r.hollow_;
    };
    services_.create_font = [](void* c, int32_t height, int32_t weight, int32_t escapement) {
        RecordedObject o{RecordedObject::Font};
        o.height = height;
        o.weight = weight;
        o.escapement = escapement;
        return self(c).add(o);
    };
    services_.delete_object = [](void* c, uintptr_t object) {
        RecordingCanvas& r = self(c);
        // erase() gives 0 for an unknown id, so deleting an object twice counts once.
        if (object != r.hollow_ && r.live.erase(object)) ++r.deleted;
    };
    services_.select = [](void* c, void* surface, uintptr_t object) {
        RecordingCanvas& r = self(c);
        auto it = r.live.find(object);
        if (it == r.live.end()) return;  // a deleted or unknown object selects nothing
        // A surface seen for the first time gets a default state here: no objects, black text,
        // white background.
        DcState& s = r.states_[surface];
        switch (it->second.kind) {
            case RecordedObject::Pen: s.pen = object; break;
            case RecordedObject::Brush:
            case RecordedObject::Hollow: s.brush = object; break;
            case RecordedObject::Font: s.font = object; break;
        }
    };
    services_.set_text_colour = [](void* c, void* surface, uint32_t colour) {
        self(c).states_[surface].text_colour = colour;
    };
    services_.set_background_colour = [](void* c, void* surface, uint32_t colour) {
        self(c).states_[surface].background_colour = colour;
    };
    services_.line = [](void* c, void* surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        self(c).record(surface, Shape::Line).points = {{x0, y0}, {x1, y1}};
    };
    services_.polyline = [](void* c, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        auto& prim = self(c).record(surface, Shape::Polyline);
        for (uint32_t i = 0; i < n; ++i) prim.points.push_back({p[i].x, p[i].y});
    };
    services_.polygon = [](void* c, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        auto& prim = self(c).record(surface, Shape::Polygon);
        for (uint32_t i = 0; i < n; ++i) prim.points.push_back({p[i].x, p[i].y});
    };
    services_.ellipse = [](void* c, void* surface, int32_t l, int32_t t, int32_t r, int32_t b) {
        self(c).record(surface, Shape::Ellipse).points = {{l, t}, {r, b}};
    };
    services_.rectangle = [](void* c, void* surface, int32_t l, int32_t t, int32_t r, int32_t b) {
        self(c).record(surface, Shape::Rectangle).points = {{l, t}, {r, b}};
    };
    services_.text = [](void* c, void* surface, int32_t x, int32_t y, const char* text, uint32_t length,
                        uint32_t align) {
        auto& prim = self(c).record(surface, Shape::Text);
        prim.points = {{x, y}};
        // Takes the length from the caller, so the text needs no terminating zero.
        prim.text.assign(text, length);
        prim.align = static_cast<efis::TextAlign>(align);
    };
    services_.clip_to_path = [](void* c, void* surface, const seam::CanvasPoint* p, uint32_t n) {
        RecordingCanvas& r = self(c);
        auto& prim = r.record(surface, Shape::Clip);
        for (uint32_t i = 0; i < n; ++i) prim.points.push_back({p[i].x, p[i].y});
        // The path stays in force for later primitives on this surface until another replaces it;
        // clear() does not lift it. record() has already given this primitive the previous clip,
        // so the next line puts the new one in.
        r.states_[surface].clip = prim.points;
        prim.clip = prim.points;
    };
}

uintptr_t RecordingCanvas::add(RecordedObject o) {
    // Ids start at 1, which leaves 0 for "nothing selected".
    uintptr_t id = next_++;
    live[id] = o;
    ++created;
    return id;
}

Primitive& RecordingCanvas::record(void* surface, Shape shape) {
    DcState& s = states_[surface];
    Primitive p{shape};
    auto object = [&](uintptr_t id) {
        auto it = live.find(id);
        // An id of 0 or of an object deleted while selected is recorded as a hollow object with
        // zero fields.
        return it == live.end() ? RecordedObject{RecordedObject::Hollow} : it->second;
    };
    p.pen = object(s.pen);
    p.brush = object(s.brush);
    p.font = object(s.font);
    p.text_colour = s.text_colour;
    p.background_colour = s.background_colour;
    p.clip = s.clip;
    p.surface = surface;
    primitives.push_back(std::move(p));
    // The reference holds until the next primitive is recorded, since the vector may then move;
    // callers fill it in at once.
    return primitives.back();
}

const Primitive* RecordingCanvas::find_text(const std::string& text) const {
    for (const Primitive& p : primitives)
        if (p.shape == Shape::Text && p.text == text) return &p;
    // A pointer found here, like those from all(), ends with the next recording or clear().
    return nullptr;
}

std::vector<const Primitive*> RecordingCanvas::all(Shape shape) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : primitives)
        if (p.shape == shape) out.push_back(&p);
    return out;
}

}  // namespace kestova::testing
