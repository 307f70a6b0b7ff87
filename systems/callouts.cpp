// The second crew member's call-outs: the flap position as the flaps move under hydraulic power,
// the engine-start milestones, the take-off sequence (power set, 80 knots, the rotation speed for
// the weight and flap, positive rate, gear up), the radio heights from 500 ft down on the
// approach, gear down and minimums. Each call is requested once per occasion and played once: a
// call that comes while the same call still sounds is lost.
//
// Reads:  hyd_pressure, engine_start_request, erp_target_torque, aircraft_weight_mod, fuel_used_kg,
//         selectedDH; simulator variables 328 (flaps), 624, 643 (Nh), 130, 165 (condition
//         levers), 60 (on the ground), 629, 648 (torque), 61 (airspeed), 65 (vertical speed),
//         332, 333, 334 (gear), 73 (altitude), 2 (ground elevation).
// Writes: nothing shared.
// Sounds: Flaps_1 ... Flaps_7, Engine_Start_Callout_1 ... _4, Takeoff_1 ... _5, Feet_01 ... _10,
//         FO_Gear_Down, FO_Minimums.
#include <iterator>

#include "module/registry.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/radio_altitude.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

using state::SimVar;
using sound::SoundId;

// A call that belongs to one side of an edge: a flap band's upper edge, a radio height.
struct Edge {
    double at;
    SoundId call;
};

// ---------------------------------------------------------------------------------------------
// Flaps: the call names the band the flaps have moved into. Without hydraulic pressure the
// flaps do not really move, and the position seen is taken anyway, so no call follows when the
// pressure returns.
constexpr double kFlapCallPressure = 2500;
constexpr Edge kFlapBands[] = {  // the band below each edge
    {2700, sound::Flaps_1},  {5400, sound::Flaps_2},  {8100, sound::Flaps_3}, {10900, sound::Flaps_4},
    {13600, sound::Flaps_5}, {16300, sound::Flaps_6},
};
SoundId flap_call(double position) {
    for (const Edge& b : kFlapBands)
        if (position < b.at) return b.call;
    return sound::Flaps_7;
}

// Engine start: Nh through 20 % (light-up coming) and through 66 % (stabilised), per engine.
constexpr double kStartCallNh = 20;
constexpr double kStabilisedNh = 66;

// Take-off.
constexpr double kPowerIdleTorque = 0.2;  // both below: the power has come back, the call re-arms
constexpr double kStoppedSpeed = 20;      // kt: below, the speed calls re-arm
constexpr double kEightyKnots = 80;
constexpr double kPositiveRate = 500;     // ft/min
constexpr double kEmptyWeight = 12170;    // kg, and the least the call speed is scheduled for
constexpr double kHeaviestWeight = 25000;
constexpr double kScheduleWeight = 14000;
// The rotation call speed by flap setting: speed = (weight - 14000) x slope + base.
struct CallSpeed {
    double flaps_up_to;
    double slope, base;
};
constexpr CallSpeed kCallSpeeds[] = {
    {2800, 0.00323529400765, 97.5},
    {5500, 0.00264705882353, 92.5},
    {16384, 0.00191176470588, 90.5},
};
double call_speed(double weight, double flaps) {
    for (const CallSpeed& c : kCallSpeeds)
        if (flaps <= c.flaps_up_to) return (weight - kScheduleWeight) * c.slope + c.base;
    const CallSpeed& last = kCallSpeeds[std::size(kCallSpeeds) - 1];
    return (weight - kScheduleWeight) * last.slope + last.base;
}
double takeoff_weight() {
    const double w = state::aircraft_weight_mod + kEmptyWeight - state::fuel_used_kg;
    if (!(w >= kEmptyWeight)) return kEmptyWeight;  // also a weight that is no number
    return w > kHeaviestWeight ? kHeaviestWeight : w;
}

// Radio heights: above 1000 ft the approach calls arm; below 5 ft (landed) they disarm.
constexpr double kArmHeight = 1000;
constexpr double kLandedHeight = 5;
constexpr Edge kHeightCalls[] = {  // called at or below each height
    {500, sound::Feet_01}, {400, sound::Feet_02}, {300, sound::Feet_03}, {200, sound::Feet_04},
    {100, sound::Feet_05}, {50, sound::Feet_06},  {40, sound::Feet_07},  {30, sound::Feet_08},
    {20, sound::Feet_09},  {10, sound::Feet_10},
};
constexpr int kHeightCallCount = static_cast<int>(std::size(kHeightCalls));

constexpr double kGearDown = 16383;
constexpr double kMinimumsAbove = 50;    // ft above the decision height
constexpr double kLowestDecisionHeight = 10;  // a decision height of 10 ft or less calls nothing

// ---------------------------------------------------------------------------------------------

struct Callouts {
    double last_flaps = 0;
    bool start_armed = false;
    bool start_called[4] = {};  // engine 1 at 20 %, engine 2 at 20 %, engine 1 at 66 %, engine 2 at 66 %
    // All done at install: an aircraft loaded on the runway or in the air calls nothing until
    // each call has re-armed.
    bool takeoff_called[5] = {true, true, true, true, true};
    bool gear_down_called = true;
    bool minimums_called = true;
    int next_height_call = 0;  // 0 disarmed, else 1 + the index of the next height call
};
Callouts g;

