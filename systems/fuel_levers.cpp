// The fuel levers as the crew left them, for the fuel effects of the tick. The levers' own gauge
// writes them back; the systems simulator only reads them.
//
// Reads: FUEL_CONTROL fuel_control_left_pos, fuel_control_right_pos.
#include "state/settings_catalogue.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

void read_fuel_levers() {
    settings::read_key(module::GaugeId::System_Simulator, settings::Key::fuel_control_left_pos);
    settings::read_key(module::GaugeId::System_Simulator, settings::Key::fuel_control_right_pos);
}

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 6.1, Once, read_fuel_levers)

}  // namespace kestova::systems
