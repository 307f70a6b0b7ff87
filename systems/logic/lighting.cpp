#include "systems/logic/lighting.h"

#include <limits>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"

namespace kestova::systems::logic {

bool powered() { return module::to_int32(state::main_power_state) == 2; }

namespace {
// The power state as it stood before the power step of the host tick `tick`.
struct BeforeStep {
    double tick = std::numeric_limits<double>::quiet_NaN();
    double state = 0;
    int32_t known = 0;
};
BeforeStep g_before_step;
}  // namespace

void note_power_step() {
    g_before_step = {sim::read(state::SimVar::kTickCount), state::main_power_state, state::main_power_known};
}
void forget_power_step() { g_before_step = BeforeStep{}; }

bool power_lost() {
    double state = state::main_power_state;
    int32_t known = state::main_power_known;
    if (sim::read(state::SimVar::kTickCount) == g_before_step.tick) {  // the step has run this tick
        state = g_before_step.state;
        known = g_before_step.known;
    }
    return known != 0 && module::to_int32(state) == 0;
}

bool lit(double light_switch) { return light_switch != 0 && powered(); }

void show_when_powered(host::ElementHeader* e) {
    if (e) module::set_shown(e, powered());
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
