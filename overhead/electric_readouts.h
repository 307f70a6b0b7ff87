// The electric panel's meter: for each of the twelve selector positions, the value each side's
// readout shows and the condition under which it shows one at all ("---" otherwise). The values
// are a base plus an offset drawn once when the panel loads, so each flight's meters differ a
// little but stay steady.
#pragma once

#include <cstdint>

namespace kestova::overhead::electric {

enum class Side : uint8_t { Left = 0, Right = 1 };

inline constexpr int kPositions = 12;

struct Readouts {
    int32_t value[kPositions][2];
};

// Seeds a generator of its own with `seed` and draws every cell's offset.
void draw_readouts(Readouts& readouts, uint32_t seed);

// The cell's base and the number of possible offsets (1: no draw).
struct Cell {
    int32_t base;
    int32_t spread;
};
Cell readout_cell(int position, Side side);

struct Text {
    char text[4];
};
// "%3d" of the value, or "---" while the position's source condition is 0; a selector outside
// 0..11 shows "---".
Text readout_text(const Readouts& readouts, int32_t position, Side side);

// The decimal point sits between the second and third digit on these positions.
bool decimal_point_shown(int32_t position);

}  // namespace kestova::overhead::electric
