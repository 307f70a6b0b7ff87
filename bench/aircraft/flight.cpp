// The flight: a kinematic aircraft that flies what the scenario gives it. The scenario sets the
// airspeed, the vertical speed, the bank and the heading (or lets them ramp); this system climbs
// and descends the aircraft, turns it at the rate its bank gives, moves it over the ground, and
// derives what the instruments read from that: the altimeter's altitude for the barometric
// setting, the pitch attitude, the ground contact and a slip from uneven engine torque. It also
// answers the altimeter's setting knob and the clock's setting buttons.
//
// Each derived value is written only when what it comes from has moved, so a scenario that sets
// an instrument's variable directly (an altitude of -300 ft, a pitch of 10 degrees) keeps it until
// the flight itself moves on.
//
// The altitude or the heading moved since this system last saw it (by the scenario, or by the
// autopilot, which flies them itself while engaged) is left alone for that tick: the aircraft
// climbs and turns once, not twice. An altimeter altitude moved from outside (a scenario's ramp
// of variable 74) carries the true altitude with it, so that the flight goes on from there.
//
// Units as the simulator gives them: altitude 73 in metres, 74 in feet; position 71 north in
// metres, 72 east in the simulator's longitude units (metres / 7.10667098941774e-08); pitch and
// bank positive nose down and left wing down.
#include <cmath>

#include "bench/aircraft/aircraft.h"
#include "bench/aircraft/flight.h"
#include "module/numeric.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kGroundUnitsPerMetre = 256;
constexpr double kStandardHpa = 1013.25;
constexpr double kFeetPerHpa = 27.3;          // altimeter reading per hectopascal of setting, near the ground
constexpr double kHpaPerInch = 33.8639;
constexpr double kSecondsPerTick = 1.0 / kTicksPerSecond;
constexpr double kMetresPerSecondPerKnot = 0.514444;
constexpr double kFeetPerMinutePerKnot = 101.27;
constexpr double kTurnConstant = 1091;        // turn rate (deg/s) = 1091 tan(bank) / speed (kt)
constexpr double kSlowestTurningSpeed = 30;   // kt: below, a bank turns nothing (on the ground)
constexpr double kAngleOfAttack = 2;          // degrees of nose above the flight path
constexpr double kSlipPerTorque = 100;        // ball units per unit of torque difference

class Flight : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override {
        switch (event) {
            case KeyEvent::kBaroUp: set_baro(sim, finite(sim.get(SimVar::kBaroHpa)) + 1); break;
            case KeyEvent::kBaroDown: set_baro(sim, finite(sim.get(SimVar::kBaroHpa)) - 1); break;
            case KeyEvent::kClockHoursUp: step_clock(sim, SimVar::kClockHour, +1, 24); break;
            case KeyEvent::kClockHoursDown: step_clock(sim, SimVar::kClockHour, -1, 24); break;
            case KeyEvent::kClockMinutesUp: step_clock(sim, SimVar::kClockMinute, +1, 60); break;
            case KeyEvent::kClockMinutesDown: step_clock(sim, SimVar::kClockMinute, -1, 60); break;
            default: break;
        }
    }

    void advance(SimStore& sim) override {
        if (!started_) {
            seen_ = inputs(sim);
            started_ = true;
        }
        const Inputs before = inputs(sim);
        const bool feet_moved = before.altitude_ft != seen_.altitude_ft;
        const bool altitude_flown = feet_moved || before.altitude_m != seen_.altitude_m;
        if (feet_moved) sim.set(SimVar::kAltitudeMetres, true_altitude_m(before.altitude_ft, before.hpa));
        const double ias = finite(sim.get(SimVar::kIndicatedAirspeed));
        const double vs = finite(sim.get(SimVar::kVerticalSpeed));
        const bool on_ground = sim.get(SimVar::kOnGround) != 0;
        const bool climbing = !altitude_flown && climb(sim, vs, on_ground);
        if (!on_ground && before.heading == seen_.heading) turn(sim, ias);
        move(sim, ias);

        const Inputs now = inputs(sim);
        if (!feet_moved && (now.altitude_m != seen_.altitude_m || now.hpa != seen_.hpa))
            sim.set(SimVar::kAltitudeFeet, indicated_altitude_ft(now.altitude_m, now.hpa));
        if (!on_ground && !altitude_flown && (climbing || now.vs != seen_.vs || now.ias != seen_.ias)) {
            double pitch = pitch_attitude(now.vs, now.ias);
            sim.set(SimVar::kPitchAttitude, pitch);
            sim.set(SimVar::kPitchAngle, pitch);
        }
        if (!on_ground && now.torque_difference != seen_.torque_difference)
            sim.set(SimVar::kSlipBall, -kSlipPerTorque * now.torque_difference);
        seen_ = inputs(sim);
    }

