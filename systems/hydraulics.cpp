#include "systems/hydraulics.h"

#include <algorithm>

#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/latch.h"
#include "systems/logic/lighting.h"

namespace kestova::systems {
namespace {

using namespace state;

HeldSurfaces g_held{};

struct PumpSide {
    double& pump;
    double& other_pump;
    SimVar propeller;
};
PumpSide g_sides[2] = {{eng_pump_left_pos, eng_pump_right_pos, SimVar::kNp1},
                       {eng_pump_right_pos, eng_pump_left_pos, SimVar::kNp2}};
// Armed until the side's engine has switched its pump on in this run.
logic::OncePerRun<> g_pump_once_per_run[2];

bool engine_pump_on() { return eng_pump_left_pos != 0 || eng_pump_right_pos != 0; }

void hold_flap_and_gear_positions() {
    g_held.flaps = sim::read(SimVar::kFlapPosition);
    g_held.gear_handle = sim::read(SimVar::kGearHandle);
    for (auto& once : g_pump_once_per_run) once.rearm();
}

void pumps_follow_propellers(const double (&np)[2]) {
    for (int i = 0; i < 2; ++i) {
        if (np[i] >= kPumpPropellerSpeed && g_pump_once_per_run[i].fire()) {
            g_sides[i].pump = 1;
            if (g_sides[i].other_pump == 0) start_hydraulic_ramp(HydraulicMode::Rising);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (np[i] >= kPumpPropellerSpeed) continue;
        g_sides[i].pump = 0;
        bool ramping_down = hyd_mode == static_cast<int32_t>(HydraulicMode::Falling) ||
                            hyd_mode == static_cast<int32_t>(HydraulicMode::Gone);
        if (g_sides[i].other_pump == 0 && elec_pump_pos == 0 && !ramping_down)
            start_hydraulic_ramp(HydraulicMode::Falling);
    }
}

// The panel's pumps: they follow the propellers while powered; without power the engine pumps
// rest on and the electric pump drops out.
void hydraulic_pumps_step() {
    double np[2];
    for (int i = 0; i < 2; ++i) {
        np[i] = sim::read(g_sides[i].propeller);
        if (np[i] < kPumpPropellerSpeed) g_pump_once_per_run[i].rearm();
    }
    if (logic::powered()) {
        pumps_follow_propellers(np);
    } else if (main_power_state == 0) {
        hyd_electric_power_init = 1;
        eng_pump_left_pos = eng_pump_right_pos = 1;
        elec_pump_pos = 0;
    }
}

double engine_pumps_psi() {
    return std::max(sim::read(SimVar::kHydPumpPressure1), sim::read(SimVar::kHydPumpPressure2)) / kPumpPressureUnits;
}

// Each simulator value is read where its mode uses it: the pressure step is on every tick's path.
void hydraulic_pressure_step() {
    hyd_quantity = (sim::read(SimVar::kHydQuantity2) + sim::read(SimVar::kHydQuantity1)) * kQuantityScale;

    switch (static_cast<HydraulicMode>(hyd_mode)) {
        case HydraulicMode::Steady:
            // With every pump off the pressure keeps its last value until the panel starts a ramp.
            if (engine_pump_on())
                hyd_pressure = engine_pumps_psi();
            else if (elec_pump_pos != 0)
                hyd_pressure = kElectricPumpPsi;
            break;
        case HydraulicMode::Falling:
            hyd_pressure = hyd_ramp_from - (sim::read(SimVar::kTickCount) - hyd_ramp_tick) * kRampPsiPerTick;
            if (hyd_pressure <= 0) {
                hyd_pressure = 0;
                hyd_mode = static_cast<int32_t>(HydraulicMode::Gone);
            }
            break;
        case HydraulicMode::Rising: {
            hyd_pressure = hyd_ramp_from + (sim::read(SimVar::kTickCount) - hyd_ramp_tick) * kRampPsiPerTick;
            if (!engine_pump_on() && elec_pump_pos != 0 && hyd_pressure > kElectricPumpPsi) {
                hyd_pressure = kElectricPumpPsi;
                hyd_mode = static_cast<int32_t>(HydraulicMode::Steady);
            }
            if (!engine_pump_on()) break;
            double engine_pumps = engine_pumps_psi();
            if (hyd_pressure > engine_pumps) {
                hyd_pressure = engine_pumps;
                hyd_mode = static_cast<int32_t>(HydraulicMode::Steady);
            }
            break;
        }
        case HydraulicMode::Gone:
        default: break;
    }
}

// Without pressure the flaps and the gear stay where they were: whatever moved them is sent back
// a step every half second. On the ground the gear rests on its wheels and is not countered.
void flaps_and_gear_held_step() {
    double flaps = sim::read(SimVar::kFlapPosition);
    double gear = sim::read(SimVar::kGearHandle);
    bool on_ground = sim::read(SimVar::kOnGround) != 0;
    if (hyd_pressure >= kPressureToMovePsi) {
        g_held = {flaps, gear};
    } else {
        if (flaps > g_held.flaps) sim::send(KeyEvent::kFlapsUpStep, 0);
        if (flaps < g_held.flaps) sim::send(KeyEvent::kFlapsDownStep, 0);
        if (!on_ground && gear != g_held.gear_handle)
            sim::send(g_held.gear_handle < gear ? KeyEvent::kGearUp : KeyEvent::kGearDown, 0);
    }
    // The alternate gear drops the gear by its own weight, pressure or not, and it stays down.
    if (altgear_handle_pos != 0) {
        sim::send(KeyEvent::kGearDown, 0);
        g_held.gear_handle = kGearDownHandle;
    }
}

void control_lock_and_host_commands_step() {
    if (fltlock_handle_pos != 0) {
        sim::send(KeyEvent::kControlLockPulse, 0);
        if (sim::read(SimVar::kOnGround) != 0) sim::send(KeyEvent::kControlLockGroundPulse, 0);
    }
    sim::send(KeyEvent::kHalfSecondPulse, 0);
    constexpr KeyEvent kPulses[] = {KeyEvent::kHalfSecondPulseA4, KeyEvent::kHalfSecondPulseA8,
                                    KeyEvent::kHalfSecondPulseA6, KeyEvent::kHalfSecondPulseAa,
                                    KeyEvent::kHalfSecondPulseAc};
    for (KeyEvent e : kPulses) sim::send(e, 1);
    if (sim::read(SimVar::kStateCleared10209) != 0) sim::send(KeyEvent::kClearState10, 0);
}

}  // namespace

HeldSurfaces held_surfaces() { return g_held; }

void start_hydraulic_ramp(HydraulicMode kind) {
    hyd_mode = static_cast<int32_t>(kind);
    hyd_ramp_from = hyd_pressure;
    hyd_ramp_tick = sim::read(SimVar::kTickCount);
}

}  // namespace kestova::systems

// The steps of the systems simulator this file carries.
#include "systems/steps.h"

namespace kestova::systems {
KESTOVA_SYSTEM_STEP(Install, 8.1, Once, hold_flap_and_gear_positions)
KESTOVA_SYSTEM_STEP(Tick, 13.1, EveryTick, hydraulic_pumps_step)
KESTOVA_SYSTEM_STEP(Tick, 13.2, EveryTick, hydraulic_pressure_step)
KESTOVA_SYSTEM_STEP(Tick, 13.3, SlowCycle, flaps_and_gear_held_step)
KESTOVA_SYSTEM_STEP(Tick, 15, SlowCycle, control_lock_and_host_commands_step)
}  // namespace kestova::systems
