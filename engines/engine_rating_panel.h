// The engine rating panel: its children under the panel picture, the ratings, and the target
// torque each rating asks for.
#pragma once

#include <cstdint>

namespace kestova::engines::erp {

enum Child : uint32_t {
    kLitOverlay,
    kFlexTempReadout,
    kToLamp,
    kGaLamp,
    kFlxLamp,
    kClbLamp,
    kCrzLamp,
    kMctLamp,
    kChildCount,
};

// active_erp_mode.
enum class Rating : int32_t { None = 0, TakeOff = 1, GoAround = 2, FlexTakeOff = 3, Climb = 4, Cruise = 5, MaxContinuous = 6 };

struct Conditions {
    double oat_celsius;
    double altitude_feet;
    double airspeed_knots;
    double flex_offset;      // FLX TEMP: degrees added to the outside air temperature
    bool on_ground;
    bool a_prop_feathered;
};

// The target torque in percent, 0 .. 120; in flight with a propeller feathered the live engine
// is trimmed up by 5 %, up to take-off power.
double target_torque_percent(Rating rating, const Conditions& c);

}  // namespace kestova::engines::erp
