// Bleed air, air conditioning, pressurisation and ventilation: the steps of the systems
// simulator that keep the cabin altitude and its rate, open the engine bleeds as the engines come
// up, move the flight-deck and cabin temperatures toward the crew's selections and run the
// overhead fans. The Airconditioning and Cabin_Pressure panels own the switches and show the
// results.
//
// Reads:  main_power_state, manual_control_status, man_rate_control_value, landing_altitude,
//         pack_left_pos, pack_right_pos, flight_deck_temp_pos, cabin_temp_pos,
//         flight_deck_heater_pos, cabin_temp_aut_pos, option_sound; simulator variables 1, 74,
//         350, 557, 624, 643.
// Writes: cabin_altitude, cabin_rate, temperature_flight_deck, temperature_cabin and their whole
//         copies, bleed_left_pos, bleed_right_pos; AIRCONDITIONING temperature keys and CABIN
//         PRESSURE manual_control_status, man_rate_control_value at kill (read at install with
//         the four air-conditioning positions).
// Sounds: Overhead_Ventilation_On, Overhead_Ventilation (looped), Overhead_Ventilation_Off.
#pragma once

namespace kestova::systems {

// The automatic controller: no pressurisation up to 2000 ft, then a cabin at 8/23 of the height
// above that (8000 ft at 25000 ft), never below the landing field, changing by at most 25 ft a
// second.
inline constexpr double kPressurisedAbove = 2000;        // ft
inline constexpr double kCabinScheduleSlope = 8.0 / 23;  // 0.347826086957
inline constexpr double kCabinStepLimit = 25;            // ft a step, a step a second

// The manual rate command and its knob: 0 to 25 ft a second either way.
inline constexpr double kManualRateLimit = 25;
inline constexpr double kRateKnobLast = 25;
// The manual lever: 0 climb, 1 neutral, 2 descend.
inline constexpr double kDirectionLast = 2;
// The landing-field selector, feet.
inline constexpr double kLandingAltitudeLowest = -1000;
inline constexpr double kLandingAltitudeHighest = 14600;

// Air temperatures the cabin can hold, outside air included; a stored temperature beyond them
// is taken as the nearer end.
inline constexpr double kTemperatureLowest = -60;   // °C
inline constexpr double kTemperatureHighest = 60;

inline constexpr double kBleedOpensAboveNh = 55;   // percent: the bleed opens once per engine run
inline constexpr double kTemperatureStepSeconds = 1.0;
inline constexpr double kConditionedStep = 0.04;   // °C a step, heating or cooling
inline constexpr double kHeaterExtra = 0.04;       // °C a step with the flight-deck heater on
inline constexpr double kDriftStep = 0.01;         // °C a step toward the outside air
inline constexpr double kFanSpinUpTicks = 27;      // 1.5 s of start-up before the fans' loop

// The cabin altitude the automatic controller schedules for an aircraft at `altitude` feet,
// before the landing field and the step limit.
constexpr double scheduled_cabin_altitude(double altitude) {
    return altitude > kPressurisedAbove ? (altitude - kPressurisedAbove) * kCabinScheduleSlope : 0;
}

// One temperature step of a temperature selector at `position` (0 to 11; any other position
// changes nothing): the temperature after the step from `temperature`, with the outside air at
// `ambient` and `heater_extra` added to heating.
double selector_step(double position, double temperature, double ambient, double heater_extra);

// The outside air temperature, °C, from the simulator's value (the value × 256 is °C).
double outside_air_celsius();

// Held to the ranges above: the pressurisation settings as a hand-edited settings file may give
// them, and the two stored temperatures.
void hold_manual_rate();
void hold_temperatures();

}  // namespace kestova::systems