void call(SoundId id) { sound::play_once(id); }

void flap_callouts() {
    const double flaps = sim::read(SimVar::kFlapPosition);
    if (flaps != g.last_flaps && state::hyd_pressure > kFlapCallPressure) call(flap_call(flaps));
    g.last_flaps = flaps;
}

void engine_start_callouts() {
    if (g.start_armed) {
        const double nh[2] = {sim::read(SimVar::kNh1), sim::read(SimVar::kNh2)};
        constexpr SoundId kCalls[4] = {sound::Engine_Start_Callout_1, sound::Engine_Start_Callout_2,
                                       sound::Engine_Start_Callout_3, sound::Engine_Start_Callout_4};
        for (int n = 0; n < 4; ++n) {
            const double threshold = n < 2 ? kStartCallNh : kStabilisedNh;
            if (nh[n % 2] > threshold && !g.start_called[n]) {
                call(kCalls[n]);
                g.start_called[n] = true;
            }
        }
        if (nh[0] > kStabilisedNh && nh[1] > kStabilisedNh) g.start_armed = false;
    }
    // A start requested with the condition lever still at cut-off arms that engine's calls; they
    // re-arm every tick the lever stays there.
    if (state::engine_start_request == 0) return;
    if (sim::read(SimVar::kConditionLever1) == 0) {
        g.start_armed = true;
        g.start_called[0] = g.start_called[2] = false;
    }
    if (sim::read(SimVar::kConditionLever2) == 0) {
        g.start_armed = true;
        g.start_called[1] = g.start_called[3] = false;
    }
}

bool all_gear(double position, const double (&gear)[3]) {
    return gear[0] == position && gear[1] == position && gear[2] == position;
}

void takeoff_callouts(bool on_ground, double flaps, const double (&gear)[3]) {
    bool* done = g.takeoff_called;
    if (on_ground) {
        const double tq1 = sim::read(SimVar::kTorque1), tq2 = sim::read(SimVar::kTorque2);
        const double target = state::erp_target_torque;
        if (tq1 < kPowerIdleTorque && tq2 < kPowerIdleTorque) done[0] = false;
        if (target != 0 && tq1 >= target && tq2 >= target && !done[0]) {
            call(sound::Takeoff_1);
            done[0] = true;
        }
        const double ias = sim::read(SimVar::kIndicatedAirspeed);
        if (ias < kStoppedSpeed) done[1] = done[2] = false;
        if (ias >= kEightyKnots && !done[1]) {
            call(sound::Takeoff_2);
            done[1] = true;
        }
        if (ias >= call_speed(takeoff_weight(), flaps) && !done[2]) {
            call(sound::Takeoff_3);
            done[2] = true;
        }
        done[3] = false;
    }
    if (!done[3] && sim::read(SimVar::kVerticalSpeed) >= kPositiveRate) {
        call(sound::Takeoff_4);
        done[3] = true;
    }
    if (on_ground) done[4] = false;
    if (done[3] && !done[4] && all_gear(0, gear)) {
        call(sound::Takeoff_5);
        done[4] = true;
    }
}

void height_callouts(double height) {
    if (height > kArmHeight) g.next_height_call = 1;
    else if (height < kLandedHeight) g.next_height_call = 0;
    if (g.next_height_call == 0) return;
    const Edge& next = kHeightCalls[g.next_height_call - 1];
    if (height <= next.at) {
        call(next.call);
        g.next_height_call = g.next_height_call == kHeightCallCount ? 0 : g.next_height_call + 1;
    }
}

void gear_down_callout(const double (&gear)[3]) {
    if (all_gear(0, gear)) {
        g.gear_down_called = false;
    } else if (!g.gear_down_called && all_gear(kGearDown, gear)) {
        call(sound::FO_Gear_Down);
        g.gear_down_called = true;
    }
}

void minimums_callout(double height) {
    const double dh = state::selectedDH;
    if (height > dh + kMinimumsAbove) g.minimums_called = false;
    if (height < dh + kMinimumsAbove && dh > kLowestDecisionHeight && !g.minimums_called) {
        call(sound::FO_Minimums);
        g.minimums_called = true;
    }
}

// Install step 9: every call as the crew member starts the flight, the flaps as they stand.
void callouts_install() {
    g = Callouts{};
    g.last_flaps = sim::read(SimVar::kFlapPosition);
}

// Tick step 14.
void callouts_step() {
    flap_callouts();
    engine_start_callouts();
    const bool on_ground = sim::read(SimVar::kOnGround) != 0;
    const double gear[3] = {sim::read(SimVar::kGearNose), sim::read(SimVar::kGearLeft), sim::read(SimVar::kGearRight)};
    takeoff_callouts(on_ground, g.last_flaps, gear);
    const double height =
        logic::radio_altitude_ft(sim::read(SimVar::kAltitudeMetres), sim::read(SimVar::kGroundElevation));
    height_callouts(height);
    gear_down_callout(gear);
    minimums_callout(height);
}

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 9, Once, callouts_install)
KESTOVA_SYSTEM_STEP(Tick, 14, EveryTick, callouts_step)

}  // namespace kestova::systems
