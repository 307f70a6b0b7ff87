// What an element's callback gives the host now: a needle's value (an angle in the host's degrees
// for a needle without a table), a slider's or a sprite's movement along an axis, a moving
// image's position. The flight instruments' tests read their elements through these.
#pragma once

#include "module/host_interface.h"

namespace kestova::testing {

inline double needle_value(host::ElementHeader* e) {
    auto* n = reinterpret_cast<host::Needle*>(e);
    return n->value(e);
}
inline double slider_x(host::ElementHeader* e) {
    auto* s = reinterpret_cast<host::Slider*>(e);
    return s->value_x(e) * s->scale_x;
}
inline double slider_y(host::ElementHeader* e) {
    auto* s = reinterpret_cast<host::Slider*>(e);
    return s->value_y(e) * s->scale_y;
}
inline double sprite_y(host::ElementHeader* e) {
    auto* s = reinterpret_cast<host::Sprite*>(e);
    return s->value_y(e) * s->scale_y;
}
inline double sprite_turn(host::ElementHeader* e) {
    auto* s = reinterpret_cast<host::Sprite*>(e);
    return s->value_rotation(e) * s->scale_rotation;
}
inline double moving_y(host::ElementHeader* e) {
    auto* m = reinterpret_cast<host::MovingImage*>(e);
    return m->value_y(e);
}

}  // namespace kestova::testing
