// Electric: the overhead's electrical power control panel. Battery master, eight pushbuttons
// (BATT 1, BATT 2, DC cross-feed, TRU 1, TRU 2, AC cross-feed, GEN 1, GEN 2), external power, a
// twelve-position meter selector with two three-digit readouts, and the battery-only lamp. Its own
// rules keep the pushbuttons consistent with the power sources: buttons drop out when their
// source is lost, come back in when power or an engine comes, and el_pwr_on_system says whether
// any source is there at all.
//
// Reads:  ext_pwr_available, apu_gen, main_power_state, dome_light, light_overhead,
//         gen_online_mask, option_sound; simulator variables 701, 709 (propeller speed).
// Writes: EPCP keys (el_pwr_on_system, batt_switch, batt1, batt2, dc_xfeed, tru1, tru2, ac_xfeed,
//         gen1, gen2, ext_pwr, indicator_switch_pos), gen_online_mask, el_pwr_was_off,
//         eng1_running, eng2_running, eng1_elec_latch, eng2_elec_latch.
// Sends:  nothing.  Sounds: Switch_Flip, Switch_Push, Switch_Turn.
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/electric.h"
#include "overhead/electric_readouts.h"
#include "overhead/panel_kit.h"
#include "platform/platform.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/battery_master.h"
#include "systems/logic/latch.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::electric {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace logic = systems::logic;

// ---------------------------------------------------------------------------------------------
// Lamps and readouts.

double KESTOVA_HOSTCALL external_power_lamp(ElementHeader*) {
    if (ext_pwr != 0) return 2;
    return ext_pwr_available != 0 ? 1 : 0;
}

// Lit when the battery alone feeds the buses.
double KESTOVA_HOSTCALL battery_only_lamp(ElementHeader*) {
    return batt_switch != 0 && ext_pwr == 0 && apu_gen == 0 && gen1 == 0 && gen2 == 0 ? 1 : 0;
}

Readouts g_readouts;

void format(host::String* s, Side side) {
    module::write_text(s, readout_text(g_readouts, indicator_switch_pos, side).text);
}

double KESTOVA_HOSTCALL left_readout(ElementHeader* e) {
    format(reinterpret_cast<host::String*>(e), Side::Left);
    return indicator_switch_pos;
}
double KESTOVA_HOSTCALL right_readout(ElementHeader* e) {
    format(reinterpret_cast<host::String*>(e), Side::Right);
    return indicator_switch_pos;
}

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of electric.h, its children.

