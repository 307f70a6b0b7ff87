// Every simulator variable the cockpit reads and every key event it sends, with the role and
// unit the cockpit takes it to carry. Gauges, the bench and the tests use the typed names
// (SimVar::kNh1, KeyEvent::kStarter1), never bare numbers; hosts check tokens against the lists.
#pragma once

#include <cstdint>
#include <span>

namespace kestova::state {

// The unit a simulator variable carries, as the host delivers it.
enum class SimUnit : uint8_t {
    Bcd, Celsius256, Circle65536, Days, Degrees, Deviation, Digit, Feet, FeetPerMinute, Flag,
    Flags, Fraction, Gallons, Heading, Hectopascal, Hours, InchesOfMercury, Knots, Lever16384, Metres,
    Metres256, Minutes, NauticalMiles, Percent, PoundsPerGallon, PoundsPerHour, Psi130, Rankine,
    Raw, Rpm, Seconds, Selector, State, Ticks, Years,
};

enum class SimValueType : uint8_t { Float64, Int32 };

// What a value the simulator should not give reads as, by unit, so that gauge code never meets
// one: a finite value outside [lowest, highest] reads as the nearer end; an infinity reads as the
// nearer end too, unless the unit has no meaningful end (then it reads as `none`); NaN always
// reads as `none`.
//   flags, states, selectors, digits and BCD words: NaN and infinities read 0 (off, none)
//   lever, flap and gear positions, fractions, percentages, angles: their nearest end; NaN 0
//   a compass heading: 0 to 360; NaN and infinities read "none" (-1): no heading is known
//   speeds and distances: NaN and infinities read "none" (-1, as the DME gives it; 0 for
//     vertical speed and propeller rpm)
//   times and counters: their nearest end; NaN 0
//   everything else (temperatures, pressures, quantities, raw host units): nearest end; NaN 0
struct HostilePolicy {
    double lowest;
    double highest;
    double none;          // what NaN reads as
    bool infinity_is_none;  // an infinity reads as `none` rather than as the nearer end
};

constexpr HostilePolicy hostile_policy(SimUnit unit) {
    constexpr double kInt32Lowest = -2147483648.0, kInt32Highest = 2147483647.0;
    constexpr double kWide = 1e9;  // host units with no natural bound: well inside any integer cast
    switch (unit) {
        case SimUnit::Flag:
        case SimUnit::Flags:
        case SimUnit::State:
        case SimUnit::Selector: return {kInt32Lowest, kInt32Highest, 0, true};
        case SimUnit::Digit: return {0, 9, 0, true};
        case SimUnit::Bcd: return {0, 65535, 0, true};
        case SimUnit::Lever16384: return {-16384, 16384, 0, false};
        case SimUnit::Fraction: return {-10, 10, 0, false};
        case SimUnit::Percent: return {-1000, 1000, 0, false};
        case SimUnit::Degrees: return {-720, 720, 0, false};
        case SimUnit::Heading: return {0, 360, -1, true};
        case SimUnit::Circle65536: return {-65536, 65536, 0, false};
        case SimUnit::Deviation: return {-1000, 1000, 0, false};
        case SimUnit::Knots:
        case SimUnit::NauticalMiles: return {-1, kWide, -1, true};
        case SimUnit::FeetPerMinute: return {-100000, 100000, 0, true};
        case SimUnit::Rpm: return {-100000, 100000, 0, true};
        case SimUnit::Ticks:
        case SimUnit::Seconds: return {0, kInt32Highest, 0, false};
        case SimUnit::Hours: return {0, 24, 0, false};
        case SimUnit::Minutes: return {0, 60, 0, false};
        case SimUnit::Days: return {0, 366, 0, false};
        case SimUnit::Years: return {0, 9999, 0, false};
        default: return {-kWide, kWide, 0, false};
    }
}

// Holds a raw simulator value to a policy, and to its unit's.
constexpr double tame(double value, const HostilePolicy& p) {
    if (value != value) return p.none;
    const bool infinite = value - value != 0.0;
    if (infinite && p.infinity_is_none) return p.none;
    if (value < p.lowest) return p.lowest;
    if (value > p.highest) return p.highest;
    return value;
}
constexpr double tame(double value, SimUnit unit) { return tame(value, hostile_policy(unit)); }

// The simulator's longitude (variable 72) comes in units of its own: this many metres east per
// unit near the aircraft; its latitude (71) comes in metres.
inline constexpr double kMetresPerLongitudeUnit = 7.10667098941774e-08;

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

// A simulator variable by its catalogue name: SimVar::kNh1. Only catalogued tokens have a name,
// and a key event cannot be passed where a variable is read (nor the other way round).
enum class SimVar : uint32_t {
#define KESTOVA_SIM_VARIABLE(token, name, unit, type, role) name = token,
#include "state/sim_variables.def"
#undef KESTOVA_SIM_VARIABLE
};

// A key event by its catalogue name: KeyEvent::kStarter1.
enum class KeyEvent : uint32_t {
#define KESTOVA_KEY_EVENT(event, name, effect) name = event,
#include "state/key_events.def"
#undef KESTOVA_KEY_EVENT
};

constexpr uint32_t token_of(SimVar v) { return static_cast<uint32_t>(v); }
constexpr uint32_t code_of(KeyEvent e) { return static_cast<uint32_t>(e); }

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

// The catalogue is in token order, so a host's look-up on the tick path halves its way to the row.
constexpr bool in_token_order() {
    for (size_t i = 1; i < kSimVariableCount; ++i)
        if (kSimVariables[i - 1].token >= kSimVariables[i].token) return false;
    return true;
}
static_assert(in_token_order(), "state/sim_variables.def lists its tokens in ascending order");

constexpr const SimVariableInfo* find_sim_variable(uint32_t token) {
    size_t low = 0, high = kSimVariableCount;
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        if (kSimVariables[mid].token < token)
            low = mid + 1;
        else
            high = mid;
    }
    return low < kSimVariableCount && kSimVariables[low].token == token ? &kSimVariables[low] : nullptr;
}

constexpr const KeyEventInfo* find_key_event(uint32_t event) {
    for (const auto& k : kKeyEvents)
        if (k.event == event) return &k;
    return nullptr;
}

constexpr const SimVariableInfo& info(SimVar v) { return *find_sim_variable(token_of(v)); }
constexpr const KeyEventInfo& info(KeyEvent e) { return *find_key_event(code_of(e)); }

// Position of a token in kSimVariables (the index of its record in the module's table).
constexpr size_t sim_variable_index(uint32_t token) {
    for (size_t i = 0; i < kSimVariableCount; ++i)
        if (kSimVariables[i].token == token) return i;
    return kSimVariableCount;
}

}  // namespace kestova::state
