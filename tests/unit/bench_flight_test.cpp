// The bench aircraft's flight and radio stations: what the instruments read as the aircraft flies
// what a scenario gives it.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/aircraft/aircraft.h"
#include "bench/aircraft/flight.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

class BenchFlight : public ::testing::Test {
protected:
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            sim.advance_tick();
            aircraft.advance(sim);
        }
    }
    void airborne_at(double feet) {
        sim.set(SimVar::kOnGround, 0);
        sim.set(SimVar::kAltitudeMetres, feet / kFeetPerMetre);
    }
    SimStore sim;
    Aircraft aircraft;
};

TEST_F(BenchFlight, a_descent_lowers_the_altitude_and_ends_on_the_ground) {
    airborne_at(100);
    sim.set(SimVar::kVerticalSpeed, -600);  // 10 ft a second
    sim.set(SimVar::kIndicatedAirspeed, 120);
    run(18);
    EXPECT_NEAR(sim.get(SimVar::kAltitudeMetres) * kFeetPerMetre, 90, 1e-6);
    EXPECT_NEAR(sim.get(SimVar::kAltitudeFeet), 90, 1e-6) << "standard setting: the altimeter reads the altitude";
    EXPECT_GT(sim.get(SimVar::kPitchAttitude), 0) << "the nose follows the path down (positive nose down)";
    sim.set(SimVar::kGroundElevation, 50 / kFeetPerMetre * 256);
    run(10 * 18);
    EXPECT_EQ(sim.get(SimVar::kOnGround), 1);
    EXPECT_NEAR(sim.get(SimVar::kAltitudeMetres) * kFeetPerMetre, 50, 1e-6);
}

TEST_F(BenchFlight, values_a_scenario_stages_stay_until_the_flight_moves) {
    sim.set(SimVar::kOnGround, 0);  // in the air at rest: nothing moves
    sim.set(SimVar::kAltitudeFeet, -300);
    sim.set(SimVar::kPitchAttitude, 10);
    sim.set(SimVar::kVerticalSpeed, -500);
    sim.set(SimVar::kOnGround, 1);  // on the ground a descent goes nowhere
    run(5);
    EXPECT_EQ(sim.get(SimVar::kAltitudeFeet), -300);
    EXPECT_EQ(sim.get(SimVar::kPitchAttitude), 10);
    EXPECT_EQ(sim.get(SimVar::kAltitudeMetres), 0);
}

// An altitude another mover flies (the autopilot moves both altitudes; a scenario's ramp moves
// the altimeter's) is flown once: the flight adds no climb of its own that tick, the true altitude
// follows the altimeter's, and once the other mover stops the flight climbs on from there.
TEST_F(BenchFlight, an_altitude_flown_from_outside_is_flown_once_and_the_flight_goes_on_from_it) {
    for (bool both : {true, false}) {
        SCOPED_TRACE(both ? "both altitudes moved" : "the altimeter's altitude moved");
        sim = SimStore{};
        aircraft = Aircraft{};
        airborne_at(1000);
        sim.set(SimVar::kAltitudeFeet, 1000);
        sim.set(SimVar::kVerticalSpeed, 1800);  // 30 ft a second, 1 2/3 ft a tick
        sim.set(SimVar::kIndicatedAirspeed, 150);
        run(1);
        double feet = sim.get(SimVar::kAltitudeFeet);
        for (int i = 0; i < 18; ++i) {
            feet += 5;  // the other mover: 5 ft a tick
            sim.set(SimVar::kAltitudeFeet, feet);
            if (both) sim.set(SimVar::kAltitudeMetres, feet / kFeetPerMetre);
            run(1);
        }
        EXPECT_NEAR(sim.get(SimVar::kAltitudeFeet), feet, 1e-6);
        EXPECT_NEAR(sim.get(SimVar::kAltitudeMetres) * kFeetPerMetre, feet, 1e-6);
        run(18);
        EXPECT_NEAR(sim.get(SimVar::kAltitudeFeet), feet + 30, 1e-6) << "the flight climbs on";
    }
}

TEST_F(BenchFlight, the_setting_knob_steps_a_hectopascal_and_moves_the_altimeter_reading) {
    airborne_at(1000);
    run(1);
    aircraft.on_key_event(KeyEvent::kBaroUp, 0, sim);
    run(1);
    EXPECT_DOUBLE_EQ(sim.get(SimVar::kBaroHpa), 1014.25);
    EXPECT_NEAR(sim.get(SimVar::kBaroInHg), 29.95, 0.005);
    EXPECT_NEAR(sim.get(SimVar::kAltitudeFeet), 1000 + 27.3, 1e-6);
    aircraft.on_key_event(KeyEvent::kBaroDown, 0, sim);
    aircraft.on_key_event(KeyEvent::kBaroDown, 0, sim);
    run(1);
    EXPECT_NEAR(sim.get(SimVar::kAltitudeFeet), 1000 - 27.3, 1e-6);
}

TEST_F(BenchFlight, a_left_bank_turns_left_and_the_aircraft_moves_along_its_heading) {
    airborne_at(3000);
    sim.set(SimVar::kIndicatedAirspeed, 180);
    sim.set(SimVar::kHeading, 90);
    run(18);
    EXPECT_NEAR(sim.get(SimVar::kLongitude) * kMetresPerLongitudeUnit, 180 * 0.514444, 1e-6) << "a second east";
    EXPECT_NEAR(sim.get(SimVar::kLatitude), 0, 1e-6);
    sim.set(SimVar::kBankAttitude, 25);
    run(18);
    EXPECT_NEAR(sim.get(SimVar::kHeading), 90 - 1091 * std::tan(25 * M_PI / 180) / 180, 1e-6);
}

