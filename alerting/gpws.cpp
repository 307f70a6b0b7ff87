// GPWS: the ground proximity warning computer and its small panel (self-test button, guarded
// flap-override switch, glide-slope override). Every tick it works out the radio height, raises
// at most one alert of the six modes in order of priority, calls it out and asks GPWS_Light for
// the GPWS or GS light. The self-test runs even without power.
//
// Reads:  simulator variables 73 (altitude, m), 2 (ground elevation, m × 256), 65 (vertical
//         speed), 60 (on the ground), 557 (simulation time), 1 (tick), 331 (gear handle),
//         61 (airspeed), 328 (flaps), 44 and 41 (glide slope valid, deviation);
//         main_power_state, flood_light, option_sound, selectedDH.
// Writes: gpws_light (with GPWS_Light), gs_override_pos, flaps_override_pos (section GPWS).
// Sends:  nothing.  Sounds: GPWS_Mode_11 .. GPWS_Mode_60, Switch_Flip, Switch_Push.
#include "alerting/gpws.h"

#include <algorithm>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/held_reads.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::alerting::gpws {
namespace {

using namespace state;
using module::GaugeId;
namespace kit = overhead::kit;

State g{};

// ---------------------------------------------------------------------------------------------
// Element tree: the panel and the flap-override switch, lit with the floodlight.
auto g_lit_switch = kit::shown_icon(1165, 56, -5, 3, flaps_override_pos, kit::kLit);
auto g_switch = kit::shown_icon(207, 56, -5, 3, flaps_override_pos);
host::ElementHeader* g_children[kChildCount + 1] = {&g_lit_switch.header, &g_switch.header, nullptr};
host::StaticImage g_panel = module::make_root(GaugeId::GPWS, 0, g_children);
host::ElementHeader* g_elements[] = {&g_panel.header, nullptr};

KESTOVA_GAUGE_WRITES(GPWS, Shared(gpws_light), gs_override_pos, flaps_override_pos);

// ---------------------------------------------------------------------------------------------
// Heights, speeds and limits, in feet, ft/min and knots.
constexpr double kFeetPerMetre = 3.280833;
constexpr double kFeetPerGroundUnit = 0.0128157;  // the ground elevation comes in 1/256 m
constexpr double kGearDown = 16383;
constexpr double kArmingHeight = 700;
constexpr double kLowestEvaluated = 50, kHighestEvaluated = 2450;
constexpr int32_t kSecondsBetweenSamples = 5;  // a sample once the second passes the last + 5
constexpr double kLevelFlight = -100;          // ft/min: terrain closure without a descent

struct Ratio {
    double factor;
    Alert alert;
};
// Mode 1: sink rate against radio height; mode 2: height lost since the last sample against
// radio height. The first line that holds wins.
constexpr Ratio kSinkRate[] = {{12, Alert::SinkRate14}, {6, Alert::SinkRate13}, {4, Alert::SinkRate12},
                               {3, Alert::SinkRate11}};
constexpr Ratio kClosure[] = {{1, Alert::Terrain24}, {0.5, Alert::Terrain23},
                              {0.3333333333333333, Alert::Terrain22}, {0.25, Alert::Terrain21}};

constexpr double kTakeOffLossFactor = 1.1;
constexpr double kTooLowSpeedHeight = 1000, kTooLowSpeedAbove = 180;
constexpr double kTooLowGearHeight = 500, kTooLowGearBelow = 140;
constexpr double kTooLowFlapsHeight = 200, kLandingFlaps = 13600;
constexpr double kGlideSlopeValid = 1.0;
constexpr double kHardLow = 150, kHardHigh = 300, kHardDeviation = -120;
constexpr double kSoftLow = 150, kSoftHigh = 1000, kSoftDeviation = -80;
constexpr double kMinimumsLow = 50, kMinimumsHigh = 1000;

Alert modes_1_and_2(double h, double vertical_speed) {
    const double sink = -vertical_speed;
    for (const Ratio& r : kSinkRate)
        if (sink > r.factor * h) return r.alert;
    const double lost = g.ref_height - h;
    if (vertical_speed > kLevelFlight)
        for (const Ratio& r : kClosure)
            if (lost >= r.factor * h) return r.alert;
    return Alert::None;
}

Alert mode_3(double h) {
    if (!(h < kArmingHeight)) return Alert::None;
    g.max_height = std::max(g.max_height, h);
    return g.takeoff_phase && kTakeOffLossFactor * h < g.max_height ? Alert::HeightLossAfterTakeOff : Alert::None;
}

// The thrown flap-override switch tells the computer the flaps are set short of landing on
// purpose: no "too low, flaps". A stored 3 from an older settings file means the same.
bool flaps_overridden() { return flaps_override_pos >= kThrown; }

Alert mode_4(double h, bool gear_down) {
    if (!g.armed) return Alert::None;
    if (h < kTooLowSpeedHeight && sim::read(SimVar::kIndicatedAirspeed) > kTooLowSpeedAbove) return Alert::TooLowSpeed;
    if (h < kTooLowGearHeight && sim::read(SimVar::kIndicatedAirspeed) < kTooLowGearBelow && !gear_down)
        return Alert::TooLowGear;
    if (h < kTooLowFlapsHeight && gear_down && sim::read(SimVar::kFlapPosition) < kLandingFlaps && !flaps_overridden())
        return Alert::TooLowFlaps;
    return Alert::None;
}

Alert modes_5_and_6(double h, bool gear_down) {
    if (!g.armed) return Alert::None;
    if (sim::read(SimVar::kNav1GlideSlopeValid) == kGlideSlopeValid) {
        const double deviation = sim::read(SimVar::kNav1GlideSlopeDeviation);
        if (h > kHardLow && h < kHardHigh && deviation < kHardDeviation) return Alert::GlideSlopeHard;
        if (h > kSoftLow && h < kSoftHigh && deviation < kSoftDeviation && gs_override_pos == 0)
            return Alert::GlideSlopeSoft;
    }
    if (h > kMinimumsLow && h < kMinimumsHigh && gear_down && h < selectedDH) return Alert::Minimums;
    return Alert::None;
}

// A call is not repeated while its alert holds, nor does a milder call of its mode follow a more
// severe one, until the next sample clears the memory.
bool milder_after(Alert now, Alert before) {
    const int32_t n = static_cast<int32_t>(now), b = static_cast<int32_t>(before);
    return n / 10 == b / 10 && (n / 10 == 1 || n / 10 == 2) && n < b;
}

sound::SoundId call_of(Alert a) {
    switch (a) {
        case Alert::SinkRate11: return sound::GPWS_Mode_11;
        case Alert::SinkRate12: return sound::GPWS_Mode_12;
        case Alert::SinkRate13: return sound::GPWS_Mode_13;
        case Alert::SinkRate14: return sound::GPWS_Mode_14;
        case Alert::Terrain21: return sound::GPWS_Mode_21;
        case Alert::Terrain22: return sound::GPWS_Mode_22;
        case Alert::Terrain23: return sound::GPWS_Mode_23;
        case Alert::Terrain24: return sound::GPWS_Mode_24;
        case Alert::HeightLossAfterTakeOff: return sound::GPWS_Mode_30;
        case Alert::TooLowSpeed: return sound::GPWS_Mode_41;
        case Alert::TooLowGear: return sound::GPWS_Mode_42;
        case Alert::TooLowFlaps: return sound::GPWS_Mode_43;
        case Alert::GlideSlopeHard:
        case Alert::GlideSlopeSoft: return sound::GPWS_Mode_51;
        default: return sound::GPWS_Mode_60;
    }
}

void raise(Alert a) {
    g.alert = a;
    gpws_light = static_cast<int32_t>(a == Alert::GlideSlopeHard || a == Alert::GlideSlopeSoft ? Light::GlideSlope : Light::Gpws);
    bool due = a != g.previous_alert && !milder_after(a, g.previous_alert);
    if (a == Alert::Minimums) {
        due = due && !g.minimums_called;
        if (due) g.minimums_called = true;
    }
    if (due) sound::play_once(call_of(a));
}

void evaluate(int32_t second) {
    const double h = sim::read(SimVar::kAltitudeMetres) * kFeetPerMetre - sim::read(SimVar::kGroundElevation) * kFeetPerGroundUnit;
    const bool gear_down = sim::read(SimVar::kGearHandle) == kGearDown;
    const bool on_ground = sim::read(SimVar::kOnGround) != 0;

    if (second > g.ref_second + kSecondsBetweenSamples) {
        g.ref_second = second;
        g.ref_height = h;
        g.previous_alert = Alert::None;
    }
    if (on_ground) g.takeoff_phase = true;
    if (!on_ground && h > kArmingHeight) {
        g.takeoff_phase = false;
        g.max_height = 0;
    }
    if (h > kArmingHeight && !g.armed) g.armed = true;
    if (on_ground) g.armed = false;

    if (h >= kHighestEvaluated || h <= kLowestEvaluated) {
        g.alert = Alert::OutOfRange;
        gpws_light = static_cast<int32_t>(Light::Off);
    } else {
        const double vertical_speed = sim::read(SimVar::kVerticalSpeed);
        Alert a = !gear_down && g.armed ? modes_1_and_2(h, vertical_speed) : Alert::None;
        if (a == Alert::None) a = mode_3(h);
        if (a == Alert::None) a = mode_4(h, gear_down);
        if (a == Alert::None) a = modes_5_and_6(h, gear_down);
        if (a != Alert::None) {
            raise(a);
        } else {
            g.alert = Alert::InRangeNoAlert;
            gpws_light = static_cast<int32_t>(Light::Off);
            if (h > kArmingHeight) g.minimums_called = false;
        }
    }
    g.previous_alert = g.alert;
}

// ---------------------------------------------------------------------------------------------
// Self-test: the GS call, both lights for about three seconds, the sink-rate call; repeated while
// the button is held in the air, three times on the ground.
constexpr int32_t kTestIdle = 0, kTestStart = 1, kTestLights = 3, kTestSecondCall = 4;
constexpr double kLightsFrom = 18, kLightsUntil = 74, kSecondCallAfter = 72, kCycleEnd = 108;  // ticks
constexpr int32_t kGroundCycles = 3;
double g_test_start = 0;

void self_test(double tick) {
    if (g.test_step == kTestStart) {
        sound::play_once(sound::GPWS_Mode_51);
        g.test_step = kTestLights;
    }
    if (tick > g_test_start + kLightsFrom && tick < g_test_start + kLightsUntil)
        gpws_light = static_cast<int32_t>(Light::Test);
    if (g.test_step == kTestLights && tick > g_test_start + kSecondCallAfter) {
        sound::play_once(sound::GPWS_Mode_13);
        g.test_step = kTestSecondCall;
    }
    if (g.test_step == kTestSecondCall && tick > g_test_start + kCycleEnd) {
        const bool on_ground = sim::read(SimVar::kOnGround) != 0;
        if (on_ground && g.test_count == kGroundCycles - 1) {
            g.test_running = false;
            g.test_step = kTestIdle;
            return;
        }
        if (on_ground) ++g.test_count;
        g.test_step = kTestStart;
        g_test_start = tick;
    }
}

// The test button: a press starts an idle test; in the air the release stops it.
int32_t KESTOVA_HOSTCALL test_button(host::MousePoint*, uint32_t flags) {
    sim::new_reading();
    if ((flags & host::kMouseLeftClick) && !g.test_running) {
        g.test_running = true;
        g.test_step = kTestStart;
        g.test_count = 0;
        g_test_start = sim::read(SimVar::kTickCount);
    } else if ((flags & host::kMouseLeftRelease) && sim::read(SimVar::kOnGround) == 0) {
        g.test_running = false;
        g.test_step = kTestIdle;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Controls.
using kit::Click;
using kit::Kind;
constexpr kit::Control kOverrideUp{.kind = Kind::SteppingKnob, .click = Click::Flip, .position = kit::at(flaps_override_pos), .step = +1, .first = kGuardClosed, .last = kThrown, .ends = kit::Ends::StepInside};
constexpr kit::Control kOverrideDown{.kind = Kind::SteppingKnob, .click = Click::Flip, .position = kit::at(flaps_override_pos), .step = -1, .first = kGuardClosed, .last = kThrown, .ends = kit::Ends::StepInside};
constexpr kit::Control kGlideSlopeOverride{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(gs_override_pos)};

host::MouseRect g_rects[] = {
    kit::parent_rect(127, 54),
    kit::control_rect(0, 17, 30, 30, host::kCursorHand, &test_button, host::kMouseLeftClick | host::kMouseLeftRelease),
    kit::control_rect(45, 10, 34, 19, host::kCursorUp, &kit::mouse<kOverrideUp>),
    kit::control_rect(45, 30, 34, 19, host::kCursorDown, &kit::mouse<kOverrideDown>),
    kit::control_rect(95, 17, 30, 30, host::kCursorHand, &kit::mouse<kGlideSlopeOverride>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
constexpr int32_t kNoPower = 0;

void install() {
    g = State{};
    g_test_start = 0;
    settings::read_rows(GaugeId::GPWS);
}

void update(host::GaugeHeader* gauge) {
    systems::logic::lit_twin(module::child_of(gauge, kSwitch), module::child_of(gauge, kLitSwitch), flood_light);
    if (module::to_int32(main_power_state) != kNoPower) evaluate(module::to_int32(sim::read(SimVar::kSimulationTime)));
    if (g.test_running) self_test(sim::read(SimVar::kTickCount));
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::GPWS); break;
        default: break;
    }
}

}  // namespace

const State& state() { return g; }

}  // namespace kestova::alerting::gpws

KESTOVA_DEFINE_GAUGE(GPWS, kestova::alerting::gpws::g_elements, kestova::alerting::gpws::g_rects,
                     &kestova::alerting::gpws::callback);
