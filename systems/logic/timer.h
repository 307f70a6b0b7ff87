// A wait of a stated length from a start, on whichever clock the caller reads: the host's tick
// counter (18 a second) or the simulation time in seconds. The timer only compares; it never
// reads a clock itself.
//
//   TickTimer t = TickTimer::more_than(18);   // one second of host ticks
//   t.start(ticks);                           // start, or start again while waiting
//   if (t.done(ticks)) ...                    // from the first tick past start + 18 on
//
// A reading that is not a finite number is no reading. It never ends a wait, and a start taken at
// one waits from the first finite reading after it: such a reading can neither end a wait early
// nor leave one waiting for ever.
#pragma once

namespace kestova::systems::logic {

class TickTimer {
public:
    // Done once more than `duration` has passed since the start: now > start + duration.
    static constexpr TickTimer more_than(double duration) { return TickTimer(duration, false); }
    // Done once `duration` or more has passed: start + duration <= now.
    static constexpr TickTimer at_least(double duration) { return TickTimer(duration, true); }

    // Starts the wait at `now`; while already waiting, starts it again from `now`.
    constexpr void start(double now) {
        running_ = true;
        start_known_ = finite(now);
        start_ = start_known_ ? now : 0;
    }
    // A copy already waiting from `now`, for a timer that runs from the module's load.
    constexpr TickTimer started_at(double now) const {
        TickTimer t = *this;
        t.start(now);
        return t;
    }
    // Starts only when not already waiting: a second cause does not lengthen the wait.
    constexpr void start_unless_running(double now) {
        if (!running_) start(now);
    }
    constexpr void stop() {
        running_ = false;
        start_known_ = false;
    }
    constexpr bool running() const { return running_; }

    // Whether the wait is over at `now`; it stays over on later readings until stopped or started
    // again. Not const: a start taken at no reading is fixed by the first reading given here.
    constexpr bool done(double now) {
        if (!running_ || !finite(now)) return false;
        if (!start_known_) {
            start_ = now;
            start_known_ = true;
        }
        return inclusive_ ? start_ + duration_ <= now : now > start_ + duration_;
    }

private:
    constexpr TickTimer(double duration, bool inclusive) : duration_(duration), inclusive_(inclusive) {}
    // NaN - NaN and inf - inf are both NaN.
    static constexpr bool finite(double v) { return v - v == 0.0; }

    double duration_;
    bool inclusive_;
    bool running_ = false;
    bool start_known_ = false;
    double start_ = 0;
};

}  // namespace kestova::systems::logic
