// Simulator variables are refreshed from the host at every read; key events carry 0 unless given.
#include <cmath>
#include <set>
#include <string>

#include "settings_fixture.h"
#include "tests/unit/fake_host.h"
#include "state/sim_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::testing {
namespace {

using namespace state;

TEST(SimVars, every_read_asks_the_host_for_the_current_value) {
    FakeHost host;
    host.sim.set(sim_var::kNh1, 54.5);
    EXPECT_DOUBLE_EQ(sim::read(sim_var::kNh1), 54.5);
    host.sim.set(sim_var::kNh1, 56.25);
    EXPECT_DOUBLE_EQ(sim::read(sim_var::kNh1), 56.25);
}

TEST(SimVars, integer_tokens_arrive_as_integers_and_doubles_saturate) {
    FakeHost host;
    host.sim.set(sim_var::kNav1ToFrom, 2);
    host.sim.set(sim_var::kFlapPosition, 1e20);
    host.sim.set(sim_var::kTorque1, NAN);
    EXPECT_EQ(sim::record(sim_var::kNav1ToFrom)->type, host::VarType::Int32);
    EXPECT_EQ(sim::read_int(sim_var::kNav1ToFrom), 2);
    EXPECT_DOUBLE_EQ(sim::read(sim_var::kNav1ToFrom), 2.0);
    EXPECT_EQ(sim::read_int(sim_var::kFlapPosition), INT32_MAX);
    EXPECT_EQ(sim::read_int(sim_var::kTorque1), 0);
}

TEST(SimVars, without_a_host_or_for_an_unknown_token_reads_zero) {
    EXPECT_EQ(sim::read(sim_var::kNh2), 0.0);
    FakeHost host;
    EXPECT_EQ(sim::record(7), nullptr);
    EXPECT_EQ(sim::read(7), 0.0);
    EXPECT_TRUE(host.unknown_tokens.empty()) << "an unknown token never reaches the host";
}

TEST(SimVars, key_events_carry_zero_unless_given) {
    FakeHost host;
    sim::send(key_event::kStarter1);
    sim::send(key_event::kThrottle1Position, 16384);
    EXPECT_EQ(host.keys, (std::vector<SentKey>{{0x102fc, 0}, {0x1017f, 16384}}));
}

TEST(SimCatalogue, names_and_numbers_are_unique_and_events_are_key_events) {
    std::set<uint32_t> tokens, events;
    std::set<std::string> names;
    for (const auto& v : kSimVariables) {
        tokens.insert(v.token);
        names.insert(v.name);
        EXPECT_EQ(sim::record(v.token)->token, v.token);
    }
    for (const auto& k : kKeyEvents) {
        events.insert(k.event);
        names.insert(k.name);
        EXPECT_EQ(k.event & 0xFFFF0000u, host::kKeyEventBase) << k.name;
    }
    EXPECT_EQ(tokens.size(), 134u);
    EXPECT_EQ(events.size(), 117u);
    EXPECT_EQ(names.size(), 134u + 117u);
}

TEST(CockpitState, directory_names_every_variable_once_and_reset_restores_the_start) {
    std::set<std::string> names;
    for (const auto& v : directory()) EXPECT_TRUE(names.insert(v.name).second) << v.name;
    for (const char* n : {"slow_cycle_tick", "main_power_state", "mcw_power_test_running", "EFISCPNeedle1",
                          "cap_l_eng_out", "temperature_cabin", "doors_open", "bug_1", "tpr_vfr_4", "tpr2_vfr_1"})
        EXPECT_EQ(names.count(n), 1u) << n;
    main_power_state = 2;
    reset_cockpit_state();
    EXPECT_EQ(main_power_state, 0);
}

}  // namespace
}  // namespace kestova::testing
