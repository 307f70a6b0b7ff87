// The power rule and the lighting rule of every gauge, written once.
//
// Power: lamps, readouts, displays and lit artwork show only while the buses are powered, that is
// main_power_state 2; the one-second interruption after a change of source (1) counts as no
// power.
// Lighting: lit artwork shows while its light switch is on and the buses are powered. A control,
// dial or pointer drawn twice (a day picture and its lit twin) shows exactly one of the two; a
// lit overlay over a day picture shows or not.
//
// Which switch lights what is the gauge's: dome_light the overhead and pedestal controls' twins,
// the area floodlights (light_overhead, light_pedestal) their overlays, light_main_panel the
// main-panel dials, light_glareshield the glareshield legends, flood_light a few knobs.
#pragma once

#include "module/host_interface.h"
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "module/numeric.h"
#include "systems/logic/tick_start.h"

namespace kestova::systems::logic {

// main_power_state taken as a whole number, as every reader takes it: [2, 3) is powered, and a
// NaN is not.
inline bool powered() { return state::main_power_state >= 2 && state::main_power_state < 3; }
// Power lost: main_power_state 0, as it stood when the host's present tick began, and once the
// systems simulation has published it. A panel whose pushbuttons drop out on a loss of power asks
// this: it gets the same answer whether the host calls it before or after the systems
// simulation, and a panel called ahead of it on the first tick does not take the load for a loss.
// Inline, the state asked first: several panels ask every tick, and with power on the answer is
// no without asking whether the power state is known.
inline bool power_lost() {
    return module::to_int32(as_tick_began<state::main_power_state>()) == 0 && as_tick_began<state::main_power_known>() != 0;
}
// The systems simulation's power step calls this first, before it publishes the new state, with
// the host's tick counter as it read it.
void note_power_step(double tick);
// The systems simulation's install forgets the last step.
void forget_power_step();
inline bool lit(double light_switch) { return light_switch != 0 && powered(); }

// Whether a gauge's visibility pass has anything to do: false when the pass's inputs, `inputs`
// (1 and up), are those it last ran with since the gauge's install. Only for a gauge whose
// elements follow that pass alone: nothing else shows or hides them, so they stand as the last
// pass left them until an input changes.
inline bool visibility_inputs_changed(host::GaugeHeader* gauge, int inputs) {
    double& set = gauge->user_area[host::kUserAreaVisibilitySet];
    const uint64_t now = static_cast<uint32_t>(inputs);
    if (host::note_of(set) == now) return false;
    host::set_note(set, now);
    return true;
}

// A lamp or readout: shown while powered. Each helper ignores a missing element.
void show_when_powered(host::ElementHeader* lamp_or_readout);
// Every child of the gauge's background shown while powered, in one pass over its list: a panel
// of lamps (the annunciator has 44 children) need not find each child from the top again. For a
// gauge whose children follow this rule alone: the pass runs only when the power has changed
// since the last one (or since the gauge's install).
void show_children_when_powered(host::GaugeHeader* gauge);
// The lit twin with the light on and power, else the day picture.
void lit_twin(host::ElementHeader* day, host::ElementHeader* lit_picture, double light_switch);
void lit_overlay(host::ElementHeader* overlay, double light_switch);

// For an update that sets many elements by one rule: the rule taken once (lit(switch) or
// powered()), then given to each day picture and its lit twin, or to each lamp and readout.
inline void show_twin(host::ElementHeader* day, host::ElementHeader* lit_picture, bool use_lit) {
    if (day) module::set_shown(day, !use_lit);
    if (lit_picture) module::set_shown(lit_picture, use_lit);
}
inline void show_if(host::ElementHeader* element, bool shown) {
    if (element) module::set_shown(element, shown);
}

}  // namespace kestova::systems::logic
