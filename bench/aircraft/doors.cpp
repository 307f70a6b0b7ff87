// The main door opens and closes on its events.
#include "bench/aircraft/switch_events.h"

namespace kestova::bench {
namespace {

constexpr SwitchEvent kDoorEvents[] = {
    {state::KeyEvent::kMainDoorOpen, state::SimVar::kMainDoor, 1},
    {state::KeyEvent::kMainDoorClosed, state::SimVar::kMainDoor, 0},
};
using Doors = SwitchEvents<kDoorEvents>;

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(30, Doors)

}  // namespace kestova::bench