TEST_F(BenchFlight, uneven_torque_in_the_air_pushes_the_ball_toward_the_stronger_engine) {
    airborne_at(3000);
    run(1);
    sim.set(SimVar::kTorque1, 0.8);
    sim.set(SimVar::kTorque2, 0.1);
    run(1);
    EXPECT_NEAR(sim.get(SimVar::kSlipBall), -70, 1e-9);
}

TEST_F(BenchFlight, the_clock_buttons_wrap_hours_and_minutes) {
    sim.set(SimVar::kClockHour, 23);
    sim.set(SimVar::kClockMinute, 0);
    aircraft.on_key_event(KeyEvent::kClockHoursUp, 0, sim);
    aircraft.on_key_event(KeyEvent::kClockMinutesDown, 0, sim);
    EXPECT_EQ(sim.get(SimVar::kClockHour), 0);
    EXPECT_EQ(sim.get(SimVar::kClockMinute), 59);
}

// On the approach to runway 36: 5 NM south of the threshold, heading north.
class BenchStations : public BenchFlight {
protected:
    void SetUp() override {
        airborne_at(1590);  // about 3 degrees above the threshold
        sim.set(SimVar::kLatitude, -5 * kMetresPerNm);
        sim.set(SimVar::kHeading, 0);
        sim.set(SimVar::kIndicatedAirspeed, 120);
    }
};

TEST_F(BenchStations, the_ils_gives_the_localiser_the_glide_slope_and_the_dme) {
    sim.set(SimVar::kNav1ActiveFrequency, 0x0950);
    run(1);
    EXPECT_GT(sim.get(SimVar::kNav1StationFlags), 0);
    EXPECT_NEAR(sim.get(SimVar::kVor1Radial), 65536.0 / 2, 1) << "on the 180 radial";
    EXPECT_NEAR(sim.get(SimVar::kNav1CourseDeviation), 0, 1e-6);
    EXPECT_EQ(sim.get(SimVar::kNav1GlideSlopeValid), 1);
    EXPECT_NEAR(sim.get(SimVar::kNav1GlideSlopeDeviation), 0, 10);
    EXPECT_NEAR(sim.get(SimVar::kNav1DmeDistance), 5, 0.01);
    EXPECT_NEAR(sim.get(SimVar::kNav1DmeSpeed), 120, 1e-6);
    sim.set(SimVar::kAltitudeMetres, 800 / kFeetPerMetre);  // well below the glide path
    sim.set(SimVar::kLongitude, -200 / kMetresPerLongitudeUnit);  // and left of the localiser
    run(1);
    EXPECT_LT(sim.get(SimVar::kNav1GlideSlopeDeviation), -120);
    EXPECT_GT(sim.get(SimVar::kNav1CourseDeviation), 0) << "the localiser is to the right";
}

TEST_F(BenchStations, the_vor_gives_nav_2_a_relative_bearing_and_the_ndb_the_adf) {
    sim.set(SimVar::kNav2ActiveFrequency, 0x1300);
    sim.set(SimVar::kAdfFrequency, 0x415);
    run(1);
    // The VOR lies 2 NM north and 5 NM east of the aircraft; the NDB 1 NM ahead.
    EXPECT_NEAR(sim.get(SimVar::kVor2RelativeBearing), std::atan2(5, 2) * 180 / M_PI, 0.05) << "a tick flown";
    EXPECT_NEAR(sim.get(SimVar::kNav2DmeDistance), std::hypot(5, 2), 0.01);
    EXPECT_NEAR(sim.get(SimVar::kAdfRelativeBearing), 0, 1e-9);
    EXPECT_GT(sim.get(SimVar::kAdfSignal), 0);
}

TEST_F(BenchStations, an_untuned_receiver_leaves_staged_values_and_a_lost_station_clears_once) {
    sim.set(SimVar::kNav1DmeDistance, 12.3);  // staged by hand
    run(2);
    EXPECT_EQ(sim.get(SimVar::kNav1DmeDistance), 12.3);
    sim.set(SimVar::kNav1ActiveFrequency, 0x0950);
    run(1);
    sim.set(SimVar::kNav1ActiveFrequency, 0x1100);  // no station there
    run(1);
    EXPECT_EQ(sim.get(SimVar::kNav1DmeDistance), -1);
    EXPECT_EQ(sim.get(SimVar::kNav1StationFlags), 0);
    EXPECT_EQ(sim.get(SimVar::kNav1GlideSlopeValid), 0);
    sim.set(SimVar::kNav1DmeDistance, 7);
    run(1);
    EXPECT_EQ(sim.get(SimVar::kNav1DmeDistance), 7);
}

TEST_F(BenchStations, the_dme_selector_follows_its_events) {
    aircraft.on_key_event(KeyEvent::kDme1Select, 0, sim);
    EXPECT_EQ(sim.get(SimVar::kDmeSelector), 1);
    aircraft.on_key_event(KeyEvent::kDme2Select, 0, sim);
    EXPECT_EQ(sim.get(SimVar::kDmeSelector), 2);
}

}  // namespace
}  // namespace kestova::bench
