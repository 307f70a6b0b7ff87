/*
 * Creates one instance of each registered system and passes every event and tick to all of them in
 * table order, so later systems see what earlier ones wrote.
 */
#include "bench/aircraft/aircraft.h"

namespace kestova::bench {

Aircraft::Aircraft() {
    for (const AircraftSystemRow& row : aircraft_systems()) systems_.push_back(row.make());
}

void Aircraft::on_key_event(state::KeyEvent event, uint32_t value, SimStore& sim) {
    for (auto& system : systems_) system->on_key_event(event, value, sim);
}

void Aircraft::advance(SimStore& sim) {
    for (auto& system : systems_) system->advance(sim);
}

}  // namespace kestova::bench
