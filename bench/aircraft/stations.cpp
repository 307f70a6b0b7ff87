// The radio stations round the bench's airfield, and what the receivers make of them. A receiver
// tuned to a station's frequency (NAV 1 variable 24, NAV 2 27, ADF 16) gives its bearing, radial,
// course deviation, TO/FROM, DME distance and closing speed, and for the ILS the glide slope, from
// where the flight (bench/aircraft/flight.cpp) has put the aircraft; a scenario places the
// aircraft, heading and altitude, and tunes. A receiver writes only while it holds a station and
// clears its flags once when it loses it, so a scenario may still stage a receiver by hand.
// The DME 1/2 selector follows its key events.
//
//   ILS and DME 109.50 (BCD 0x0950) at the threshold of runway 36, the frame's origin, course 360,
//     glide path 3 degrees from the threshold at sea level
//   VOR and DME 113.00 (BCD 0x1300) 3 NM south and 5 NM east of the threshold
//   NDB 415 kHz (BCD 0x415) on the approach, 4 NM south of the threshold
//
// None is on a frequency a receiver rests on or another scenario stages its needles on by hand
// (the ADF's 350, the autopilot approach's localiser on 110.30), so those keep what they set.
#include <cmath>
#include <cstdint>

#include "bench/aircraft/aircraft.h"
#include "bench/aircraft/flight.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kRangeNm = 60;
constexpr double kRadialUnits = 65536.0 / 360.0;
// Full-scale needle (127 units) at 10 degrees off a VOR course, 2.5 off a localiser; the glide
// slope needle 170 units a degree.
constexpr double kNeedleFullScale = 127;
constexpr double kVorFullScaleDegrees = 10, kLocaliserFullScaleDegrees = 2.5;
constexpr double kGlideSlopeUnitsPerDegree = 170, kGlidePath = 3;
constexpr double kGlideSlopeCoverageNm = 10, kGlideSlopeCoverageDegrees = 10;
constexpr int32_t kStationReceived = 1, kLocaliserBit = 2;
constexpr int32_t kTo = 1, kFrom = 2;
constexpr double kNdbSignal = 5000;

enum class Kind { Ils, VorDme, Ndb };
struct Station {
    Kind kind;
    uint32_t bcd;
    double north_m, east_m;
    double course;  // the localiser's
};
constexpr Station kStations[] = {
    {Kind::Ils, 0x0950, 0, 0, 360},
    {Kind::VorDme, 0x1300, -3 * kMetresPerNm, 5 * kMetresPerNm, 0},
    {Kind::Ndb, 0x415, -4 * kMetresPerNm, 0, 0},
};

double signed_angle(double d) {  // into (-180, 180]
    d = within_a_turn(d);
    return d > 180 ? d - 360 : d;
}
double needle(double off_degrees, double full_scale_degrees) {
    return std::fmax(-kNeedleFullScale, std::fmin(kNeedleFullScale, off_degrees / full_scale_degrees * kNeedleFullScale));
}

// Where the aircraft is against a station.
struct Fix {
    double bearing;  // to the station, degrees
    double distance_nm;
    double closing_kt;
    double height_ft;  // above the station
};
Fix fix(const SimStore& sim, const Station& s) {
    const double north = finite(sim.get(SimVar::kLatitude));
    const double east = finite(sim.get(SimVar::kLongitude)) * kMetresPerLongitudeUnit;
    const double dn = s.north_m - north, de = s.east_m - east;
    const double bearing = within_a_turn(degrees(std::atan2(de, dn)));
    const double heading = finite(sim.get(SimVar::kHeading));
    const double ias = finite(sim.get(SimVar::kIndicatedAirspeed));
    return {bearing, std::hypot(dn, de) / kMetresPerNm,
            std::fabs(ias * std::cos(radians(bearing - heading))),
            finite(sim.get(SimVar::kAltitudeMetres)) * kFeetPerMetre};
}

const Station* tuned(uint32_t bcd, Kind a, Kind b) {
    for (const Station& s : kStations)
        if (s.bcd == bcd && (s.kind == a || s.kind == b)) return &s;
    return nullptr;
}
uint32_t bcd_of(const SimStore& sim, SimVar v) {
    double f = finite(sim.get(v));
    return f > 0 && f < 65536 ? static_cast<uint32_t>(f) : 0;
}

struct NavTokens {
    SimVar frequency, radial, flags, to_from, deviation, obs, dme_distance, dme_speed;
};
constexpr NavTokens kNav1{SimVar::kNav1ActiveFrequency, SimVar::kVor1Radial, SimVar::kNav1StationFlags,
                          SimVar::kNav1ToFrom, SimVar::kNav1CourseDeviation, SimVar::kNav1Obs,
                          SimVar::kNav1DmeDistance, SimVar::kNav1DmeSpeed};
