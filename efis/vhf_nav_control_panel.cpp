// VHF_NAV_Control_Panel: one control head for both VHF navigation receivers. It works on the
// receiver selected on the EFIS control panel and shows its active frequency and, by the mode
// knob, the standby frequency, the radial from the station or the bearing to it. Each receiver
// keeps its own standby frequency and knob position; the concentric knobs set the standby, the
// transfer button swaps it with the active one.
//
// Reads:  selectedNAV, main_power_state, flood_light, option_sound; simulator variables 24, 27
//         (active frequencies, BCD), 42, 51 (station codes), 25, 28 (radials).
// Writes: nav1_stby_freq, nav2_stby_freq, nav1_knob, nav2_knob (NAV keys), nav1_on, nav2_on.
// Sends:  NAV 1 / NAV 2 active frequency set.  Sounds: Switch_Push, Switch_Turn.
#include <cstdio>

#include "efis/vhf_nav_control_panel.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::efis::vhf_nav {
namespace {

namespace kit = overhead::kit;
namespace logic = systems::logic;
using host::ElementHeader;
using module::GaugeId;
using state::KeyEvent;
using state::SimVar;

// ---------------------------------------------------------------------------------------------
// The two receivers. A frequency is 1D1D2.D3D4 MHz: D1D2 from 08 to 17, D3D4 from 00 to 95.
struct Receiver {
    int32_t* standby[4];
    double* knob;
    int32_t* on;
    SimVar active_frequency;
    SimVar station;
    SimVar radial;
    KeyEvent set_active;
};

Receiver g_receivers[2] = {
    {{&state::nav1_stby_freq_1, &state::nav1_stby_freq_2, &state::nav1_stby_freq_3, &state::nav1_stby_freq_4},
     &state::nav1_knob, &state::nav1_on, SimVar::kNav1ActiveFrequency, SimVar::kNav1StationFlags,
     SimVar::kVor1Radial, KeyEvent::kNav1FrequencySet},
    {{&state::nav2_stby_freq_1, &state::nav2_stby_freq_2, &state::nav2_stby_freq_3, &state::nav2_stby_freq_4},
     &state::nav2_knob, &state::nav2_on, SimVar::kNav2ActiveFrequency, SimVar::kNav2StationFlags,
     SimVar::kVor2Radial, KeyEvent::kNav2FrequencySet},
};

Receiver& selected() { return g_receivers[state::selectedNAV == 1.0 ? 0 : 1]; }

struct Digits {
    int32_t d[4];
};

// The four BCD digits of the simulator's active frequency, most significant first; a nibble
// beyond 9 reads as 9.
Digits active_digits(const Receiver& r) {
    uint32_t word = module::to_uint32(sim::read(r.active_frequency)) & 0xFFFF;
    Digits out{};
    for (int i = 0; i < 4; ++i) {
        int32_t nibble = static_cast<int32_t>((word >> (12 - 4 * i)) & 0xF);
        out.d[i] = nibble > 9 ? 9 : nibble;
    }
    return out;
}

void frequency_text(char (&text)[16], const int32_t (&d)[4]) {
    std::snprintf(text, sizeof text, "1%d%d.%d%d", static_cast<int>(d[0] % 10), static_cast<int>(d[1] % 10),
                  static_cast<int>(d[2] % 10), static_cast<int>(d[3] % 10));
}

// ---------------------------------------------------------------------------------------------
// Windows and legends.
constexpr double kRadialToDegrees = 0.005493164062513411;  // 1/65536 of a circle
constexpr const char* kNoStation = "  ---\xBA";

double KESTOVA_HOSTCALL upper_window(ElementHeader* e) {
    Digits a = active_digits(selected());
    char text[16];
    frequency_text(text, a.d);
    module::write_text(reinterpret_cast<host::String*>(e), text);
    return 0;
}

double KESTOVA_HOSTCALL lower_window(ElementHeader* e) {
    Receiver& r = selected();
    double knob = *r.knob;
    char text[16] = "";
    if (knob == kKnobStandby) {
        int32_t d[4] = {*r.standby[0], *r.standby[1], *r.standby[2], *r.standby[3]};
        frequency_text(text, d);
    } else if (knob == kKnobRadial || knob == kKnobBearing) {
        if (sim::read_int(r.station) == 0) {
            std::snprintf(text, sizeof text, "%s", kNoStation);
        } else {
            // The radial from the station; the bearing to it is the reciprocal.
            double degrees = sim::read(r.radial) * kRadialToDegrees - (knob == kKnobBearing ? 180.0 : 0.0);
            if (degrees < 0) degrees += 360.0;
            std::snprintf(text, sizeof text, "  %03d\xBA", static_cast<int>(module::to_int32(degrees)));
        }
    } else {
        return knob;  // off: the window is dark
    }
    module::write_text(reinterpret_cast<host::String*>(e), text);
    return knob;
}

double KESTOVA_HOSTCALL receiver_legend(ElementHeader*) { return state::selectedNAV == 1.0 ? 0 : 1; }

// The selected receiver's knob, held to the knob's four pictures.
double KESTOVA_HOSTCALL mode_knob(ElementHeader*) {
    double knob = *selected().knob;
    return knob >= kKnobOff && knob <= kKnobBearing ? knob : kKnobOff;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the frame and, in the order of vhf_nav_control_panel.h, its children.
host::StaticImage g_display_window = kit::image(175, 6, 7);
host::Icon g_knob_night = kit::icon(1161, 14, 58, 4, &mode_knob, kit::kLit);
host::Icon g_knob_day = kit::icon(176, 14, 58, 4, &mode_knob);
host::String g_lower = kit::readout(21, 25, 50, 14, 6, &lower_window);
host::String g_upper = kit::readout(21, 9, 50, 14, 6, &upper_window);
host::Icon g_receiver_legend = kit::icon(180, 9, 18, 2, &receiver_legend, kit::kLit);
host::StaticImage g_act_legend = kit::image(182, 8, 10, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_display_window.header, &g_knob_night.header,      &g_knob_day.header, &g_lower.header,
    &g_upper.header,          &g_receiver_legend.header, &g_act_legend.header, nullptr,
};
host::StaticImage g_frame = module::make_root(GaugeId::VHF_NAV_Control_Panel, host::kImageTransparent, g_children);
ElementHeader* g_elements[] = {&g_frame.header, nullptr};

KESTOVA_GAUGE_WRITES(VHF_NAV_Control_Panel, nav1_on, nav2_on, nav1_stby_freq_1, nav1_stby_freq_2, nav1_stby_freq_3,
                     nav1_stby_freq_4, nav2_stby_freq_1, nav2_stby_freq_2, nav2_stby_freq_3, nav2_stby_freq_4,
                     nav1_knob, nav2_knob);

// ---------------------------------------------------------------------------------------------
// Controls, all on the selected receiver.
constexpr int32_t kLowestMhz = 8, kHighestMhz = 17;
constexpr int32_t kKhzStep = 5, kHighestKhz = 95;

// The standby knobs turn only with the mode knob at standby; they make no sound.
template <int32_t (*Next)(int32_t), int First>
void step_standby() {
    Receiver& r = selected();
    if (*r.knob != kKnobStandby) return;
    int32_t value = Next(10 * *r.standby[First] + *r.standby[First + 1]);
    *r.standby[First] = value / 10;
    *r.standby[First + 1] = value % 10;
}
int32_t mhz_down(int32_t m) { return m > kLowestMhz && m <= kHighestMhz ? m - 1 : kHighestMhz; }
int32_t mhz_up(int32_t m) { return m >= kLowestMhz && m < kHighestMhz ? m + 1 : kLowestMhz; }
// No carry into the MHz digits.
int32_t khz_down(int32_t f) { return f > 0 && f <= kHighestKhz ? f - kKhzStep : kHighestKhz; }
int32_t khz_up(int32_t f) { return f >= 0 && f < kHighestKhz ? f + kKhzStep : 0; }

// Standby becomes active; the standby takes the frequency that was active, as the simulator
// holds it (also before the window has shown it once).
void transfer() {
    Receiver& r = selected();
    if (!(*r.knob > kKnobOff)) return;
    const int32_t* const* s = r.standby;
    uint32_t bcd = static_cast<uint32_t>(*s[0] % 16 * 4096 + *s[1] % 16 * 256 + *s[2] % 16 * 16 + *s[3] % 16);
    Digits was_active = active_digits(r);
    sim::send(r.set_active, bcd);
    for (int i = 0; i < 4; ++i) *r.standby[i] = was_active.d[i];
}

void knob_down() {
    Receiver& r = selected();
    if (*r.knob > kKnobOff) *r.knob -= 1;
    if (*r.knob == kKnobOff) *r.on = 0;
}
void knob_up() {
    Receiver& r = selected();
    if (*r.knob < kKnobBearing) *r.knob += 1;
    *r.on = *r.knob != kKnobOff ? 1 : 0;
}

using kit::Click;
using kit::Kind;

constexpr kit::Control kMhzDown{.kind = Kind::SetValue, .click = Click::None, .after = &step_standby<&mhz_down, 0>};
constexpr kit::Control kMhzUp{.kind = Kind::SetValue, .click = Click::None, .after = &step_standby<&mhz_up, 0>};
constexpr kit::Control kKhzDown{.kind = Kind::SetValue, .click = Click::None, .after = &step_standby<&khz_down, 2>};
constexpr kit::Control kKhzUp{.kind = Kind::SetValue, .click = Click::None, .after = &step_standby<&khz_up, 2>};
constexpr kit::Control kTransfer{.kind = Kind::SetValue, .click = Click::Push, .after = &transfer};
constexpr kit::Control kKnobDown{.kind = Kind::SetValue, .click = Click::Turn, .after = &knob_down};
constexpr kit::Control kKnobUp{.kind = Kind::SetValue, .click = Click::Turn, .after = &knob_up};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;
using kit::kRepeatMask;

// The transfer button takes single clicks: repeated while held it would swap the two
// frequencies back and forth for as long as the finger stays on it.
host::MouseRect g_rects[] = {
    kit::parent_rect(80, 82),
    kit::control_rect(20, 25, 13, 16, kCursorDown, &kit::mouse<kMhzDown>, kRepeatMask),
    kit::control_rect(33, 25, 16, 16, kCursorUp, &kit::mouse<kMhzUp>, kRepeatMask),
    kit::control_rect(49, 25, 13, 16, kCursorDown, &kit::mouse<kKhzDown>, kRepeatMask),
    kit::control_rect(62, 25, 13, 16, kCursorUp, &kit::mouse<kKhzUp>, kRepeatMask),
    kit::control_rect(14, 58, 18, 18, kCursorHand, &kit::mouse<kTransfer>),
    kit::control_rect(0, 58, 14, 18, kCursorDown, &kit::mouse<kKnobDown>, kRepeatMask),
    kit::control_rect(32, 58, 14, 18, kCursorUp, &kit::mouse<kKnobUp>, kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

void install() {
    settings::read_rows(GaugeId::VHF_NAV_Control_Panel);
    for (Receiver& r : g_receivers) {
        // A knob position the file cannot mean (a hand edit) starts at off.
        double k = *r.knob;
        if (!(k == kKnobOff || k == kKnobStandby || k == kKnobRadial || k == kKnobBearing)) *r.knob = kKnobOff;
        *r.on = *r.knob != kKnobOff ? 1 : 0;
    }
}

void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };
    bool shown = logic::powered() && *selected().knob != kKnobOff;
    for (Child c : {kDisplayWindow, kLowerWindow, kUpperWindow, kReceiverLegend, kActLegend})
        module::set_shown(child(c), shown);
    logic::lit_twin(child(kModeKnobDay), child(kModeKnobNight), state::flood_light);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::VHF_NAV_Control_Panel); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::efis::vhf_nav

KESTOVA_DEFINE_GAUGE(VHF_NAV_Control_Panel, kestova::efis::vhf_nav::g_elements, kestova::efis::vhf_nav::g_rects,
                     &kestova::efis::vhf_nav::callback);
