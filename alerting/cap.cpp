// CAP: the central annunciator panel, 42 warning, caution and advisory lamps with the FAULT/BACKUP
// and INHIBIT/CANCEL push-buttons. Every tick it decides which lamps are lit from the simulator
// and the systems, suppresses what the take-off roll and stopped propellers make irrelevant, and
// runs the lamp tests: the power-up test, the sequential test the test panel asks for, and the
// fire, smoke and take-off configuration tests, which hide every real condition while they run.
//
// Reads:  (as the tick began, alerting/tick_inputs.h) main_power_state, fuel_control_left_pos,
//         fuel_control_right_pos, erp_to, erp_ga, cabin_altitude, hyd_pressure, pitot_1..4_pos,
//         eng_pump_left_pos, eng_pump_right_pos, starter_master_start_pos, emer_switch_pos,
//         fire_test_1, fire_test_2, smoke_test, to_config_test; cap_test_request, option_sound;
//         simulator variables 1, 2, 60, 61, 65, 73, 128, 163, 303, 304, 306, 323, 325, 328-331,
//         368, 557, 562, 572, 624, 629, 631, 643, 648, 650, 700, 708, 783, 787, 887, 888.
// Writes: the 42 lamps (cap_l_eng_out ... cap_fwd_cargo), cap_fuel_caution,
//         cap_hyd_press_caution, cap_beacon_caution, cap_emer_lights_caution, eng1_warning,
//         eng2_warning, cap_inhibit_state, cap_fault_backup, cap_test_request, cap_test_running,
//         cap_test_start_tick, test_result_state, test_result_end_tick.
// Sends:  the annunciator window's panel-window command (a click on the lamps).
// Sounds: Alert_Level_1 at the end of the sequential test.
#include <array>


#include "alerting/annunciator_lamps.h"
#include "alerting/cap.h"
#include "alerting/cap_rules.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::alerting::cap {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;
namespace logic = systems::logic;

// ---------------------------------------------------------------------------------------------
// Element tree: the two push-buttons, then the lamps at x = 6, 25, 45 and y = 19 + 11 × row.

constexpr std::array<LampPlace, kLampCount> lamp_places() {
    constexpr int32_t kColumnX[3] = {6, 25, 45};
    std::array<LampPlace, kLampCount> places{};
    for (int n = 0; n < kLampCount; ++n) places[n] = {kColumnX[n % 3], 19 + 11 * (n / 3)};
    return places;
}

auto g_fault_backup = kit::shown_icon(1429, 7, 188, 3, cap_fault_backup, kit::kLit);
auto g_inhibit_cancel = kit::shown_icon(1409, 42, 188, 4, cap_inhibit_state, kit::kLit);
constinit LampIcons g_lamps = lamp_icons<1212, &g_lamps>(lamp_places());
constinit PanelChildren g_children = panel_children(g_fault_backup, g_inhibit_cancel, g_lamps);
static_assert(std::tuple_size_v<PanelChildren> == kChildCount + 1);
host::StaticImage g_background = module::make_root(GaugeId::CAP, 0, g_children.data());
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The lamps and the alerting flags are the annunciator's alone; the push-buttons are shared with
// the pop-up copy, the test request and result with the test panel. The engine warnings are the
// annunciator's too: the fuel-control levers only flash them.
KESTOVA_GAUGE_WRITES(CAP, cap_l_eng_out, cap_to_conf, cap_r_eng_out, cap_l_eng_fire, cap_apu_fire, cap_r_eng_fire,
                     cap_l_eng_itt, cap_smk_fwd_cargo, cap_r_eng_itt, cap_l_eng_oil_pr, cap_smk_aft_cargo,
                     cap_r_eng_oil_pr, cap_l_bat_ovht, cap_lg, cap_r_bat_ovht, cap_cabin_alt, cap_ac_supply,
                     cap_smk_toilet, cap_bar_left, cap_doors_warning, cap_bar_right, cap_asc, cap_compare_att,
                     cap_erp, cap_l_eng_ec, cap_flap_asym, cap_r_eng_ec, cap_l_prop_ac, cap_flap, cap_r_prop_ac,
                     cap_l_eng_aice, cap_skid_ctl, cap_r_eng_aice, cap_l_eng_trq, cap_pitot_heat, cap_r_eng_trq,
                     cap_alt_alert, cap_hydr_syst, cap_doors_caution, cap_pax_door, cap_aft_door, cap_fwd_cargo,
                     cap_fuel_caution, cap_hyd_press_caution, cap_beacon_caution, cap_emer_lights_caution,
                     cap_test_running, cap_test_start_tick, test_result_end_tick, eng1_warning,
                     eng2_warning, Shared(cap_inhibit_state), Shared(cap_fault_backup),
                     Shared(cap_test_request), Shared(test_result_state));

// ---------------------------------------------------------------------------------------------
// Controls: a click on the lamps toggles the annunciator window; the push-buttons click silently.

using kit::Click;
using kit::Kind;
using host::kCursorHand;

host::MouseRect g_rects[] = {
    kit::parent_rect(69, 236),
    kit::control_rect(0, 0, 69, 174, kCursorHand, &kit::mouse<kAnnunciatorWindow>),
    kit::control_rect(6, 186, 22, 22, kCursorHand, &kit::mouse<kFaultBackupButton>),
    kit::control_rect(40, 186, 22, 22, kCursorHand, &kit::mouse<kInhibitCancelButton>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update.

Annunciator g_annunciator;

void update(host::GaugeHeader* gauge) {
    const TickInputs& in = tick_inputs();
    logic::show_children_when_powered(gauge);
    g_annunciator.tick(in, read_aircraft());
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            forget_tick_inputs();
            g_annunciator.install();
            break;
        case host::kServiceUpdate: update(gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::alerting::cap

KESTOVA_DEFINE_GAUGE(CAP, kestova::alerting::cap::g_elements, kestova::alerting::cap::g_rects,
                     &kestova::alerting::cap::callback);
