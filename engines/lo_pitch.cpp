// Lo_Pitch1, Lo_Pitch2: the low-pitch lights, lit while the propeller turns between 30 and 75 %
// of rated (the blades near fine pitch on the ground), both ends dark.
//
// Reads:  main_power_state; simulator variables 701, 709 (Np, fraction of rated).
// Writes: nothing.  Sends: nothing.  Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::lo_pitch {
namespace {

using state::SimVar;

constexpr double kLowPitchAbove = 0.3;
constexpr double kLowPitchBelow = 0.75;

// Folded into the gauge's entry, as the host calls it twice a frame.
template <SimVar Np>
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    double np = sim::read(Np);
    module::set_shown(module::root_of(gauge),
                      systems::logic::powered() && np > kLowPitchAbove && np < kLowPitchBelow);
}

// The light is the gauge's picture itself.
host::StaticImage g_light1 = module::make_root(module::GaugeId::Lo_Pitch1, overhead::kit::kLit);
host::StaticImage g_light2 = module::make_root(module::GaugeId::Lo_Pitch2, overhead::kit::kLit);

}  // namespace

host::ElementHeader* g_elements1[] = {&g_light1.header, nullptr};
host::ElementHeader* g_elements2[] = {&g_light2.header, nullptr};
host::MouseRect g_rects1[] = {module::parent_rect(22, 5), module::end_rect(), module::list_end()};
host::MouseRect g_rects2[] = {module::parent_rect(22, 5), module::end_rect(), module::list_end()};

}  // namespace kestova::engines::lo_pitch

KESTOVA_DEFINE_GAUGE(Lo_Pitch1, kestova::engines::lo_pitch::g_elements1, kestova::engines::lo_pitch::g_rects1,
                     &kestova::engines::lo_pitch::callback<kestova::state::SimVar::kNp1>);
KESTOVA_DEFINE_GAUGE(Lo_Pitch2, kestova::engines::lo_pitch::g_elements2, kestova::engines::lo_pitch::g_rects2,
                     &kestova::engines::lo_pitch::callback<kestova::state::SimVar::kNp2>);
