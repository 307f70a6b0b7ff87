// Flight_Mode_Panel: the glareshield panel from which the crew flies the autopilot and the flight
// director. It stands between the crew and the simulator's own autopilot: its buttons keep the
// panel's modes (armed apart from active) and send the autopilot's key events; every slow cycle
// it captures the selected altitude, flies the airspeed mode by steering the vertical-speed
// reference, keeps the simulator's flight director on while any mode is active, and disengages
// the autopilot when no command channel is selected or the buses are dead. It also carries the
// two course knobs, the heading knob, the altitude-select knob and readout, AP ENGAGE and the two
// command channel buttons.
//
// Reads:  main_power_state, light_glareshield, option_sound, slow_cycle_tick; simulator
//         variables 1 (ticks), 42 (NAV 1 station), 61 (IAS), 65 (vertical speed), 74 (altitude),
//         103, 104, 106, 111, 112, 113 (autopilot, wing leveler, heading, glideslope, approach
//         and back-course holds), 116 (airspeed reference), 792 (flight director).
// Writes: ap_altitude, ap_left_state, ap_right_state (FLIGHTMODE keys), ap_ref_mode,
//         fmp_lateral_modes, fmp_vertical_modes, fd_bars_hidden (with the EFIS control panel).
// Sends:  the autopilot's mode, reference and hold events, course and heading steps, autopilot
//         disengage, wing leveler off, flight director toggle.  Sounds: Switch_Push.

#include "efis/flight_mode_panel.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/readout_text.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/slow_cycle.h"

