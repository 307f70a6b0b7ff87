// The ground crew: once the crew orders a pushback on the Push card, the ground crew talks the
// departure through (Ground_01 to Ground_12), waits for the parking brake to come off, pushes the
// aircraft back with the simulator's own pushback, turning it one way or the other if asked, waits
// for the brake to be set again and disconnects. It runs a step every host tick whether or not the
// card is open; the tug is driven once a second.
//
// Reads:  pushback_mode, pb_distance_value; simulator variables 1 (tick counter), 60 (on the
//         ground), 323 (parking brake), 71, 72, 86 (position and heading, while pushing).
// Writes: pushback_mode (0 when the crew has gone or the aircraft is airborne, 5 when the push
//         is over), pushback_started; the pushback-in-progress flag of the ground power.
// Sends:  0x10176 (the caution panel's window, as the crew plugs in their headset), 0x100c3
//         start, 0x100d1 faster, 0x100d0 / 0x100d2 steering, 0x100cb slower, 0x100c2 stop.
// Sounds: Ground_01 ... Ground_12.
#include <cmath>

#include "module/registry.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/electrical_power.h"
#include "systems/logic/timer.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

using logic::TickTimer;
using state::KeyEvent;
using state::SimVar;

// The orders of the Push card, as pushback_mode holds them.
enum Order : int32_t { kNoOrder = 0, kCrewOnly = 1, kStraight = 2, kTurnOneWay = 3, kTurnOtherWay = 4, kPushDone = 5 };

// The crew's conversation. Each state waits its ticks since the state began (and for its
// condition), says its line and moves on.
enum class Crew : uint8_t {
    Hello = 1, Headset, Doors, Clearance, BrakeOff, Pushing, Tug, PushOver, BrakeOn, TowBar, Pin, Goodbye,
    NoPush,
};
enum class Needs : uint8_t { Nothing, BrakeReleased, BrakeSet, Pushing };
struct Line {
    double wait;  // host ticks since the state began
    Needs needs;
    bool speaks;  // the tug runs in silence
    sound::SoundId says;
};
constexpr Line kLines[] = {
    {0, Needs::Nothing, true, sound::Ground_01},         // Hello
    {29, Needs::Nothing, true, sound::Ground_02},        // Headset
    {28, Needs::Nothing, true, sound::Ground_03},        // Doors
    {33, Needs::Nothing, true, sound::Ground_04},        // Clearance
    {60, Needs::BrakeReleased, true, sound::Ground_05},  // BrakeOff
    {29, Needs::Nothing, true, sound::Ground_06},        // Pushing
    {54, Needs::Pushing, false, {}},                     // Tug
    {0, Needs::Nothing, true, sound::Ground_07},         // PushOver
    {60, Needs::BrakeSet, true, sound::Ground_08},       // BrakeOn
    {92, Needs::Nothing, true, sound::Ground_09},        // TowBar
    {42, Needs::Nothing, true, sound::Ground_10},        // Pin
    {96, Needs::Nothing, true, sound::Ground_11},        // Goodbye
    {28, Needs::Nothing, true, sound::Ground_12},        // NoPush
};
static_assert(sizeof kLines / sizeof kLines[0] == static_cast<size_t>(Crew::NoPush));
constexpr const Line& line_of(Crew c) { return kLines[static_cast<size_t>(c) - 1]; }

// The tug's pace and limits.
constexpr double kTicksPerTugStep = 18;
constexpr int kTopSpeedSteps = 5;
constexpr int kFullSteeringSteps = 4;
constexpr double kTurnBeforeEndMetres = 25;
constexpr double kTurnDegrees = 80;  // heading change at which the steering comes back
using state::kMetresPerLongitudeUnit;

struct Tug {
    double start_latitude = 0, start_longitude = 0, start_heading = 0;
    int speed_steps = 0;
    int steering_steps = 0;
    bool turn_finished = false;
};

struct Sequence {
    Crew crew = Crew::Hello;
    TickTimer waiting = TickTimer::more_than(0);
    TickTimer tug_pace = TickTimer::more_than(kTicksPerTugStep);
    int32_t previous_order = kNoOrder;
    Tug tug;
};
Sequence g;

void begin(Crew c, double now) {
    g.crew = c;
    g.waiting = TickTimer::more_than(line_of(c).wait).started_at(now);
}

void start_over() {
    g.crew = Crew::Hello;
    g.waiting = TickTimer::more_than(0);  // not running: Hello speaks at once
    g.tug_pace.stop();
    state::pushback_started = 0;
}

// How far the heading has swung from `from`, either way round, 0 to 180 degrees: a push that
// starts at 355 and ends at 75 has turned 80 degrees, not 280.
double swing(double from, double to) {
    double d = std::fmod(std::fabs(to - from), 360.0);
    return d > 180 ? 360 - d : d;
}

