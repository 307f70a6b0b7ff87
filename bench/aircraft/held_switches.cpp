// The simulator's own switches the cockpit holds on go on when it asks.
#include "bench/aircraft/switch_events.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr SwitchEvent kHeldSwitchEvents[] = {
    {KeyEvent::kKeepSwitch363On, SimVar::kSwitchState363, 1},
    {KeyEvent::kKeepSwitch364On, SimVar::kSwitchState364, 1},
    {KeyEvent::kKeepSwitch740On, SimVar::kSwitchState740, 1},
};

class HeldSwitches : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override {
        apply_switch_events(kHeldSwitchEvents, event, sim);
    }
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(40, HeldSwitches)

}  // namespace kestova::bench
