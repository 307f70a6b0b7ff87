// expect-sound in scenarios: "started" means a start since the previous action, "playing" and
// "stopped" the device's state now. The module binary loads one sound; the test starts it on the
// bench's device as the module would.
#include <gtest/gtest.h>

#include "bench/bench.h"
#include "bench/scenario.h"
#include "tests/unit/wav_files.h"

namespace kestova {
namespace {

bench::RunResult run(bench::Bench& b, const std::string& text) {
    std::vector<bench::Action> actions;
    std::string error;
    EXPECT_TRUE(bench::parse_scenario_text("test.scn", text, actions, error)) << error;
    return bench::run_scenario(b, actions, "");
}

TEST(ExpectSound, started_playing_and_stopped_follow_the_device) {
    test::SimulatorFolder folder("expect-sound");
    folder.put("Sign", test::wav_of_seconds(0.8));
    bench::Bench b;
    std::string error;
    ASSERT_TRUE(b.load(KESTOVA_MODULE_PATH, error)) << error;
    b.place_all();
    b.install();
    ASSERT_EQ(b.sound().live_count(), 1u);

    EXPECT_EQ(run(b, "tick 2\nexpect-sound Sign stopped\n").failures, 0);
    b.sound().play(reinterpret_cast<void*>(uintptr_t{1}), false);  // the one buffer: Sign
    EXPECT_EQ(run(b, "expect-sound Sign started\nexpect-sound Sign playing\n").failures, 0);

    // 14 ticks is 0.78 s: still playing, but not started since the tick.
    bench::RunResult later = run(b, "tick 14\nexpect-sound Sign playing\nexpect-sound Sign started\n");
    EXPECT_EQ(later.failures, 1);
    EXPECT_EQ(run(b, "tick 1\nexpect-sound Sign stopped\n").failures, 0);
    // A sound the folder did not have is reported, not taken as silent.
    EXPECT_EQ(run(b, "expect-sound Switch_Flip stopped\n").failures, 1);
    b.kill();
}

}  // namespace
}  // namespace kestova
