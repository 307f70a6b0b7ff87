// EFIS_Control_Panel: the glareshield panel from which the crew sets up the two EFIS displays:
// EHSI format, lower readout, flight-director bars, NAV receiver, the two bearing-pointer
// sources and the decision height. It also carries the two engine-ignition lights.
//
// Reads: main_power_state, light_glareshield, flood_light, option_sound, ignition_selected,
//   fuel_control_left_pos, fuel_control_right_pos; simulator variables 624 and 643 (Nh, %).
// Writes: EFISCPEHSIMode, speed_tts_mode, fd_bars_hidden, selectedNAV, EFISCPNeedle1,
//   EFISCPNeedle2, selectedDH.
#include "module/host_ops.h"
#include "module/registry.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::efis {
namespace {

// ---------------------------------------------------------------------------------------------
// Elements: each the child of the one before it.
double KESTOVA_HOSTCALL knob1_state(host::ElementHeader*);
double KESTOVA_HOSTCALL knob2_state(host::ElementHeader*);
double KESTOVA_HOSTCALL left_ignition_light(host::ElementHeader*);
double KESTOVA_HOSTCALL right_ignition_light(host::ElementHeader*);

constexpr uint32_t kIcon = host::kImageTransparent | host::kImageErase;
constexpr uint32_t kLitIcon = kIcon | host::kImageBright;

constexpr host::Icon icon(uint32_t resource, int32_t x, int32_t y, uint32_t flags, host::ElementCallback value,
                          uint32_t states, host::ElementList children) {
    return module::icon(resource, x, y, static_cast<int32_t>(states), value, flags, children);
}

host::Icon g_left_ignition = icon(172, 49, 12, kLitIcon, &left_ignition_light, 2, nullptr);
host::ElementHeader* g_after_right_ignition[] = {&g_left_ignition.header, nullptr};
host::Icon g_right_ignition = icon(172, 138, 12, kLitIcon, &right_ignition_light, 2, g_after_right_ignition);
host::ElementHeader* g_after_knob1_night[] = {&g_right_ignition.header, nullptr};
host::Icon g_knob1_night = icon(1309, 19, 65, kLitIcon, &knob1_state, 3, g_after_knob1_night);
host::ElementHeader* g_after_knob1_day[] = {&g_knob1_night.header, nullptr};
host::Icon g_knob1_day = icon(166, 19, 65, kIcon, &knob1_state, 3, g_after_knob1_day);
host::ElementHeader* g_after_knob2_night[] = {&g_knob1_day.header, nullptr};
host::Icon g_knob2_night = icon(1312, 175, 65, kLitIcon, &knob2_state, 3, g_after_knob2_night);
host::ElementHeader* g_after_knob2_day[] = {&g_knob2_night.header, nullptr};
host::Icon g_knob2_day = icon(169, 175, 65, kIcon, &knob2_state, 3, g_after_knob2_day);
host::ElementHeader* g_after_legends[] = {&g_knob2_day.header, nullptr};
host::StaticImage g_lit_legends = module::static_image(
    165, 0, 0, host::kImageTransparent | host::kImageErase | host::kImageBright, g_after_legends);
host::ElementHeader* g_after_root[] = {&g_lit_legends.header, nullptr};
host::StaticImage g_root = module::make_root(module::GaugeId::EFIS_Control_Panel, host::kImageTransparent, g_after_root);
host::ElementHeader* g_elements[] = {&g_root.header, nullptr};

// The elements by their place in the chain, reached through the header the host passes in.
enum Place : uint32_t { kRoot, kLitLegends, kKnob2Day, kKnob2Night, kKnob1Day, kKnob1Night, kRightIgnition, kLeftIgnition };

host::ElementHeader* element_at(host::GaugeHeader* gauge, uint32_t place) {
    host::ElementHeader* e = module::root_of(gauge);
    for (uint32_t i = 0; e && i < place; ++i) e = e->children ? e->children[0] : nullptr;
    return e;
}

// ---------------------------------------------------------------------------------------------
// Lights and knobs.
// Nh of each engine as refreshed on the last update, for the ignition lights.
double g_nh1 = 0;
double g_nh2 = 0;

constexpr double kPowered = 2.0;
// Ignition is on by itself while an engine below 60 % Nh has its fuel lever at run (at most 50).
constexpr double kIgnitionNhBelow = 60.0;
constexpr double kFuelLeverRunMax = 50.0;
constexpr double kLeftIgnitionOn = 1, kRightIgnitionOn = 2, kBothIgnitionsOn = 3;

bool auto_ignition(double nh, double fuel_lever) { return nh < kIgnitionNhBelow && fuel_lever <= kFuelLeverRunMax; }

double KESTOVA_HOSTCALL knob1_state(host::ElementHeader*) { return state::EFISCPNeedle1; }
double KESTOVA_HOSTCALL knob2_state(host::ElementHeader*) { return state::EFISCPNeedle2; }
double KESTOVA_HOSTCALL left_ignition_light(host::ElementHeader*) {
    double s = state::ignition_selected;
    return (s == kLeftIgnitionOn || s == kBothIgnitionsOn || auto_ignition(g_nh1, state::fuel_control_left_pos)) ? 1 : 0;
}
double KESTOVA_HOSTCALL right_ignition_light(host::ElementHeader*) {
    double s = state::ignition_selected;
    return (s == kRightIgnitionOn || s == kBothIgnitionsOn || auto_ignition(g_nh2, state::fuel_control_right_pos)) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Mouse.
template <typename T>
void toggle(T& v) {
    v = v == 0 ? 1 : 0;
}
void step_source(uint32_t& source) { source = source < 2 ? source + 1 : 0; }

// The click sounds before the control moves; the DH arrows are silent.
void push() { sound::play_once(sound::Switch_Push); }
void turn() { sound::play_once(sound::Switch_Turn); }

constexpr double kDhStep = 10, kDhMin = 10, kDhMax = 1000;

int32_t KESTOVA_HOSTCALL on_full_arc(host::MousePoint*, uint32_t) { push(); toggle(state::EFISCPEHSIMode); return 1; }
int32_t KESTOVA_HOSTCALL on_gspd_ttg(host::MousePoint*, uint32_t) { push(); toggle(state::speed_tts_mode); return 1; }
int32_t KESTOVA_HOSTCALL on_fd_cmd(host::MousePoint*, uint32_t) { push(); toggle(state::fd_bars_hidden); return 1; }
int32_t KESTOVA_HOSTCALL on_nav1(host::MousePoint*, uint32_t) { push(); state::selectedNAV = 1.0; return 1; }
int32_t KESTOVA_HOSTCALL on_nav2(host::MousePoint*, uint32_t) { push(); state::selectedNAV = 2.0; return 1; }
int32_t KESTOVA_HOSTCALL on_knob1(host::MousePoint*, uint32_t) { turn(); step_source(state::EFISCPNeedle1); return 1; }
int32_t KESTOVA_HOSTCALL on_knob2(host::MousePoint*, uint32_t) { turn(); step_source(state::EFISCPNeedle2); return 1; }
int32_t KESTOVA_HOSTCALL on_dh_down(host::MousePoint*, uint32_t) {
    if (state::selectedDH > kDhMin) state::selectedDH -= kDhStep;
    return 1;
}
int32_t KESTOVA_HOSTCALL on_dh_up(host::MousePoint*, uint32_t) {
    if (state::selectedDH < kDhMax) state::selectedDH += kDhStep;
    return 1;
}

constexpr host::MouseRect rect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor, uint32_t mask,
                               host::MouseFunction f) {
    return {host::kMouseChild, x, y, w, h, cursor, 0, mask, 0, f, nullptr};
}
constexpr uint32_t kClick = host::kMouseLeftClick;
constexpr uint32_t kClickRepeat = host::kMouseLeftClick | host::kMouseRepeat;

host::MouseRect g_mouse[] = {
    {host::kMouseParent, 0, 0, 207, 88, host::kCursorNone, 0, 0, 0, nullptr, nullptr},
    rect(14, 29, 22, 19, host::kCursorHand, kClick, &on_full_arc),
    rect(66, 29, 22, 19, host::kCursorHand, kClick, &on_gspd_ttg),
    rect(92, 29, 22, 19, host::kCursorHand, kClick, &on_fd_cmd),
    rect(144, 29, 22, 19, host::kCursorHand, kClick, &on_nav1),
    rect(170, 29, 22, 19, host::kCursorHand, kClick, &on_nav2),
    rect(0, 55, 50, 30, host::kCursorHand, kClick, &on_knob1),
    rect(60, 55, 17, 30, host::kCursorDown, kClickRepeat, &on_dh_down),
    rect(77, 55, 17, 30, host::kCursorUp, kClickRepeat, &on_dh_up),
    rect(155, 55, 50, 30, host::kCursorHand, kClick, &on_knob2),
    host::mouse_parent_end(),
    host::mouse_list_end(),
};

// ---------------------------------------------------------------------------------------------
void update(host::GaugeHeader* gauge) {
    bool powered = state::main_power_state == kPowered;
    bool legends_lit = state::light_glareshield != 0 && powered;
    module::set_shown(element_at(gauge, kLitLegends), legends_lit);
    module::set_shown(element_at(gauge, kRoot), !legends_lit);
    bool knobs_lit = state::flood_light != 0 && powered;
    module::set_shown(element_at(gauge, kKnob2Night), knobs_lit);
    module::set_shown(element_at(gauge, kKnob1Night), knobs_lit);
    module::set_shown(element_at(gauge, kKnob2Day), !knobs_lit);
    module::set_shown(element_at(gauge, kKnob1Day), !knobs_lit);
    g_nh1 = sim::read(state::SimVar::kNh1);
    g_nh2 = sim::read(state::SimVar::kNh2);
}

void KESTOVA_HOSTCALL efis_control_panel(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            settings::read_rows(module::GaugeId::EFIS_Control_Panel);
            state::fd_bars_hidden = 0;
            break;
        case host::kServiceKill: settings::write_rows(module::GaugeId::EFIS_Control_Panel); break;
        case host::kServiceUpdate:
            if (element_at(gauge, kLeftIgnition)) update(gauge);
            break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::efis

KESTOVA_DEFINE_GAUGE(EFIS_Control_Panel, kestova::efis::g_elements, kestova::efis::g_mouse,
                     &kestova::efis::efis_control_panel);
