// The simulator's own switches the cockpit holds on go on when it asks.
#include "bench/aircraft/switch_events.h"

namespace kestova::bench {
namespace {

constexpr SwitchEvent kHeldSwitchEvents[] = {
    {state::KeyEvent::kKeepSwitch363On, state::SimVar::kSwitchState363, 1},
    {state::KeyEvent::kKeepSwitch364On, state::SimVar::kSwitchState364, 1},
    {state::KeyEvent::kKeepSwitch740On, state::SimVar::kSwitchState740, 1},
};
using HeldSwitches = SwitchEvents<kHeldSwitchEvents>;

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(40, HeldSwitches)

}  // namespace kestova::bench
