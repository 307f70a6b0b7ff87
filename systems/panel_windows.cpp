// Toggling each of the host's panel windows 1 and 2 twice at install leaves both as they were.
//
// Sends: 0x10173, 0x10174, 0x10173, 0x10174 (panel windows 1 and 2).
#include "module/host_ops.h"
#include "state/sim_vars.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

void settle_panel_windows() {
    sim::send(state::KeyEvent::kPanelWindow1, 0);
    sim::send(state::KeyEvent::kPanelWindow2, 0);
    sim::send(state::KeyEvent::kPanelWindow1, 0);
    sim::send(state::KeyEvent::kPanelWindow2, 0);
}

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 12, Once, settle_panel_windows)

}  // namespace kestova::systems
