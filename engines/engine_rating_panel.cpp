// Engine_Rating_Panel: the glareshield panel on which the crew selects the engine rating (TO, GA,
// FLX with an assumed temperature, CLB, CRZ, MCT). The rating gives a target torque from the
// outside air temperature, altitude and airspeed, shown as the torque gauges' bug. With a
// throttle pushed fully forward the power hold holds torque at the target by moving the
// simulator's throttles, and the speed hold holds the propellers at 100 % (TO, GA, FLX, MCT) or
// 85 % by moving the propeller levers. Each landing or touchdown (the on-ground flag coming on)
// selects GA for 16 s and then TO. The rating is kept between flights.
//
// The rating logic and the holds run as a step of the systems simulator's tick, right after the
// power state (while the panel is installed): they act on this tick's power state and slow cycle
// whichever order the host calls the gauges in, so the levers move on the same ticks every
// flight. The panel's own update shows the lamps, the FLX TEMP readout and the lit overlay.
//
// Reads:  main_power_state, light_main_panel, prop1_feathered, prop2_feathered, option_sound,
//         active_erp_mode (ERP, at install); simulator variables 60 (on the ground), 557
//         (simulation time), 350 (outside air temperature, °C / 256), 74 (altitude, ft), 61
//         (indicated airspeed, kt), 128, 163 (throttles), 129, 164 (propeller levers), 629, 648
//         (torque), 701, 709 (Np).
// Writes: erp_to, erp_ga, erp_flx, erp_clb, erp_crz, erp_mct, active_erp_mode, erp_flex_temp_offset,
//         erp_throttle1_armed, erp_throttle2_armed (buttons and install); the systems step also
//         erp_target_torque, erp_power_hold.
// Sends:  0x1011c, 0x1011d (throttle set), 0x10183, 0x10184 (propeller lever set), on slow cycles.
// Sounds: Switch_Push.
#include "engines/engine_rating_panel.h"

#include "engines/engine_dial.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/logic/tick_start.h"
#include "systems/slow_cycle.h"
#include "systems/steps.h"

