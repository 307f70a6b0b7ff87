// The DME indicator's element tree as the host reaches it, and its readout rules.
#pragma once

#include <cstdint>

namespace kestova::instruments::dme {

enum Child : uint32_t { kOverlay, kDistance, kSpeedOrTime, kUnitLabel, kDmeLabel, kChildCount };

struct Text {
    char text[16];
};

// The readouts for a distance and a speed from the selected DME; a negative value, as the
// simulator gives -1, means no DME (or no receiver).
Text distance_text(double distance_nm);
Text speed_text(double speed_kt);
// Time to the station at the present speed, minutes and seconds; no DME, no closing speed or
// more than 99:59 show dashes.
Text time_text(double distance_nm, double speed_kt);

}  // namespace kestova::instruments::dme
