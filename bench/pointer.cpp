/*
 * Carries one press at a time through the bench: press fills the grip, move and release act on it,
 * and release empties it.
 */
#include "bench/pointer.h"

namespace kestova::bench {

bool Pointer::press(Gauge& gauge, int32_t x, int32_t y) {
    held_ = bench_.press(gauge, x, y, host::kMouseLeftClick | host::kMouseLeftDrag, grip_);
    fresh_ = held_;
    x_ = x;
    y_ = y;
    return held_;
}

void Pointer::move(int32_t x, int32_t y) {
    if (!held_ || !grip_.rect || !(grip_.rect->event_mask & host::kMouseLeftDrag)) return;
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    bench_.move(grip_, x, y);
}

void Pointer::release() {
    if (!held_) return;
    // The last point move accepted, or the press point if it accepted none.
    bench_.release(grip_, x_, y_);
    held_ = false;
    grip_ = Bench::MouseGrip{};
}

void Pointer::tick(bool paused) {
    if (held_ && !fresh_) bench_.repeat(grip_, x_, y_);
    fresh_ = false;
    bench_.tick(paused);
}

}  // namespace kestova::bench
