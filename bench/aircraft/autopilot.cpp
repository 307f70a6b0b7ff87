// The simulator's autopilot and flight director, as simply as a scenario needs them: the holds
// the flight mode panel engages, the references it sets, and, while the autopilot is engaged, a
// climb or descent at the vertical-speed reference that levels off at the altitude reference, a
// turn to the heading bug, and an approach that captures the localiser and then the glideslope
// and descends along it. It also holds the NAV receivers' active frequencies and courses, the
// yaw damper and the wing leveler.
//
// Without the autopilot engaged it moves nothing: the scenario flies the aircraft.
#include <cmath>
#include <cstdint>

#include "bench/aircraft/aircraft.h"
#include "module/numeric.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr double kFeetPerMetre = 3.280833;
constexpr double kTicksPerMinute = 60.0 * kTicksPerSecond;
constexpr double kVsChangePerTick = 50;       // ft/min: the pitch changes gently
constexpr double kTurnPerTick = 3.0 / kTicksPerSecond;  // a standard-rate turn
constexpr double kTurnBank = 20;              // degrees while turning
constexpr double kPitchPerFpm = -1.0 / 500;   // nose up reads negative
constexpr double kVsStep = 100;               // the reference's up and down steps
constexpr double kGlidePathFpmPerKnot = -5.3; // a three-degree path
constexpr double kLocaliserCaptureNeedle = 100;
constexpr double kGlideSlopeCaptureNeedle = 20;
constexpr int32_t kLocaliserBit = 2;

bool on(const SimStore& sim, SimVar v) { return sim.get(v) != 0; }
double wrapped(double degrees) { return degrees - 360.0 * std::floor(degrees / 360.0); }
double towards(double from, double to, double step) {
    return std::fabs(to - from) <= step ? to : from + (to > from ? step : -step);
}

class Autopilot : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t value, SimStore& sim) override {
        const double signed_value = static_cast<int32_t>(value);
        switch (event) {
            case KeyEvent::kAutopilotToggle: sim.set(SimVar::kAutopilotEngaged, on(sim, SimVar::kAutopilotEngaged) ? 0 : 1); break;
            case KeyEvent::kAutopilotDisengage: sim.set(SimVar::kAutopilotEngaged, 0); break;
            case KeyEvent::kWingLevelerOff:
            case KeyEvent::kStandbyHoldOffC: sim.set(SimVar::kWingLevelerEngaged, 0); break;
            case KeyEvent::kHeadingHoldOn:
                sim.set(SimVar::kHeadingHoldEngaged, 1);
                sim.set(SimVar::kBackCourseHoldEngaged, 0);
                break;
            case KeyEvent::kStandbyHoldOffA: sim.set(SimVar::kHeadingHoldEngaged, 0); break;
            case KeyEvent::kBackCourseHold:
                sim.set(SimVar::kBackCourseHoldEngaged, 1);
                sim.set(SimVar::kHeadingHoldEngaged, 0);
                break;
            case KeyEvent::kStandbyHoldOffB: sim.set(SimVar::kBackCourseHoldEngaged, 0); break;
            case KeyEvent::kNav1Hold:
            case KeyEvent::kLocaliserHold: nav_hold_ = true; break;
            case KeyEvent::kNavHoldOff:
            case KeyEvent::kLocaliserHoldOff:
                nav_hold_ = false;
                localiser_captured_ = false;
                break;
            case KeyEvent::kApproachHold:
                sim.set(SimVar::kApproachHoldEngaged, 1);
                sim.set(SimVar::kGlideSlopeHoldEngaged, 1);  // armed until the beam centres
                break;
            case KeyEvent::kApproachHoldOff:
                sim.set(SimVar::kApproachHoldEngaged, 0);
                sim.set(SimVar::kGlideSlopeHoldEngaged, 0);
                localiser_captured_ = glide_slope_captured_ = false;
                break;
            case KeyEvent::kVerticalHoldOn: vertical_hold_ = true; break;
            case KeyEvent::kVerticalHoldOff: vertical_hold_ = false; break;
            case KeyEvent::kVerticalSpeedRefSet: sim.set(SimVar::kAutopilotVerticalSpeed, signed_value); break;
            case KeyEvent::kVerticalSpeedRefUp: step(sim, SimVar::kAutopilotVerticalSpeed, kVsStep); break;
            case KeyEvent::kVerticalSpeedRefDown: step(sim, SimVar::kAutopilotVerticalSpeed, -kVsStep); break;
            case KeyEvent::kAirspeedRefSet: sim.set(SimVar::kAutopilotAirspeed, signed_value); break;
            case KeyEvent::kAltitudeRefSet: altitude_reference_ = signed_value; break;
            case KeyEvent::kHeadingBugUp: turn(sim, SimVar::kHeadingBug, 1); break;
            case KeyEvent::kHeadingBugDown: turn(sim, SimVar::kHeadingBug, -1); break;
            case KeyEvent::kNav1ObsUp: turn(sim, SimVar::kNav1Obs, 1); break;
            case KeyEvent::kNav1ObsDown: turn(sim, SimVar::kNav1Obs, -1); break;
            case KeyEvent::kNav2ObsUp: turn(sim, SimVar::kNav2Obs, 1); break;
            case KeyEvent::kNav2ObsDown: turn(sim, SimVar::kNav2Obs, -1); break;
            case KeyEvent::kYawDamperToggle: sim.set(SimVar::kYawDamperEngaged, on(sim, SimVar::kYawDamperEngaged) ? 0 : 1); break;
            case KeyEvent::kYawDamperOff: sim.set(SimVar::kYawDamperEngaged, 0); break;
            case KeyEvent::kFlightDirectorToggle:
                sim.set(SimVar::kFlightDirectorActive, on(sim, SimVar::kFlightDirectorActive) ? 0 : 1);
                break;
            case KeyEvent::kNav1FrequencySet: sim.set(SimVar::kNav1ActiveFrequency, value & 0xFFFF); break;
            case KeyEvent::kNav2FrequencySet: sim.set(SimVar::kNav2ActiveFrequency, value & 0xFFFF); break;
            default: break;
        }
    }

    void advance(SimStore& sim) override {
        if (!on(sim, SimVar::kAutopilotEngaged)) return;
        fly_lateral(sim);
        fly_vertical(sim);
    }

