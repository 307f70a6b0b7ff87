// Overhead_Night_lighting and Pedestal_Night_lighting: the dome light's picture over the whole
// overhead and pedestal windows, shown while the dome light is on and the buses are powered. The
// two are one gauge over two windows: the same single picture tree and the shared overlay
// callback, so they are defined side by side.
#include "lighting/shared_families.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"

namespace kestova::lighting::dome_overlays {
namespace {

using module::GaugeId;

host::StaticImage g_overhead = module::make_root(GaugeId::Overhead_Night_lighting, overhead::kit::kLit);
host::ElementHeader* g_overhead_elements[] = {&g_overhead.header, nullptr};
host::StaticImage g_pedestal = module::make_root(GaugeId::Pedestal_Night_lighting, overhead::kit::kLit);
host::ElementHeader* g_pedestal_elements[] = {&g_pedestal.header, nullptr};

}  // namespace
}  // namespace kestova::lighting::dome_overlays

KESTOVA_DEFINE_GAUGE(Overhead_Night_lighting, kestova::lighting::dome_overlays::g_overhead_elements, nullptr,
                     &kestova::lighting::family_e);
KESTOVA_DEFINE_GAUGE(Pedestal_Night_lighting, kestova::lighting::dome_overlays::g_pedestal_elements, nullptr,
                     &kestova::lighting::family_e);
