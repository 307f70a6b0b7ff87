// The one visibility pass of a pedestal panel whose lit pictures all follow one light.
#pragma once

#include <cstdint>
#include <span>

#include "module/host_interface.h"
#include "module/host_ops.h"
#include "overhead/panel_kit.h"
#include "systems/logic/lighting.h"

namespace kestova::pedestal {

// A day picture and its lit twin, by their places among the gauge's children: the kit's pair.
using Twin = overhead::kit::Twin;

// Unlike the kit's pass (overlays under a floodlight, twins on the dome light), here the panel's
// lit overlays and the lit twins of its pictures follow one rule, `lit`: the dome
// light for the levers, handles and keys (kit::controls_lit), the pedestal floodlight for the
// trims' pointers. Nothing else shows or hides them, so they stand as the last pass left them:
// the pass runs only when the rule's answer has changed since then (or since the gauge's
// install). The lists are the gauge's own constant tables, so that a tick on which the pictures
// stand reads none of them.
inline void light_pictures(host::GaugeHeader* gauge, bool lit, std::span<const uint32_t> overlays,
                           std::span<const Twin> twins) {
    namespace logic = systems::logic;
    if (!gauge || !logic::visibility_inputs_changed(gauge, 1 + lit)) return;
    const module::Children child(gauge);
    for (uint32_t n : overlays) logic::show_if(child[n], lit);
    for (const Twin& t : twins) logic::show_twin(child[t.day], child[t.lit], lit);
}

}  // namespace kestova::pedestal
