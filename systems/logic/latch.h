// Latches: a set/reset latch whose precedence, when both inputs hold at once, is part of its
// type, and a once-per-run latch that fires once until it is re-armed.
#pragma once

#include <type_traits>

namespace kestova::systems::logic {

// Which input wins when set and reset hold on the same tick.
enum class Dominant { Set, Reset };

template <Dominant D>
class Latch {
public:
    constexpr explicit Latch(bool on = false) : on_(on) {}

    // One evaluation: set turns it on, reset off, neither keeps it as it was; both together
    // give the dominant input's result.
    constexpr bool update(bool set, bool reset) {
        if (set && reset) {
            on_ = D == Dominant::Set;
        } else if (set) {
            on_ = true;
        } else if (reset) {
            on_ = false;
        }
        return on_;
    }
    constexpr bool on() const { return on_; }

private:
    bool on_;
};

using SetDominantLatch = Latch<Dominant::Set>;
using ResetDominantLatch = Latch<Dominant::Reset>;

// Fires once, then stays quiet until re-armed: "once per engine start". It keeps its memory in a
// flag the caller chooses, 0 meaning armed and anything else fired: a flag of its own (the
// default, armed), or a cockpit variable that others read, given by reference
// (OncePerRun<double&> latch{eng1_elec_latch}). A flag that is not a number counts as fired.
template <typename Flag = bool>
class OncePerRun {
public:
    constexpr OncePerRun() requires(!std::is_reference_v<Flag>) : fired_(0) {}
    constexpr explicit OncePerRun(Flag fired) : fired_(fired) {}

    // True on the first call after arming, false on every later one.
    constexpr bool fire() {
        if (!armed()) return false;
        fired_ = 1;
        return true;
    }
    constexpr void rearm() { fired_ = 0; }
    constexpr void disarm() { fired_ = 1; }
    constexpr bool armed() const { return fired_ == 0; }

private:
    Flag fired_;
};

}  // namespace kestova::systems::logic
