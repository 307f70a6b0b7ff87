// The needle rule: a needle points from its rotation centre toward the dial point of the table
// row matching its value; between two rows the angle is interpolated linearly in value. Angles
// are degrees clockwise from straight up, as a dial is read.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::bench {

double point_angle(int32_t pivot_x, int32_t pivot_y, int32_t x, int32_t y);

// Target angle for `value`, from the needle's rotation centre (its position) toward the table
// rows' dial points; values beyond the table rest on its end rows. A table without rows points
// straight up.
double needle_target_angle(const host::Needle& needle, double value);

// One tick of movement from `current` toward `target`, at most `max_step` degrees (0 or less: no
// limit),
// the short way round.
double needle_step(double current, double target, double max_step);

}  // namespace kestova::bench
