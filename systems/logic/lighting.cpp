#include "systems/logic/lighting.h"

#include "module/host_ops.h"
#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "systems/logic/tick_start.h"

namespace kestova::systems::logic {

void note_power_step(double tick) {
    note_tick_start<state::main_power_state>(tick);
    note_tick_start<state::main_power_known>(tick);
}
void forget_power_step() {
    forget_tick_start<state::main_power_state>();
    forget_tick_start<state::main_power_known>();
}

void show_when_powered(host::ElementHeader* e) {
    if (e) module::set_shown(e, powered());
}

void show_children_when_powered(host::GaugeHeader* gauge) {
    if (!gauge) return;
    // The power rule is the only one these panels' children follow, so the pass need not run
    // again until the power changes (or the gauge is installed afresh).
    const bool on = powered();
    if (!visibility_inputs_changed(gauge, on ? 2 : 1)) return;
    const module::Children children(gauge);
    for (uint32_t n = 0; n < children.count; ++n) module::set_shown(children[n], on);
}

void lit_twin(host::ElementHeader* day, host::ElementHeader* lit_picture, double light_switch) {
    bool use_lit = lit(light_switch);
    if (day) module::set_shown(day, !use_lit);
    if (lit_picture) module::set_shown(lit_picture, use_lit);
}

void lit_overlay(host::ElementHeader* overlay, double light_switch) {
    if (overlay) module::set_shown(overlay, lit(light_switch));
}

}  // namespace kestova::systems::logic
