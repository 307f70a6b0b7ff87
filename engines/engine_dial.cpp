/*
 * Turns raw engine readings into what the dials show: needle values, a tape value and short
 * fixed-width texts. The pointer functions convert units and limit some readings to suit the
 * needle rows, which pair a value with a point on the dial. The text functions scale and clamp a
 * reading, cut it to an integer and lay it out through integer_text, except fuel quantity, which
 * is printed with decimals. show then writes a finished text to its element.
 */
#include "engines/engine_dial.h"

#include <algorithm>
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/readout_text.h"

namespace kestova::engines::dial {
namespace {

constexpr double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// The guard moves the value away from zero before it is cut, since a product can land a hair below
// its whole number: 0.29 * 100 gives 28.999999999999996, which would otherwise show as 28.
int32_t truncated(double value) {
    return module::to_int32(value + (value < 0 ? -kTruncationGuard : kTruncationGuard));
}

// The prefix goes in first, so a text too long for the field loses the last characters of the
// number. Copying stops before the final place, which stays zero from the initialisation. The
// prefix may be empty but not null.
Text integer_text(int32_t value, int width, const char* prefix) {
    char number[16];  // put_int writes max(width, 11) characters
    const char* end = module::put_int(number, value, std::min(width, 15));
    Text t{};
    constexpr size_t kLast = sizeof t.text - 1;  // the terminating zero's place
    size_t at = 0;
    for (; *prefix != 0 && at < kLast; ++prefix) t.text[at++] = *prefix;
    for (const char* c = number; c < end && at < kLast; ++c) t.text[at++] = *c;
    return t;
}

namespace {

// Tenths of a percent in four characters: below one percent a leading zero, as "  09".
Text tenths_text(double tenths) {
    // No decimal point is written: 95.3 percent arrives as 953 and is shown as those digits. The
    // upper limit keeps the number to four digits, and negative readings show as zero.
    double n = clamp(tenths, 0, 9999);
    return n <= 10 ? integer_text(truncated(n), 0, "  0") : integer_text(truncated(n), 4);
}

}  // namespace

// Needle rows: dial point, value.
host::NeedleRow g_spool_rows[] = {
    {{15, 61}, 0, 0},   {{13, 50}, 10, 0},  {{15, 39}, 20, 0},  {{20, 28}, 30, 0},  {{28, 20}, 40, 0},
    {{39, 15}, 50, 0},  {{50, 13}, 60, 0},  {{61, 15}, 70, 0},  {{71, 20}, 80, 0},  {{80, 28}, 90, 0},
    {{85, 38}, 100, 0}, {{87, 50}, 110, 0}, {{85, 61}, 120, 0},
};
// The same dial points as the spool rows, with values ten times as large.
host::NeedleRow g_itt_rows[] = {
    {{15, 61}, 0, 0},    {{13, 50}, 100, 0},  {{15, 39}, 200, 0},  {{20, 28}, 300, 0},   {{28, 20}, 400, 0},
    {{39, 15}, 500, 0},  {{50, 13}, 600, 0},  {{61, 15}, 700, 0},  {{71, 20}, 800, 0},   {{80, 28}, 900, 0},
    {{85, 38}, 1000, 0}, {{87, 50}, 1100, 0}, {{85, 61}, 1200, 0},
};
// The last row goes back to 105 after 110, as the dial's face is marked.
host::NeedleRow g_nl_rows[] = {
    {{15, 50}, 0, 0},  {{14, 42}, 10, 0}, {{16, 35}, 20, 0}, {{20, 29}, 30, 0},  {{25, 22}, 40, 0},
    {{31, 18}, 50, 0}, {{39, 15}, 60, 0}, {{46, 13}, 70, 0}, {{54, 13}, 80, 0},  {{61, 15}, 90, 0},
    {{83, 33}, 95, 0}, {{85, 61}, 100, 0}, {{67, 83}, 105, 0}, {{39, 85}, 110, 0}, {{31, 82}, 105, 0},
};
host::NeedleRow g_oil_pressure_rows[] = {
    {{21, 29}, -99999, 0}, {{21, 29}, 0, 0},     {{32, 19}, 2714, 0},  {{46, 14}, 5429, 0},  {{61, 16}, 8142, 0},
    {{74, 22}, 10857, 0},  {{83, 35}, 13571, 0}, {{86, 50}, 16285, 0}, {{83, 65}, 19000, 0}, {{74, 77}, 21714, 0},
    {{61, 84}, 24429, 0},  {{46, 89}, 27143, 0}, {{39, 84}, 99999, 0},
};
// The rows for -99999 and 0 share one point, so the needle rests there for readings below zero.
// The last row matches the limit of 150 in oil_temperature_pointer; change the two together.
host::NeedleRow g_oil_temperature_rows[] = {
    {{32, 19}, -99999, 0}, {{32, 19}, 0, 0},   {{39, 16}, 10, 0},  {{46, 14}, 20, 0},  {{54, 14}, 30, 0},
    {{61, 16}, 40, 0},     {{68, 19}, 50, 0},  {{74, 23}, 60, 0},  {{79, 29}, 70, 0},  {{83, 35}, 80, 0},
    {{85, 42}, 90, 0},     {{86, 50}, 100, 0}, {{85, 57}, 110, 0}, {{83, 64}, 120, 0}, {{79, 71}, 130, 0},
    {{74, 77}, 140, 0},    {{68, 82}, 150, 0},
};
host::NeedleRow g_fuel_quantity_rows[] = {
    {{19, 66}, 0, 0},    {{14, 47}, 1000, 0}, {{22, 27}, 2000, 0}, {{39, 15}, 3000, 0},
    {{60, 15}, 4000, 0}, {{78, 27}, 5000, 0}, {{86, 47}, 6000, 0}, {{82, 68}, 7000, 0},
};

// 491.67 Rankine is 0 Celsius and the last two factors make 5/9, so 671.67 gives 180 * 5/9 = 100.
// Negative input counts as absolute zero, about -273.15.
double celsius_from_rankine(double rankine) {
    return ((rankine < 0 ? 0 : rankine) - 491.67) * 5 * 0.1111111111111111;
}

double spool_pointer(double percent) { return percent >= 0 ? percent : 0; }

double itt_pointer(double rankine) {
    double c = celsius_from_rankine(rankine);
    return c > 1200 ? 1200 : c;
}

double oil_pressure_pointer(double pressure) { return pressure; }

double oil_temperature_pointer(double rankine) {
    double c = celsius_from_rankine(rankine);
    return c > 150 ? 150 : c;
}

double torque_tape(double torque_fraction) { return clamp(torque_fraction * 100, 0, 120); }

// In tenths of a percent: 0.875 becomes 87.5, then 875. The limits give -990 to 9999, both four
// characters wide.
Text torque_text(double torque_fraction) {
    double percent = clamp(torque_fraction * 100, -99, 999.9);
    return integer_text(truncated(percent * 10), 4);
}

// np comes as a fraction and nh as a percentage, hence the different factors: 0.95 and 95 both
// give 950 tenths.
Text np_text(double np_fraction) { return tenths_text(np_fraction * 1000); }
Text nh_text(double nh_percent) { return tenths_text(nh_percent * 10); }

// The field has three characters: a frozen engine's ITT (or a Rankine reading of 0) rests on
// the lowest value it can show.
Text itt_text(double rankine) { return temperature_text(celsius_from_rankine(rankine)); }

// Shown in thousands of kilograms, rounded by the format: 3456 gives 3.46. Without the limit, 9996
// would round to 10.00 and outgrow the four characters.
Text fuel_quantity_text(double kilograms) {
    Text t{};
    std::snprintf(t.text, sizeof t.text, "%4.2f", clamp(kilograms, 0, 9990) * 0.001);
    return t;
}

// The reading is in degrees divided by 256, so 0.0625 stands for 16 degrees.
Text oat_text(double celsius_256) { return temperature_text(celsius_256 * 256); }

Text temperature_text(double celsius) { return integer_text(truncated(clamp(celsius, -99, 999)), 3); }

// Hands the value back unchanged, so a caller can write the text and return its number in one
// statement.
double show(host::ElementHeader* readout, const Text& text, double value) {
    module::write_text(reinterpret_cast<host::String*>(readout), text.text);
    return value;
}

void forget_dial_readouts() {
    for (module::ReadoutMemo& written : g_dial_written) written.forget();
}

}  // namespace kestova::engines::dial
