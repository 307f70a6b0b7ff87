/*
 * Turns one click on a reference control into a simulator event, chosen by ap_ref_mode. The
 * airspeed branch computes a new absolute value and sends it; the vertical-speed branch sends only
 * a direction.
 */
#include "efis/autopilot_reference.h"

#include "module/numeric.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::efis {
namespace {

using state::KeyEvent;
using state::SimVar;

constexpr int32_t kAirspeedReference = 1, kVerticalSpeedReference = 2;
constexpr double kFastClickTicks = 5;
constexpr int32_t kSlowStep = 1, kFastStep = 5;
constexpr int32_t kLowestKnots = 0, kHighestKnots = 999;

}  // namespace

void ReferenceStepper::step(int direction) {
    if (!systems::logic::powered()) return;
    switch (module::to_int32(state::ap_ref_mode)) {
        case kAirspeedReference: {
            double now = sim::read(SimVar::kTickCount);
            double reference = sim::read(SimVar::kAutopilotAirspeed);
            // The deadline still belongs to the previous click: one at tick 100 sets it to 105, so
            // a click at 104 steps by 5 and one at 105 by 1.
            int32_t step = deadline_ > now ? kFastStep : kSlowStep;
            int32_t knots = module::to_int32(reference) + (direction > 0 ? step : -step);
            // Limited before the unsigned cast, which would turn a negative value into a huge one.
            if (knots < kLowestKnots) knots = kLowestKnots;
            if (knots > kHighestKnots) knots = kHighestKnots;
            sim::send(KeyEvent::kAirspeedRefSet, static_cast<uint32_t>(knots));
            deadline_ = now + kFastClickTicks;
            break;
        }
        case kVerticalSpeedReference:
            sim::send(direction > 0 ? KeyEvent::kVerticalSpeedRefUp : KeyEvent::kVerticalSpeedRefDown);
            break;
        default: break;
    }
}

}  // namespace kestova::efis
