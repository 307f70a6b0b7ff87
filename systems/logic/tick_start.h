// A cockpit variable that one gauge writes on its tick and another reads on its own tick: read as
// it stood when the host's present tick began, it gives the same answer whichever of the two the
// host calls first, so that what the reader does (a sound, a key event) keeps its tick.
//
//   writer, before it writes:  logic::note_tick_start<state::apu_running>();
//   reader:                    logic::as_tick_began<state::apu_running>()
//
// The writer's note keeps the value it found and the host's tick counter; a reader in the same
// tick gets the noted value, a reader before the writer the variable itself, which still holds
// the last tick's value. Asking the host for its tick counter is a look-up of its own, so a reader
// asks only when the note and the variable differ (on a steady cockpit they never do), and a
// writer that sets the variable once a tick notes only the ticks on which it changes it:
//
//   writer, once a tick:       logic::set_noting_tick_start<state::apu_running>(running ? 1 : 0);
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

// `tick`: the host's tick counter, for a writer that notes several variables at once.
template <auto& Variable>
void note_tick_start(double tick) {
    g_tick_start_note<Variable> = {tick, Variable};
}
template <auto& Variable>
void note_tick_start() {
    note_tick_start<Variable>(sim::read(state::SimVar::kTickCount));
}

// Only for a variable written once a tick: a second change in the same tick would note the first
// change's value as the tick's start.
template <auto& Variable, typename Value>
void set_noting_tick_start(Value value) {
    if (Variable == value) return;  // unchanged: a reader finds the tick's start in the variable
    note_tick_start<Variable>();
    Variable = value;
}

template <auto& Variable>
auto as_tick_began() {
    const TickStartNote<Variable>& note = g_tick_start_note<Variable>;
    if (note.value == Variable) return Variable;  // the same answer on any tick
    return sim::read(state::SimVar::kTickCount) == note.tick ? note.value : Variable;
}

// At an install: a note from an earlier load says nothing about this one.
template <auto& Variable>
void forget_tick_start() {
    g_tick_start_note<Variable> = {};
}

}  // namespace kestova::systems::logic
