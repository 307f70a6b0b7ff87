// The left mouse button as a live pointer works it, one event at a time: the rectangle that takes
// the press keeps the pointer until the release, and while the button is down every host tick
// but the first after the press begins with the click repeated (where the rectangle repeats while
// held). The scenario runner's press, move and release lines and the cockpit window both go
// through it, so that a flight flown in the window replays to the same timeline.
#pragma once

#include <cstdint>

#include "bench/bench.h"

namespace kestova::bench {

class Pointer {
public:
    explicit Pointer(Bench& bench) : bench_(bench) {}

    bool held() const { return held_; }
    const Bench::MouseGrip& grip() const { return grip_; }
    int32_t x() const { return x_; }
    int32_t y() const { return y_; }

    // A press at gauge pixels. A press no rectangle takes is a miss (in the timeline) and leaves
    // the button free. False when it missed.
    bool press(Gauge& gauge, int32_t x, int32_t y);
    // The pointer moved while held, in pixels of the gauge that took the press. Only a rectangle
    // that takes drags follows it; for any other the point stays where the press was.
    void move(int32_t x, int32_t y);
    void release();
    // One host tick (paused: the simulator stands still, the panels still run).
    void tick(bool paused = false);

private:
    Bench& bench_;
    Bench::MouseGrip grip_;
    bool held_ = false;
    bool fresh_ = false;  // pressed since the last tick: no repeat yet
    int32_t x_ = 0, y_ = 0;
};

}  // namespace kestova::bench