namespace kestova::efis::flight_mode {
namespace {

namespace kit = overhead::kit;
namespace logic = systems::logic;
using host::ElementHeader;
using module::GaugeId;
using state::KeyEvent;
using state::SimVar;

// ---------------------------------------------------------------------------------------------
// The panel's own modes. They live while the module is loaded; a new flight starts with all off.
struct Modes {
    bool sby = false;   // standby: no mode, bars removed
    bool nav = false;   // course capture selected
    bool vapp = false;  // VOR approach selected
    bool asel = false;  // altitude select armed
    bool alt = false;   // altitude hold
    bool vs = false;    // vertical-speed mode
    bool ias = false;   // airspeed mode
};
Modes g_modes;

// The airspeed law's memory: the previous speed error (kt) and the vertical-speed command
// (ft/min) it steers.
double g_previous_error = 0;
double g_commanded_vs = 0;
double g_altitude_knob_deadline = 0;

bool held(SimVar v) { return sim::read(v) != 0; }

// The NAV 1 station is a localiser: its code flags carry the localiser bit.
bool nav1_is_localiser() {
    constexpr int32_t kLocaliserBit = 2;
    int32_t flags = sim::read_int(SimVar::kNav1StationFlags);
    return flags > 0 && (flags & kLocaliserBit) != 0;
}

void send_int(KeyEvent event, int32_t value) { sim::send(event, static_cast<uint32_t>(value)); }

// ---------------------------------------------------------------------------------------------
// Lamps and the altitude readout.
template <bool Modes::*Mode>
double KESTOVA_HOSTCALL mode_lamp(ElementHeader*) {
    return g_modes.*Mode ? 1 : 0;
}
// The lamps of the modes the simulator holds show its own flags.
template <SimVar V>
double KESTOVA_HOSTCALL simulator_lamp(ElementHeader*) {
    return held(V) ? 1 : 0;
}

double KESTOVA_HOSTCALL altitude_readout(ElementHeader* e) {
    char text[16];
    *module::put_int(text, module::to_int32(state::ap_altitude), 5) = '\0';
    module::write_text(reinterpret_cast<host::String*>(e), text);
    return state::ap_altitude;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the frame and, in the order of flight_mode_panel.h, its children.
host::StaticImage g_lit_legends = kit::image(184, 1, 1, kit::kLit);
host::StaticImage g_course1_index = kit::image(185, 22, 37);
host::StaticImage g_course2_index = kit::image(185, 337, 37);
host::StaticImage g_heading_index = kit::image(186, 205, 41);
host::String g_altitude = kit::readout(270, 21, 47, 18, 5, &altitude_readout);
host::Icon g_sby_lamp = kit::icon(191, 41, 29, 2, &mode_lamp<&Modes::sby>, kit::kLit);
host::Icon g_hdg_lamp = kit::icon(191, 67, 29, 2, &simulator_lamp<SimVar::kHeadingHoldEngaged>, kit::kLit);
host::Icon g_nav_lamp = kit::icon(191, 93, 29, 2, &mode_lamp<&Modes::nav>, kit::kLit);
host::Icon g_bc_lamp = kit::icon(191, 119, 29, 2, &simulator_lamp<SimVar::kBackCourseHoldEngaged>, kit::kLit);
host::Icon g_vapp_lamp = kit::icon(191, 145, 29, 2, &mode_lamp<&Modes::vapp>, kit::kLit);
host::Icon g_asel_lamp = kit::icon(191, 41, 59, 2, &mode_lamp<&Modes::asel>, kit::kLit);
host::Icon g_alt_lamp = kit::icon(191, 67, 59, 2, &mode_lamp<&Modes::alt>, kit::kLit);
host::Icon g_gs_lamp = kit::icon(191, 93, 59, 2, &simulator_lamp<SimVar::kGlideSlopeHoldEngaged>, kit::kLit);
host::Icon g_vs_lamp = kit::icon(191, 119, 59, 2, &mode_lamp<&Modes::vs>, kit::kLit);
host::Icon g_ias_lamp = kit::icon(191, 145, 59, 2, &mode_lamp<&Modes::ias>, kit::kLit);
host::Icon g_engage_lamp = kit::icon(193, 230, 68, 2, &simulator_lamp<SimVar::kAutopilotEngaged>, kit::kLit);
auto g_left_lamp = kit::shown_icon(187, 227, 14, 2, state::ap_left_state, kit::kLit);
auto g_right_lamp = kit::shown_icon(189, 244, 14, 2, state::ap_right_state, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_legends.header, &g_course1_index.header, &g_course2_index.header, &g_heading_index.header,
    &g_altitude.header,    &g_sby_lamp.header,      &g_hdg_lamp.header,      &g_nav_lamp.header,
    &g_bc_lamp.header,     &g_vapp_lamp.header,     &g_asel_lamp.header,     &g_alt_lamp.header,
    &g_gs_lamp.header,     &g_vs_lamp.header,       &g_ias_lamp.header,      &g_engage_lamp.header,
    &g_left_lamp.header,   &g_right_lamp.header,    nullptr,
};
host::StaticImage g_frame = module::make_root(GaugeId::Flight_Mode_Panel, host::kImageTransparent, g_children);
ElementHeader* g_elements[] = {&g_frame.header, nullptr};

// Its FLIGHTMODE keys, what it publishes for the displays, and the flight-director bars the EFIS
// control panel's FD button also sets.
KESTOVA_GAUGE_WRITES(Flight_Mode_Panel, ap_ref_mode, fmp_lateral_modes, fmp_vertical_modes, ap_altitude,
                     ap_left_state, ap_right_state, Shared(fd_bars_hidden));

// ---------------------------------------------------------------------------------------------
// Mode buttons. Pressing a mode brings the bars back and leaves standby.
void select_mode() {
    state::fd_bars_hidden = 0;
    g_modes.sby = false;
}

// The vertical-speed bit stands in the published set until the next update recomputes it.
void mark_vertical_speed() { state::fmp_vertical_modes |= vertical::kVerticalSpeed; }

void sby_pressed() {
    g_modes.sby = true;
    state::fd_bars_hidden = 1;
    for (KeyEvent e : {KeyEvent::kStandbyHoldOffA, KeyEvent::kStandbyHoldOffB, KeyEvent::kApproachHoldOff,
                       KeyEvent::kNavHoldOff, KeyEvent::kLocaliserHoldOff, KeyEvent::kVerticalHoldOff,
                       KeyEvent::kStandbyHoldOffC})
        sim::send(e);
    g_modes.vapp = g_modes.nav = g_modes.alt = g_modes.asel = g_modes.vs = g_modes.ias = false;
}

void hdg_pressed() {
    select_mode();
    sim::send(KeyEvent::kHeadingHoldOn);
}

void nav_pressed() {
    if (held(SimVar::kApproachHoldEngaged)) {
        g_modes.nav = false;
        sim::send(KeyEvent::kApproachHoldOff);
        return;
    }
    select_mode();
    if (g_modes.nav) {
        g_modes.nav = false;
        sim::send(KeyEvent::kNavHoldOff);
        sim::send(KeyEvent::kLocaliserHoldOff);
    } else {
        g_modes.nav = true;
        sim::send(nav1_is_localiser() ? KeyEvent::kLocaliserHold : KeyEvent::kNav1Hold);
    }
}

void bc_pressed() {
    select_mode();
    sim::send(KeyEvent::kBackCourseHold);
}

void vapp_pressed() {
    if (g_modes.vapp) {
        g_modes.vapp = false;
        return;
    }
    g_modes.vapp = true;
    g_modes.nav = false;
    select_mode();
    sim::send(KeyEvent::kNav1Hold);
}

void asel_pressed() {
    bool speed_mode = g_modes.vs || g_modes.ias;
    if (g_modes.asel) {
        g_modes.asel = false;
        if (!speed_mode) sim::send(KeyEvent::kVerticalHoldOff);
        return;
    }
    g_modes.asel = true;
    g_modes.alt = false;
    select_mode();
    if (speed_mode)
        send_int(KeyEvent::kAltitudeRefSet, module::to_int32(state::ap_altitude));
    else
        sim::send(KeyEvent::kVerticalHoldOff);
    mark_vertical_speed();
}

void alt_pressed() {
    if (g_modes.alt) {
        g_modes.alt = false;
        sim::send(KeyEvent::kVerticalHoldOff);
        return;
    }
    g_modes.alt = true;
    g_modes.asel = g_modes.vs = g_modes.ias = false;
    select_mode();
    // The altitude now, to the nearest hundred feet.
    int32_t a = module::to_int32(sim::read(SimVar::kAltitudeFeet)) + 50;
    send_int(KeyEvent::kVerticalSpeedRefSet, 0);
    send_int(KeyEvent::kAltitudeRefSet, a - a % 100);
    sim::send(KeyEvent::kVerticalHoldOn);
    mark_vertical_speed();
}

void gs_pressed() {
    if (held(SimVar::kApproachHoldEngaged)) {
        sim::send(KeyEvent::kApproachHoldOff);
        sim::send(nav1_is_localiser() ? KeyEvent::kLocaliserHold : KeyEvent::kNav1Hold);
        return;
    }
    g_modes.nav = true;
    select_mode();
    sim::send(KeyEvent::kApproachHold);
}

void vs_pressed() {
    if (g_modes.vs) {
        g_modes.vs = false;
        sim::send(KeyEvent::kVerticalHoldOff);
        return;
    }
    g_modes.vs = true;
    g_modes.ias = g_modes.alt = false;
    select_mode();
    send_int(KeyEvent::kAltitudeRefSet, module::to_int32(state::ap_altitude));
    // The present vertical speed, cut toward zero to a whole hundred feet a minute.
    int32_t v = module::to_int32(sim::read(SimVar::kVerticalSpeed));
    send_int(KeyEvent::kVerticalSpeedRefSet, v - v % 100);
    sim::send(KeyEvent::kVerticalHoldOn);
}

void ias_pressed() {
    if (g_modes.ias) {
        g_modes.ias = false;
        sim::send(KeyEvent::kVerticalHoldOff);
        return;
    }
    g_modes.ias = true;
    g_modes.vs = g_modes.alt = false;
    select_mode();
    send_int(KeyEvent::kAirspeedRefSet, module::to_int32(sim::read(SimVar::kIndicatedAirspeed)));
    send_int(KeyEvent::kAltitudeRefSet, 0);
    send_int(KeyEvent::kVerticalSpeedRefSet, 0);
    sim::send(KeyEvent::kVerticalHoldOn);
    mark_vertical_speed();
}

// One command channel at a time, or none.
void left_command_pressed() {
    if (state::ap_left_state == 1.0) {
        state::ap_left_state = 0;
    } else {
        state::ap_left_state = 1.0;
        state::ap_right_state = 0;
    }
}
void right_command_pressed() {
    if (state::ap_right_state == 1.0) {
        state::ap_right_state = 0;
    } else {
        state::ap_right_state = 1.0;
        state::ap_left_state = 0;
    }
}

// The altitude-select knob: 100 ft a click, 300 ft while the clicks come fast. The limit is
// tested before the step, so a fast step may carry the value up to 200 ft past it.
constexpr double kAltitudeSlowStep = 100, kAltitudeFastStep = 300;
constexpr double kAltitudeLowest = 100, kAltitudeHighest = 50000;
constexpr double kFastClickTicks = 5;

void altitude_knob(double direction) {
    double now = sim::read(SimVar::kTickCount);
    double step = g_altitude_knob_deadline > now ? kAltitudeFastStep : kAltitudeSlowStep;
    if (direction < 0 && state::ap_altitude >= kAltitudeLowest) state::ap_altitude -= step;
    if (direction > 0 && state::ap_altitude < kAltitudeHighest) state::ap_altitude += step;
    g_altitude_knob_deadline = now + kFastClickTicks;
}
void altitude_down() { altitude_knob(-1); }
void altitude_up() { altitude_knob(+1); }

// ---------------------------------------------------------------------------------------------
// Controls: each a kit row. The buttons push; the knobs are silent and repeat while held.
using kit::Click;
using kit::Kind;

constexpr kit::Control knob(KeyEvent event) {
    return {.kind = Kind::SetValue, .click = Click::None, .key_event = event};
}
constexpr kit::Control button(void (*pressed)()) {
    return {.kind = Kind::SetValue, .click = Click::Push, .after = pressed};
}

constexpr kit::Control kCourse1Down = knob(KeyEvent::kNav1ObsDown);
constexpr kit::Control kCourse1Up = knob(KeyEvent::kNav1ObsUp);
constexpr kit::Control kCourse2Down = knob(KeyEvent::kNav2ObsDown);
constexpr kit::Control kCourse2Up = knob(KeyEvent::kNav2ObsUp);
constexpr kit::Control kHeadingDown = knob(KeyEvent::kHeadingBugDown);
constexpr kit::Control kHeadingUp = knob(KeyEvent::kHeadingBugUp);
constexpr kit::Control kAltitudeDown{.kind = Kind::SetValue, .click = Click::None, .after = &altitude_down};
constexpr kit::Control kAltitudeUp{.kind = Kind::SetValue, .click = Click::None, .after = &altitude_up};
constexpr kit::Control kSby = button(&sby_pressed);
constexpr kit::Control kHdg = button(&hdg_pressed);
constexpr kit::Control kNav = button(&nav_pressed);
constexpr kit::Control kBc = button(&bc_pressed);
constexpr kit::Control kVapp = button(&vapp_pressed);
constexpr kit::Control kAsel = button(&asel_pressed);
constexpr kit::Control kAlt = button(&alt_pressed);
constexpr kit::Control kGs = button(&gs_pressed);
constexpr kit::Control kVs = button(&vs_pressed);
constexpr kit::Control kIas = button(&ias_pressed);
constexpr kit::Control kApEngage{.kind = Kind::SetValue, .click = Click::Push, .key_event = KeyEvent::kAutopilotToggle};
constexpr kit::Control kLeftCommand = button(&left_command_pressed);
constexpr kit::Control kRightCommand = button(&right_command_pressed);

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;
using kit::kRepeatMask;

host::MouseRect g_rects[] = {
    kit::parent_rect(350, 82),
    kit::control_rect(9, 15, 13, 52, kCursorDown, &kit::mouse<kCourse1Down>, kRepeatMask),
    kit::control_rect(23, 15, 13, 52, kCursorUp, &kit::mouse<kCourse1Up>, kRepeatMask),
    kit::control_rect(324, 15, 13, 52, kCursorDown, &kit::mouse<kCourse2Down>, kRepeatMask),
    kit::control_rect(337, 15, 13, 52, kCursorUp, &kit::mouse<kCourse2Up>, kRepeatMask),
    kit::control_rect(195, 15, 13, 52, kCursorDown, &kit::mouse<kHeadingDown>, kRepeatMask),
    kit::control_rect(208, 15, 13, 52, kCursorUp, &kit::mouse<kHeadingUp>, kRepeatMask),
    kit::control_rect(265, 13, 28, 67, kCursorDown, &kit::mouse<kAltitudeDown>, kRepeatMask),
    kit::control_rect(293, 13, 28, 67, kCursorUp, &kit::mouse<kAltitudeUp>, kRepeatMask),
    kit::control_rect(38, 15, 22, 22, kCursorHand, &kit::mouse<kSby>),
    kit::control_rect(64, 15, 22, 22, kCursorHand, &kit::mouse<kHdg>),
    kit::control_rect(90, 15, 22, 22, kCursorHand, &kit::mouse<kNav>),
    kit::control_rect(116, 15, 22, 22, kCursorHand, &kit::mouse<kBc>),
    kit::control_rect(142, 15, 22, 22, kCursorHand, &kit::mouse<kVapp>),
    kit::control_rect(38, 45, 22, 22, kCursorHand, &kit::mouse<kAsel>),
    kit::control_rect(64, 45, 22, 22, kCursorHand, &kit::mouse<kAlt>),
    kit::control_rect(90, 45, 22, 22, kCursorHand, &kit::mouse<kGs>),
    kit::control_rect(116, 45, 22, 22, kCursorHand, &kit::mouse<kVs>),
    kit::control_rect(142, 45, 22, 22, kCursorHand, &kit::mouse<kIas>),
    kit::control_rect(226, 55, 26, 22, kCursorHand, &kit::mouse<kApEngage>),
    kit::control_rect(224, 11, 13, 20, kCursorHand, &kit::mouse<kLeftCommand>),
    kit::control_rect(241, 11, 13, 20, kCursorHand, &kit::mouse<kRightCommand>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

// A command channel is selected (exactly 1) or not: a hand-edited file's other values start off.
void hold_to_channel(double& channel) {
    if (channel != 0.0 && channel != 1.0) channel = 0;
}

void install() {
    settings::read_rows(GaugeId::Flight_Mode_Panel);
    hold_to_channel(state::ap_left_state);
    hold_to_channel(state::ap_right_state);
    g_modes.nav = false;
    g_modes.sby = false;
}

// Altitude capture: within 200 ft of the selected altitude, the armed select becomes the hold.
constexpr double kCaptureBand = 200;

void capture_altitude() {
    double a = sim::read(SimVar::kAltitudeFeet);
    double selected = state::ap_altitude;
    bool near = (a < selected && a + kCaptureBand > selected) || (a >= selected && a - kCaptureBand < selected);
    if (near) {
        g_modes.asel = false;
        g_modes.alt = true;
        g_modes.vs = g_modes.ias = false;
        send_int(KeyEvent::kVerticalSpeedRefSet, 0);
    }
    send_int(KeyEvent::kAltitudeRefSet, module::to_int32(selected));
}

// The airspeed law: the panel flies the reference speed by steering the vertical-speed
// reference, at most 50 ft/min a slow cycle, within +-6000 ft/min.
constexpr double kLawGain = 20, kErrorDamping = 0.02, kMaxChange = 50, kMaxCommand = 6000;

double limited(double v, double limit) { return v < -limit ? -limit : v > limit ? limit : v; }

void airspeed_law() {
    bool engaged = held(SimVar::kAutopilotEngaged);
    double ias = sim::read(SimVar::kIndicatedAirspeed);
    double reference = sim::read(SimVar::kAutopilotAirspeed);
    double vs = sim::read(SimVar::kVerticalSpeed);
    if (g_modes.ias && engaged) {
        double e = ias - reference;
        double r = (g_previous_error - e) - kErrorDamping * e;
        double k = limited(kLawGain * r * e, kMaxChange);
        g_commanded_vs = limited(e > 0 ? g_commanded_vs - k : g_commanded_vs + k, kMaxCommand);
        send_int(KeyEvent::kVerticalSpeedRefSet, module::to_int32(g_commanded_vs));
        g_previous_error = e;
    } else {
        g_commanded_vs = vs;
        g_previous_error = ias - reference;
        if (g_modes.ias) send_int(KeyEvent::kVerticalSpeedRefSet, module::to_int32(vs));
    }
}

void publish() {
    namespace l = lateral;
    namespace v = vertical;
    bool heading = held(SimVar::kHeadingHoldEngaged);
    bool back_course = held(SimVar::kBackCourseHoldEngaged);
    bool glide_slope = held(SimVar::kGlideSlopeHoldEngaged);
    state::ap_ref_mode = g_modes.ias ? kAirspeedReference : g_modes.vs ? kVerticalSpeedReference : kNoReference;
    state::fmp_lateral_modes = (heading ? l::kHeading : 0) | (g_modes.nav ? l::kNav : 0) |
                               (back_course ? l::kBackCourse : 0) | (g_modes.vapp ? l::kVApp : 0);
    state::fmp_vertical_modes = (g_modes.asel ? v::kAltitudeSelect : 0) | (g_modes.alt ? v::kAltitudeHold : 0) |
                                (glide_slope ? v::kGlideSlope : 0) | (g_modes.vs ? v::kVerticalSpeed : 0) |
                                (g_modes.ias ? v::kAirspeed : 0);
}

bool any_mode() {
    return state::fmp_lateral_modes != 0 || g_modes.asel || g_modes.alt || held(SimVar::kApproachHoldEngaged) ||
           g_modes.vs || g_modes.ias;
}

void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    const bool slow_cycle = systems::slow_cycle_this_tick();

    for (uint32_t c = kCourse1Index; c < kChildCount; ++c) logic::show_when_powered(child(static_cast<Child>(c)));

    if (state::main_power_state == 0.0) {
        if (slow_cycle) sim::send(KeyEvent::kAutopilotDisengage);
    } else if (slow_cycle) {
        if (held(SimVar::kWingLevelerEngaged)) sim::send(KeyEvent::kWingLevelerOff);
        if (g_modes.asel) capture_altitude();
        airspeed_law();
    }

    if (slow_cycle && state::ap_left_state == 0 && state::ap_right_state == 0)
        sim::send(KeyEvent::kAutopilotDisengage);

    publish();
    logic::lit_overlay(child(kLitLegends), state::light_glareshield);

    // The simulator's flight director follows the panel: on while any mode is active.
    double director_wanted = any_mode() ? 1 : 0;
    if (slow_cycle && director_wanted != sim::read(SimVar::kFlightDirectorActive))
        sim::send(KeyEvent::kFlightDirectorToggle);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Flight_Mode_Panel); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::efis::flight_mode

KESTOVA_DEFINE_GAUGE(Flight_Mode_Panel, kestova::efis::flight_mode::g_elements, kestova::efis::flight_mode::g_rects,
                     &kestova::efis::flight_mode::callback);
