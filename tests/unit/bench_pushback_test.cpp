// The bench aircraft's tug, as the pushback scenarios lean on it: it moves the aircraft backwards
// along its heading at the speed its steps give, swings the nose with its steering through north
// and back, and leaves the aircraft where it stopped.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/aircraft/aircraft.h"
#include "bench/sim_store.h"
#include "state/sim_catalogue.h"

namespace kestova::testing {
namespace {

using state::KeyEvent;
using state::SimVar;

using state::kMetresPerLongitudeUnit;

// One aircraft and one store serve a whole test, so speed steps, steering and position carry on
// from one call to the next unless the test resets them.
class BenchPushback : public ::testing::Test {
protected:
    void send(KeyEvent e, int times = 1) {
        for (int i = 0; i < times; ++i) aircraft.on_key_event(e, 0, sim);
    }
    void seconds(double s) {
        // Rounding to the nearest whole tick keeps a product that falls just short of an integer
        // from losing a tick.
        for (int i = 0; i < static_cast<int>(std::lround(s * bench::kTicksPerSecond)); ++i) {
            sim.advance_tick();
            aircraft.advance(sim);
        }
    }
    double north() const { return sim.get(SimVar::kLatitude); }
    // Latitude is read as metres as it stands, while longitude needs scaling before the two can be
    // compared.
    double east() const { return sim.get(SimVar::kLongitude) * kMetresPerLongitudeUnit; }

    bench::Aircraft aircraft;
    bench::SimStore sim;
};

TEST_F(BenchPushback, pushes_backwards_along_the_heading_at_its_speed_steps) {
    struct Case {
        double heading;
        int steps;
        double north, east;  // after ten seconds
    };
    // Each speed step is worth 0.3 m/s: two steps on heading 90 for ten seconds give 6 m to the
    // west, hence -6 east.
    for (Case c : {Case{0, 1, -3, 0}, Case{90, 2, 0, -6}, Case{180, 5, 15, 0}, Case{270, 1, 0, 3}}) {
        sim.set(SimVar::kLatitude, 0);
        sim.set(SimVar::kLongitude, 0);
        sim.set(SimVar::kHeadingRadio, c.heading);
        // A start has to begin from no speed, since the aircraft is shared by the cases: one step
        // left over from the first would make the second 9 m instead of 6.
        send(KeyEvent::kPushbackStart);
        send(KeyEvent::kPushbackFaster, c.steps);
        seconds(10);
        EXPECT_NEAR(north(), c.north, 1e-6) << "heading " << c.heading;
        EXPECT_NEAR(east(), c.east, 1e-6) << "heading " << c.heading;
        EXPECT_EQ(sim.get(SimVar::kHeadingRadio), c.heading) << "no steering";
        send(KeyEvent::kPushbackStop);
        seconds(5);
        EXPECT_NEAR(north(), c.north, 1e-6) << "stopped";
    }
}

TEST_F(BenchPushback, the_steering_swings_the_nose_through_north_either_way_and_back) {
    sim.set(SimVar::kHeadingRadio, 355);
    send(KeyEvent::kPushbackStart);
    send(KeyEvent::kPushbackFaster, 5);
    send(KeyEvent::kPushbackSteerB, 2);
    // 15 m at 2.4 degrees is 36, and 355 + 36 = 391 wraps to 31.
    seconds(10);  // 15 m at 2.4 degrees a metre
    EXPECT_NEAR(sim.get(SimVar::kHeadingRadio), 31, 1e-6);
    EXPECT_EQ(sim.get(SimVar::kHeading), sim.get(SimVar::kHeadingRadio));
    // Four steps the other way cancel the two and leave two to the A side, so the same 36 degrees
    // are undone.
    send(KeyEvent::kPushbackSteerA, 4);
    seconds(10);
    EXPECT_NEAR(sim.get(SimVar::kHeadingRadio), 355, 1e-6);
    // One speed step remains: 3 m at 2.4 degrees turns the nose 7.2 degrees further, from 355 to
    // 347.8.
    send(KeyEvent::kPushbackSlower, 4);
    seconds(10);  // 3 m
    EXPECT_NEAR(sim.get(SimVar::kHeadingRadio), 347.8, 1e-6);
}

TEST_F(BenchPushback, nothing_moves_before_the_start_or_at_no_speed) {
    sim.set(SimVar::kHeadingRadio, 90);
    // Speed steps sent before the start must not be saved up, or the steered push below would move
    // and turn the aircraft.
    send(KeyEvent::kPushbackFaster, 3);
    seconds(5);
    send(KeyEvent::kPushbackStart);
    send(KeyEvent::kPushbackSteerB);
    seconds(5);
    EXPECT_EQ(north(), 0);
    EXPECT_EQ(east(), 0);
    EXPECT_EQ(sim.get(SimVar::kHeadingRadio), 90);
}

}  // namespace
}  // namespace kestova::testing