constexpr NavTokens kNav2{SimVar::kNav2ActiveFrequency, SimVar::kVor2Radial, SimVar::kNav2StationFlags,
                          SimVar::kNav2ToFrom, SimVar::kNav2CourseDeviation, SimVar::kNav2Obs,
                          SimVar::kNav2DmeDistance, SimVar::kNav2DmeSpeed};

class Stations : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override {
        if (event == KeyEvent::kDme1Select) sim.set(SimVar::kDmeSelector, 1);
        if (event == KeyEvent::kDme2Select) sim.set(SimVar::kDmeSelector, 2);
    }

    void advance(SimStore& sim) override {
        nav1_ = receive_nav(sim, kNav1, nav1_, true);
        nav2_ = receive_nav(sim, kNav2, nav2_, false);
        adf_ = receive_adf(sim, adf_);
    }

private:
    static bool receive_nav(SimStore& sim, const NavTokens& t, bool held, bool first_receiver) {
        const Station* s = tuned(bcd_of(sim, t.frequency), Kind::Ils, Kind::VorDme);
        Fix f = s ? fix(sim, *s) : Fix{};
        if (!s || f.distance_nm > kRangeNm) {
            if (held) lose_nav(sim, t, first_receiver);
            return false;
        }
        const double radial = within_a_turn(f.bearing + 180);
        const bool ils = s->kind == Kind::Ils;
        sim.set(t.radial, radial * kRadialUnits);
        sim.set(t.flags, ils ? kStationReceived | kLocaliserBit : kStationReceived);
        if (ils) {
            sim.set(t.to_from, 0);
            sim.set(t.deviation, needle(signed_angle(f.bearing - s->course), kLocaliserFullScaleDegrees));
        } else {
            const double obs = finite(sim.get(t.obs));
            const bool to = std::fabs(signed_angle(f.bearing - obs)) < 90;
            sim.set(t.to_from, to ? kTo : kFrom);
            sim.set(t.deviation, needle(to ? signed_angle(f.bearing - obs) : signed_angle(obs - radial), kVorFullScaleDegrees));
        }
        sim.set(t.dme_distance, f.distance_nm);
        sim.set(t.dme_speed, f.closing_kt);
        if (first_receiver) glide_slope(sim, ils ? s : nullptr, f);
        if (!first_receiver)
            sim.set(SimVar::kVor2RelativeBearing, within_a_turn(f.bearing - finite(sim.get(SimVar::kHeading))));
        return true;
    }

    // The glide slope of NAV 1's ILS: valid ahead of the threshold on the approach side.
    static void glide_slope(SimStore& sim, const Station* ils, const Fix& f) {
        bool valid = ils && f.distance_nm < kGlideSlopeCoverageNm &&
                     std::fabs(signed_angle(f.bearing - ils->course)) < kGlideSlopeCoverageDegrees;
        sim.set(SimVar::kNav1GlideSlopeValid, valid ? 1 : 0);
        if (!valid) {
            sim.set(SimVar::kNav1GlideSlopeDeviation, 0);
            return;
        }
        const double distance_ft = std::fmax(f.distance_nm * kMetresPerNm * kFeetPerMetre, 1.0);
        const double angle = degrees(std::atan2(f.height_ft, distance_ft));
        sim.set(SimVar::kNav1GlideSlopeDeviation,
                std::fmax(-kNeedleFullScale, std::fmin(kNeedleFullScale, (angle - kGlidePath) * kGlideSlopeUnitsPerDegree)));
    }

    static void lose_nav(SimStore& sim, const NavTokens& t, bool first_receiver) {
        sim.set(t.flags, 0);
        sim.set(t.to_from, 0);
        sim.set(t.deviation, 0);
        sim.set(t.dme_distance, -1);
        sim.set(t.dme_speed, -1);
        if (first_receiver) {
            sim.set(SimVar::kNav1GlideSlopeValid, 0);
            sim.set(SimVar::kNav1GlideSlopeDeviation, 0);
        }
    }

    static bool receive_adf(SimStore& sim, bool held) {
        const Station* s = tuned(bcd_of(sim, SimVar::kAdfFrequency), Kind::Ndb, Kind::Ndb);
        Fix f = s ? fix(sim, *s) : Fix{};
        if (!s || f.distance_nm > kRangeNm) {
            if (held) sim.set(SimVar::kAdfSignal, 0);
            return false;
        }
        sim.set(SimVar::kAdfSignal, kNdbSignal);
        sim.set(SimVar::kAdfRelativeBearing, within_a_turn(f.bearing - finite(sim.get(SimVar::kHeading))));
        return true;
    }

    bool nav1_ = false, nav2_ = false, adf_ = false;
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(85, Stations)

}  // namespace kestova::bench
