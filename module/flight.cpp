// Which gauges the host has installed and not yet killed. The settings file follows the flight:
// read once when the first gauge is installed, replaced once when the last one is killed.
#include <algorithm>
#include <array>

#include "module/registry.h"
#include "state/held_reads.h"
#include "state/settings_catalogue.h"

namespace kestova::module {
namespace {

// Room for every gauge of the module and a few a test host adds of its own.
std::array<const host::GaugeHeader*, 128> g_installed{};
size_t g_count = 0;

}  // namespace

void gauge_installing(const host::GaugeHeader* gauge) {
    const host::GaugeHeader** end = g_installed.data() + g_count;
    if (std::find(g_installed.data(), end, gauge) != end) return;  // installed twice: one flight
    if (g_count == g_installed.size()) return;
    if (g_count == 0) settings::begin_flight();
    g_installed[g_count++] = gauge;
}

void gauge_killed(const host::GaugeHeader* gauge) {
    auto* end = g_installed.data() + g_count;
    auto* it = std::find(g_installed.data(), end, gauge);
    if (it == end) return;
    *it = g_installed[--g_count];
    if (g_count == 0) settings::end_flight();
}

void other_service(host::GaugeCallback callback, host::GaugeHeader* gauge, uint32_t service, uint32_t extra) {
    sim::new_reading();
    if (service == host::kServiceInstall) {
        gauge->user_area[host::kUserAreaVisibilitySet] = 0;
        gauge_installing(gauge);
    }
    callback(gauge, service, extra);
    if (service == host::kServiceKill) gauge_killed(gauge);
}

void forget_flight_for_new_load() {
    g_count = 0;
    settings::abandon_flight();
}

}  // namespace kestova::module