namespace kestova::engines::erp {
namespace {

constexpr double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr double at_most(double v, double hi) { return v > hi ? hi : v; }

constexpr double kTakeOffLimit = 102.0;
constexpr double kGoAround = 102.0;
constexpr double kClimbLimit = 85.5;
constexpr double kCruiseLimit = 82.3;
constexpr double kMaxContinuous = 87.5;
constexpr double kUptrim = 5;
constexpr double kTargetCeiling = 120;

double take_off(double t, double h) { return at_most(0.17222222 * t + 83.9 + 0.00176923 * h, kTakeOffLimit); }

// Climb and cruise fall with temperature and, above 15000 ft, with height; speed above 140 kt
// asks for more.
double climb_cruise(double t, double d, double v, double k) {
    return -0.267321428572 * t + (69.8 - k * d) + (v - 140) * (1.1764705882e-06 * d + 0.129411764706);
}

}  // namespace

double target_torque_percent(Rating rating, const Conditions& c) {
    double t = c.oat_celsius, h = c.altitude_feet, d = h - 15000;
    double target = 0;
    switch (rating) {
        case Rating::TakeOff: target = take_off(t, h); break;
        case Rating::FlexTakeOff: target = take_off(t + c.flex_offset, h); break;
        case Rating::GoAround: target = kGoAround; break;
        case Rating::Climb: target = at_most(1.05 * climb_cruise(t, d, c.airspeed_knots, 0.00252), kClimbLimit); break;
        case Rating::Cruise:
            target = at_most(0.97 * climb_cruise(t, d, c.airspeed_knots, d > 0 ? 0.00252 : 0.00033), kCruiseLimit);
            break;
        case Rating::MaxContinuous: target = kMaxContinuous; break;
        case Rating::None: target = 0; break;
    }
    if (!c.on_ground && c.a_prop_feathered) return at_most(target + kUptrim, kTakeOffLimit);
    return clamp(target, 0, kTargetCeiling);
}

namespace {

using namespace state;
using host::ElementHeader;
namespace kit = overhead::kit;

constexpr double* kFlags[] = {&erp_to, &erp_ga, &erp_flx, &erp_clb, &erp_crz, &erp_mct};
constexpr int kRatings = 6;

void select_only(Rating r) {
    for (int i = 0; i < kRatings; ++i) *kFlags[i] = (i + 1 == static_cast<int>(r)) ? 1 : 0;
}

// The first rating set, in panel order. Each flag is asked by name: the step runs every tick,
// and a walk through the table of flags costs twice as much.
Rating selected() {
    if (erp_to != 0) return Rating::TakeOff;
    if (erp_ga != 0) return Rating::GoAround;
    if (erp_flx != 0) return Rating::FlexTakeOff;
    if (erp_clb != 0) return Rating::Climb;
    if (erp_crz != 0) return Rating::Cruise;
    if (erp_mct != 0) return Rating::MaxContinuous;
    return Rating::None;
}
static_assert(kRatings == 6 && kFlags[0] == &erp_to && kFlags[1] == &erp_ga && kFlags[2] == &erp_flx &&
              kFlags[3] == &erp_clb && kFlags[4] == &erp_crz && kFlags[5] == &erp_mct);

double oat_celsius() { return sim::read(SimVar::kOutsideAirTemperature) * 256; }

module::ReadoutMemo g_flex_temp_written;

double KESTOVA_HOSTCALL flex_temp(ElementHeader* e) {
    return dial::show_once<&dial::temperature_text>(g_flex_temp_written, e, oat_celsius() + erp_flex_temp_offset);
}

host::StaticImage g_overlay = kit::image(232, 0, 0, kit::kLit);
host::String g_flex_temp = dial::readout({{76, 17, 24, 12}, 3}, &flex_temp);
auto g_to = kit::shown_icon(233, 12, 21, 2, erp_to, kit::kLit);
auto g_ga = kit::shown_icon(233, 33, 21, 2, erp_ga, kit::kLit);
auto g_flx = kit::shown_icon(233, 54, 21, 2, erp_flx, kit::kLit);
auto g_clb = kit::shown_icon(233, 12, 40, 2, erp_clb, kit::kLit);
auto g_crz = kit::shown_icon(233, 33, 40, 2, erp_crz, kit::kLit);
auto g_mct = kit::shown_icon(233, 54, 40, 2, erp_mct, kit::kLit);
ElementHeader* g_children[kChildCount + 1] = {&g_overlay.header, &g_flex_temp.header, &g_to.header, &g_ga.header,
                                              &g_flx.header,     &g_clb.header,       &g_crz.header, &g_mct.header,
                                              nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::Engine_Rating_Panel, 0, g_children);

KESTOVA_GAUGE_WRITES(Engine_Rating_Panel, Shared(erp_to), Shared(erp_ga), Shared(erp_flx), Shared(erp_clb),
                     Shared(erp_crz), Shared(erp_mct), Shared(active_erp_mode), erp_flex_temp_offset,
                     Shared(erp_throttle1_armed), Shared(erp_throttle2_armed));

// ---------------------------------------------------------------------------------------------
// Buttons: a rating button selects its rating alone, or, lit, deselects it.

template <Rating R>
void after_rating() {
    if (*kFlags[static_cast<int>(R) - 1] != 0) select_only(R);
}

using kit::Click;
using kit::Kind;
template <Rating R>
constexpr kit::Control kRatingButton{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(*kFlags[static_cast<int>(R) - 1]), .after = &after_rating<R>};
constexpr kit::Control kFlexColder{.kind = Kind::SteppingKnob, .click = Click::Push, .position = kit::at(erp_flex_temp_offset), .step = -1, .first = -99, .last = 99, .ends = kit::Ends::StepInside};
constexpr kit::Control kFlexWarmer{.kind = Kind::SteppingKnob, .click = Click::Push, .position = kit::at(erp_flex_temp_offset), .step = +1, .first = -99, .last = 99, .ends = kit::Ends::StepInside};

using host::kCursorHand;
host::MouseRect g_rects[] = {
    kit::parent_rect(114, 58),
    kit::control_rect(9, 10, 19, 17, kCursorHand, &kit::mouse<kRatingButton<Rating::TakeOff>>),
    kit::control_rect(30, 10, 19, 17, kCursorHand, &kit::mouse<kRatingButton<Rating::GoAround>>),
    kit::control_rect(51, 10, 19, 17, kCursorHand, &kit::mouse<kRatingButton<Rating::FlexTakeOff>>),
    kit::control_rect(9, 29, 19, 17, kCursorHand, &kit::mouse<kRatingButton<Rating::Climb>>),
    kit::control_rect(30, 29, 19, 17, kCursorHand, &kit::mouse<kRatingButton<Rating::Cruise>>),
    kit::control_rect(51, 29, 19, 17, kCursorHand, &kit::mouse<kRatingButton<Rating::MaxContinuous>>),
    kit::control_rect(73, 34, 15, 20, kCursorHand, &kit::mouse<kFlexColder>),
    kit::control_rect(89, 34, 15, 20, kCursorHand, &kit::mouse<kFlexWarmer>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// The holds.

constexpr double kArmedThrottle = 16200;    // a throttle pushed fully forward
constexpr double kOverrideDistance = 2000;  // the crew has moved throttle 1 off the command
constexpr double kOverrideLow = 1000;
constexpr double kOverrideHigh = 16000;
constexpr double kLeverTravel = 16384;
constexpr double kPowerGain = 15000;
constexpr double kPowerStepLimit = 200;
constexpr double kSpeedGain = 60000;
constexpr double kDamping = 0.6;
constexpr double kFullSpeed = 1.0;
constexpr double kReducedSpeed = 0.85;
constexpr double kAutoSelectSeconds = 16;

struct Engine {
    SimVar throttle, prop_lever, torque, np;
    state::KeyEvent throttle_event, prop_event;
    double* armed;
    int32_t (*feathered)();  // as the tick began: the propeller control panel writes it on its own tick
};
const Engine kEngines[2] = {
    {SimVar::kThrottle1, SimVar::kPropLever1, SimVar::kTorque1, SimVar::kNp1, KeyEvent::kThrottle1Set,
     KeyEvent::kPropLever1Position, &erp_throttle1_armed, &systems::logic::as_tick_began<prop1_feathered>},
    {SimVar::kThrottle2, SimVar::kPropLever2, SimVar::kTorque2, SimVar::kNp2, KeyEvent::kThrottle2Set,
     KeyEvent::kPropLever2Position, &erp_throttle2_armed, &systems::logic::as_tick_began<prop2_feathered>},
};

// A controller on one lever: the step grows with the square of the error and is damped by the
// error's fall since the last step.
struct LeverHold {
    double command = 0;
    double previous_error = 0;

    void step(double error, double gain, double limit, state::KeyEvent event) {
        double d = previous_error - error;
        double s = (d - kDamping * error) * error * gain;
        if (limit > 0) s = clamp(s, -limit, limit);
        command = clamp(error >= 0 ? command + s : command - s, 0, kLeverTravel);
        sim::send(event, module::to_uint32(command));
        previous_error = error;
    }
};

struct Panel {
    LeverHold power[2];
    LeverHold speed[2];
    double np_target = 0;  // erp_np_target
    double auto_select_state = 0;
    double auto_select_time = 0;
    bool installed = false;
};
Panel g;

// The clock is read only while a touchdown's go-around is being timed: on the ground before
// that, and all through a flight, nothing here needs it.
void automatic_selection(bool on_ground) {
    if (!on_ground) {
        g.auto_select_state = 2;
    } else if (g.auto_select_state == 2) {
        select_only(Rating::GoAround);
        g.auto_select_state = 1;
        g.auto_select_time = sim::read(SimVar::kSimulationTime) + kAutoSelectSeconds;
    }
    if (g.auto_select_state == 1 && sim::read(SimVar::kSimulationTime) > g.auto_select_time) {
        select_only(Rating::TakeOff);
        g.auto_select_state = 0;
    }
}

void set_lamps_shown(host::GaugeHeader* gauge, bool shown) {
    for (Child c : {kToLamp, kGaLamp, kFlxLamp, kClbLamp, kCrzLamp, kMctLamp})
        module::set_shown(module::child_of(gauge, c), shown);
}

// Only the take-off, flexible take-off, climb and cruise targets follow the air the aircraft
// is in; the others are fixed, and without a rating the target is none.
bool follows_the_air(Rating rating) {
    return rating == Rating::TakeOff || rating == Rating::FlexTakeOff || rating == Rating::Climb ||
           rating == Rating::Cruise;
}

// The target torque as a fraction, in the air the aircraft is in.
double target_torque(Rating rating, bool on_ground, bool a_prop_feathered) {
    Conditions c{0, 0, 0, erp_flex_temp_offset, on_ground, a_prop_feathered};
    if (follows_the_air(rating)) {
        c.oat_celsius = oat_celsius();
        c.altitude_feet = sim::read(SimVar::kAltitudeFeet);
        c.airspeed_knots = sim::read(SimVar::kIndicatedAirspeed);
    }
    return target_torque_percent(rating, c) * 0.01;
}

void holds(Rating rating, bool slow_cycle, bool on_ground) {
    // A feathered propeller trims the target only in flight: on the ground the flags are not asked.
    const bool a_prop_feathered = !on_ground && (kEngines[0].feathered() == 1 || kEngines[1].feathered() == 1);
    // Without a rating, and with both propellers turning or on the ground, the target is none.
    erp_target_torque =
        rating == Rating::None && !a_prop_feathered ? 0 : target_torque(rating, on_ground, a_prop_feathered);

    double throttle[2];
    for (int i = 0; i < 2; ++i) {
        throttle[i] = sim::read(kEngines[i].throttle);
        if (throttle[i] >= kArmedThrottle && *kEngines[i].armed == 0) *kEngines[i].armed = 1;
    }
    // Torque, propeller speed and the propeller levers matter only on the tick the hold takes the
    // levers and on the slow cycles it moves them.
    bool engaging =
        rating != Rating::None && erp_power_hold == 0 && (erp_throttle1_armed != 0 || erp_throttle2_armed != 0);
    double lever[2] = {}, torque[2] = {}, np[2] = {};
    // The hold engages once a flight and moves the levers twice a second: the ticks in between
    // run straight past that code.
    if (engaging || slow_cycle) [[unlikely]]
        for (int i = 0; i < 2; ++i) {
            lever[i] = sim::read(kEngines[i].prop_lever);
            torque[i] = sim::read(kEngines[i].torque);
            np[i] = sim::read(kEngines[i].np);
        }
    if (engaging) [[unlikely]] {
        erp_power_hold = 1;
        for (int i = 0; i < 2; ++i) {
            g.power[i] = {throttle[i], torque[i] - erp_target_torque};
            g.speed[i] = {lever[i], np[i] - g.np_target};
        }
    }
    bool full_speed = rating == Rating::TakeOff || rating == Rating::GoAround || rating == Rating::FlexTakeOff ||
                      rating == Rating::MaxContinuous;
    g.np_target = full_speed ? kFullSpeed : kReducedSpeed;

    // Only throttle 1 is watched for the crew taking over.
    double off_command = throttle[0] - g.power[0].command;
    if ((off_command > kOverrideDistance || off_command < -kOverrideDistance) && throttle[0] > kOverrideLow &&
        throttle[0] < kOverrideHigh) [[unlikely]] {
        erp_throttle1_armed = erp_throttle2_armed = erp_power_hold = 0;
    }
    if (slow_cycle && erp_power_hold == 1) [[unlikely]]
        for (int i = 0; i < 2; ++i)
            if (*kEngines[i].armed != 0)
                g.power[i].step(torque[i] - erp_target_torque, kPowerGain, kPowerStepLimit, kEngines[i].throttle_event);
    if (rating == Rating::None) erp_power_hold = 0;
    if (slow_cycle) [[unlikely]]
        for (int i = 0; i < 2; ++i)
            if (kEngines[i].feathered() == 0)
                g.speed[i].step(np[i] - g.np_target, kSpeedGain, 0, kEngines[i].prop_event);
}

// The panel's logic, each tick while it is installed.
void rating_panel_step() {
    if (!g.installed) return;
    const bool on_ground = sim::read(SimVar::kOnGround) != 0;
    automatic_selection(on_ground);
    // The buttons are not pressed during the step, and the holds select nothing: the rating
    // found here is the one the step leaves.
    Rating rating = selected();
    switch (module::to_int32(main_power_state)) {
        case 0:
            // Without power the panel forgets the rating.
            select_only(Rating::None);
            rating = Rating::None;
            erp_power_hold = 0;
            break;
        case 2: holds(rating, systems::slow_cycle_this_tick(), on_ground); break;
        default: break;
    }
    active_erp_mode = static_cast<int32_t>(rating);
}

// The panel's pictures follow the power state, the FLX selection and the panel lights alone, and
// nothing else shows or hides them: the pass runs again only when one of those has changed (or
// after the panel's install). Each state's pass sets the same pictures the same way every time,
// so a repeat would change nothing, the lamps left standing without power included.
void update(host::GaugeHeader* gauge) {
    const int32_t power = module::to_int32(main_power_state);
    const int32_t power_case = power >= 0 && power <= 2 ? power : 3;
    const bool flex_shown = power == 2 && erp_flx != 0;
    const bool overlay_lit = systems::logic::lit(light_main_panel);
    if (!systems::logic::visibility_inputs_changed(gauge, 1 + power_case + 4 * flex_shown + 8 * overlay_lit)) return;
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    switch (power) {
        case 0: module::hide(child(kFlexTempReadout)); break;  // the lamps stay, dark
        case 1:
            module::hide(child(kFlexTempReadout));
            set_lamps_shown(gauge, false);
            break;
        case 2:
            module::set_shown(child(kFlexTempReadout), flex_shown);
            set_lamps_shown(gauge, true);
            break;
        default: break;
    }
    systems::logic::show_if(child(kLitOverlay), overlay_lit);
}

void install() {
    g_flex_temp_written.forget();  // the host may hand over a new buffer
    settings::read_rows(module::GaugeId::Engine_Rating_Panel);
    int32_t stored = active_erp_mode;
    select_only(stored >= 1 && stored <= kRatings ? static_cast<Rating>(stored) : Rating::None);
    erp_throttle1_armed = erp_throttle2_armed = 0;
    erp_flex_temp_offset = 0;
    g.auto_select_state = 0;
    g.power[0].command = g.power[1].command = 0;
    g.installed = true;
}

// Folded into the gauge's entry, as the host calls it twice a frame.
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill:
            settings::write_rows(module::GaugeId::Engine_Rating_Panel);
            g.installed = false;
            break;
        default: break;
    }
}

}  // namespace

host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// After the power state (tick step 6), before the fuel effects.
KESTOVA_SYSTEM_STEP(Tick, 6.1, EveryTick, rating_panel_step)

}  // namespace kestova::engines::erp

KESTOVA_DEFINE_GAUGE(Engine_Rating_Panel, kestova::engines::erp::g_elements, kestova::engines::erp::g_rects,
                     &kestova::engines::erp::callback);
