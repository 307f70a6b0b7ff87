// The standby horizon's element tree as the host reaches it: the children of the face.
#pragma once

#include <cstdint>

namespace kestova::instruments::standby_horizon {

enum Child : uint32_t { kLitHorizon, kHorizon, kLitBankIndex, kBankIndex, kChildCount };

// The most pitch the ball shows either way, degrees.
inline constexpr double kPitchStop = 65;

}  // namespace kestova::instruments::standby_horizon
