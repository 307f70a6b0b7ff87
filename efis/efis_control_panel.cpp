// EFIS_Control_Panel: the glareshield panel from which the crew sets up the two EFIS displays:
// EHSI format, lower readout, flight-director bars, NAV receiver, the two bearing-pointer
// sources and the decision height. It also carries the two engine-ignition lights.
//
// Reads: main_power_state, light_glareshield, flood_light, option_sound, ignition_selected,
//   fuel_control_left_pos, fuel_control_right_pos; simulator variables 624 and 643 (Nh, %).
// Writes: EFISCPEHSIMode, speed_tts_mode, fd_bars_hidden, selectedNAV, EFISCPNeedle1,
//   EFISCPNeedle2, selectedDH.
#include "efis/efis_control_panel.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::efis {
namespace {

namespace kit = overhead::kit;
using namespace control_panel;

// ---------------------------------------------------------------------------------------------
// Elements: each the child of the one before it.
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
host::Icon g_knob1_night = icon(1309, 19, 65, kLitIcon, &kit::shows<state::EFISCPNeedle1>, 3, g_after_knob1_night);
host::ElementHeader* g_after_knob1_day[] = {&g_knob1_night.header, nullptr};
host::Icon g_knob1_day = icon(166, 19, 65, kIcon, &kit::shows<state::EFISCPNeedle1>, 3, g_after_knob1_day);
host::ElementHeader* g_after_knob2_night[] = {&g_knob1_day.header, nullptr};
host::Icon g_knob2_night = icon(1312, 175, 65, kLitIcon, &kit::shows<state::EFISCPNeedle2>, 3, g_after_knob2_night);
host::ElementHeader* g_after_knob2_day[] = {&g_knob2_night.header, nullptr};
host::Icon g_knob2_day = icon(169, 175, 65, kIcon, &kit::shows<state::EFISCPNeedle2>, 3, g_after_knob2_day);
host::ElementHeader* g_after_legends[] = {&g_knob2_day.header, nullptr};
host::StaticImage g_lit_legends = module::static_image(
    165, 0, 0, host::kImageTransparent | host::kImageErase | host::kImageBright, g_after_legends);
host::ElementHeader* g_after_root[] = {&g_lit_legends.header, nullptr};
host::StaticImage g_root = module::make_root(module::GaugeId::EFIS_Control_Panel, host::kImageTransparent, g_after_root);
host::ElementHeader* g_elements[] = {&g_root.header, nullptr};

// The panel's settings and buttons; the flight-director bars the flight mode panel also sets.
KESTOVA_GAUGE_WRITES(EFIS_Control_Panel, EFISCPEHSIMode, speed_tts_mode, selectedNAV, EFISCPNeedle1, EFISCPNeedle2,
                     selectedDH, Shared(fd_bars_hidden));

// The elements by their place in the chain (efis_control_panel.h), reached through the header
// the host passes in.
host::ElementHeader* element_at(host::GaugeHeader* gauge, uint32_t place) {
    host::ElementHeader* e = module::root_of(gauge);
    for (uint32_t i = 0; e && i < place; ++i) e = e->children ? e->children[0] : nullptr;
    return e;
}

// ---------------------------------------------------------------------------------------------
// Ignition lights.
// Nh of each engine as refreshed on the last update, for the ignition lights.
double g_nh1 = 0;
double g_nh2 = 0;

// Ignition is on by itself while an engine below 60 % Nh has its fuel lever at run (at most 50).
constexpr double kIgnitionNhBelow = 60.0;
constexpr double kFuelLeverRunMax = 50.0;
constexpr double kLeftIgnitionOn = 1, kRightIgnitionOn = 2, kBothIgnitionsOn = 3;

bool auto_ignition(double nh, double fuel_lever) { return nh < kIgnitionNhBelow && fuel_lever <= kFuelLeverRunMax; }

double KESTOVA_HOSTCALL left_ignition_light(host::ElementHeader*) {
    double s = state::ignition_selected;
    return (s == kLeftIgnitionOn || s == kBothIgnitionsOn || auto_ignition(g_nh1, state::fuel_control_left_pos)) ? 1 : 0;
}
double KESTOVA_HOSTCALL right_ignition_light(host::ElementHeader*) {
    double s = state::ignition_selected;
    return (s == kRightIgnitionOn || s == kBothIgnitionsOn || auto_ignition(g_nh2, state::fuel_control_right_pos)) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Controls. The buttons push, the bearing knobs turn (off, VOR, ADF and round again; their FMS
// position cannot be selected), and the decision-height arrows step silently while held. The
// arrows move only while short of their stop: a height the settings file left off the ten-foot
// grid steps from where it is (995 goes to 1005), and one below 10 stays until it is raised.
using kit::Click;
using kit::Kind;

constexpr double kDhStep = 10, kDhMin = 10, kDhMax = 1000;
constexpr double kNav1 = 1.0, kNav2 = 2.0;
constexpr double kSourceOff = 0, kSourceAdf = 2;

constexpr kit::Control kFullArc{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(state::EFISCPEHSIMode)};
constexpr kit::Control kGspdTtg{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(state::speed_tts_mode)};
constexpr kit::Control kFdCmd{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(state::fd_bars_hidden)};
constexpr kit::Control kNav1Button{.kind = Kind::SetValue, .click = Click::Push, .position = kit::at(state::selectedNAV), .value = kNav1};
constexpr kit::Control kNav2Button{.kind = Kind::SetValue, .click = Click::Push, .position = kit::at(state::selectedNAV), .value = kNav2};
constexpr kit::Control kBearingKnob1{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(state::EFISCPNeedle1), .step = +1, .first = kSourceOff, .last = kSourceAdf};
constexpr kit::Control kBearingKnob2{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(state::EFISCPNeedle2), .step = +1, .first = kSourceOff, .last = kSourceAdf};
constexpr kit::Control kDhDown{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(state::selectedDH), .step = -kDhStep, .first = kDhMin, .last = kDhMax, .ends = kit::Ends::StepInside};
constexpr kit::Control kDhUp{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(state::selectedDH), .step = +kDhStep, .first = kDhMin, .last = kDhMax, .ends = kit::Ends::StepInside};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_mouse[] = {
    kit::parent_rect(207, 88),
    kit::control_rect(14, 29, 22, 19, kCursorHand, &kit::mouse<kFullArc>),
    kit::control_rect(66, 29, 22, 19, kCursorHand, &kit::mouse<kGspdTtg>),
    kit::control_rect(92, 29, 22, 19, kCursorHand, &kit::mouse<kFdCmd>),
    kit::control_rect(144, 29, 22, 19, kCursorHand, &kit::mouse<kNav1Button>),
    kit::control_rect(170, 29, 22, 19, kCursorHand, &kit::mouse<kNav2Button>),
    kit::control_rect(0, 55, 50, 30, kCursorHand, &kit::mouse<kBearingKnob1>),
    kit::control_rect(60, 55, 17, 30, kCursorDown, &kit::mouse<kDhDown>, kit::kRepeatMask),
    kit::control_rect(77, 55, 17, 30, kCursorUp, &kit::mouse<kDhUp>, kit::kRepeatMask),
    kit::control_rect(155, 55, 50, 30, kCursorHand, &kit::mouse<kBearingKnob2>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
void update(host::GaugeHeader* gauge) {
    namespace logic = systems::logic;
    // The legends light with the glareshield lights, the knob pointers with the floodlight.
    logic::lit_twin(element_at(gauge, kRoot), element_at(gauge, kLitLegends), state::light_glareshield);
    logic::lit_twin(element_at(gauge, kKnob2Day), element_at(gauge, kKnob2Night), state::flood_light);
    logic::lit_twin(element_at(gauge, kKnob1Day), element_at(gauge, kKnob1Night), state::flood_light);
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
