// Brake_Pressure_Alternate and Brake_Pressure_Normal: the two brake accumulator gauges, family A
// dials (lighting/shared_families.h) on the same artwork. Each shows the main hydraulic pressure
// less what its brake circuit's valve holds back, and rests on zero without power.
//
// Reads:  hyd_pressure, main_power_state; light_main_panel (through the family's lighting).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "instruments/brake_pressure.h"

#include <array>

#include "lighting/shared_families.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::brake_pressure {

double shown_pressure(double hydraulic_pressure, double held_back) {
    double p = hydraulic_pressure - held_back;
    return systems::logic::powered() && p > 0 ? p : 0;
}

namespace {

double KESTOVA_HOSTCALL alternate(host::ElementHeader*) { return shown_pressure(state::hyd_pressure, kAlternateHeldBack); }
double KESTOVA_HOSTCALL normal(host::ElementHeader*) { return shown_pressure(state::hyd_pressure, kNormalHeldBack); }

constexpr int32_t kRate = 5;  // degrees a tick
constexpr host::PixelPoint kPivot{50, 50}, kAxis{8, 3};
constexpr uint32_t kPointer = host::kImageTransparent;
constexpr uint32_t kLitPointer = host::kImageTransparent | host::kImageBright;
constexpr uint32_t kUnlitFace = 160, kLitFace = 161, kUnlitPointer = 162, kLitPointerPicture = 163;

// psi, from the left stop round the top to the lower right. Each gauge has its own copy: the host
// works its angles into the rows.
constexpr std::array<host::NeedleRow, 9> kScale{{
    {{12, 50}, 0, 0}, {{17, 31}, 500, 0}, {{31, 17}, 1000, 0}, {{50, 12}, 1500, 0}, {{69, 17}, 2000, 0},
    {{83, 31}, 2500, 0}, {{88, 50}, 3000, 0}, {{83, 69}, 3500, 0}, {{69, 83}, 4000, 0},
}};
std::array<host::NeedleRow, 9> g_alternate_scale = kScale;
std::array<host::NeedleRow, 9> g_normal_scale = kScale;

// Children in the family's order: lit face, lit pointer, unlit pointer.
host::StaticImage g_alternate_lit_face = module::static_image(kLitFace, 0, 0, host::kImageBright);
constinit host::Needle g_alternate_lit_pointer = module::needle(kLitPointerPicture, kPivot, kAxis, &alternate, g_alternate_scale.data(), kScale.size(), kRate, kLitPointer);
constinit host::Needle g_alternate_pointer = module::needle(kUnlitPointer, kPivot, kAxis, &alternate, g_alternate_scale.data(), kScale.size(), kRate, kPointer);
host::ElementHeader* g_alternate_children[] = {&g_alternate_lit_face.header, &g_alternate_lit_pointer.header, &g_alternate_pointer.header, nullptr};
host::StaticImage g_alternate_face = module::make_root(module::GaugeId::Brake_Pressure_Alternate, 0, g_alternate_children);
host::ElementHeader* g_alternate_elements[] = {&g_alternate_face.header, nullptr};

host::StaticImage g_normal_lit_face = module::static_image(kLitFace, 0, 0, host::kImageBright);
constinit host::Needle g_normal_lit_pointer = module::needle(kLitPointerPicture, kPivot, kAxis, &normal, g_normal_scale.data(), kScale.size(), kRate, kLitPointer);
constinit host::Needle g_normal_pointer = module::needle(kUnlitPointer, kPivot, kAxis, &normal, g_normal_scale.data(), kScale.size(), kRate, kPointer);
host::ElementHeader* g_normal_children[] = {&g_normal_lit_face.header, &g_normal_lit_pointer.header, &g_normal_pointer.header, nullptr};
host::StaticImage g_normal_face = module::make_root(module::GaugeId::Brake_Pressure_Normal, 0, g_normal_children);
host::ElementHeader* g_normal_elements[] = {&g_normal_face.header, nullptr};
// No controls: the parent rectangle alone, so that the panel's cursor shows over the gauge.
host::MouseRect g_alternate_rects[] = {module::parent_rect(101, 101), module::end_rect(), module::list_end()};
host::MouseRect g_normal_rects[] = {module::parent_rect(101, 101), module::end_rect(), module::list_end()};
static_assert(kUnlitFace == module::row(module::GaugeId::Brake_Pressure_Normal).root_resource);

}  // namespace
}  // namespace kestova::instruments::brake_pressure

KESTOVA_DEFINE_GAUGE(Brake_Pressure_Alternate, kestova::instruments::brake_pressure::g_alternate_elements,
                     kestova::instruments::brake_pressure::g_alternate_rects,
                     &kestova::lighting::family_a);
KESTOVA_DEFINE_GAUGE(Brake_Pressure_Normal, kestova::instruments::brake_pressure::g_normal_elements,
                     kestova::instruments::brake_pressure::g_normal_rects,
                     &kestova::lighting::family_a);
