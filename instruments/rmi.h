// The radio magnetic indicator and its source selector: element trees as the host reaches them,
// and the pointer rule the RMI's tests check directly.
#pragma once

#include <cstdint>

namespace kestova::instruments::rmi {

enum Child : uint32_t {
    kLitFace,
    kCard,
    kLitCard,
    kLitOverlay,
    kOverlay,
    kLitSinglePointer,
    kSinglePointer,
    kLitDoublePointer,
    kDoublePointer,
    kChildCount,
};

// What the pointers read, as the gauge refreshes it.
struct Inputs {
    double vor_select;  // rmi_vor_select: 1 VOR 1, 2 VOR 2, 3 both
    double adf_select;  // rmi_adf_select: 1 ADF 1, 2 ADF 2, 3 both
    bool nav1_on, nav2_on, adf_on;
    int32_t nav1_station_flags;  // 0 or less: no station
    double vor1_radial;          // 1/65536 of a circle, from the station
    double heading;              // degrees
    double vor2_relative_bearing, adf_relative_bearing;  // degrees, clockwise from the nose
};

// Angles in the host's needle degrees: 0 at three o'clock, turning clockwise, so 270 is the nose.
// A pointer without a source parks at three o'clock (0).
inline constexpr double kParked = 0;
double single_pointer(const Inputs& in);
double double_pointer(const Inputs& in);

}  // namespace kestova::instruments::rmi

namespace kestova::instruments::rmi_selector {

enum Child : uint32_t {
    kVor1Legend,
    kVor2Legend,
    kAdf1Legend,
    kAdf2Legend,
    kVor1Button,
    kAdf1Button,
    kVor2Button,
    kAdf2Button,
    kChildCount,
};

}  // namespace kestova::instruments::rmi_selector
