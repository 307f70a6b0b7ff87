/*
 * Turns gauge values into dial angles and moves a needle toward them. A target comes from the
 * table rows that bracket the value, each row's dial point being converted to an angle about the
 * pivot; a step then adds a limited signed difference to the current angle. Both wrap their
 * result, so crossing straight up needs no special case.
 */
#include "bench/needle.h"

#include <cmath>

namespace kestova::bench {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Difference b - a folded into (-180, 180].
double signed_delta(double a, double b) {
    // fmod can leave almost a full turn: from 350 to 10 it gives -340, folded to 20. Opposite
    // angles give +180.
    double d = std::fmod(b - a, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

double normalised(double a) {
    double r = std::fmod(a, 360.0);
    return r < 0 ? r + 360 : r;
}

}  // namespace

double point_angle(int32_t pivot_x, int32_t pivot_y, int32_t x, int32_t y) {
    double dx = x - pivot_x, dy = y - pivot_y;
    if (dx == 0 && dy == 0) return 0;
    // Screen y grows downward, hence -dy; with dx first, a point right of the pivot gives 90.
    return normalised(std::atan2(dx, -dy) * 180.0 / kPi);
}

double needle_target_angle(const host::Needle& needle, double value) {
    if (!needle.table || needle.table_rows == 0) return std::isfinite(value) ? normalised(value + 90.0) : 90.0;
    // The rows' own degrees are the host's working: the angle comes from each row's dial point.
    const host::NeedleRow* t = needle.table;
    const host::PixelPoint pivot = needle.header.position;
    auto angle_of = [&](uint32_t i) { return point_angle(pivot.x, pivot.y, t[i].point.x, t[i].point.y); };
    if (!std::isfinite(value)) value = t[0].value;
    uint32_t n = needle.table_rows;
    bool rising = n < 2 || t[n - 1].value >= t[0].value;
    // Walk the rows in dial order; the first pair that brackets the value decides.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        double v0 = t[i].value, v1 = t[i + 1].value;
        bool inside = rising ? (value >= v0 && value <= v1) : (value <= v0 && value >= v1);
        if (!inside) continue;
        // Equal values would divide by zero below.
        if (v1 == v0) return angle_of(i);
        double f = (value - v0) / (v1 - v0);
        double a0 = angle_of(i);
        // Halfway from 350 to 10 is 0, not 180, because the signed difference is 20.
        return normalised(a0 + f * signed_delta(a0, angle_of(i + 1)));
    }
    bool below = rising ? value < t[0].value : value > t[0].value;
    return below ? angle_of(0) : angle_of(n - 1);
}

double needle_step(double current, double target, double max_step) {
    double d = signed_delta(current, target);
    // From 350 toward 20 with a limit of 5 the needle stops at 355.
    if (max_step > 0 && std::fabs(d) > max_step) d = d > 0 ? max_step : -max_step;
    return normalised(current + d);
}

double sprite_turn(double value, double scale) {
    double turn = -value * scale;
    return std::isfinite(turn) ? turn : 0.0;
}

double sprite_drop(double value, double scale) {
    double drop = -value * scale;
    return std::isfinite(drop) ? drop : 0.0;
}

}  // namespace kestova::bench
