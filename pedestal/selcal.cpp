// Selcal: the selective-calling panel. It has no controls; its lit picture shows under the
// pedestal floodlight with power, and nothing shows otherwise.
//
// Reads:  main_power_state, light_pedestal.  Writes: nothing.  Sends: nothing.  Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::pedestal::selcal {
namespace {

host::StaticImage g_picture = module::make_root(module::GaugeId::Selcal, host::kImageBright);
host::ElementHeader* g_elements[] = {&g_picture.header, nullptr};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    namespace logic = systems::logic;
    if (service != host::kServiceUpdate || !gauge) return;
    // The picture follows the floodlight and the power alone: nothing to set while they stand.
    const bool lit = logic::lit(state::light_pedestal);
    if (logic::visibility_inputs_changed(gauge, 1 + lit)) logic::show_if(module::root_of(gauge), lit);
}

}  // namespace
}  // namespace kestova::pedestal::selcal

KESTOVA_DEFINE_GAUGE(Selcal, kestova::pedestal::selcal::g_elements, nullptr, &kestova::pedestal::selcal::callback);
