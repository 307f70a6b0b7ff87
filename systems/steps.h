// The systems simulator's install, tick and kill are each a table of numbered steps. The number
// is the step's place in the systems' order of evaluation, so a system slots in at its place
// from its own file and nothing central is edited:
//
//   KESTOVA_SYSTEM_STEP(Tick, 4, EveryTick, engine_start_step)
//   KESTOVA_SYSTEM_STEP(Tick, 7, SlowCycle, fuel_effects_step)
//   KESTOVA_SYSTEM_STEP(Install, 6.2, Once, read_air_conditioning_keys)  // second part of step 6
//
// A registration is one line of its own, at namespace scope after the function it names (the
// build reads these lines to make the tables). A step may come in parts, N.1, N.2, ..., where two
// systems share one step of the order or one step has an every-tick and a slow-cycle part.
// Install and kill steps run once; a tick step runs on every tick or on slow-cycle ticks only,
// and the runner applies that, so a slow-cycle step never tests slow_cycle_tick itself.
//
// The generated tables are checked when they compile: numbers strictly ascending within a
// phase, no number twice, each inside its phase's range, each rate allowed in its phase, and no
// slow-cycle step before the one that publishes slow_cycle_tick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kestova::systems {

enum class Phase : uint8_t { Install, Tick, Kill };
enum class Rate : uint8_t { Once, EveryTick, SlowCycle };

struct Step {
    uint16_t number;
    uint16_t part;  // 0 for a whole step
    Rate rate;
    void (*run)();
    const char* name;  // the registered function, for tests and reports
};

struct StepRange {
    uint16_t first;
    uint16_t last;
};

// Install has fourteen steps and the tick fifteen. Kill steps are numbered in tens, leaving
// room between them; releasing the sounds is the last of all.
constexpr StepRange range_of(Phase phase) {
    switch (phase) {
        case Phase::Install: return {1, 14};
        case Phase::Tick: return {1, 15};
        case Phase::Kill: return {1, 99};
    }
    return {0, 0};
}

// Tick step 1 publishes slow_cycle_tick; a slow-cycle step reads it, so it must come later.
inline constexpr uint16_t kSlowCycleStep = 1;

template <size_t N>
constexpr bool strictly_ascending(const std::array<Step, N>& steps) {
    for (size_t i = 1; i < N; ++i) {
        const Step& a = steps[i - 1];
        const Step& b = steps[i];
        if (a.number > b.number || (a.number == b.number && a.part >= b.part)) return false;
    }
    return true;
}

template <size_t N>
constexpr bool within_range(Phase phase, const std::array<Step, N>& steps) {
    for (const Step& s : steps)
        if (s.number < range_of(phase).first || s.number > range_of(phase).last) return false;
    return true;
}

template <size_t N>
constexpr bool rates_fit(Phase phase, const std::array<Step, N>& steps) {
    for (const Step& s : steps) {
        bool once = s.rate == Rate::Once;
        if ((phase == Phase::Tick) == once) return false;
        if (s.rate == Rate::SlowCycle && s.number <= kSlowCycleStep) return false;
    }
    return true;
}

// The steps of one phase in order (the build's table).
std::span<const Step> steps(Phase phase);

}  // namespace kestova::systems

// Registers `function` (a void() visible here) as a step; the number and rate are read by the
// build. The table reaches the step through a C-linkage entry point, so the function itself may
// be file-local; the registration sits in a named namespace (not an anonymous one).
#define KESTOVA_SYSTEM_STEP(phase, number, rate, function)       \
    extern "C" void kestova_system_step_##phase##_##function();  \
    extern "C" void kestova_system_step_##phase##_##function() { function(); }
