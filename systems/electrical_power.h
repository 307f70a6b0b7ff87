// Electrical power, engine start and fuel effects: the steps of the systems simulator's tick that
// turn switch positions and the simulator's engines into main_power_state, bring ground power in
// and out, run the starters while a start is requested, turn the fuel levers and fire handles into
// throttle commands, starve the engines in unusual attitudes, play the APU and avionics sounds
// and keep three of the simulator's own switches on.
//
// Reads:  batt_switch, apu_gen, ext_pwr, apu_running, fuel_control_left_pos,
//         fuel_control_right_pos, engfire1_fuel_shutoff, engfire2_fuel_shutoff,
//         fuel_pumps_off_mask, option_sound; simulator variables 1, 60, 77, 79, 128, 163, 323,
//         351, 363, 364, 551, 557, 624, 643, 740.
// Writes: main_power_state, eng1_running, eng2_running, gen_online_mask, ext_pwr_available,
//         ext_pwr, engine_start_request.
// Sends:  0x102fc, 0x102fd (starters), 0x1017f, 0x10180 (throttles), 0x102c1, 0x102c2, 0x102f5.
// Sounds: APU_1 (looped), APU_2, APU_3, System_1 (looped), System_2, System_3.
#pragma once

namespace kestova::systems {

// Where the cockpit's power comes from; a later rule overrides an earlier one.
enum class PowerSource : int { None = 0, Battery = 1, ApuGenerator = 2, ExternalPower = 3, EngineGenerator = 4 };

// The ground power unit's states: 1 and 4 wait 15 s for the aircraft to settle, with the parking
// brake set (1, 2) or released (3, 4, 5).
enum class GroundPower : int {
    Idle = 0,
    WaitingBrakeSet = 1,
    ReadyBrakeSet = 2,
    BrakeReleased = 3,
    WaitingBrakeReleased = 4,
    ReadyBrakeReleased = 5,
};

inline constexpr double kRunningNh = 55;            // percent: the engine counts as running above
inline constexpr double kStartCompleteNh = 60;      // percent: the starter lets go above
inline constexpr double kGroundPowerLimitNh = 20;   // percent: the ground crew unplugs at or above
inline constexpr double kGroundPowerSettleSeconds = 15;
inline constexpr double kInterruptionTicks = 18;    // one second
inline constexpr double kApuSpoolTicks = 96;
inline constexpr double kHumDelayTicks = 18;
inline constexpr double kFuelCutoffAbove = 50;      // condition lever in its cut-off range
inline constexpr double kIdleThrottle = 256;
inline constexpr double kStarvationAttitude = 30;   // degrees of bank or pitch
inline constexpr double kStarvationLoad = -200;

// The ground crew's pushback takes the ground power away while it runs.
void set_pushback_in_progress(bool in_progress);

// For tests.
PowerSource previous_power_source();
GroundPower ground_power_state();

}  // namespace kestova::systems
