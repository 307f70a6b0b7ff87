// VSI: the vertical speed indicator, a family A dial (lighting/shared_families.h): faces and
// pointer lit on the main-panel lights with power. Pneumatic: the pointer works without power.
//
// Reads:  simulator variable 65 (vertical speed, ft/min); light_main_panel, main_power_state
//         (through the family's lighting).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include <algorithm>

#include "lighting/shared_families.h"
#include "module/registry.h"
#include "state/sim_vars.h"

namespace kestova::instruments::vsi {
namespace {

constexpr double kStop = 7800;  // ft/min either way: the pointer rests on its stop beyond

double KESTOVA_HOSTCALL vertical_speed(host::ElementHeader*) {
    return std::clamp(sim::read(state::SimVar::kVerticalSpeed), -kStop, kStop);
}

// The dial's calibration, climb above the nine o'clock zero and descent below it.
host::NeedleRow g_scale[] = {
    {{157, 102}, -7800, 0}, {{155, 110}, -7150, 0}, {{151, 120}, -6500, 0}, {{145, 130}, -5850, 0},
    {{137, 140}, -5200, 0}, {{125, 148}, -4550, 0}, {{113, 154}, -3900, 0}, {{99, 156}, -3250, 0},
    {{84, 158}, -2600, 0},  {{64, 153}, -1950, 0},  {{46, 142}, -1300, 0},  {{29, 120}, -650, 0},
    {{22, 90}, 0, 0},       {{29, 60}, 650, 0},     {{46, 38}, 1300, 0},    {{64, 27}, 1950, 0},
    {{84, 22}, 2600, 0},    {{99, 24}, 3250, 0},    {{113, 26}, 3900, 0},   {{125, 32}, 4550, 0},
    {{137, 40}, 5200, 0},   {{145, 50}, 5850, 0},   {{151, 60}, 6500, 0},   {{155, 70}, 7150, 0},
    {{157, 78}, 7800, 0},
};
constexpr int32_t kRate = 5;  // degrees a tick
constexpr host::PixelPoint kPivot{90, 90}, kAxis{14, 7};
constexpr uint32_t kPointer = host::kImageTransparent;
constexpr uint32_t kLitPointer = host::kImageTransparent | host::kImageBright;

// Children in the family's order: lit face, lit pointer, unlit pointer.
host::StaticImage g_lit_face = module::static_image(126, 0, 0, host::kImageBright);
host::Needle g_lit_pointer = module::needle(128, kPivot, kAxis, &vertical_speed, g_scale, std::size(g_scale), kRate, kLitPointer);
host::Needle g_pointer = module::needle(127, kPivot, kAxis, &vertical_speed, g_scale, std::size(g_scale), kRate, kPointer);
host::ElementHeader* g_children[] = {&g_lit_face.header, &g_lit_pointer.header, &g_pointer.header, nullptr};
host::StaticImage g_face = module::make_root(module::GaugeId::VSI, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

// No controls: the parent rectangle alone, so that the panel's cursor shows over the gauge.
host::MouseRect g_rects[] = {module::parent_rect(181, 181), module::end_rect(), module::list_end()};

}  // namespace
}  // namespace kestova::instruments::vsi

KESTOVA_DEFINE_GAUGE(VSI, kestova::instruments::vsi::g_elements, kestova::instruments::vsi::g_rects, &kestova::lighting::family_a);