host::StaticImage g_overlay_lower = kit::image(470, -1, 190, kit::kLit);
host::StaticImage g_overlay_middle = kit::image(469, -1, 132, kit::kLit);
host::StaticImage g_overlay_upper = kit::image(468, -1, -2, kit::kLit);
host::String g_right = kit::readout(119, 23, 28, 15, 3, &right_readout);
host::String g_left = kit::readout(32, 23, 28, 15, 3, &left_readout);
host::StaticImage g_left_point = kit::image(482, 50, 32, kit::kLit);
host::StaticImage g_right_point = kit::image(482, 137, 32, kit::kLit);
auto g_selector_day = kit::shown_icon(483, 73, 53, 12, indicator_switch_pos);
auto g_selector_lit = kit::shown_icon(1188, 73, 53, 12, indicator_switch_pos, kit::kLit);
auto g_batt2_lamp = kit::shown_icon(475, 119, 165, 2, batt2, kit::kLit);
auto g_batt1_lamp = kit::shown_icon(475, 39, 165, 2, batt1, kit::kLit);
auto g_dc_xfeed_lamp = kit::shown_icon(477, 79, 199, 2, dc_xfeed, kit::kLit);
auto g_tru2_lamp = kit::shown_icon(475, 119, 229, 2, tru2, kit::kLit);
auto g_tru1_lamp = kit::shown_icon(475, 39, 229, 2, tru1, kit::kLit);
auto g_ac_xfeed_lamp = kit::shown_icon(475, 79, 244, 2, ac_xfeed, kit::kLit);
auto g_gen2_lamp = kit::shown_icon(475, 119, 271, 2, gen2, kit::kLit);
auto g_gen1_lamp = kit::shown_icon(475, 39, 271, 2, gen1, kit::kLit);
host::Icon g_ext_lamp = kit::icon(479, 80, 268, 3, &external_power_lamp, kit::kLit);
host::Icon g_battery_only_lamp = kit::icon(473, 75, 109, 2, &battery_only_lamp, kit::kLit);
auto g_battery_day = kit::shown_icon(471, 85, 146, 2, batt_switch);
auto g_battery_lit = kit::shown_icon(1200, 85, 146, 2, batt_switch, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay_lower.header, &g_overlay_middle.header, &g_overlay_upper.header, &g_right.header,
    &g_left.header, &g_left_point.header, &g_right_point.header, &g_selector_day.header,
    &g_selector_lit.header, &g_batt2_lamp.header, &g_batt1_lamp.header, &g_dc_xfeed_lamp.header,
    &g_tru2_lamp.header, &g_tru1_lamp.header, &g_ac_xfeed_lamp.header, &g_gen2_lamp.header,
    &g_gen1_lamp.header, &g_ext_lamp.header, &g_battery_only_lamp.header, &g_battery_day.header,
    &g_battery_lit.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Electric, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// What the panel writes: its EPCP keys, its own edges and latches, and, shared with the systems
// simulation and its keyboard commands, the battery buttons, the generator mask, external power
// and the engine-running flags.
KESTOVA_GAUGE_WRITES(Electric, el_pwr_on_system, dc_xfeed, gen1, gen2, indicator_switch_pos, el_pwr_was_off,
                     eng1_elec_latch, eng2_elec_latch, Shared(batt_switch), Shared(batt1), Shared(batt2),
                     Shared(tru1), Shared(tru2), Shared(ac_xfeed), Shared(ext_pwr), Shared(gen_online_mask),
                     Shared(eng1_running), Shared(eng2_running));

// ---------------------------------------------------------------------------------------------
// Controls.

bool powered_system() { return el_pwr_on_system != 0; }
bool battery_may_come_in() { return powered_system() && batt_switch != 0; }
bool dc_xfeed_may_come_in() { return powered_system() && (batt_switch != 0 || tru1 != 0 || tru2 != 0); }
bool external_power_may_come_in() { return ext_pwr_available != 0; }

void after_generator() { gen_online_mask = (gen1 != 0 ? 1 : 0) + (gen2 != 0 ? 2 : 0); }
void after_external_power() {
    if (ext_pwr != 0) tru1 = tru2 = ac_xfeed = batt1 = batt2 = 1;
}

using kit::Click;
using kit::Kind;

constexpr kit::Control kSelectorDown{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(indicator_switch_pos), .step = -1, .first = 0, .last = 11};
constexpr kit::Control kSelectorUp{.kind = Kind::SelectorWrapping, .click = Click::Turn, .position = kit::at(indicator_switch_pos), .step = +1, .first = 0, .last = 11};
constexpr kit::Control kBatteryMaster{.kind = Kind::Toggle, .click = Click::Flip, .position = kit::at(batt_switch), .after = &systems::after_battery_master};
constexpr kit::Control kBatt1{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(batt1), .condition = &battery_may_come_in};
constexpr kit::Control kBatt2{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(batt2), .condition = &battery_may_come_in};
constexpr kit::Control kDcXfeed{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(dc_xfeed), .condition = &dc_xfeed_may_come_in};
constexpr kit::Control kTru1{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(tru1), .condition = &powered_system};
constexpr kit::Control kTru2{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(tru2), .condition = &powered_system};
constexpr kit::Control kAcXfeed{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(ac_xfeed), .condition = &powered_system};
constexpr kit::Control kGen1{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(gen1), .condition = &powered_system, .after = &after_generator};
constexpr kit::Control kGen2{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(gen2), .condition = &powered_system, .after = &after_generator};
constexpr kit::Control kExternalPower{.kind = Kind::ConditionalToggle, .click = Click::Push, .position = kit::at(ext_pwr), .condition = &external_power_may_come_in, .after = &after_external_power};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(177, 296),
    kit::control_rect(58, 46, 30, 52, kCursorDown, &kit::mouse<kSelectorDown>),
    kit::control_rect(88, 46, 30, 52, kCursorUp, &kit::mouse<kSelectorUp>),
    kit::control_rect(74, 140, 30, 50, kCursorHand, &kit::mouse<kBatteryMaster>),
    kit::control_rect(36, 152, 26, 25, kCursorHand, &kit::mouse<kBatt1>),
    kit::control_rect(116, 152, 26, 25, kCursorHand, &kit::mouse<kBatt2>),
    kit::control_rect(76, 196, 26, 25, kCursorHand, &kit::mouse<kDcXfeed>),
    kit::control_rect(36, 216, 26, 25, kCursorHand, &kit::mouse<kTru1>),
    kit::control_rect(116, 216, 26, 25, kCursorHand, &kit::mouse<kTru2>),
    kit::control_rect(76, 231, 26, 25, kCursorHand, &kit::mouse<kAcXfeed>),
    kit::control_rect(36, 258, 26, 25, kCursorHand, &kit::mouse<kGen1>),
    kit::control_rect(116, 258, 26, 25, kCursorHand, &kit::mouse<kGen2>),
    kit::control_rect(76, 264, 26, 25, kCursorHand, &kit::mouse<kExternalPower>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

constexpr double kTurningNp = 0.5;  // fraction of rated propeller speed

// Each run of an engine re-arms its side's buttons once; the latches live in the cockpit
// variables (1: this run has re-armed already).
systems::logic::OncePerRun<double&> g_rearm_once_per_run[2] = {
    systems::logic::OncePerRun<double&>{eng1_elec_latch},
    systems::logic::OncePerRun<double&>{eng2_elec_latch},
};

void install() {
    // Engines already turning when the panel loads do not re-arm the buttons.
    const SimVar np[2] = {state::SimVar::kNp1, state::SimVar::kNp2};
    for (int i = 0; i < 2; ++i) {
        if (sim::read(np[i]) > kTurningNp)
            g_rearm_once_per_run[i].disarm();
        else
            g_rearm_once_per_run[i].rearm();
    }
    settings::read_rows(GaugeId::Electric);
    draw_readouts(g_readouts, platform::clock_seed());
}

// With no source at all, and again on the first tick a source appears, every button but DC
// cross-feed and external power is in.
void rest_configuration() {
    batt1 = batt2 = 1;
    dc_xfeed = 0;
    tru1 = tru2 = ac_xfeed = 1;
    gen1 = gen2 = 1;
}

void update(host::GaugeHeader* gauge) {
    auto child = [gauge](Child c) { return module::child_of(gauge, c); };

    el_pwr_was_off = el_pwr_on_system == 0 ? 1 : 0;  // 1

    double mask = gen_online_mask;  // 2
    gen1 = mask == 1 || mask == 3 ? 1 : 0;
    gen2 = mask == 2 || mask == 3 ? 1 : 0;

    eng1_running = sim::read(state::SimVar::kNp1) > kTurningNp ? 1 : 0;  // 3
    eng2_running = sim::read(state::SimVar::kNp2) > kTurningNp ? 1 : 0;
    if (eng1_running == 0) g_rearm_once_per_run[0].rearm();
    if (eng2_running == 0) g_rearm_once_per_run[1].rearm();

    bool no_source = batt_switch == 0 && ext_pwr_available == 0 && apu_gen == 0 && eng1_running == 0 &&
                     eng2_running == 0;
    if (no_source) {  // 4
        el_pwr_on_system = 0;
        for (Child c : {kLeftReadout, kRightReadout, kLeftDecimalPoint, kRightDecimalPoint}) module::hide(child(c));
        rest_configuration();
    } else {
        el_pwr_on_system = 1;  // 5
        if (el_pwr_was_off == 1) rest_configuration();
        module::show(child(kLeftReadout));
        module::show(child(kRightReadout));

        // 6: a battery drops out when nothing can charge it.
        bool no_ac = gen1 == 0 && gen2 == 0 && ext_pwr == 0 && apu_gen == 0;
        if (no_ac || (tru1 == 0 && tru2 == 0)) {
            batt1 = 0;
            batt2 = 0;
        } else if (dc_xfeed == 0) {
            if (tru1 == 0) batt1 = 0;
            if (tru2 == 0) batt2 = 0;
        }
    }

    // 7: each start of an engine re-arms its side once.
    if (eng1_running == 1 && g_rearm_once_per_run[0].fire()) batt1 = gen1 = tru1 = ac_xfeed = 1;
    if (eng2_running == 1 && g_rearm_once_per_run[1].fire()) batt2 = gen2 = tru2 = ac_xfeed = 1;

    if (el_pwr_on_system == 1) {  // 8, each test on what the previous one left
        if (gen1 == 0 && gen2 == 0 && tru1 == 0 && tru2 == 0 && ext_pwr == 0 && apu_gen == 0) ac_xfeed = 0;
        if (batt_switch == 0 && tru1 == 0 && tru2 == 0) dc_xfeed = 0;
        if (gen1 == 0 && ac_xfeed == 0 && dc_xfeed == 0) tru1 = 0;
        if (gen2 == 0 && ac_xfeed == 0 && dc_xfeed == 0) tru2 = 0;
        if (gen1 == 0 && gen2 == 0 && batt_switch == 0 && ext_pwr == 0 && apu_gen == 0)
            ac_xfeed = tru1 = tru2 = dc_xfeed = 0;
    }

    if (ext_pwr_available == 0) ext_pwr = 0;  // 9

    // 10: lamps and readouts only with the buses powered.
    for (Child c : {kSelectorLit, kBatt2Lamp, kBatt1Lamp, kDcXfeedLamp, kTru2Lamp, kTru1Lamp, kAcXfeedLamp,
                    kGen2Lamp, kGen1Lamp, kExternalPowerLamp, kLeftReadout, kRightReadout})
        logic::show_when_powered(child(c));
    bool point = logic::powered() && decimal_point_shown(indicator_switch_pos);
    module::set_shown(child(kLeftDecimalPoint), point);
    module::set_shown(child(kRightDecimalPoint), point);

    for (Child c : {kOverlayLower, kOverlayMiddle, kOverlayUpper})  // 11
        logic::lit_overlay(child(c), light_overhead);

    kit::lit_twin_rule(child(kSelectorDay), child(kSelectorLit));  // 12
    kit::lit_twin_rule(child(kBatterySwitchDay), child(kBatterySwitchLit));
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Electric); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::overhead::electric

KESTOVA_DEFINE_GAUGE(Electric, kestova::overhead::electric::g_elements, kestova::overhead::electric::g_rects,
                     &kestova::overhead::electric::callback);
