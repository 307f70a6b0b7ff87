// The bench's simple aircraft: it answers the key events the cockpit sends by moving the
// simulator variables a real aircraft would move. It is a set of small systems, one file each in
// this folder (engines, throttles, the main door, the simulator's held switches); a file
// registers its system with an order number, and the systems answer and advance in that order:
//
//   class Doors : public AircraftSystem { ... };
//   KESTOVA_AIRCRAFT_SYSTEM(30, Doors)    // one line of its own, in namespace kestova::bench
//
// It moves only what it is asked to: an engine the starter never turned is left to the scenario.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bench/sim_store.h"
#include "state/sim_catalogue.h"

namespace kestova::bench {

class AircraftSystem {
public:
    virtual ~AircraftSystem() = default;
    // A key event the module sent during the tick; its effect shows from the next tick.
    virtual void on_key_event(state::KeyEvent, uint32_t /*value*/, SimStore&) {}
    // One tick, after the store's own tick.
    virtual void advance(SimStore&) {}
};

struct AircraftSystemRow {
    uint16_t order;
    const char* name;
    std::unique_ptr<AircraftSystem> (*make)();
};

// The registered systems in order (the build's table).
std::span<const AircraftSystemRow> aircraft_systems();

template <size_t N>
constexpr bool strictly_ascending(const std::array<AircraftSystemRow, N>& rows) {
    for (size_t i = 1; i < N; ++i)
        if (rows[i - 1].order >= rows[i].order) return false;
    return true;
}

class Aircraft {
public:
    Aircraft();  // one of each registered system, in order

    void on_key_event(state::KeyEvent event, uint32_t value, SimStore& sim);
    void advance(SimStore& sim);

    // Propeller speed as a fraction of rated for an engine at `nh` (bench/aircraft/engines.cpp).
    static double np_for(double nh);

private:
    std::vector<std::unique_ptr<AircraftSystem>> systems_;
};

}  // namespace kestova::bench

// Registers a system of the bench aircraft; the order number is read by the build.
#define KESTOVA_AIRCRAFT_SYSTEM(order, Type) \
    std::unique_ptr<AircraftSystem> make_aircraft_system_##Type() { return std::make_unique<Type>(); }
