// OAT: the outside air temperature readout, whole degrees Celsius.
//
// Reads:  main_power_state; simulator variable 350 (outside air temperature, °C / 256).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "engines/engine_dial.h"
#include "engines/oat.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::oat {
namespace {

module::ReadoutMemo g_written;

double KESTOVA_HOSTCALL readout(host::ElementHeader* e) {
    return dial::show_once<&dial::oat_text>(g_written, e, sim::read(state::SimVar::kOutsideAirTemperature));
}

host::String g_readout = dial::readout(dial::ReadoutArt{{0, 0, 25, 15}, 3}, &readout);
host::ElementHeader* g_children[kChildCount + 1] = {&g_readout.header, nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::OAT, overhead::kit::kLit, g_children);

// The readout is the background's one child and follows the power alone. Folded into the
// gauge's entry, as the host calls it twice a frame.
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceInstall) g_written.forget();  // the host may hand over a new buffer
    if (service == host::kServiceUpdate) systems::logic::show_children_when_powered(gauge);
}

}  // namespace

host::MouseRect g_rects[] = {module::parent_rect(25, 15), module::end_rect(), module::list_end()};
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

}  // namespace kestova::engines::oat

KESTOVA_DEFINE_GAUGE(OAT, kestova::engines::oat::g_elements, kestova::engines::oat::g_rects, &kestova::engines::oat::callback);
