// A rising and falling edge detector on a level sampled once per tick. Whether the very first
// sample can be an edge is stated when the detector is made: either it is compared with a level
// given for "before" (a switch found on at the first tick rises if it was taken as off), or it
// only records the level (nothing the crew did before the first tick counts).
#pragma once

namespace kestova::systems::logic {

enum class Edge { None, Rising, Falling };

class EdgeDetector {
public:
    // The first sample is compared with `before`.
    static constexpr EdgeDetector from(bool before) { return EdgeDetector(true, before); }
    // The first sample gives no edge; it only becomes the previous level.
    static constexpr EdgeDetector recording_first_sample() { return EdgeDetector(false, false); }

    constexpr Edge sample(bool level) {
        bool had_previous = has_previous_;
        bool was = previous_;
        has_previous_ = true;
        previous_ = level;
        if (!had_previous || was == level) return Edge::None;
        return level ? Edge::Rising : Edge::Falling;
    }
    // Back to the rule the detector was made with, as before its first sample.
    constexpr void reset() {
        has_previous_ = initial_has_previous_;
        previous_ = initial_previous_;
    }
    constexpr bool rises(bool level) { return sample(level) == Edge::Rising; }
    constexpr bool falls(bool level) { return sample(level) == Edge::Falling; }

private:
    constexpr EdgeDetector(bool has_previous, bool previous)
        : initial_has_previous_(has_previous), initial_previous_(previous), has_previous_(has_previous),
          previous_(previous) {}

    bool initial_has_previous_;
    bool initial_previous_;
    bool has_previous_;
    bool previous_;
};

}  // namespace kestova::systems::logic
