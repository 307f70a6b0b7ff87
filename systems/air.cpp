#include "systems/air.h"

#include <algorithm>
#include <cmath>

#include "module/numeric.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/latch.h"
#include "systems/logic/lighting.h"
#include "systems/logic/machine_sound.h"

namespace kestova::systems {
namespace {

using namespace state;
constexpr module::GaugeId kSelf = module::GaugeId::System_Simulator;

struct ResetAtInstall {
    double last_pressurisation_second = 0;  // whole seconds of simulation time
    double last_temperature_step = 0;       // simulation time, s
    logic::OncePerRun<> bleed_once_per_run[2];
};
ResetAtInstall g;

// The simulation time of this tick, read by the pressurisation step for the temperatures too: the
// simulator's variables hold still while the cockpit's tick runs.
double g_now = 0;

logic::MachineSound g_fans{sound::Overhead_Ventilation_On, sound::Overhead_Ventilation, sound::Overhead_Ventilation_Off,
                           kFanSpinUpTicks};

double toward(double value, double target, double step) {
    if (value < target) return std::min(target, value + step);
    if (value > target) return std::max(target, value - step);
    return value;
}

// Heats below the band, cools above it, leaves it alone inside.
double hold_in_band(double t, double low, double high, double heating) {
    if (t < low) return t + heating;
    if (t > high) return t - kConditionedStep;
    return t;
}

void read_pressurisation_and_cabin_altitude() {
    settings::read_section(kSelf, settings::Section::CABIN_PRESSURE);
    hold_manual_rate();
    cabin_altitude = scheduled_cabin_altitude(sim::read(SimVar::kAltitudeFeet));
    cabin_rate = 0;
    g = ResetAtInstall{};
    g_fans.reset();
}

void read_air_conditioning_keys() {
    settings::read_section(kSelf, settings::Section::AIRCONDITIONING);
    hold_temperatures();
}

void pressurisation_step() {
    double now = g_now = sim::read(SimVar::kSimulationTime);
    if (main_power_state == 0) {
        cabin_rate = 0;
        return;
    }
    // The controller acts once a second: on the first tick of each new second of simulation
    // time, so that its 25 ft steps are the 1500 ft/min the rate needle shows for them.
    double second = std::floor(now);
    if (second == g.last_pressurisation_second) return;
    g.last_pressurisation_second = second;
    if (manual_control_status != 0) {
        cabin_altitude += man_rate_control_value;
        cabin_rate = man_rate_control_value;
        return;
    }
    double altitude = sim::read(SimVar::kAltitudeFeet);
    if (altitude <= kPressurisedAbove) {
        // The outflow valve holds the cabin where it is: no change, so no rate.
        cabin_rate = 0;
        return;
    }
    double target = std::max(scheduled_cabin_altitude(altitude), landing_altitude);
    double step = std::clamp(target - cabin_altitude, -kCabinStepLimit, kCabinStepLimit);
    cabin_rate = step;
    cabin_altitude += step;
}

void bleed_valves_step() {
    const SimVar nh_token[2] = {SimVar::kNh1, SimVar::kNh2};
    double* bleed[2] = {&bleed_left_pos, &bleed_right_pos};
    for (int i = 0; i < 2; ++i) {
        double nh = sim::read(nh_token[i]);
        if (nh < kBleedOpensAboveNh) {
            *bleed[i] = 0;
            g.bleed_once_per_run[i].rearm();
        } else if (nh > kBleedOpensAboveNh && g.bleed_once_per_run[i].fire()) {
            *bleed[i] = 1;  // the crew may close it again while the engine runs
        }
    }
}

void temperature_step() {
    double ambient = outside_air_celsius();
    bool left_supplies = bleed_left_pos != 0 && pack_left_pos != 0;
    bool right_supplies = bleed_right_pos != 0 && pack_right_pos != 0;
    if (!left_supplies && !right_supplies) {
        temperature_flight_deck = toward(temperature_flight_deck, ambient, kDriftStep);
        temperature_cabin = toward(temperature_cabin, ambient, kDriftStep);
        return;
    }
    double extra = flight_deck_heater_pos != 0 ? kHeaterExtra : 0;
    if (pack_left_pos != 0)
        temperature_flight_deck = selector_step(flight_deck_temp_pos, temperature_flight_deck, ambient, extra);
    if (pack_right_pos != 0) {
        // Without the automatic control the cabin is held at 19 °C, with no heater help.
        if (cabin_temp_aut_pos == 0)
            temperature_cabin = hold_in_band(temperature_cabin, 18.8, 19.2, kConditionedStep);
        else
            temperature_cabin = selector_step(cabin_temp_pos, temperature_cabin, ambient, extra);
    }
}

void temperatures_and_ventilation_step() {
    double now = g_now;
    if (now > g.last_temperature_step + kTemperatureStepSeconds) {
        temperature_step();
        g.last_temperature_step = now;
    } else if (now < g.last_temperature_step) {
        g.last_temperature_step = now;  // time went back: a new flight or a reloaded situation
    }
    temperature_flight_deck_whole = module::to_int32(temperature_flight_deck);
    temperature_cabin_whole = module::to_int32(temperature_cabin);

    bool fans = logic::powered() && (pack_left_pos != 0 || pack_right_pos != 0);
    // The fans' sequence needs the clock only to start and to wait for the loop.
    bool timing = g_fans.phase() == logic::MachinePhase::Starting || (fans && g_fans.phase() == logic::MachinePhase::Off);
    g_fans.step(fans, timing ? sim::read(SimVar::kTickCount) : 0);
}

void write_temperatures() {
    settings::write_key(kSelf, settings::Key::temperature_cabin);
    settings::write_key(kSelf, settings::Key::temperature_flight_deck);
}

void write_pressurisation() { settings::write_section(kSelf, settings::Section::CABIN_PRESSURE); }

}  // namespace

double selector_step(double position, double t, double ambient, double extra) {
    double heating = kConditionedStep + extra;
    switch (module::to_int32(position)) {
        case 0:
        case 11: return hold_in_band(t, 19.8, 20.2, heating);
        case 1: return hold_in_band(t, 21.8, 22.2, heating);
        case 2: return hold_in_band(t, 22.8, 23.2, heating);
        case 3: return hold_in_band(t, 24.8, 25.2, heating);
        case 4: return hold_in_band(t, 26.8, 27.2, heating);
        case 5: return t < 30 ? t + heating : t;                 // full hot: heats, never cools
        case 6: return toward(t, ambient, kDriftStep);           // no conditioning
        case 7: return t > 10 ? t - kConditionedStep : t;        // full cold: cools, never heats
        case 8: return hold_in_band(t, 14.8, 15.2, heating);
        case 9: return hold_in_band(t, 16.8, 17.2, heating);
        case 10: return hold_in_band(t, 18.8, 19.2, heating);
        default: return t;
    }
}

double outside_air_celsius() {
    return std::clamp(sim::read(SimVar::kOutsideAirTemperature) * 256, kTemperatureLowest, kTemperatureHighest);
}

void hold_manual_rate() {
    man_rate_control_value = std::clamp(man_rate_control_value, -kManualRateLimit, kManualRateLimit);
}

void hold_temperatures() {
    temperature_flight_deck = std::clamp(temperature_flight_deck, kTemperatureLowest, kTemperatureHighest);
    temperature_cabin = std::clamp(temperature_cabin, kTemperatureLowest, kTemperatureHighest);
}

}  // namespace kestova::systems

// The steps of the systems simulator this file carries.
#include "systems/steps.h"

namespace kestova::systems {
KESTOVA_SYSTEM_STEP(Install, 1, Once, read_pressurisation_and_cabin_altitude)
KESTOVA_SYSTEM_STEP(Install, 6.2, Once, read_air_conditioning_keys)
KESTOVA_SYSTEM_STEP(Tick, 3, EveryTick, pressurisation_step)
KESTOVA_SYSTEM_STEP(Tick, 8, EveryTick, bleed_valves_step)
KESTOVA_SYSTEM_STEP(Tick, 9, EveryTick, temperatures_and_ventilation_step)
KESTOVA_SYSTEM_STEP(Kill, 10, Once, write_temperatures)
KESTOVA_SYSTEM_STEP(Kill, 20, Once, write_pressurisation)
}  // namespace kestova::systems
