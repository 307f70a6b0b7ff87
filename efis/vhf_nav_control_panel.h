// VHF_NAV_Control_Panel's element tree as the host reaches it: the children of its frame, by
// their fixed place. The panel's update and its tests name the elements through this list.
#pragma once

#include <cstdint>

namespace kestova::efis::vhf_nav {

enum Child : uint32_t {
    kDisplayWindow,
    kModeKnobNight,
    kModeKnobDay,
    kLowerWindow,
    kUpperWindow,
    kReceiverLegend,
    kActLegend,
    kChildCount,
};

// The mode knob's positions.
inline constexpr double kKnobOff = 0, kKnobStandby = 1, kKnobRadial = 2, kKnobBearing = 3;

}  // namespace kestova::efis::vhf_nav
