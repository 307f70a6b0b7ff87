// The needle rule: a needle points from its rotation centre toward the dial point of the table
// row matching its value; between two rows the angle is interpolated linearly in value. Angles
// are degrees clockwise from straight up, as a dial is read.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::bench {

double point_angle(int32_t pivot_x, int32_t pivot_y, int32_t x, int32_t y);

// Target angle for `value`, from the needle's rotation centre (its position) toward the table
// rows' dial points; values beyond the table rest on its end rows. A needle without a table takes
// its value as the host's own angle in degrees: zero at three o'clock, turning clockwise (so 270
// points up, as a relative bearing of 0 on the RMI); a value that is not a number points at three
// o'clock.
double needle_target_angle(const host::Needle& needle, double value);

// One tick of movement from `current` toward `target`, at most `max_step` degrees (0 or less: no
// limit),
// the short way round.
double needle_step(double current, double target, double max_step);

// The host turns a sprite counter-clockwise for a positive turn and moves it up for a positive
// value along y (a compass card turned by the heading brings that heading to the top; a horizon
// ball moved by a nose-down pitch rises). The bench's pictures take angles clockwise and offsets
// downward: these give a sprite's turn and downward offset from its callbacks' values and scales.
double sprite_turn(double value, double scale);
double sprite_drop(double value, double scale);

}  // namespace kestova::bench
