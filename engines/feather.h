// The auto-feather indicator: its child under the dark base picture, and the indicator's states.
#pragma once

#include <cstdint>

namespace kestova::engines::feather {

enum Child : uint32_t { kIndicator, kChildCount };

// autofeather_state, as the indicator shows it.
enum class State : int32_t { Dark = 0, Standby = 1, Armed = 2, Test = 3 };

}  // namespace kestova::engines::feather
