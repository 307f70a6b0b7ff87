// What the flight and the radio stations of the bench aircraft share: the simulator's units of
// position.
#pragma once

namespace kestova::bench {

// Latitude (71) counts metres north; longitude (72) counts units of this many metres east.
inline constexpr double kMetresPerLongitudeUnit = 7.10667098941774e-08;

}  // namespace kestova::bench
