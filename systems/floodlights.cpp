// The six floodlight settings are kept by the systems simulator, which stays loaded while the
// lighting panels come and go.
//
// Reads and writes: FLOODLIGHTS (six keys).
#include "state/settings_catalogue.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

void read_floodlights() { settings::read_section(module::GaugeId::System_Simulator, settings::Section::FLOODLIGHTS); }
void write_floodlights() { settings::write_section(module::GaugeId::System_Simulator, settings::Section::FLOODLIGHTS); }

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 11, Once, read_floodlights)
KESTOVA_SYSTEM_STEP(Kill, 30, Once, write_floodlights)

}  // namespace kestova::systems
