// The throttle and propeller levers follow their set events: those the systems and the power hold
// send, and those of the power levers on the pedestal.
#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

class Throttles : public AircraftSystem {
public:
    // The value is a signed lever position carried in the event's 32 bits.
    void on_key_event(KeyEvent event, uint32_t value, SimStore& sim) override {
        if (event == KeyEvent::kThrottle1Position || event == KeyEvent::kThrottle1Set)
            sim.set(SimVar::kThrottle1, static_cast<int32_t>(value));
        if (event == KeyEvent::kThrottle2Position || event == KeyEvent::kThrottle2Set)
            sim.set(SimVar::kThrottle2, static_cast<int32_t>(value));
        if (event == KeyEvent::kPropLever1Position) sim.set(SimVar::kPropLever1, static_cast<int32_t>(value));
        if (event == KeyEvent::kPropLever2Position) sim.set(SimVar::kPropLever2, static_cast<int32_t>(value));
    }
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(20, Throttles)

}  // namespace kestova::bench
