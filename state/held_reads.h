// The simulator moves its variables between the host's passes over the cockpit, not during one:
// while the host calls the gauges' updates (or their pre-draws and the element callbacks that
// draw after them), a variable holds still. So a variable is looked up from the host once per
// reading, and a second read in the same reading returns the first one's value. A whole-cockpit
// tick then costs one look-up per variable read, not one per read.
//
// A pass is a run of gauge updates and pre-draws in which no gauge callback is called twice for
// the same service: the host calls each gauge once per pass, so a repeat means a new pass. A
// pass's reading also ends at anything else the host may have moved the simulator for: any other
// gauge service (install, kill), a mouse function, and a key event sent (the simulator may answer
// it at once); the next gauge call then reads afresh. Element callbacks start nothing: the host
// calls them while it draws, right after the gauges' pre-draws.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::sim {

namespace reading {
// The reading now running; a held value counts while it was read in this one.
inline uint64_t current = 1;
// The pass now running, and the reading it started.
inline uint64_t pass = 1;
inline uint64_t pass_reading = 0;
}  // namespace reading

// A reading outside any pass: a mouse function, a gauge's install or kill, a key event sent.
inline void new_reading() { ++reading::current; }

// A gauge called within a pass. `last_pass` is the gauge's own note of the pass it was last
// called in for this service (kept in the gauge header's user area, so that the gauges of a
// family, which share one callback, keep a note each).
inline void pass_call(double& last_pass) {
    if (host::note_of(last_pass) == reading::pass) {
        // A repeat: the host has begun its next pass.
        ++reading::pass;
        reading::pass_reading = ++reading::current;
    } else if (reading::pass_reading != reading::current) {
        // Something else read in between (a key event sent, a mouse function): the pass goes on,
        // so that its gauges still know they were called in it, but on a fresh reading.
        reading::pass_reading = ++reading::current;
    }
    host::set_note(last_pass, reading::pass);
}

}  // namespace kestova::sim
