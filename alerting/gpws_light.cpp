// GPWS_Light: the GPWS / GS annunciator on the main panel. It blinks what the warning computer
// asks for (gpws_light: GPWS, GS, or both during the self-test), toggling every third tick (about
// three flashes a second at the host's 18 ticks a second), and needs power.
//
// Reads:  gpws_light, main_power_state; simulator variable 1 (tick).
// Writes: gpws_light (off without power; shared with GPWS).  Sends: nothing.  Sounds: none.
#include <algorithm>

#include "alerting/gpws.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::alerting::gpws_annunciator {
namespace {

using namespace state;
namespace kit = overhead::kit;

double g_phase = 0;       // 1 while the blinking light is on
double g_last_toggle = -1;  // tick
constexpr double kTicksPerPhase = 2;

double KESTOVA_HOSTCALL light(host::ElementHeader*) {
    // Held to the four pictures (dark, GPWS, GS, both).
    int32_t requested = std::clamp(gpws_light, 0, 3);
    return g_phase != 0 ? requested : 0;
}

host::Icon g_light = kit::icon(1425, 0, 0, 4, &light, kit::kLit);
host::ElementHeader* g_children[kChildCount + 1] = {&g_light.header, nullptr};
host::StaticImage g_body = module::make_root(module::GaugeId::GPWS_Light, 0, g_children);
host::ElementHeader* g_elements[] = {&g_body.header, nullptr};

// No controls: the parent rectangle alone, so that the panel's cursor shows over the gauge.
host::MouseRect g_rects[] = {module::parent_rect(18, 18), module::end_rect(), module::list_end()};

KESTOVA_GAUGE_WRITES(GPWS_Light, Shared(gpws_light));

constexpr int32_t kNoPower = 0;
void update(host::GaugeHeader* gauge) {
    const double tick = sim::read(SimVar::kTickCount);
    if (module::to_int32(main_power_state) == kNoPower) {
        gpws_light = 0;
    } else if (gpws_light != 0 && tick > g_last_toggle + kTicksPerPhase) {
        g_phase = g_phase != 0 ? 0 : 1;
        g_last_toggle = tick;
    }
    systems::logic::show_when_powered(module::child_of(gauge, kLight));
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            g_phase = 0;
            g_last_toggle = -1;
            break;
        case host::kServiceUpdate: update(gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::alerting::gpws_annunciator

KESTOVA_DEFINE_GAUGE(GPWS_Light, kestova::alerting::gpws_annunciator::g_elements, kestova::alerting::gpws_annunciator::g_rects,
                     &kestova::alerting::gpws_annunciator::callback);