private:
    static void step(SimStore& sim, SimVar v, double by) { sim.set(v, sim.get(v) + by); }
    static void turn(SimStore& sim, SimVar v, double by) { sim.set(v, wrapped(sim.get(v) + by)); }

    void fly_lateral(SimStore& sim) {
        // The station code taken as an integer as the cockpit takes it: NaN is no station, a value
        // beyond the range its nearest end.
        bool localiser = (module::to_int32(sim.get(SimVar::kNav1StationFlags)) & kLocaliserBit) != 0;
        bool tracking = nav_hold_ || on(sim, SimVar::kApproachHoldEngaged);
        if (!localiser_captured_ && tracking && localiser &&
            std::fabs(sim.get(SimVar::kNav1CourseDeviation)) < kLocaliserCaptureNeedle) {
            localiser_captured_ = true;
            sim.set(SimVar::kHeadingHoldEngaged, 0);  // the beam takes over from the heading bug
        }
        double target;
        if (localiser_captured_)
            target = sim.get(SimVar::kNav1Obs);
        else if (on(sim, SimVar::kHeadingHoldEngaged))
            target = sim.get(SimVar::kHeadingBug);
        else
            return;
        double heading = sim.get(SimVar::kHeading);
        double error = wrapped(target - heading + 180.0) - 180.0;  // the shorter way round
        double turn_by = std::fabs(error) <= kTurnPerTick ? error : (error > 0 ? kTurnPerTick : -kTurnPerTick);
        sim.set(SimVar::kHeading, wrapped(heading + turn_by));
        sim.set(SimVar::kBankAttitude, std::fabs(error) <= kTurnPerTick ? 0 : (error > 0 ? kTurnBank : -kTurnBank));
    }

    void fly_vertical(SimStore& sim) {
        double altitude = sim.get(SimVar::kAltitudeFeet);
        double vs = sim.get(SimVar::kVerticalSpeed);
        if (!glide_slope_captured_ && on(sim, SimVar::kGlideSlopeHoldEngaged) &&
            sim.get(SimVar::kNav1GlideSlopeValid) == 1.0 &&
            std::fabs(sim.get(SimVar::kNav1GlideSlopeDeviation)) < kGlideSlopeCaptureNeedle) {
            glide_slope_captured_ = true;
            vertical_hold_ = false;  // the approach takes the pitch
        }
        double target;
        if (glide_slope_captured_)
            target = kGlidePathFpmPerKnot * sim.get(SimVar::kIndicatedAirspeed);
        else if (vertical_hold_)
            target = sim.get(SimVar::kAutopilotVerticalSpeed);
        else
            return;
        vs = towards(vs, target, kVsChangePerTick);
        double next = altitude + vs / kTicksPerMinute;
        // A held vertical speed levels off at the altitude reference (0: none, as the airspeed
        // mode sets it).
        bool crossing = altitude_reference_ != 0 && !glide_slope_captured_ &&
                        ((vs > 0 && next >= altitude_reference_ && altitude <= altitude_reference_) ||
                         (vs < 0 && next <= altitude_reference_ && altitude >= altitude_reference_));
        if (crossing) {
            next = altitude_reference_;
            vs = 0;
        }
        sim.set(SimVar::kVerticalSpeed, vs);
        sim.set(SimVar::kAltitudeFeet, next);
        sim.set(SimVar::kAltitudeMetres, next / kFeetPerMetre);
        sim.set(SimVar::kPitchAttitude, vs * kPitchPerFpm);
    }

    bool nav_hold_ = false;
    bool vertical_hold_ = false;
    bool localiser_captured_ = false;
    bool glide_slope_captured_ = false;
    double altitude_reference_ = 0;
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(50, Autopilot)

}  // namespace kestova::bench
