// Every simulator variable the cockpit reads and every key event it sends, with the role and
// unit the cockpit takes it to carry. Gauges use the named constants (sim_var::kNh1,
// key_event::kStarter1), never bare numbers; hosts check tokens against the lists.
#pragma once

#include <cstdint>
#include <span>

namespace kestova::state {

// The unit a simulator variable carries, as the host delivers it.
enum class SimUnit : uint8_t {
    Bcd, Celsius256, Circle65536, Days, Degrees, Deviation, Digit, Feet, FeetPerMinute, Flag,
    Flags, Fraction, Gallons, Hectopascal, Hours, InchesOfMercury, Knots, Lever16384, Metres,
    Metres256, Minutes, NauticalMiles, Percent, PoundsPerGallon, PoundsPerHour, Psi130, Rankine,
    Raw, Rpm, Seconds, Selector, State, Ticks, Years,
};

enum class SimValueType : uint8_t { Float64, Int32 };

struct SimVariableInfo {
    uint32_t token;
    const char* role;  // quantity and unit
    const char* name;
    SimUnit unit;
    SimValueType type;
};

struct KeyEventInfo {
    uint32_t event;  // 0x10000 + n
    const char* effect;
    const char* name;
};

namespace sim_var {
#define KESTOVA_SIM_VARIABLE(token, name, unit, type, role) inline constexpr uint32_t name = token;
#include "state/sim_variables.def"
#undef KESTOVA_SIM_VARIABLE
}  // namespace sim_var

namespace key_event {
#define KESTOVA_KEY_EVENT(event, name, effect) inline constexpr uint32_t name = event;
#include "state/key_events.def"
#undef KESTOVA_KEY_EVENT
}  // namespace key_event

inline constexpr SimVariableInfo kSimVariables[] = {
#define KESTOVA_SIM_VARIABLE(token, name, unit, type, role) \
    {token, role, #name, SimUnit::unit, SimValueType::type},
#include "state/sim_variables.def"
#undef KESTOVA_SIM_VARIABLE
};

inline constexpr KeyEventInfo kKeyEvents[] = {
#define KESTOVA_KEY_EVENT(event, name, effect) {event, effect, #name},
#include "state/key_events.def"
#undef KESTOVA_KEY_EVENT
};

inline constexpr size_t kSimVariableCount = sizeof(kSimVariables) / sizeof(kSimVariables[0]);
inline constexpr size_t kKeyEventCount = sizeof(kKeyEvents) / sizeof(kKeyEvents[0]);

constexpr const SimVariableInfo* find_sim_variable(uint32_t token) {
    for (const auto& v : kSimVariables)
        if (v.token == token) return &v;
    return nullptr;
}

constexpr const KeyEventInfo* find_key_event(uint32_t event) {
    for (const auto& k : kKeyEvents)
        if (k.event == event) return &k;
    return nullptr;
}

// Position of a token in kSimVariables (the index of its record in the module's table).
constexpr size_t sim_variable_index(uint32_t token) {
    for (size_t i = 0; i < kSimVariableCount; ++i)
        if (kSimVariables[i].token == token) return i;
    return kSimVariableCount;
}

}  // namespace kestova::state
