/*
 * Copies the cockpit values the alerting reads into one shared structure, at most once per host
 * tick unless a forget comes between. Readers and the registered step go through the same
 * accessor, so whichever calls first in a tick makes the copies and later callers get the same
 * storage back.
 */
#include "alerting/tick_inputs.h"

#include "alerting/annunciator_lamps.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/steps.h"

namespace kestova::alerting {
namespace {

using namespace state;

TickInputs g_inputs;
bool g_taken = false;

void take(double tick) {
    TickInputs& in = g_inputs;
    in.tick = tick;
    in.main_power_state = main_power_state;
    in.fuel_control_left_pos = fuel_control_left_pos;
    in.fuel_control_right_pos = fuel_control_right_pos;
    in.erp_to = erp_to;
    in.erp_ga = erp_ga;
    in.cabin_altitude = cabin_altitude;
    in.hyd_pressure = hyd_pressure;
    in.pitot_pos[0] = pitot_1_pos;
    in.pitot_pos[1] = pitot_2_pos;
    in.pitot_pos[2] = pitot_3_pos;
    in.pitot_pos[3] = pitot_4_pos;
    in.eng_pump_left_pos = eng_pump_left_pos;
    in.eng_pump_right_pos = eng_pump_right_pos;
    in.starter_master_start_pos = starter_master_start_pos;
    in.emer_switch_pos = emer_switch_pos;
    in.fire_test_1 = fire_test_1;
    in.fire_test_2 = fire_test_2;
    in.smoke_test = smoke_test;
    in.to_config_test = to_config_test;
    // Dereferencing stores the lamp's present value, so a lamp written later in the tick leaves
    // its slot unchanged.
    for (int n = 0; n < kLampCount; ++n) in.lamps[n] = *kLamps[n];
    in.cap_fuel_caution = cap_fuel_caution;
    in.cap_hyd_press_caution = cap_hyd_press_caution;
    in.cap_beacon_caution = cap_beacon_caution;
    in.cap_emer_lights_caution = cap_emer_lights_caution;
    in.cap_test_running = cap_test_running;
    in.cap_test_start_tick = cap_test_start_tick;
    in.mcw_power_test_running = mcw_power_test_running;
    g_taken = true;
}

// The systems simulation writes power, cabin altitude and hydraulic pressure in its tick: when
// the host calls it first, the copies are taken before its first step.
void alerting_inputs_step() { tick_inputs(); }

}  // namespace

const TickInputs& tick_inputs() {
    double tick = sim::read(SimVar::kTickCount);
    // The flag covers the very first call: the stored tick starts at 0, so a counter reading 0
    // would otherwise pass for already copied.
    if (!g_taken || tick != g_inputs.tick) take(tick);
    return g_inputs;
}

// Only the flag is cleared; the old values stay readable through references already handed out
// until the next call overwrites them in place.
void forget_tick_inputs() { g_taken = false; }

KESTOVA_SYSTEM_STEP(Tick, 1.1, EveryTick, alerting_inputs_step)

}  // namespace kestova::alerting
