// The exterior lights: each toggle event turns its light over, and the light's state is what the
// cockpit reads back. A state the scenario made unreadable (NaN) counts as off, so a toggle
// turns it on.
#include <cmath>

#include "bench/aircraft/aircraft.h"

namespace kestova::bench {
namespace {

using state::KeyEvent;
using state::SimVar;

struct Light {
    KeyEvent toggle;
    SimVar state;
};
constexpr Light kLights[] = {
    {KeyEvent::kLandingLightsToggle, SimVar::kLandingLights},
    {KeyEvent::kTaxiLightsToggle, SimVar::kTaxiLights},
    {KeyEvent::kWingInspectionLightsToggle, SimVar::kWingInspectionLights},
    {KeyEvent::kLogoLightsToggle, SimVar::kLogoLights},
    {KeyEvent::kBeaconToggle, SimVar::kBeaconLights},
    {KeyEvent::kNavLightsToggle, SimVar::kNavLights},
    {KeyEvent::kStrobesToggle, SimVar::kStrobeLights},
};

class Lights : public AircraftSystem {
public:
    void on_key_event(KeyEvent event, uint32_t, SimStore& sim) override {
        for (const Light& l : kLights) {
            if (event != l.toggle) continue;
            double now = sim.get(l.state);
            bool on = std::isfinite(now) && now != 0;
            sim.set(l.state, on ? 0 : 1);
        }
    }
};

}  // namespace

KESTOVA_AIRCRAFT_SYSTEM(70, Lights)

}  // namespace kestova::bench
