// Anti-ice: the overhead's ice protection panel. Two de-icing pushbuttons, four pitot heats and
// the vane heat, two window heats, the heater selector and the manual heater switch. It keeps
// the simulator's anti-ice and pitot heat switches in step with the pushbuttons, and every
// pushbutton but the selectors drops out when power is lost.
//
// Reads:  main_power_state, dome_light, light_overhead; simulator variables 13 (pitot heat
//         switch), 141 (anti-ice switch).
// Writes: ANTI-ICE keys (pitot_1_pos .. pitot_4_pos, vane_pos, heater_switch_pos,
//         manual_heater_pos, window_heat_left_pos, window_heat_right_pos), deice_left_pos,
//         deice_right_pos.
// Sends:  pitot heat on and off, anti-ice on and off.
// Sounds: Switch_Push, Switch_Turn, Switch_Flip.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/anti_ice.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::anti_ice {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of anti_ice.h, its children.

host::StaticImage g_overlay_lower = kit::image(338, 0, 113, kit::kLit);
// The three strips lie one below the other: upper from y 0, middle from 54, lower from 113. They
// come first in the tree so that the controls and lamps are drawn over them.
host::StaticImage g_overlay_middle = kit::image(340, 0, 54, kit::kLit);
host::StaticImage g_overlay_upper = kit::image(339, 0, 0, kit::kLit);
auto g_window_right = kit::shown_icon(346, 125, 203, 2, window_heat_right_pos, kit::kLit);
auto g_window_left = kit::shown_icon(346, 27, 203, 2, window_heat_left_pos, kit::kLit);
// Day and lit twins share place, picture count and variable, and so stand for the same position.
// Their three pictures match the range 0 to 2 of the manual and selector controls.
auto g_manual_day = kit::shown_icon(341, 138, 70, 3, manual_heater_pos);
auto g_manual_lit = kit::shown_icon(1079, 138, 70, 3, manual_heater_pos, kit::kLit);
auto g_selector_day = kit::shown_icon(348, 16, 68, 3, heater_switch_pos);
auto g_selector_lit = kit::shown_icon(1082, 16, 68, 3, heater_switch_pos, kit::kLit);
auto g_vane = kit::shown_icon(346, 76, 148, 2, vane_pos, kit::kLit);
auto g_pitot4 = kit::shown_icon(346, 134, 148, 2, pitot_4_pos, kit::kLit);
auto g_pitot3 = kit::shown_icon(346, 109, 148, 2, pitot_3_pos, kit::kLit);
auto g_pitot2 = kit::shown_icon(346, 43, 148, 2, pitot_2_pos, kit::kLit);
auto g_pitot1 = kit::shown_icon(346, 18, 148, 2, pitot_1_pos, kit::kLit);
auto g_deice_right = kit::shown_icon(344, 117, 28, 2, deice_right_pos, kit::kLit);
auto g_deice_left = kit::shown_icon(344, 35, 28, 2, deice_left_pos, kit::kLit);

// update addresses these elements by the enumerators of anti_ice.h, so an entry's index must equal
// its enumerator; the extra place is for the closing null. A swap here alone would compile, yet
// the lamp, overlay and twin rules would then reach the wrong elements.
ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay_lower.header, &g_overlay_middle.header, &g_overlay_upper.header, &g_window_right.header,
    &g_window_left.header,   &g_manual_day.header,     &g_manual_lit.header,    &g_selector_day.header,
    &g_selector_lit.header,  &g_vane.header,           &g_pitot4.header,        &g_pitot3.header,
    &g_pitot2.header,        &g_pitot1.header,         &g_deice_right.header,   &g_deice_left.header,
    nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Anti_ice, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// These are the eleven positions that the controls or the power rule in update change. A control
