// The autopilot's active reference, stepped from the attitude display's arrows and from the
// pedestal pitch wheel: the airspeed reference in knots (five at a time while the clicks come
// fast) or the vertical-speed reference one step at a time, whichever the flight mode panel made
// active (ap_ref_mode). Each control keeps its own click deadline.
#pragma once

namespace kestova::efis {

class ReferenceStepper {
public:
    // +1 raises the reference (EADI up arrow, wheel toward CLIMB), -1 lowers it. Nothing happens
    // without power or with no reference active.
    void step(int direction);

private:
    double deadline_ = 0;  // host tick before which a click counts as fast
};

}  // namespace kestova::efis
