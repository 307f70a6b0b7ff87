// The main door across flights: the simulator opens with its door as the crew left it, and the
// door is kept as the simulator reports it at the end.
//
// Reads:  DOORS doors_open at install; simulator variable 325 at kill.
// Writes: DOORS doors_open at kill.
// Sends:  0x10210 / 0x10211 (main door open / closed).
#include "module/host_ops.h"
#include "state/cockpit_state.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

constexpr module::GaugeId kSelf = module::GaugeId::System_Simulator;

void restore_main_door() {
    settings::read_key(kSelf, settings::Key::doors_open);
    sim::send(state::doors_open != 0 ? state::KeyEvent::kMainDoorOpen : state::KeyEvent::kMainDoorClosed, 0);
}

void write_main_door() {
    state::doors_open = sim::read(state::SimVar::kMainDoor) != 0 ? 1 : 0;
    settings::write_key(kSelf, settings::Key::doors_open);
}

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 10, Once, restore_main_door)
KESTOVA_SYSTEM_STEP(Kill, 40, Once, write_main_door)

}  // namespace kestova::systems
