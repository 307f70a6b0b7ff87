// The panel clock's element tree as the host reaches it, and its rules.
#pragma once

#include <cstdint>

namespace kestova::instruments::timer {

enum Child : uint32_t {
    kLitFace,
    kLitElapsedSwitch,
    kElapsedSwitch,
    kLowerWindow,
    kUpperWindow,
    kSweepHand,
    kLitSweepHand,
    kLitSwitchPlate,
    kSwitchPlate,
    kChildCount,
};

struct Text {
    char text[16];
};

// Minutes and seconds of a chronometer reading (the hours drop off: 1 h 2 min 5 s is 02:05).
Text minutes_and_seconds(double seconds);
// Hours and minutes of an elapsed time.
Text hours_and_minutes(double seconds);
// The date of a day of the year, "DD.MM", in a common year; days beyond the year's end show its
// last day, a day 0 its first.
Text date_of(int32_t day_of_year);

}  // namespace kestova::instruments::timer
