// The two engine fire panels' element tree (the panels are mirror images and share it): the lit
// base image, the fire handle's day picture and lit twin, the two loop lamps.
#pragma once

#include <cstdint>

namespace kestova::overhead::engine_fire {

enum Child : uint32_t { kBaseLit, kHandleDay, kHandleLit, kLoop2Lamp, kLoop1Lamp, kChildCount };

// Handle positions: turned to one side, normal, turned to the other side. Out of normal shuts
// the engine's fuel off.
inline constexpr double kHandleNormal = 1;
inline constexpr double kHandleLast = 2;
// The handle's pictures from this index on show its warning light.
inline constexpr double kHandleLitPictures = 3;

}  // namespace kestova::overhead::engine_fire
