// Flight_Mode_Panel's element tree as the host reaches it: the children of its frame, by their
// fixed place. The panel's update and its tests name the elements through this list.
#pragma once

#include <cstdint>

namespace kestova::efis::flight_mode {

enum Child : uint32_t {
    kLitLegends,
    kCourse1Index,
    kCourse2Index,
    kHeadingIndex,
    kAltitudeReadout,
    kSbyLamp,
    kHdgLamp,
    kNavLamp,
    kBcLamp,
    kVappLamp,
    kAselLamp,
    kAltLamp,
    kGsLamp,
    kVsLamp,
    kIasLamp,
    kApEngageLamp,
    kLeftCommandLamp,
    kRightCommandLamp,
    kChildCount,
};

// The bits the panel publishes for the attitude display.
namespace lateral {
inline constexpr int32_t kHeading = 1, kNav = 2, kBackCourse = 4, kVApp = 8;
}
namespace vertical {
inline constexpr int32_t kAltitudeSelect = 1, kAltitudeHold = 2, kGlideSlope = 4, kVerticalSpeed = 8, kAirspeed = 16;
}

// ap_ref_mode: which autopilot reference the EADI arrows and the pitch wheel step.
inline constexpr double kNoReference = 0, kAirspeedReference = 1, kVerticalSpeedReference = 2;

}  // namespace kestova::efis::flight_mode