// for a further variable needs its name here too.
KESTOVA_GAUGE_WRITES(Anti_ice, pitot_1_pos, pitot_2_pos, pitot_3_pos, pitot_4_pos, vane_pos, heater_switch_pos,
                     manual_heater_pos, window_heat_left_pos, window_heat_right_pos, deice_left_pos, deice_right_pos);

// ---------------------------------------------------------------------------------------------
// Controls.

bool any_pitot_on() { return pitot_1_pos != 0 || pitot_2_pos != 0 || pitot_3_pos != 0 || pitot_4_pos != 0; }

// A pitot heat switched on turns the simulator's pitot heat on; the last one switched off turns it
// off (the vane heat is left to the update's own rule).
template <double& Pitot>
void after_pitot() {
    // This runs after the toggle, so Pitot already holds the new position. With pitots 1 and 3 on,
    // releasing 1 sends nothing because 3 is still on; releasing 3 then sends the off event. If
    // the vane heat is on at that moment, the next update that reads the simulator's switch as off
    // sends the on event again.
    if (Pitot != 0)
        sim::send(KeyEvent::kPitotHeatOn, 0);
    else if (!any_pitot_on())
        sim::send(KeyEvent::kPitotHeatOff, 0);
}

using kit::Click;
using kit::Kind;

constexpr kit::Control kDeiceLeft{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(deice_left_pos)};
constexpr kit::Control kDeiceRight{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(deice_right_pos)};
constexpr kit::Control kPitot1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(pitot_1_pos), .after = &after_pitot<pitot_1_pos>};
constexpr kit::Control kPitot2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(pitot_2_pos), .after = &after_pitot<pitot_2_pos>};
constexpr kit::Control kPitot3{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(pitot_3_pos), .after = &after_pitot<pitot_3_pos>};
constexpr kit::Control kPitot4{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(pitot_4_pos), .after = &after_pitot<pitot_4_pos>};
constexpr kit::Control kVane{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(vane_pos)};
// Both directions work on the same variable and range; install relies on this and names just one
// control of each pair.
constexpr kit::Control kSelectorDown{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(heater_switch_pos), .step = -1, .first = 0, .last = 2};
constexpr kit::Control kSelectorUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(heater_switch_pos), .step = +1, .first = 0, .last = 2};
constexpr kit::Control kManualUp{.kind = Kind::SelectorClamped, .click = Click::Flip, .position = kit::at(manual_heater_pos), .step = +1, .first = 0, .last = 2};
constexpr kit::Control kManualDown{.kind = Kind::SelectorClamped, .click = Click::Flip, .position = kit::at(manual_heater_pos), .step = -1, .first = 0, .last = 2};
constexpr kit::Control kWindowLeft{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(window_heat_left_pos)};
constexpr kit::Control kWindowRight{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(window_heat_right_pos)};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

