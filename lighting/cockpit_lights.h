// The Cockpit_Lights panel's element tree as the host reaches it.
#pragma once

#include <cstdint>

namespace kestova::lighting::cockpit_lights {

enum Child : uint32_t {
    kOverlayLower,
    kOverlayMiddle,
    kOverlayUpper,
    kDimmerLit,
    kDimmerDay,
    kPedestalLit,
    kPedestalDay,
    kMainPanelRightLit,
    kMainPanelRightDay,
    kMainPanelLeftLit,
    kMainPanelLeftDay,
    kGlareshieldLit,
    kGlareshieldDay,
    kOverheadLit,
    kOverheadDay,
    kChildCount,
};

// The floodlight dimmer's steps: 0 off to 5 brightest.
inline constexpr double kDimmerSteps = 6;

}  // namespace kestova::lighting::cockpit_lights
