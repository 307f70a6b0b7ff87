// The bench aircraft's turboprop engine, as the scenarios lean on it: a start to ground idle, idle
// and take-off power, a feathered propeller, a windmilling one, a shutdown; and the throttle and
// propeller levers following the events the cockpit sends.
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/aircraft/aircraft.h"
#include "bench/aircraft/engine_model.h"
#include "bench/sim_store.h"
#include "state/sim_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::testing {
namespace {

using bench::EngineInputs;
using bench::EngineState;

constexpr double kFullLever = 16384;
constexpr double kOat = 15;
constexpr int kSettleTicks = 4000;  // long enough for the slowest of them, oil temperature

EngineState running_at_idle() {
    EngineState e;
    e.running = true;
    e.nh = bench::kIdleNh;
    e.condition_lever_before = kFullLever;
    return e;
}

EngineState settled(EngineState e, const EngineInputs& in) {
    for (int i = 0; i < kSettleTicks; ++i) bench::advance_engine(e, in);
    return e;
}

TEST(BenchEngine, settles_where_the_aircraft_would_be) {
    struct Case {
        const char* what;
        EngineState start;
        EngineInputs in;
        bool running;
        double nh, np, torque, itt_above_oat, fuel_flow;
    };
    const EngineInputs idle{0, kFullLever, kFullLever, kOat, 0, false, true};
    EngineInputs take_off = idle;
    take_off.power_lever = kFullLever;
    EngineInputs feathered = idle;
    feathered.propeller_lever = 0;
    const EngineInputs windmilling{0, kFullLever, 0, kOat, 250, false, false};
    EngineInputs feathered_in_flight = windmilling;
    feathered_in_flight.propeller_lever = 0;
    EngineInputs cut_off = idle;
    cut_off.condition_lever = 0;
    const Case cases[] = {
        // At idle the gas generator cannot drive the propeller to its governed speed: low pitch.
        {"ground idle", running_at_idle(), idle, true, 72, 72 * 0.5 / 55, 0.05 / (72 * 0.5 / 55), 480, 330},
        {"take-off power", running_at_idle(), take_off, true, 100, 1.0, 1.05, 780, 1650},
        {"feathered at idle", running_at_idle(), feathered, true, 72, 0.2, 0.02, 480, 330},
        {"stopped, windmilling at 250 kt", EngineState{}, windmilling, false, 9, 0.6, -0.02, 0, 0},
        {"stopped and feathered in flight", EngineState{}, feathered_in_flight, false, 0, 0, 0, 0, 0},
        {"condition lever to cut-off", running_at_idle(), cut_off, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EngineState e = settled(c.start, c.in);
        EXPECT_EQ(e.running, c.running) << c.what;
        EXPECT_NEAR(e.nh, c.nh, 0.01) << c.what;
        EXPECT_NEAR(e.np, c.np, 0.01) << c.what;
        EXPECT_NEAR(e.torque, c.torque, 0.005) << c.what;
        EXPECT_NEAR(e.itt_celsius - kOat, c.itt_above_oat, 1) << c.what;
        EXPECT_NEAR(e.fuel_flow, c.fuel_flow, 1) << c.what;
    }
}

TEST(BenchEngine, the_starter_cranks_to_light_off_and_the_engine_runs_on_to_idle) {
    EngineState e;
    EngineInputs in{0, kFullLever, 0, kOat, 0, true, true};
    int ticks = 0;
    while (!e.running && ticks < 1000) {
        bench::advance_engine(e, in);
        ++ticks;
    }
    ASSERT_TRUE(e.running) << "never lit";
    EXPECT_EQ(ticks, 121) << "0.5 % a tick to just past 60 %";
    EXPECT_GT(e.nh, bench::kLightOffNh);
    // Released, the starter is no longer needed; the condition lever left at 0 does not stop it.
    in.cranking = false;
    e = settled(e, in);
    EXPECT_TRUE(e.running);
    EXPECT_NEAR(e.nh, bench::kIdleNh, 0.01);
    EXPECT_GT(e.oil_pressure, 0);
}

TEST(BenchEngine, the_levers_follow_the_cockpits_set_events) {
    using state::KeyEvent;
    using state::SimVar;
    struct Case {
        KeyEvent event;
        int32_t value;
        SimVar lever;
    } cases[] = {
        {KeyEvent::kThrottle1Set, 16383, SimVar::kThrottle1},        // the power hold and the pedestal
        {KeyEvent::kThrottle1Position, 9000, SimVar::kThrottle1},    // the systems' throttle position
        {KeyEvent::kPropLever1Position, 0, SimVar::kPropLever1},     // to the feather stop
        {KeyEvent::kPropLever2Position, 13926, SimVar::kPropLever2},
    };
    bench::Aircraft aircraft;
    bench::SimStore sim;
    for (const Case& c : cases) {
        sim.set(c.lever, 1234);
        aircraft.on_key_event(c.event, static_cast<uint32_t>(c.value), sim);
        EXPECT_EQ(sim.get(c.lever), c.value) << state::code_of(c.event);
    }
}

}  // namespace
}  // namespace kestova::testing
