// Scenario files: plain text, one action a line, '#' starts a comment. The format is described
// in docs/scenarios.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/bench.h"

namespace kestova::bench {

struct Action {
    std::string file;
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // quoted words arrive without their quotes
};

// Reads a scenario; on a line it cannot understand, `error` names the file and line.
bool parse_scenario(const std::string& path, std::vector<Action>& actions, std::string& error);
bool parse_scenario_text(const std::string& name, const std::string& text, std::vector<Action>& actions,
                         std::string& error);

struct RunResult {
    int failures = 0;
    int skipped = 0;
    int checked = 0;
    bool stopped = false;  // a failure that makes the rest meaningless
};

// Writes a picture of a gauge or panel window (`file` empty: named after it); on success `written`
// is the file's path.
using SnapshotFunction =
    std::function<bool(const std::string& name, const std::string& file, std::string& written, std::string& error)>;

// Runs the actions against an installed bench. Failures and skips are printed to stderr. Without
// a snapshot function, `snapshot` lines are skipped.
RunResult run_scenario(Bench& bench, const std::vector<Action>& actions, const std::string& out_dir,
                       const SnapshotFunction& snapshot = {});

// Whether the scenario asks for the cockpit's variable directory (`requires variables`).
bool requires_variables(const std::vector<Action>& actions);

}  // namespace kestova::bench
