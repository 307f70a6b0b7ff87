// PropEC: the propeller electronic control panel. Its feather lamps show which propeller is
// feathered, on the ground by its condition lever and in any phase by the armed auto-feather on
// a torque loss, and every slow cycle it holds a feathered propeller's lever at the feather stop.
//
// Reads:  main_power_state, autofeather_state, the slow cycle, light_overhead; simulator
//         variables 60 (on ground), 130, 165 (condition levers), 629, 648 (torque).
// Writes: prop1_feathered, prop2_feathered.
// Sends:  propeller lever 1 and 2 set to 0 (feather).  Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "overhead/propec.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/logic/tick_start.h"
#include "systems/slow_cycle.h"

namespace kestova::overhead::propec {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace logic = systems::logic;

template <auto& Feathered>
double KESTOVA_HOSTCALL feather_lamp(ElementHeader*) {
    return logic::powered() && Feathered != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Element tree: lit artwork under the overhead floodlight, and the two lamps.

host::Icon g_feather1 = kit::icon(1013, 56, 29, 2, &feather_lamp<prop1_feathered>, kit::kLit);
host::Icon g_feather2 = kit::icon(1013, 93, 29, 2, &feather_lamp<prop2_feathered>, kit::kLit);
ElementHeader* g_children[kChildCount + 1] = {&g_feather1.header, &g_feather2.header, nullptr};
host::StaticImage g_background = module::make_root(GaugeId::PropEC, kit::kLit, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(PropEC, prop1_feathered, prop2_feathered);

// The panel has no control of its own.
host::MouseRect g_rects[] = {kit::parent_rect(175, 70), kit::end_rect(), kit::list_end()};

// ---------------------------------------------------------------------------------------------
// Update.

// The auto-feather indicator reads the feathered flags on its own tick, as they stood when the
// host's tick began, so that what it shows does not move by a tick with the host's order of calls.
// One propeller's step, written out for each so that its flag is set in place.
template <auto& Feathered, SimVar ConditionLever, SimVar Torque, KeyEvent LeverSet>
void propeller_step(bool on_ground, bool armed, int& slow_cycle) {
    const bool feathered = (on_ground && sim::read(ConditionLever) < kConditionFeatherBelow) ||
                           (armed && sim::read(Torque) < kAutofeatherTorqueBelow);
    logic::set_noting_tick_start<Feathered, int32_t>(feathered ? 1 : 0);
    if (!feathered) return;
    if (slow_cycle < 0) slow_cycle = systems::slow_cycle_this_tick() ? 1 : 0;
    if (slow_cycle == 1) sim::send(LeverSet, 0);
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    const bool on_ground = sim::read(SimVar::kOnGround) != 0;
    const bool armed = autofeather_state == kAutofeatherArmed;
    int slow_cycle = -1;  // asked only for a feathered propeller: the answer costs a look-up
    propeller_step<prop1_feathered, SimVar::kConditionLever1, SimVar::kTorque1, KeyEvent::kPropLever1Position>(
        on_ground, armed, slow_cycle);
    propeller_step<prop2_feathered, SimVar::kConditionLever2, SimVar::kTorque2, KeyEvent::kPropLever2Position>(
        on_ground, armed, slow_cycle);
    // 4: the lit artwork is the panel's background and only this pass shows or hides it (the lamps
    // keep their own value): nothing to do while the floodlight and the power stand.
    const bool lit = logic::lit(light_overhead);
    if (gauge && logic::visibility_inputs_changed(gauge, 1 + lit)) logic::show_if(module::root_of(gauge), lit);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceUpdate) [[likely]]
        return update(gauge);
    if (service == host::kServiceInstall) {  // a note from an earlier load says nothing about this one
        logic::forget_tick_start<prop1_feathered>();
        logic::forget_tick_start<prop2_feathered>();
    }
}

}  // namespace
}  // namespace kestova::overhead::propec

KESTOVA_DEFINE_GAUGE(PropEC, kestova::overhead::propec::g_elements, kestova::overhead::propec::g_rects,
                     &kestova::overhead::propec::callback);