// One second of the tug.
void tug_step(int32_t order) {
    Tug& t = g.tug;
    const double latitude = sim::read(SimVar::kLatitude);
    const double longitude = sim::read(SimVar::kLongitude);
    const double heading = sim::read(SimVar::kHeadingRadio);
    if (state::pushback_started == 0) {
        t = Tug{latitude, longitude, heading};
        sim::send(KeyEvent::kPushbackStart, 0);
        state::pushback_started = 1;
    }
    const double east = std::fabs(t.start_longitude - longitude) * kMetresPerLongitudeUnit;
    const double north = std::fabs(t.start_latitude - latitude);
    const double travelled = std::sqrt(east * east + north * north);
    const double distance = state::pb_distance_value;
    const bool turning_order = order == kTurnOneWay || order == kTurnOtherWay;

    if (t.speed_steps < kTopSpeedSteps && !t.turn_finished) {
        sim::send(KeyEvent::kPushbackFaster, 0);
        ++t.speed_steps;
    }
    if (turning_order && t.steering_steps < kFullSteeringSteps && travelled > distance - kTurnBeforeEndMetres &&
        !t.turn_finished) {
        sim::send(order == kTurnOneWay ? KeyEvent::kPushbackSteerB : KeyEvent::kPushbackSteerA, 0);
        ++t.steering_steps;
    }
    // Without a heading (the simulator gave none) the turn cannot be judged: it comes out rather
    // than swinging the tail round for ever.
    const bool heading_known = heading >= 0 && t.start_heading >= 0;
    if (t.steering_steps > 0 && (!heading_known || swing(t.start_heading, heading) > kTurnDegrees)) {
        sim::send(order == kTurnOneWay ? KeyEvent::kPushbackSteerA : KeyEvent::kPushbackSteerB, 0);
        --t.steering_steps;
        t.turn_finished = true;
    }
    if (t.speed_steps > 1 && t.steering_steps == 0 && travelled >= distance) {
        sim::send(KeyEvent::kPushbackSlower, 0);
        --t.speed_steps;
        t.turn_finished = true;
    }
    if (travelled >= distance && t.speed_steps == 1 && t.steering_steps == 0) {
        sim::send(KeyEvent::kPushbackStop, 0);
        state::pushback_mode = kPushDone;
    }
}

// Whether the state's condition holds now; the tug's second runs here.
bool ready(const Line& l, double now) {
    switch (l.needs) {
        case Needs::Nothing: return true;
        case Needs::BrakeReleased: return sim::read(SimVar::kParkingBrake) == 0;
        case Needs::BrakeSet: return sim::read(SimVar::kParkingBrake) != 0;
        case Needs::Pushing:
            if (g.tug_pace.running() && !g.tug_pace.done(now)) return false;
            g.tug_pace.start(now);
            if (state::pushback_mode == kPushDone) return true;
            tug_step(state::pushback_mode);
            return false;
    }
    return false;
}

Crew after(Crew c) {
    switch (c) {
        case Crew::Headset: return state::pushback_mode == kCrewOnly ? Crew::NoPush : Crew::Doors;
        case Crew::NoPush: return Crew::TowBar;
        default: return static_cast<Crew>(static_cast<uint8_t>(c) + 1);
    }
}

void crew_act(double now) {
    const Line& l = line_of(g.crew);
    if (g.waiting.running() && !g.waiting.done(now)) return;
    if (!ready(l, now)) return;
    if (l.speaks) sound::play_once(l.says);
    if (g.crew == Crew::Headset) sim::send(KeyEvent::kPanelWindow4, 0);
    if (g.crew == Crew::Goodbye) {
        state::pushback_mode = kNoOrder;  // the crew has gone
        start_over();
        return;
    }
    begin(after(g.crew), now);
}

void ground_crew_install() {
    g = Sequence{};
    state::pushback_started = 0;
}

void ground_crew_step() {
    // No order, none a tick ago: the crew is not there, whatever the aircraft does.
    if (state::pushback_mode == kNoOrder && g.previous_order == kNoOrder) return;
    const double now = sim::read(SimVar::kTickCount);
    if (sim::read(SimVar::kOnGround) == 0) {
        state::pushback_mode = kNoOrder;
        start_over();
    } else if (state::pushback_mode == kNoOrder || state::pushback_mode != g.previous_order) {
        start_over();
    } else {
        set_pushback_in_progress(true);
        crew_act(now);
    }
    g.previous_order = state::pushback_mode;
}

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 5.1, Once, ground_crew_install)
KESTOVA_SYSTEM_STEP(Tick, 10, EveryTick, ground_crew_step)

}  // namespace kestova::systems
