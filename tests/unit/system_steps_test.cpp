// The systems simulator's tables, as the build assembles them from the registrations in each
// system's file: today's steps, in today's order, at today's rates. A step registered at a wrong
// number, with a wrong rate, or lost from the build shows here by name. Systems still to come
// slot in between these rows at their own numbers without changing this file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "systems/steps.h"

namespace kestova::testing {
namespace {

using systems::Phase;
using systems::Rate;

struct Row {
    uint16_t number;
    uint16_t part;
    Rate rate;
    std::string name;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
    const char* rate = r.rate == Rate::Once ? "Once" : r.rate == Rate::EveryTick ? "EveryTick" : "SlowCycle";
    return os << r.number << "." << r.part << " " << rate << " " << r.name;
}

// The phase's table, keeping only the rows named in `expected` (in the table's order).
std::vector<Row> table_rows_named_in(Phase phase, const std::vector<Row>& expected) {
    std::vector<Row> rows;
    for (const systems::Step& s : systems::steps(phase))
        for (const Row& e : expected)
            if (e.name == s.name) rows.push_back({s.number, s.part, s.rate, s.name});
    return rows;
}

TEST(SystemSteps, install_runs_todays_steps_in_their_order) {
    const std::vector<Row> expected = {
        {2, 0, Rate::Once, "open_sound_device_and_clicks"},
        {4, 0, Rate::Once, "load_checklist_voice"},
        {5, 0, Rate::Once, "electrical_power_install"},
        {6, 1, Rate::Once, "read_fuel_levers"},
        {7, 0, Rate::Once, "load_remaining_sounds"},
        {10, 0, Rate::Once, "restore_main_door"},
        {11, 0, Rate::Once, "read_floodlights"},
        {12, 0, Rate::Once, "settle_panel_windows"},
        {13, 0, Rate::Once, "keyboard_commands_install"},
        {14, 0, Rate::Once, "slow_cycle_install"},
    };
    EXPECT_EQ(table_rows_named_in(Phase::Install, expected), expected);
}

TEST(SystemSteps, the_tick_publishes_the_slow_cycle_first_and_runs_the_fuel_effects_on_slow_cycles_only) {
    const std::vector<Row> expected = {
        {1, 0, Rate::EveryTick, "slow_cycle_step"},
        {2, 0, Rate::EveryTick, "keyboard_commands_tick"},
        {4, 0, Rate::EveryTick, "engine_start_step"},
        {6, 0, Rate::EveryTick, "engines_and_power_step"},
        {7, 0, Rate::SlowCycle, "fuel_effects_step"},
        {11, 0, Rate::EveryTick, "system_sounds_step"},
        {12, 0, Rate::EveryTick, "simulator_switches_held_on_step"},
    };
    EXPECT_EQ(table_rows_named_in(Phase::Tick, expected), expected);
}

TEST(SystemSteps, kill_writes_floodlights_door_and_keyboard_setting_then_releases_the_sounds) {
    const std::vector<Row> expected = {
        {30, 0, Rate::Once, "write_floodlights"},
        {40, 0, Rate::Once, "write_main_door"},
        {50, 0, Rate::Once, "write_keyboard_commands_setting"},
        {99, 0, Rate::Once, "release_sounds"},
    };
    EXPECT_EQ(table_rows_named_in(Phase::Kill, expected), expected);
}

}  // namespace
}  // namespace kestova::testing
