// A cockpit variable that one gauge writes on its tick and another reads on its own tick: read as
// it stood when the host's present tick began, it gives the same answer whichever of the two the
// host calls first, so that what the reader does (a sound, a key event) keeps its tick.
//
//   writer, before it writes:  logic::note_tick_start<state::apu_running>();
//   reader:                    logic::as_tick_began<state::apu_running>()
//
// The writer's note keeps the value it found and the host's tick counter; a reader in the same
// tick gets the noted value, a reader before the writer the variable itself, which still holds
// the last tick's value.
#pragma once

#include <limits>
#include <type_traits>

#include "state/sim_vars.h"

namespace kestova::systems::logic {

template <auto& Variable>
struct TickStartNote {
    double tick = std::numeric_limits<double>::quiet_NaN();
    std::remove_cvref_t<decltype(Variable)> value{};
};

template <auto& Variable>
inline TickStartNote<Variable> g_tick_start_note{};

template <auto& Variable>
void note_tick_start() {
    g_tick_start_note<Variable> = {sim::read(state::SimVar::kTickCount), Variable};
}

template <auto& Variable>
auto as_tick_began() {
    const TickStartNote<Variable>& note = g_tick_start_note<Variable>;
    return sim::read(state::SimVar::kTickCount) == note.tick ? note.value : Variable;
}

// At an install: a note from an earlier load says nothing about this one.
template <auto& Variable>
void forget_tick_start() {
    g_tick_start_note<Variable> = {};
}

}  // namespace kestova::systems::logic
