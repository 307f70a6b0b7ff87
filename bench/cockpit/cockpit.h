// The live cockpit: the bench's panel in a window of its own, 18 ticks a second of real time.
// The main panel fills the window; the pop-up panels open over it where the panel configuration
// places them (window_pos, at their own pixel size), as the panel-window commands, the panel
// selector and the module's requests say. The mouse, the keyboard and the sound work as in the
// simulator; a few bench keys move the simulated aircraft where the cockpit has no control yet.
#pragma once

#include <string>

#include "bench/bench.h"
#include "bench/panel_config.h"

namespace kestova::bench {

struct CockpitOptions {
    std::string art_dir;
    std::string record_path;  // empty: nothing recorded
    // The files the flight started from (a start state, a scenario), in order: a recording
    // includes them, so that it replays from the same cockpit.
    std::vector<std::string> started_from;
};

// Whether a window can be opened here; `why` says what is missing. Call it before the module is
// loaded, so that a run without a display stops before it changes anything.
bool cockpit_display_available(std::string& why);

// Flies the installed bench in the window until the user closes it (or ends the flight with
// Esc). The gauges are not killed here: the caller kills them as the simulator does.
bool run_cockpit(Bench& bench, const PanelConfig& panel, const CockpitOptions& options, std::string& error);

}  // namespace kestova::bench
