// A panel that acts on the slow cycle or on a loss of power does so on the same tick whether the
// host calls it before or after the systems simulation, and the systems simulation's APU sound
// follows the APU panel on the same tick too: nothing may move with the host's order of calls.
#include <gtest/gtest.h>

#include <vector>

#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using namespace state;

struct Seen {
    std::vector<int> feed_ticks;  // ticks with a fuel feed event
    int pitot_dropped_at = -1;    // tick at which the pitot heat button dropped out
    int pumps_dropped_at = -1;
    bool operator==(const Seen&) const = default;
};

class CallOrder : public FakeCockpit, public ::testing::WithParamInterface<bool> {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        std::vector<host::GaugeHeader*> panels = {&module::gauge_header_Fuel, &module::gauge_header_Anti_ice,
                                                  &module::gauge_header_APU, &module::gauge_header_Electric};
        auto at = GetParam() ? panels.begin() : panels.end();  // the systems simulator first or last
        panels.insert(at, &module::gauge_header_System_Simulator);
        return panels;
    }

    // A cold cockpit for 40 ticks: the buttons drop out, the feed event goes out each slow cycle.
    Seen run() {
        Seen seen;
        install();
        for (int t = 1; t <= 40; ++t) {
            mark();
            tick();
            if (sent(KeyEvent::kFuelFeedNormal) > 0) seen.feed_ticks.push_back(t);
            if (pitot_1_pos == 0 && seen.pitot_dropped_at < 0) seen.pitot_dropped_at = t;
            if (fuelpump_left_1_pos == 0 && seen.pumps_dropped_at < 0) seen.pumps_dropped_at = t;
        }
        return seen;
    }
};

TEST_P(CallOrder, slow_cycle_sends_and_power_loss_drops_come_on_the_same_ticks) {
    Seen seen = run();
    // The systems simulation's first tick publishes the dark cockpit; the panels drop on the next.
    const Seen expected{{9, 18, 27, 36}, 2, 2};
    EXPECT_EQ(seen.feed_ticks, expected.feed_ticks);
    EXPECT_EQ(seen.pitot_dropped_at, expected.pitot_dropped_at);
    EXPECT_EQ(seen.pumps_dropped_at, expected.pumps_dropped_at);
}

TEST_P(CallOrder, the_apu_sound_starts_on_the_same_tick) {
    install();
    no_delays_status = 1;
    apu_master_switch_status = 1;
    click(module::gauge_header_Electric, 80, 160);
    int started_at = -1;
    for (int t = 1; t <= 60 && started_at < 0; ++t) {
        if (t == 30) apu_master_switch_status = 2;  // START once the self-test is over
        tick();
        if (starts("APU_3") > 0) started_at = t;
    }
    EXPECT_EQ(started_at, 31);  // the APU runs from tick 30; its sound follows on the next
}

INSTANTIATE_TEST_SUITE_P(SystemsSimulatorFirstOrLast, CallOrder, ::testing::Bool());

}  // namespace
}  // namespace kestova::testing
