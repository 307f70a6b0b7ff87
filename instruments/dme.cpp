// DME: the distance-measuring equipment indicator. The distance to the station of DME 1 or DME 2
// and beside it the ground speed toward the station or the time to reach it; one button switches
// between the two DMEs, the other between speed and time. The window needs power.
//
// Reads:  simulator variables 355 (DME selector), 31, 35 (NAV 1 / NAV 2 DME distance, NM),
//         32, 36 (DME speed, kt); nav1_on, nav2_on, main_power_state, option_sound.
// Writes: tts_mode_pos (section DME of the settings file).
// Sends:  0x100FB (DME 1) or 0x100FC (DME 2).  Sounds: Switch_Push.
#include "instruments/dme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::dme {

namespace {
constexpr double kMostDistance = 999.9, kMostSpeed = 999;
constexpr double kSecondsPerHour = 3600;
constexpr int32_t kMostMinutes = 99;
bool no_dme(double value) { return !(value >= 0); }
}  // namespace

namespace {
// A reading in tenths, held to the most the window has room for; dashes without a DME.
Text tenths(double value, double most) {
    Text t{};
    if (no_dme(value))
        std::snprintf(t.text, sizeof t.text, "---.-");
    else
        std::snprintf(t.text, sizeof t.text, "%5.1f", std::min(value, most));
    return t;
}
}  // namespace

Text distance_text(double distance_nm) { return tenths(distance_nm, kMostDistance); }
Text speed_text(double speed_kt) { return tenths(speed_kt, kMostSpeed); }

Text time_text(double distance_nm, double speed_kt) {
    Text t{};
    std::snprintf(t.text, sizeof t.text, "--:--");
    // Standing still (or no DME) there is no time to the station: nothing to divide by.
    if (no_dme(distance_nm) || !(speed_kt > 0)) return t;
    double seconds = distance_nm / speed_kt * kSecondsPerHour;
    if (!std::isfinite(seconds)) return t;
    int32_t minutes = module::to_int32(seconds / 60);
    if (minutes > kMostMinutes) return t;
    std::snprintf(t.text, sizeof t.text, "%02d:%02d", minutes, module::to_int32(std::fmod(seconds, 60.0)));
    return t;
}

namespace {

using namespace state;
namespace kit = overhead::kit;

constexpr double kDme1 = 1, kDme2 = 2;
constexpr int32_t kTimeMode = 1;
constexpr double kNoDme = -1;

bool dme1_selected() { return sim::read(SimVar::kDmeSelector) == kDme1; }
// The selected DME's value, or "none" without its receiver.
double selected(SimVar on_nav1, SimVar on_nav2) {
    if (dme1_selected()) return nav1_on != 0 ? sim::read(on_nav1) : kNoDme;
    return nav2_on != 0 ? sim::read(on_nav2) : kNoDme;
}
double distance() { return selected(SimVar::kNav1DmeDistance, SimVar::kNav2DmeDistance); }
double speed() { return selected(SimVar::kNav1DmeSpeed, SimVar::kNav2DmeSpeed); }

// The windows as the last update made them: the simulator is read once a tick, and a window's
// text is made again only when what it shows has moved.
struct Reading {
    double distance = kNoDme, speed = kNoDme;
    bool dme1 = true;
    int32_t mode = -1;  // nothing shown yet
    Text distance_text{}, speed_or_time{};
};
Reading g_reading;
void read_the_simulator() {
    Reading& r = g_reading;
    const bool dme1 = dme1_selected();
    const double d = distance(), v = speed();
    const int32_t mode = tts_mode_pos == kTimeMode ? kTimeMode : 0;
    if (d == r.distance && v == r.speed && dme1 == r.dme1 && mode == r.mode) return;
    r.distance = d;
    r.speed = v;
    r.dme1 = dme1;
    r.mode = mode;
    r.distance_text = distance_text(d);
    r.speed_or_time = mode == kTimeMode ? time_text(d, v) : speed_text(v);
}

void show(host::ElementHeader* e, const char* text) { module::write_text(reinterpret_cast<host::String*>(e), text); }
double KESTOVA_HOSTCALL distance_readout(host::ElementHeader* e) {
    show(e, g_reading.distance_text.text);
    return 0;
}
double KESTOVA_HOSTCALL speed_or_time_readout(host::ElementHeader* e) {
    show(e, g_reading.speed_or_time.text);
    return 0;
}
double KESTOVA_HOSTCALL unit_label(host::ElementHeader* e) {
    show(e, g_reading.mode == kTimeMode ? "  min   " : "     kts");
    return 0;
}
double KESTOVA_HOSTCALL dme_label(host::ElementHeader* e) {
    show(e, g_reading.dme1 ? "1  NM" : " 2 NM");
    return 0;
}

host::StaticImage g_overlay = kit::image(151, 26, 12);
host::String g_distance = kit::readout(27, 13, 55, 22, 5, &distance_readout);
host::String g_speed_or_time = kit::readout(84, 13, 55, 22, 5, &speed_or_time_readout);
host::String g_unit_label = kit::readout(72, 31, 67, 15, 8, &unit_label);
host::String g_dme_label = kit::readout(27, 31, 45, 15, 5, &dme_label);
host::ElementHeader* g_children[kChildCount + 1] = {&g_overlay.header, &g_distance.header, &g_speed_or_time.header,
                                                    &g_unit_label.header, &g_dme_label.header, nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::DME, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(DME, tts_mode_pos);

// The DME 1/2 button asks the simulator for the other DME.
void switch_dme() {
    sim::send(sim::read(SimVar::kDmeSelector) == kDme2 ? KeyEvent::kDme1Select : KeyEvent::kDme2Select);
}
constexpr kit::Control kDmeButton{.kind = kit::Kind::SetValue, .click = kit::Click::Push, .after = &switch_dme};
constexpr kit::Control kModeButton{.kind = kit::Kind::Toggle, .click = kit::Click::Push, .position = kit::at(tts_mode_pos)};

host::MouseRect g_rects[] = {
    kit::parent_rect(164, 74),
    kit::control_rect(36, 42, 31, 26, host::kCursorHand, &kit::mouse<kDmeButton>),
    kit::control_rect(98, 42, 31, 26, host::kCursorHand, &kit::mouse<kModeButton>),
    kit::end_rect(),
    kit::list_end(),
};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            settings::read_rows(module::GaugeId::DME);
            g_reading = Reading{};
            break;
        case host::kServiceUpdate:
            read_the_simulator();
            systems::logic::show_children_when_powered(gauge);  // the overlay and every window
            break;
        case host::kServiceKill: settings::write_rows(module::GaugeId::DME); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::instruments::dme

KESTOVA_DEFINE_GAUGE(DME, kestova::instruments::dme::g_elements, kestova::instruments::dme::g_rects,
                     &kestova::instruments::dme::callback);
