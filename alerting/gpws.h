// The ground proximity warning computer: its alert codes, the panel's element tree as the host
// reaches it, and the computer's state for the tests to read.
#pragma once

#include <cstdint>

namespace kestova::alerting::gpws {

// One alert a tick, by priority: mode 1 (sink rate, 14 the most severe .. 11), mode 2 (terrain
// closure, 24 .. 21), mode 3 (height lost after take-off), mode 4 (too low: 4a speed, 4b gear,
// 4c flaps), mode 5 (below the glide slope, hard and soft), mode 6 (decision height).
enum class Alert : int32_t {
    None = 0,
    SinkRate11 = 11, SinkRate12 = 12, SinkRate13 = 13, SinkRate14 = 14,
    Terrain21 = 21, Terrain22 = 22, Terrain23 = 23, Terrain24 = 24,
    HeightLossAfterTakeOff = 30,
    TooLowSpeed = 41, TooLowGear = 42, TooLowFlaps = 43,
    GlideSlopeHard = 51, GlideSlopeSoft = 52,
    Minimums = 60,
    InRangeNoAlert = 90,
    OutOfRange = 91,
};

// What the light asks for: gpws_light.
enum class Light : int32_t { Off = 0, Gpws = 1, GlideSlope = 2, Test = 3 };

// The flap-override switch (flaps_override_pos): guard closed, guard open, thrown.
inline constexpr double kGuardClosed = 0, kGuardOpen = 1, kThrown = 2;

// The computer's state after the last tick.
struct State {
    Alert alert;
    Alert previous_alert;
    bool armed;
    bool takeoff_phase;
    double max_height;
    double ref_height;
    int32_t ref_second;
    bool minimums_called;
    bool test_running;
    int32_t test_step;
    int32_t test_count;
};
const State& state();

enum Child : uint32_t { kLitSwitch, kSwitch, kChildCount };

}  // namespace kestova::alerting::gpws

namespace kestova::alerting::gpws_annunciator {

enum Child : uint32_t { kLight, kChildCount };

}  // namespace kestova::alerting::gpws_annunciator
