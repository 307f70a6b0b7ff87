// System_Simulator: the invisible gauge that carries the aircraft systems no single panel owns,
// owns the sound device, and publishes slow_cycle_tick, the half-second pace of the cockpit.
// Its install, tick and kill run the numbered steps each system registers from its own file
// (systems/steps.h): the numbers are the systems' order of evaluation within a tick, and a
// slow-cycle step runs only on the ticks at which tick step 1 has set slow_cycle_tick.
//
// The order, which new systems keep (a system registers its own steps at these numbers):
//   Install  1 cabin altitude and manual pressurisation   2 sound device and clicks
//            3 checklist page and space bar               4 checklist voice
//            5 ground power idle and available, no        6 fuel levers, air-conditioning keys
//              pushback under way
//            7 remaining sounds                           8 held flap and gear positions
//            9 call-out flags, last flap position seen   10 main door   11 floodlights
//           12 panel windows   13 keyboard commands      14 slow cycle
//   Tick     1 slow cycle   2 keyboard commands   3 cabin pressurisation   4 engine start
//            5 checklist   6 engines, generators, power, ground power
//            6.1 engine rating panel: rating, target torque, power and speed holds
//            7 fuel levers (slow)
//            8 bleed valves   9 cabin temperatures, ventilation   10 ground crew, pushback
//           11 APU and avionics sounds   12 simulator switches held on
//           13 hydraulic pumps and pressure (flaps and gear held: slow)   14 call-outs
//           15 control lock, periodic host commands (slow)
//   Kill    10 cabin temperatures   20 CABIN PRESSURE keys   30 floodlights   40 main door
//           50 keyboard commands   99 release the sounds
#include "module/registry.h"
#include "module/seam_services.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

using module::GaugeId;

void run(Phase phase) {
    for (const Step& step : steps(phase))
        if (step.rate != Rate::SlowCycle || state::slow_cycle_tick != 0) step.run();
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader*, uint32_t service, uint32_t extra) {
    switch (service) {
        case host::kServiceInstall: run(Phase::Install); break;
        case host::kServiceUpdate: run(Phase::Tick); break;
        case host::kServiceKill: run(Phase::Kill); break;
        default: module::answer_directory_request(service, extra); break;  // a bench's, never the simulator's
    }
}

// The gauge never shows; its one image is there because every gauge has a background.
host::StaticImage g_root = module::make_root(GaugeId::System_Simulator);
host::ElementHeader* g_elements[] = {&g_root.header, nullptr};

// Everything the systems simulation writes, its keyboard commands and install reads included,
// also for the steps still to come. Shared: the switch positions the crew sets on the panels and
// by keyboard, the power and engine state the electric panel also derives, and the rest the
// simulation moves on its own (bleed valves, hydraulic mode, checklist, pushback, floodlights,
// persisted temperature and pressurisation positions).
KESTOVA_GAUGE_WRITES(System_Simulator,
                     slow_cycle_tick, main_power_state, main_power_known, ext_pwr_available, keyboard_commands_enabled, doors_open,
                     pushback_started,
                     cabin_altitude, cabin_rate, temperature_flight_deck_whole, temperature_cabin_whole,
                     temperature_cabin, temperature_flight_deck, hyd_pressure, hyd_quantity,
                     Shared(batt_switch), Shared(batt1), Shared(batt2), Shared(tru1), Shared(tru2), Shared(ac_xfeed),
                     Shared(ext_pwr), Shared(gen_online_mask), Shared(eng1_running), Shared(eng2_running),
                     Shared(engine_start_request), Shared(starter_master_start_pos),
                     Shared(starter_ignition_left_pos), Shared(starter_ignition_right_pos),
                     Shared(start_selector_pos), Shared(start_selector_time), Shared(fuelpump_left_1_pos),
                     Shared(fuelpump_left_2_pos), Shared(fuelpump_right_1_pos), Shared(fuelpump_right_2_pos),
                     Shared(fuel_control_left_pos), Shared(fuel_control_right_pos),
                     Shared(bleed_left_pos), Shared(bleed_right_pos), Shared(flight_deck_temp_pos),
                     Shared(cabin_temp_pos), Shared(flight_deck_heater_pos), Shared(cabin_temp_aut_pos),
                     Shared(manual_control_status), Shared(man_rate_control_value), Shared(hyd_mode),
                     Shared(eng_pump_left_pos), Shared(eng_pump_right_pos), Shared(elec_pump_pos),
                     Shared(hyd_electric_power_init), Shared(hyd_ramp_from), Shared(hyd_ramp_tick),
                     Shared(checklist_page), Shared(checklist_item), Shared(no_spacebar_status),
                     Shared(pushback_mode), Shared(flood_light), Shared(dome_light), Shared(light_overhead),
                     Shared(light_glareshield), Shared(light_main_panel), Shared(light_pedestal),
                     erp_target_torque, erp_power_hold, Shared(erp_to), Shared(erp_ga), Shared(erp_flx),
                     Shared(erp_clb), Shared(erp_crz), Shared(erp_mct), Shared(active_erp_mode),
                     Shared(erp_throttle1_armed), Shared(erp_throttle2_armed));
host::MouseRect g_rects[] = {
    module::parent_rect(0, 0),
    module::end_rect(),
    module::list_end(),
};

}  // namespace
}  // namespace kestova::systems

KESTOVA_DEFINE_GAUGE(System_Simulator, kestova::systems::g_elements, kestova::systems::g_rects,
                     &kestova::systems::callback);
