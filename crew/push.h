// The pushback card's element tree: the push distance readout on the printed card.
#pragma once

#include <cstdint>

namespace kestova::crew::push {

enum Child : uint32_t { kDistance, kChildCount };

// The distance the crew may order, in metres.
inline constexpr double kShortestPush = 0;
inline constexpr double kLongestPush = 99;

}  // namespace kestova::crew::push
