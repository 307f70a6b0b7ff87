// Main_Night_lighting: the floodlight's picture laid over the whole main panel, in the dimmer's
// five brightness steps. Its base picture only carries the overlay and never shows; the overlay
// shows while the dimmer is up, at its step while the buses are powered and at its darkest
// picture without power.
//
// Reads:  flood_light, main_power_state.  Writes: nothing.  Sounds: none.
#include <algorithm>

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::lighting::main_night {
namespace {

namespace kit = overhead::kit;

enum Child : uint32_t { kFloodlight };

constexpr uint32_t kFloodlightSteps = 6;

double KESTOVA_HOSTCALL floodlight_step(host::ElementHeader*) {
    double step = systems::logic::powered() ? state::flood_light : 0;
    return std::clamp(step, 0.0, static_cast<double>(kFloodlightSteps - 1));
}

host::Icon g_floodlight = kit::icon(1052, 0, 0, kFloodlightSteps, &floodlight_step, kit::kLit);
host::ElementHeader* g_children[] = {&g_floodlight.header, nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::Main_Night_lighting, kit::kLit, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// Asked for the update first: the host calls it every frame, and its pre-draw as often. Small
// enough to sit in the module's entry for it, so a pre-draw costs no call of its own.
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceUpdate) [[likely]] {
        if (!gauge) return;
        // Only this pass shows or hides the overlay: nothing to do while the dimmer stays off or up.
        const bool up = state::flood_light != 0;
        if (systems::logic::visibility_inputs_changed(gauge, 1 + up)) [[unlikely]]
            systems::logic::show_if(module::child_of(gauge, kFloodlight), up);
        return;
    }
    if (service == host::kServiceInstall) module::hide(module::root_of(gauge));
}

}  // namespace
}  // namespace kestova::lighting::main_night

KESTOVA_DEFINE_GAUGE(Main_Night_lighting, kestova::lighting::main_night::g_elements, nullptr,
                     &kestova::lighting::main_night::callback);
