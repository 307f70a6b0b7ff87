// EFIS_Control_Panel's element chain as the host reaches it: each element the child of the one
// before it, by its fixed place. The panel's update and its tests both name the elements
// through this list.
#pragma once

#include <cstdint>

namespace kestova::efis::control_panel {

enum Place : uint32_t { kRoot, kLitLegends, kKnob2Day, kKnob2Night, kKnob1Day, kKnob1Night, kRightIgnition, kLeftIgnition };

}  // namespace kestova::efis::control_panel
