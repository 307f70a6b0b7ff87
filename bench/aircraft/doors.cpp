// The main door opens and closes on its events.
#include "bench/aircraft/switch_events.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr SwitchEvent kDoorEvents[] = {
    {KeyEvent::kMainDoorOpen, SimVar::kMainDoor, 1},
    {KeyEvent::kMainDoorClosed, SimVar::kMainDoor, 0},
};

class Doors : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override { apply_switch_events(kDoorEvents, event, sim); }
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(30, Doors)

}  // namespace kestova::bench