private:
    struct Inputs {
        double altitude_m, altitude_ft, hpa, vs, ias, torque_difference, heading;
    };
    static Inputs inputs(const SimStore& sim) {
        return {finite(sim.get(SimVar::kAltitudeMetres)), finite(sim.get(SimVar::kAltitudeFeet)),
                finite(sim.get(SimVar::kBaroHpa)),
                finite(sim.get(SimVar::kVerticalSpeed)), finite(sim.get(SimVar::kIndicatedAirspeed)),
                finite(sim.get(SimVar::kTorque1)) - finite(sim.get(SimVar::kTorque2)),
                finite(sim.get(SimVar::kHeading))};
    }

    static void set_baro(SimStore& sim, double hpa) {
        sim.set(SimVar::kBaroHpa, hpa);
        sim.set(SimVar::kBaroInHg, hpa / kHpaPerInch);
    }

    static void step_clock(SimStore& sim, SimVar field, int32_t step, int32_t range) {
        int32_t v = module::to_int32(sim.get(field)) % range + step;
        sim.set(field, (v % range + range) % range);
    }

    // Up and down with the vertical speed; a descent ends on the ground, a climb leaves it.
    // True when the aircraft climbed or descended.
    static bool climb(SimStore& sim, double vs, bool on_ground) {
        if (vs == 0 || (on_ground && vs < 0)) return false;
        const double ground_m = finite(sim.get(SimVar::kGroundElevation)) / kGroundUnitsPerMetre;
        double altitude_m = finite(sim.get(SimVar::kAltitudeMetres)) + vs / 60.0 * kSecondsPerTick / kFeetPerMetre;
        if (on_ground) sim.set(SimVar::kOnGround, 0);
        if (vs < 0 && altitude_m <= ground_m) {
            altitude_m = ground_m;
            sim.set(SimVar::kOnGround, 1);
        }
        sim.set(SimVar::kAltitudeMetres, altitude_m);
        return true;
    }

    // A coordinated turn: a left bank (positive) turns left.
    static void turn(SimStore& sim, double ias) {
        const double bank = finite(sim.get(SimVar::kBankAttitude));
        if (bank == 0 || ias < kSlowestTurningSpeed || std::fabs(bank) >= 89) return;
        const double rate = kTurnConstant * std::tan(radians(bank)) / ias;
        const double heading = within_a_turn(finite(sim.get(SimVar::kHeading)) - rate * kSecondsPerTick);
        sim.set(SimVar::kHeading, heading);
        sim.set(SimVar::kHeadingRadio, heading);
    }

    // Over the ground along the heading, at the airspeed (still air).
    static void move(SimStore& sim, double ias) {
        if (ias <= 0) return;
        const double metres = ias * kMetresPerSecondPerKnot * kSecondsPerTick;
        const double heading = radians(finite(sim.get(SimVar::kHeading)));
        sim.set(SimVar::kLatitude, finite(sim.get(SimVar::kLatitude)) + metres * std::cos(heading));
        sim.set(SimVar::kLongitude, finite(sim.get(SimVar::kLongitude)) + metres * std::sin(heading) / kMetresPerLongitudeUnit);
    }

    static double indicated_altitude_ft(double altitude_m, double hpa) {
        return altitude_m * kFeetPerMetre + (hpa - kStandardHpa) * kFeetPerHpa;
    }
    static double true_altitude_m(double indicated_ft, double hpa) {
        return (indicated_ft - (hpa - kStandardHpa) * kFeetPerHpa) / kFeetPerMetre;
    }

    // The nose a little above the flight path; positive nose down, as the simulator gives it.
    static double pitch_attitude(double vs, double ias) {
        if (ias <= 0) return 0;
        double path = degrees(std::atan2(vs, ias * kFeetPerMinutePerKnot));
        return -(path + kAngleOfAttack);
    }

    Inputs seen_{};
    bool started_ = false;
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(80, Flight)

}  // namespace kestova::bench
