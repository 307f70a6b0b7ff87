// The simulator's pitot heat and anti-ice switches follow their on and off events.
#include "bench/aircraft/switch_events.h"

namespace kestova::bench {
namespace {

constexpr SwitchEvent kIceProtectionEvents[] = {
    {state::KeyEvent::kPitotHeatOn, state::SimVar::kPitotHeatSwitch, 1},
    {state::KeyEvent::kPitotHeatOff, state::SimVar::kPitotHeatSwitch, 0},
    {state::KeyEvent::kAntiIceOn, state::SimVar::kAntiIceSwitch, 1},
    {state::KeyEvent::kAntiIceOff, state::SimVar::kAntiIceSwitch, 0},
};
using IceProtection = SwitchEvents<kIceProtectionEvents>;

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(72, IceProtection)

}  // namespace kestova::bench
