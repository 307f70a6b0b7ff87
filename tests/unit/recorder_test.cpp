// The cockpit window's recording: what the user did, as the scenario lines that replay it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bench/recorder.h"
#include "state/sim_catalogue.h"

namespace kestova {
namespace {

// Every recording starts with this line, so it is put before the expected lines of each case.
constexpr const char* kHeader = "# Flown in the cockpit window; replays with ./kestova run FILE.\n";

// How a press is written depends on what follows it: released before a tick it is a click, held
// over running ticks a hold with their number. A move, a key, a paused tick or the false flag on
// the press keeps press and release as separate lines. Running and paused ticks are added up
// apart, and a count still open at the end is written too.
TEST(Recorder, writes_each_flight_as_the_lines_that_replay_it) {
    using bench::Recorder;
    struct Case {
        const char* what;
        // Drives the recorder through one flight. The 0.1 in the set case comes out with 17
        // significant digits, enough to read back the same double.
        std::function<void(Recorder&)> fly;
        const char* lines;
    } cases[] = {
        {"a press released before the next tick is a click",
         [](Recorder& r) { r.tick(false); r.press("Electric", 80, 160); r.release(); r.tick(false); },
         "tick 1\nclick Electric 80 160\ntick 1\n"},
        {"a press held over running ticks is a hold of that many ticks",
         [](Recorder& r) { r.press("Timer", 10, 20); r.tick(false); r.tick(false); r.tick(false); r.release(); },
         "hold Timer 10 20 3\n"},
        {"ticks while paused are pause lines, and a press held over them stays a press",
         [](Recorder& r) { r.tick(false); r.tick(true); r.tick(true); r.press("APU", 1, 2); r.tick(true); r.release(); },
         "tick 1\npause 2\npress APU 1 2\npause 1\nrelease\n"},
        {"a press that moved is written with its moves",
         [](Recorder& r) { r.press("Throttles", 30, 100); r.move(30, 90); r.tick(false); r.move(30, 80); r.release(); },
         "press Throttles 30 100\nmove 30 90\ntick 1\nmove 30 80\nrelease\n"},
        {"a key pressed while the button is held keeps the press apart",
         [](Recorder& r) { r.press("Options", 5, 5); r.key("SPACE", true); r.tick(false); r.release(); },
         "press Options 5 5\nkey SPACE down\ntick 1\nrelease\n"},
        {"a press a click line would not find again is never written as one",
         [](Recorder& r) { r.press("Trim_Elevator", 40, 50, false); r.release(); },
         "press Trim_Elevator 40 50\nrelease\n"},
        {"a move or release without a press is not written",
         [](Recorder& r) { r.move(1, 1); r.release(); r.tick(false); },
         "tick 1\n"},
        {"the aircraft keys are set lines by catalogue name, exact to the last bit",
         [](Recorder& r) { r.set(state::token_of(state::SimVar::kThrottle1), 1024); r.set(328, 0.1); },
         "set kThrottle1 1024\nset kFlapPosition 0.10000000000000001\n"},
        {"the files the flight began from come first, a path with a blank quoted",
         [](Recorder& r) { r.include("states/engines running.scn"); r.key("Q", true); r.key("Q", false); },
         "include \"states/engines running.scn\"\nkey Q down\nkey Q up\n"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, because the text builds up over its life.
        Recorder r;
        c.fly(r);
        // Compares the whole text, so a line too many fails as surely as a missing one.
        EXPECT_EQ(r.text(), std::string(kHeader) + c.lines) << c.what;
    }
}

}  // namespace
}  // namespace kestova
