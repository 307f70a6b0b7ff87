#include "state/settings_catalogue.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "state/ini_file.h"
#include "state/sim_vars.h"

namespace kestova::settings {
namespace {

using G = GaugeId;

template <typename T>
constexpr seam::VariableType type_of() {
    if constexpr (std::is_same_v<T, double>) return seam::VariableType::Float64;
    else if constexpr (std::is_same_v<T, int32_t>) return seam::VariableType::Int32;
    else return seam::VariableType::UInt32;
}

template <typename T>
constexpr Target bind(T& variable) {
    return {type_of<T>(), {&variable, nullptr, nullptr, nullptr}};
}

constexpr Target digits(int32_t& d1, int32_t& d2, int32_t& d3, int32_t& d4) {
    return {seam::VariableType::Int32, {&d1, &d2, &d3, &d4}};
}

const Row kRows[] = {
    {"AIRSPEED", "bug_1", "212", 4, Held::Double, {G::Airspeed}, kNoGauge, bind(state::bug_1)},
    {"AIRSPEED", "bug_2", "184", 4, Held::Double, {G::Airspeed}, kNoGauge, bind(state::bug_2)},
    {"AIRSPEED", "bug_3", "96", 4, Held::Double, {G::Airspeed}, kNoGauge, bind(state::bug_3)},
    {"ADF", "adf1_knob_pos", "0", 5, Held::Double, {G::ADF1}, G::RMI, bind(state::adf1_knob_pos)},
    {"ADF", "adf2_knob_pos", "0", 5, Held::Double, {G::ADF2}, G::RMI, bind(state::adf2_knob_pos)},
    {"ADF", "adf1_stby_freq", "3360", 5, Held::FourDigits, {G::ADF1}, kNoGauge, digits(state::adf1_stby_freq_1, state::adf1_stby_freq_2, state::adf1_stby_freq_3, state::adf1_stby_freq_4)},
    {"ADF", "adf2_stby_freq", "3360", 5, Held::FourDigits, {G::ADF2}, kNoGauge, digits(state::adf2_stby_freq_1, state::adf2_stby_freq_2, state::adf2_stby_freq_3, state::adf2_stby_freq_4)},
    {"DME", "tts_mode_pos", "0", 5, Held::Int32, {G::DME}, kNoGauge, bind(state::tts_mode_pos)},
    {"EFIS CP", "selectedNAV", "1", 5, Held::Double, {G::EFIS_Control_Panel}, kNoGauge, bind(state::selectedNAV)},
    {"EFIS CP", "selectedDH", "10", 5, Held::Double, {G::EFIS_Control_Panel}, kNoGauge, bind(state::selectedDH)},
    {"EFIS CP", "speed_tts_mode", "1", 5, Held::Int32, {G::EFIS_Control_Panel}, kNoGauge, bind(state::speed_tts_mode)},
    {"EFIS CP", "EFISCPNeedle1", "0", 5, Held::Int32, {G::EFIS_Control_Panel}, kNoGauge, bind(state::EFISCPNeedle1)},
    {"EFIS CP", "EFISCPNeedle2", "0", 5, Held::Int32, {G::EFIS_Control_Panel}, kNoGauge, bind(state::EFISCPNeedle2)},
    {"EFIS CP", "EFISCPEHSIMode", "1", 5, Held::Int32, {G::EFIS_Control_Panel}, kNoGauge, bind(state::EFISCPEHSIMode)},
    {"NAV", "nav1_stby_freq", "1555", 5, Held::FourDigits, {G::VHF_NAV_Control_Panel}, kNoGauge, digits(state::nav1_stby_freq_1, state::nav1_stby_freq_2, state::nav1_stby_freq_3, state::nav1_stby_freq_4)},
    {"NAV", "nav2_stby_freq", "1555", 5, Held::FourDigits, {G::VHF_NAV_Control_Panel}, kNoGauge, digits(state::nav2_stby_freq_1, state::nav2_stby_freq_2, state::nav2_stby_freq_3, state::nav2_stby_freq_4)},
    {"NAV", "nav1_knob", "0", 5, Held::Double, {G::VHF_NAV_Control_Panel}, kNoGauge, bind(state::nav1_knob)},
    {"NAV", "nav2_knob", "0", 5, Held::Double, {G::VHF_NAV_Control_Panel}, kNoGauge, bind(state::nav2_knob)},
    {"FLIGHTMODE", "ap_altitude", "6000", 7, Held::Double, {G::Flight_Mode_Panel}, kNoGauge, bind(state::ap_altitude)},
    {"FLIGHTMODE", "ap_left_state", "1", 7, Held::Double, {G::Flight_Mode_Panel}, kNoGauge, bind(state::ap_left_state)},
    {"FLIGHTMODE", "ap_right_state", "0", 7, Held::Double, {G::Flight_Mode_Panel}, kNoGauge, bind(state::ap_right_state)},
    {"GPWS", "gs_override_pos", "0", 5, Held::Double, {G::GPWS}, kNoGauge, bind(state::gs_override_pos)},
    {"GPWS", "flaps_override_pos", "0", 5, Held::Double, {G::GPWS}, kNoGauge, bind(state::flaps_override_pos)},
    {"ERP", "active_erp_mode", "0", 5, Held::Int32, {G::Engine_Rating_Panel}, kNoGauge, bind(state::active_erp_mode)},
    {"FUELFLOW", "aircraft_weight_mod", "0", 5, Held::Double, {G::Fuel_Flow}, kNoGauge, bind(state::aircraft_weight_mod)},
    {"AVIONICS", "avionics_sg1_pos", "0", 5, Held::Double, {G::Avionics}, G::EADI, bind(state::avionics_sg1_pos)},
    {"AVIONICS", "avionics_sg2_pos", "0", 5, Held::Double, {G::Avionics}, kNoGauge, bind(state::avionics_sg2_pos)},
    {"AVIONICS", "avionics_duxfr1_pos", "0", 5, Held::Double, {G::Avionics}, kNoGauge, bind(state::avionics_duxfr1_pos)},
    {"AVIONICS", "avionics_duxfr2_pos", "0", 5, Held::Double, {G::Avionics}, kNoGauge, bind(state::avionics_duxfr2_pos)},
    {"PFD", "pfd_font_size", "0", 5, Held::Int16, {G::EADI}, kNoGauge, bind(state::pfd_font_size)},
    {"FUEL_CONTROL", "fuel_control_left_pos", "80", 5, Held::Double, {G::Fuel_Controls}, G::System_Simulator, bind(state::fuel_control_left_pos)},
    {"FUEL_CONTROL", "fuel_control_right_pos", "80", 5, Held::Double, {G::Fuel_Controls}, G::System_Simulator, bind(state::fuel_control_right_pos)},
    {"COM", "com1_standby_frequency", "6144", 5, Held::BcdWord, {G::COM1}, kNoGauge, bind(state::com1_standby_frequency)},
    {"COM", "com1_knob_pos", "0", 5, Held::Double, {G::COM1}, kNoGauge, bind(state::com1_knob_pos)},
    {"COM", "com2_stby_freq", "6144", 5, Held::BcdWord, {G::COM2}, kNoGauge, bind(state::com2_stby_freq)},
    {"COM", "com2_knob", "0", 5, Held::Double, {G::COM2}, kNoGauge, bind(state::com2_knob)},
    {"TPR", "active", "0", 5, Held::Int32, {G::Transponder1}, kNoGauge, bind(state::active)},
    {"TPR", "tpr1_knob", "0", 5, Held::Double, {G::Transponder1}, kNoGauge, bind(state::tpr1_knob)},
    {"TPR", "tpr1_nonactive_freq", "7000", 5, Held::FourDigits, {G::Transponder1}, kNoGauge, digits(state::tpr1_nonactive_freq_1, state::tpr1_nonactive_freq_2, state::tpr1_nonactive_freq_3, state::tpr1_nonactive_freq_4)},
    {"TPR", "tpr_vfr", "7000", 5, Held::FourDigits, {G::Transponder1}, kNoGauge, digits(state::tpr_vfr_1, state::tpr_vfr_2, state::tpr_vfr_3, state::tpr_vfr_4)},
    {"TPR", "tpr_vfr", "2000", 5, Held::FourDigits, {}, G::Transponder2, digits(state::tpr2_vfr_1, state::tpr2_vfr_2, state::tpr2_vfr_3, state::tpr2_vfr_4)},
    {"TPR", "tpr2_knob", "0", 5, Held::Double, {G::Transponder2}, kNoGauge, bind(state::tpr2_knob)},
    {"TPR", "tpr2_nonactive_freq", "2000", 5, Held::FourDigits, {G::Transponder2}, kNoGauge, digits(state::tpr2_nonactive_freq_1, state::tpr2_nonactive_freq_2, state::tpr2_nonactive_freq_3, state::tpr2_nonactive_freq_4)},
    {"PEDESTAL HANDLES", "fltlock_handle_pos", "0", 2, Held::Double, {G::Flight_Controls_Lock}, kNoGauge, bind(state::fltlock_handle_pos)},
    {"PEDESTAL HANDLES", "altgear_handle_pos", "0", 2, Held::Double, {G::Alternate_Gear}, kNoGauge, bind(state::altgear_handle_pos)},
    {"AUDIO PANEL", "speaker_switch_pos", "0", 5, Held::Double, {G::Audio_Panel}, kNoGauge, bind(state::speaker_switch_pos)},
    {"LIGHTS", "storm_lights_pos", "0", 2, Held::Double, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::storm_lights_pos)},
    {"LIGHTS", "landing_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::landing_lights_pos), 14},
    {"LIGHTS", "taxi_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::taxi_lights_pos), 369},
    {"LIGHTS", "wing_insp_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::wing_insp_lights_pos), 621},
    {"LIGHTS", "logo_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::logo_lights_pos), 620},
    {"LIGHTS", "beacon_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::beacon_lights_pos), 368},
    {"LIGHTS", "nav_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::nav_lights_pos), 619},
    {"LIGHTS", "strobe_lights_pos", "0", 2, Held::LightState, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::strobe_lights_pos), 11},
    {"LIGHTS", "seatbelt_pos", "0", 2, Held::Double, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::seatbelt_pos)},
    {"LIGHTS", "no_smoking_pos", "0", 2, Held::Double, {G::External_Lights_and_Cabin}, kNoGauge, bind(state::no_smoking_pos)},
    {"AIRCONDITIONING", "aircond_cabin_temp_aut_cover_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::aircond_cabin_temp_aut_cover_pos)},
    {"AIRCONDITIONING", "aircond_supply_switch_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::aircond_supply_switch_pos)},
    {"AIRCONDITIONING", "flight_deck_temp_pos", "6", 5, Held::Double, {G::Airconditioning}, G::System_Simulator, bind(state::flight_deck_temp_pos)},
    {"AIRCONDITIONING", "cabin_temp_pos", "6", 5, Held::Double, {G::Airconditioning}, G::System_Simulator, bind(state::cabin_temp_pos)},
    {"AIRCONDITIONING", "pack_left_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::pack_left_pos)},
    {"AIRCONDITIONING", "aircond_recirc_left_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::aircond_recirc_left_pos)},
    {"AIRCONDITIONING", "aircond_recirc_right_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::aircond_recirc_right_pos)},
    {"AIRCONDITIONING", "pack_right_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::pack_right_pos)},
    {"AIRCONDITIONING", "bleed_left_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::bleed_left_pos)},
    {"AIRCONDITIONING", "bleed_right_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::bleed_right_pos)},
    {"AIRCONDITIONING", "aircond_economy_pos", "0", 5, Held::Double, {G::Airconditioning}, kNoGauge, bind(state::aircond_economy_pos)},
    {"AIRCONDITIONING", "flight_deck_heater_pos", "0", 5, Held::Double, {G::Airconditioning}, G::System_Simulator, bind(state::flight_deck_heater_pos)},
    {"AIRCONDITIONING", "cabin_temp_aut_pos", "0", 5, Held::Double, {G::Airconditioning}, G::System_Simulator, bind(state::cabin_temp_aut_pos)},
    {"AIRCONDITIONING", "temperature_cabin", "150", 5, Held::DoubleTenths, {G::System_Simulator}, kNoGauge, bind(state::temperature_cabin)},
    {"AIRCONDITIONING", "temperature_flight_deck", "150", 5, Held::DoubleTenths, {G::System_Simulator}, kNoGauge, bind(state::temperature_flight_deck)},
    {"ANTI-ICE", "pitot_1_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::pitot_1_pos)},
    {"ANTI-ICE", "pitot_2_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::pitot_2_pos)},
    {"ANTI-ICE", "pitot_3_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::pitot_3_pos)},
    {"ANTI-ICE", "pitot_4_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::pitot_4_pos)},
    {"ANTI-ICE", "vane_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::vane_pos)},
    {"ANTI-ICE", "heater_switch_pos", "0", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::heater_switch_pos)},
    {"ANTI-ICE", "manual_heater_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::manual_heater_pos)},
    {"ANTI-ICE", "window_heat_left_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::window_heat_left_pos)},
    {"ANTI-ICE", "window_heat_right_pos", "1", 5, Held::Double, {G::Anti_ice}, kNoGauge, bind(state::window_heat_right_pos)},
    {"APU", "apu_status", "0", 5, Held::Double, {G::APU}, kNoGauge, bind(state::apu_status)},
    {"APU", "apu_gen", "0", 5, Held::Double, {G::APU}, kNoGauge, bind(state::apu_gen)},
    {"APU", "apu_bleed_avail", "0", 5, Held::Double, {G::APU}, kNoGauge, bind(state::apu_bleed_avail)},
    {"APU", "apu_generator_avail_status", "0", 5, Held::Double, {G::APU}, kNoGauge, bind(state::apu_generator_avail_status)},
    {"APU", "apu_bleed_avail_status", "0", 5, Held::Double, {G::APU}, kNoGauge, bind(state::apu_bleed_avail_status)},
    {"APU", "apu_master_switch_status", "0", 5, Held::Double, {G::APU}, kNoGauge, bind(state::apu_master_switch_status)},
    {"CABIN PRESSURE", "landing_altitude", "0", 5, Held::Double, {G::Cabin_Pressure_2}, kNoGauge, bind(state::landing_altitude)},
    {"CABIN PRESSURE", "manual_control_status", "0", 5, Held::Double, {G::Cabin_Pressure_3, G::System_Simulator}, kNoGauge, bind(state::manual_control_status)},
    {"CABIN PRESSURE", "man_rate_control_value", "0", 5, Held::Double, {G::Cabin_Pressure_3, G::System_Simulator}, kNoGauge, bind(state::man_rate_control_value)},
    {"CABIN PRESSURE", "rate_uint_value", "0", 5, Held::Double, {G::Cabin_Pressure_3}, kNoGauge, bind(state::rate_uint_value)},
    {"CABIN PRESSURE", "press3_direction_control_status", "1", 5, Held::Double, {G::Cabin_Pressure_3}, kNoGauge, bind(state::press3_direction_control_status)},
    {"EMER LIGHT", "emer_switch_pos", "0", 5, Held::Double, {G::Emergency_Lights}, kNoGauge, bind(state::emer_switch_pos)},
    {"EMER LIGHT", "elt_light_pos", "0", 5, Held::Double, {G::Emergency_Lights}, kNoGauge, bind(state::elt_light_pos)},
    {"EMER LIGHT", "elt_cover_pos", "0", 5, Held::Double, {G::Emergency_Lights}, kNoGauge, bind(state::elt_cover_pos)},
    {"FUEL", "fuelpump_left_1_pos", "1", 5, Held::Double, {G::Fuel}, kNoGauge, bind(state::fuelpump_left_1_pos)},
    {"FUEL", "fuelpump_left_2_pos", "1", 5, Held::Double, {G::Fuel}, kNoGauge, bind(state::fuelpump_left_2_pos)},
    {"FUEL", "fuelpump_right_1_pos", "1", 5, Held::Double, {G::Fuel}, kNoGauge, bind(state::fuelpump_right_1_pos)},
    {"FUEL", "fuelpump_right_2_pos", "1", 5, Held::Double, {G::Fuel}, kNoGauge, bind(state::fuelpump_right_2_pos)},
    {"FUEL", "fuel_xfeed_pos", "0", 5, Held::Double, {G::Fuel}, kNoGauge, bind(state::fuel_xfeed_pos)},
    {"STARTER", "starter_master_start_pos", "0", 5, Held::Double, {G::Starter}, kNoGauge, bind(state::starter_master_start_pos)},
    {"STARTER", "starter_ignition_left_pos", "0", 5, Held::Double, {G::Starter}, kNoGauge, bind(state::starter_ignition_left_pos)},
    {"STARTER", "starter_ignition_right_pos", "0", 5, Held::Double, {G::Starter}, kNoGauge, bind(state::starter_ignition_right_pos)},
    {"HYDRAULIC", "hyd_electric_power_init", "0", 5, Held::Double, {G::Hydraulic}, kNoGauge, bind(state::hyd_electric_power_init)},
    {"HYDRAULIC", "eng_pump_left_pos", "1", 5, Held::Double, {G::Hydraulic}, kNoGauge, bind(state::eng_pump_left_pos)},
    {"HYDRAULIC", "eng_pump_right_pos", "1", 5, Held::Double, {G::Hydraulic}, kNoGauge, bind(state::eng_pump_right_pos)},
    {"HYDRAULIC", "elec_pump_pos", "0", 5, Held::Double, {G::Hydraulic}, kNoGauge, bind(state::elec_pump_pos)},
    {"HYDRAULIC", "elec_pump_cover_pos", "0", 5, Held::Double, {G::Hydraulic}, kNoGauge, bind(state::elec_pump_cover_pos)},
    {"HYDRAULIC", "readout_switch_pos", "1", 5, Held::Double, {G::Hydraulic}, kNoGauge, bind(state::readout_switch_pos)},
    {"EPCP", "el_pwr_on_system", "0", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::el_pwr_on_system)},
    {"EPCP", "batt_switch", "0", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::batt_switch)},
    {"EPCP", "batt1", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::batt1)},
    {"EPCP", "batt2", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::batt2)},
    {"EPCP", "dc_xfeed", "0", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::dc_xfeed)},
    {"EPCP", "tru1", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::tru1)},
    {"EPCP", "tru2", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::tru2)},
    {"EPCP", "ac_xfeed", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::ac_xfeed)},
    {"EPCP", "gen1", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::gen1)},
    {"EPCP", "gen2", "1", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::gen2)},
    {"EPCP", "ext_pwr", "0", 5, Held::Double, {G::Electric}, kNoGauge, bind(state::ext_pwr)},
    {"EPCP", "indicator_switch_pos", "0", 5, Held::Int32, {G::Electric}, kNoGauge, bind(state::indicator_switch_pos)},
    {"ENGINE_FIRE", "engfire1_loop1_pos", "0", 5, Held::Double, {G::EngineFire1}, kNoGauge, bind(state::engfire1_loop1_pos)},
    {"ENGINE_FIRE", "engfire1_loop2_pos", "0", 5, Held::Double, {G::EngineFire1}, kNoGauge, bind(state::engfire1_loop2_pos)},
    {"ENGINE_FIRE", "engfire1_handle_pos", "1", 5, Held::Double, {G::EngineFire1}, kNoGauge, bind(state::engfire1_handle_pos)},
    {"ENGINE_FIRE", "engfire2_loop1_pos", "0", 5, Held::Double, {G::EngineFire2}, kNoGauge, bind(state::engfire2_loop1_pos)},
    {"ENGINE_FIRE", "engfire2_loop2_pos", "0", 5, Held::Double, {G::EngineFire2}, kNoGauge, bind(state::engfire2_loop2_pos)},
    {"ENGINE_FIRE", "engfire2_handle_pos", "1", 5, Held::Double, {G::EngineFire2}, kNoGauge, bind(state::engfire2_handle_pos)},
    {"PUSHBACK", "pb_distance_value", "40", 5, Held::Double, {G::Push}, kNoGauge, bind(state::pb_distance_value)},
    {"OPTIONS", "no_delays_status", "0", 2, Held::Double, {G::Options}, kNoGauge, bind(state::no_delays_status)},
    {"OPTIONS", "no_spacebar_status", "0", 2, Held::Double, {G::Options}, G::System_Simulator, bind(state::no_spacebar_status)},
    {"OPTIONS", "popup_cap_status", "0", 2, Held::Double, {G::Options}, kNoGauge, bind(state::popup_cap_status)},
    {"OPTIONS", "option_sound", "1", 2, Held::Double, {G::Options}, kNoGauge, bind(state::option_sound)},
    {"OPTIONS", "keyboard_commands_enabled", "0", 5, Held::Int32, {G::System_Simulator}, kNoGauge, bind(state::keyboard_commands_enabled)},
    {"DOORS", "doors_open", "1", 5, Held::Int32, {G::System_Simulator}, kNoGauge, bind(state::doors_open)},
    {"FLOODLIGHTS", "flood_light", "0", 5, Held::Double, {G::System_Simulator}, kNoGauge, bind(state::flood_light)},
    {"FLOODLIGHTS", "dome_light", "0", 5, Held::Double, {G::System_Simulator}, kNoGauge, bind(state::dome_light)},
    {"FLOODLIGHTS", "light_overhead", "0", 5, Held::Double, {G::System_Simulator}, kNoGauge, bind(state::light_overhead)},
    {"FLOODLIGHTS", "light_glareshield", "0", 5, Held::Double, {G::System_Simulator}, kNoGauge, bind(state::light_glareshield)},
    {"FLOODLIGHTS", "light_main_panel", "0", 5, Held::Double, {G::System_Simulator}, kNoGauge, bind(state::light_main_panel)},
    {"FLOODLIGHTS", "light_pedestal", "0", 5, Held::Double, {G::System_Simulator}, kNoGauge, bind(state::light_pedestal)},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 139);

const char* const kDefaultPath = ".\\Gauges\\Kestova.ini";
const char* g_path = kDefaultPath;

// The C library's decimal conversion: leading white space, an optional sign, digits up to the
// first non-digit; no digits gives 0. Saturates instead of overflowing.
int32_t decimal(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        if (v <= INT32_MAX) v = v * 10 + (*s - '0');
    if (negative) v = -v;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void store_number(const Target& t, double value) {
    switch (t.type) {
        case seam::VariableType::Float64: *static_cast<double*>(t.address[0]) = value; break;
        case seam::VariableType::Int32: *static_cast<int32_t*>(t.address[0]) = module::to_int32(value); break;
        case seam::VariableType::UInt32: *static_cast<uint32_t*>(t.address[0]) = module::to_uint32(value); break;
    }
}

void store_integer(const Target& t, int32_t value) {
    switch (t.type) {
        case seam::VariableType::Float64: *static_cast<double*>(t.address[0]) = value; break;
        case seam::VariableType::Int32: *static_cast<int32_t*>(t.address[0]) = value; break;
        // The integer's bits, as a C assignment to an unsigned variable gives them.
        case seam::VariableType::UInt32: *static_cast<uint32_t*>(t.address[0]) = static_cast<uint32_t>(value); break;
    }
}

int32_t load_integer(const Target& t) {
    switch (t.type) {
        case seam::VariableType::Float64: return module::to_int32(*static_cast<const double*>(t.address[0]));
        case seam::VariableType::Int32: return *static_cast<const int32_t*>(t.address[0]);
        case seam::VariableType::UInt32: return static_cast<int32_t>(*static_cast<const uint32_t*>(t.address[0]));
    }
    return 0;
}

double load_number(const Target& t) { return seam::read_variable({nullptr, t.type, t.address[0]}); }

bool selected(const Row& row, std::string_view section, std::string_view key) {
    return (section.empty() || section == row.section) && (key.empty() || key == row.key);
}

void read_matching(GaugeId gauge, std::string_view section, std::string_view key) {
    const std::string text = ini::load(g_path);
    char buffer[16];
    for (const Row& row : kRows) {
        if (!reads(row, gauge) || !selected(row, section, key)) continue;
        ini::get(text, row.section, row.key, row.fallback, buffer, row.chars + 1u);
        convert_in(row, buffer);
    }
}

void write_matching(GaugeId gauge, std::string_view section, std::string_view key) {
    std::string text = ini::load(g_path);
    bool any = false;
    char buffer[16];
    for (const Row& row : kRows) {
        if (!writes(row, gauge) || !selected(row, section, key)) continue;
        convert_out(row, buffer);
        ini::set(text, row.section, row.key, buffer);
        any = true;
    }
    if (any) ini::store(g_path, text);
}

}  // namespace

std::span<const Row> rows() { return kRows; }

bool writes(const Row& row, GaugeId gauge) {
    return gauge != kNoGauge && (row.writers[0] == gauge || row.writers[1] == gauge);
}

bool reads(const Row& row, GaugeId gauge) { return writes(row, gauge) || (gauge != kNoGauge && row.also_read_by == gauge); }

void convert_in(const Row& row, const char* text) {
    const Target& t = row.target;
    switch (row.held) {
        case Held::Double:
        case Held::LightState: store_integer(t, decimal(text)); break;
        case Held::Int32: store_integer(t, decimal(text)); break;
        case Held::Int16: {
            // Held in 16 bits: a value beyond them stops at the nearest end rather than wrapping
            // round to a different setting.
            int32_t v = decimal(text);
            store_integer(t, v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
            break;
        }
        case Held::BcdWord: {
            int32_t v = decimal(text);
            store_integer(t, v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
            break;
        }
        case Held::FourDigits: {
            bool ended = false;
            for (int i = 0; i < 4; ++i) {
                ended = ended || text[i] == '\0';
                char c = ended ? '\0' : text[i];
                *static_cast<int32_t*>(t.address[i]) = (c >= '0' && c <= '9') ? c - '0' : 0;
            }
            break;
        }
        case Held::DoubleTenths: store_number(t, decimal(text) * 0.1); break;
    }
}

void convert_out(const Row& row, char (&out)[16]) {
    const Target& t = row.target;
    switch (row.held) {
        case Held::Double:
        case Held::Int32:
        case Held::Int16: std::snprintf(out, sizeof out, "%d", static_cast<int>(load_integer(t))); break;
        case Held::BcdWord:
            std::snprintf(out, sizeof out, "%u", static_cast<unsigned>(static_cast<uint32_t>(load_integer(t))));
            break;
        case Held::FourDigits:
            std::snprintf(out, sizeof out, "%d%d%d%d", static_cast<int>(*static_cast<const int32_t*>(t.address[0])),
                          static_cast<int>(*static_cast<const int32_t*>(t.address[1])),
                          static_cast<int>(*static_cast<const int32_t*>(t.address[2])),
                          static_cast<int>(*static_cast<const int32_t*>(t.address[3])));
            break;
        case Held::DoubleTenths:
            std::snprintf(out, sizeof out, "%d", static_cast<int>(module::to_int32(load_number(t) * 10.0)));
            break;
        case Held::LightState:
            std::snprintf(out, sizeof out, "%d", static_cast<int>(module::to_int32(sim::read(row.light_token))));
            break;
    }
}

void read_rows(GaugeId gauge) { read_matching(gauge, {}, {}); }
void read_section(GaugeId gauge, std::string_view section) { read_matching(gauge, section, {}); }
void read_key(GaugeId gauge, std::string_view key) { read_matching(gauge, {}, key); }
void write_rows(GaugeId gauge) { write_matching(gauge, {}, {}); }
void write_section(GaugeId gauge, std::string_view section) { write_matching(gauge, section, {}); }
void write_key(GaugeId gauge, std::string_view key) { write_matching(gauge, {}, key); }

const char* file_path() { return g_path; }
void set_file_path_for_testing(const char* path) { g_path = path ? path : kDefaultPath; }

}  // namespace kestova::settings