// The two halves of each selector meet without overlapping: the heater selector changes direction
// at x 37, the manual switch at y 82, where the upper half raises the position and the lower half
// reduces it.
host::MouseRect g_rects[] = {
    kit::parent_rect(173, 223),
    kit::control_rect(32, 14, 25, 25, kCursorHand, &kit::mouse<kDeiceLeft>),
    kit::control_rect(114, 14, 25, 25, kCursorHand, &kit::mouse<kDeiceRight>),
    kit::control_rect(15, 133, 25, 25, kCursorHand, &kit::mouse<kPitot1>),
    kit::control_rect(41, 133, 25, 25, kCursorHand, &kit::mouse<kPitot2>),
    kit::control_rect(106, 133, 25, 25, kCursorHand, &kit::mouse<kPitot3>),
    kit::control_rect(132, 133, 25, 25, kCursorHand, &kit::mouse<kPitot4>),
    kit::control_rect(73, 133, 25, 25, kCursorHand, &kit::mouse<kVane>),
    kit::control_rect(7, 58, 30, 60, kCursorDown, &kit::mouse<kSelectorDown>),
    kit::control_rect(37, 58, 30, 60, kCursorUp, &kit::mouse<kSelectorUp>),
    kit::control_rect(132, 55, 27, 27, kCursorUp, &kit::mouse<kManualUp>),
    kit::control_rect(132, 82, 27, 27, kCursorDown, &kit::mouse<kManualDown>),
    kit::control_rect(24, 188, 25, 25, kCursorHand, &kit::mouse<kWindowLeft>),
    kit::control_rect(122, 188, 25, 25, kCursorHand, &kit::mouse<kWindowRight>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::Anti_ice);
    // This has to follow the reading, since the stored values are what it holds in range. One
    // control per variable is enough, so each selector appears only by its up control. The two
    // de-icing buttons are absent: their positions are not among the panel's ANTI-ICE settings
    // keys.
    kit::hold_in_range({&kPitot1, &kPitot2, &kPitot3, &kPitot4, &kVane, &kSelectorUp, &kManualUp, &kWindowLeft,
                        &kWindowRight});
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    if (systems::logic::power_lost()) {  // 1: every pushbutton drops out; the selectors stay
        // The drop comes before the comparisons below, so a power loss also sends the off events
        // for anti-ice and pitot heat in the same update, if the simulator still has them on.
        deice_left_pos = deice_right_pos = 0;
        pitot_1_pos = pitot_2_pos = pitot_3_pos = pitot_4_pos = vane_pos = 0;
        window_heat_left_pos = window_heat_right_pos = 0;
    }

    bool deice = deice_left_pos != 0 || deice_right_pos != 0;  // 2
    bool simulator_anti_ice = sim::read(SimVar::kAntiIceSwitch) != 0;
    // An event goes out only on a difference, not at every update. The pushbuttons lead: if the
    // simulator's switch is turned on elsewhere while both buttons are out, the next update sends
    // the off event.
    if (deice && !simulator_anti_ice) sim::send(KeyEvent::kAntiIceOn, 0);
    if (!deice && simulator_anti_ice) sim::send(KeyEvent::kAntiIceOff, 0);

    // This is wider than the test in after_pitot: the vane alone is enough to want the simulator's
    // pitot heat, so with all four pitots off and the vane on, no off event is sent here.
    bool heat = any_pitot_on() || vane_pos != 0;  // 3
    bool simulator_pitot_heat = sim::read(SimVar::kPitotHeatSwitch) != 0;
    if (heat && !simulator_pitot_heat) sim::send(KeyEvent::kPitotHeatOn, 0);
    if (!heat && simulator_pitot_heat) sim::send(KeyEvent::kPitotHeatOff, 0);

    // 1 and 4: the pitot, vane and window lamps on the power rule (the de-icing lamps always drawn)
    static constexpr kit::Visibility kRules{.lamps_and_readouts = {kWindowHeatRightLamp, kWindowHeatLeftLamp, kVaneLamp, kPitot4Lamp,
                                                                   kPitot3Lamp, kPitot2Lamp, kPitot1Lamp},
                                            .overlays = {kOverlayLower, kOverlayMiddle, kOverlayUpper},
                                            .floodlight = &light_overhead,
                                            .twins = {{kManualHeaterDay, kManualHeaterLit}, {kHeaterSelectorDay, kHeaterSelectorLit}}};
    // The rules are applied last, when the power rule has settled the positions. Seven lamps,
    // three overlays and two pairs of twins cover fourteen of the sixteen children; the two left
    // out are the de-icing lamps.
    kit::apply(gauge, kRules);
}

// This is a constant because flight_entry in KESTOVA_DEFINE_GAUGE takes the callback as a template
// argument. The kit builds it from the gauge's id and the two functions above.
constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::Anti_ice, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::anti_ice

KESTOVA_DEFINE_GAUGE(Anti_ice, kestova::overhead::anti_ice::g_elements, kestova::overhead::anti_ice::g_rects,
                     kestova::overhead::anti_ice::kCallback);
