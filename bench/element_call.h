// What a host asks of an element each frame, for the programs that play the host's frame
// without the bench's bookkeeping (the tick benchmark, the allocation check).
#pragma once

#include "module/host_interface.h"

namespace kestova::bench {

// What a host does with an element each frame: a hidden element is not asked for its value.
inline double call_element(host::ElementHeader* e) {
    if (e->image_flags & host::kImageHidden) return 0;
    double sum = 0;
    switch (e->kind) {
        case host::ElementKind::Needle: sum += reinterpret_cast<host::Needle*>(e)->value(e); break;
        case host::ElementKind::Icon: sum += reinterpret_cast<host::Icon*>(e)->value(e); break;
        case host::ElementKind::String: sum += reinterpret_cast<host::String*>(e)->value(e); break;
        case host::ElementKind::Slider: {
            auto* s = reinterpret_cast<host::Slider*>(e);
            if (s->value_x) sum += s->value_x(e);
            if (s->value_y) sum += s->value_y(e);
            break;
        }
        case host::ElementKind::MovingImage: {
            auto* m = reinterpret_cast<host::MovingImage*>(e);
            if (m->value_x) sum += m->value_x(e);
            if (m->value_y) sum += m->value_y(e);
            break;
        }
        case host::ElementKind::Sprite: {
            auto* s = reinterpret_cast<host::Sprite*>(e);
            if (s->value_x) sum += s->value_x(e);
            if (s->value_y) sum += s->value_y(e);
            if (s->value_rotation) sum += s->value_rotation(e);
            break;
        }
        case host::ElementKind::StaticImage: break;
    }
    return sum;
}

}  // namespace kestova::bench
