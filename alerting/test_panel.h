// The test panel's element tree: the TEST / CMPL light, the fire test selector's day picture and
// lit twin, the INBD / OUTBD light.
#pragma once

#include <cstdint>

namespace kestova::alerting::test_panel {

enum Child : uint32_t { kTestResult, kSelectorDay, kSelectorLit, kInbdOutbd, kChildCount };

// Fire test selector positions.
inline constexpr double kFireTestEngine1 = 0, kFireTestOff = 1, kFireTestEngine2 = 2;

// TEST / CMPL light states.
inline constexpr double kResultDark = 0, kResultTest = 1, kResultComplete = 2;

}  // namespace kestova::alerting::test_panel
