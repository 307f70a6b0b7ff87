// What the alerting reads of the rest of the cockpit, as it stood when the host tick began.
//
// The host calls the gauges in an order of its own, and the alerting is a chain: the systems
// simulation and the panels feed the annunciator, the annunciator feeds the master lights and
// the fire handles. Read live, a lamp would come on in the tick of its cause or one tick later
// depending on who the host happened to call first, and so would the tone, the window and the
// fire handle's light. Instead every alerting gauge reads these copies, taken once per host tick
// before the first of them (or the systems simulation) does any work: each link of the chain
// then answers one tick after its cause, whatever the order.
//
//   const alerting::TickInputs& in = alerting::tick_inputs();   // first line of an update
//   if (in.cabin_altitude > 10000) ...
//
// Only what another gauge writes during its tick is copied; switch positions the crew sets by
// clicking between ticks are read where they live.
#pragma once

#include <cstdint>

namespace kestova::alerting {

inline constexpr int kLampCount = 42;

struct TickInputs {
    double tick = 0;  // the host tick counter the copies were taken at

    // Systems simulation and the panels.
    double main_power_state = 0;
    double fuel_control_left_pos = 0, fuel_control_right_pos = 0;
    double erp_to = 0, erp_ga = 0;
    double cabin_altitude = 0, hyd_pressure = 0;
    double pitot_pos[4] = {};
    double eng_pump_left_pos = 0, eng_pump_right_pos = 0;
    double starter_master_start_pos = 0, emer_switch_pos = 0;

    // Test panel.
    int32_t fire_test_1 = 0, fire_test_2 = 0, smoke_test = 0, to_config_test = 0;

    // Annunciator and master lights.
    double lamps[kLampCount] = {};  // slot order
    double cap_fuel_caution = 0, cap_hyd_press_caution = 0, cap_beacon_caution = 0, cap_emer_lights_caution = 0;
    double cap_test_running = 0, cap_test_start_tick = 0;
    double mcw_power_test_running = 0;
};

// The copies of this host tick, taken now if this is the first call of the tick.
const TickInputs& tick_inputs();

// The next call takes fresh copies whatever the tick counter says (each alerting gauge's
// install: a reload may come back at the tick it left).
void forget_tick_inputs();

}  // namespace kestova::alerting
