/*
 * Checks how the bench reads its two kinds of text input, scenario scripts and panel
 * configurations. Scenario text becomes a flat list of actions, each carrying its verb, arguments,
 * file and line, with included files expanded where they are named. A panel file becomes windows
 * with their placed gauges, filtered to one module. Both readers return false on bad input and
 * fill an error string that begins with file and line, so the tests compare messages as well as
 * results. Tests that need files write them to the test framework's temporary directory first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/panel_config.h"
#include "bench/scenario.h"

namespace kestova {
namespace {

TEST(ScenarioFile, reads_every_action_with_quotes_and_comments) {
    // The text mixes both line endings, a blank line, a whole-line comment and a trailing one, so
    // that each has to be skipped or trimmed without upsetting the line count.
    const char* text =
        "# power up\n"
        "set 61 120.5   # trailing comment\r\n"
        "ramp 624 70 12\n"
        "\n"
        "click Electric 10 20\n"
        "expect main_power_state == 2\n"
        "expect-text DME 0 \"12.3 \\\"NM\\\"\"\n"
        "expect-key 0x1011c 16383\n"
        "key CTRL down\n"
        "kill\n";
    std::vector<bench::Action> actions;
    std::string error;
    ASSERT_TRUE(bench::parse_scenario_text("s.scn", text, actions, error)) << error;
    // Ten lines less one comment and one blank line.
    ASSERT_EQ(actions.size(), 8u);
    EXPECT_EQ(actions[0].verb, "set");
    // Neither the trailing comment nor the carriage return may end up in an argument.
    EXPECT_EQ(actions[0].args, (std::vector<std::string>{"61", "120.5"}));
    EXPECT_EQ(actions[0].line, 2);
    // Quotes hold the space inside one argument, and the escaped quotes lose their backslashes.
    EXPECT_EQ(actions[4].args[2], "12.3 \"NM\"");
    EXPECT_EQ(actions[7].line, 10);
}

// These mistakes are found while parsing, before any action runs. Numbers are checked for range as
// well as form: inf and 1e300 are refused as durations, and 4294967296, which is 2 to the power
// 32, as a coordinate. Unprintable bytes are shown in the message as \x escapes.
TEST(ScenarioFile, refuses_a_line_it_cannot_mean_naming_file_and_line) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"fly 10", "s.scn:2: unknown action 'fly'"},
        {"set 99999 1", "s.scn:2: unknown simulator variable '99999'"},
        {"set 61", "s.scn:2: expected: set TOKEN VALUE"},
        {"set 61 fast", "s.scn:2: not a number: 'fast'"},
        {"tick -3", "s.scn:2: not a tick count"},
        {"wait forever", "s.scn:2: not a duration"},
        {"key Z down", "s.scn:2: unknown key 'Z'"},
        {"key Q sideways", "s.scn:2: key state must be down or up"},
        {"expect main_power_state ~ 2", "s.scn:2: unknown comparison '~'"},
        {"expect-sound Switch_Flip loud", "s.scn:2: sound state must be"},
        {"expect-text DME 0 \"open", "s.scn:2: unclosed quote"},
        {"click Electric ten 20", "s.scn:2: not a coordinate: 'ten'"},
        {"requires magic", "s.scn:2: unknown requirement 'magic'"},
        {"expect-setting NOSUCH batt_switch 1", "s.scn:2: unknown settings section 'NOSUCH'"},
        {"expect-setting EPCP no_such_key 1", "s.scn:2: section [EPCP] has no key 'no_such_key'"},
        {"expect-setting EPCP batt_switch", "s.scn:2: expected: expect-setting SECTION KEY VALUE"},
        {"expect-sim kNoSuchThing == 1", "s.scn:2: unknown simulator variable 'kNoSuchThing'"},
        {"expect-sim 624 about 1", "s.scn:2: unknown comparison 'about'"},
        {"expect-keys kStarter1 kWarpDrive", "s.scn:2: not a key event: 'kWarpDrive'"},
        {"expect-keys kStarter1=x", "s.scn:2: not a key event: 'kStarter1=x'"},
        {"expect-keys", "s.scn:2: expected: expect-keys EVENT[=VALUE] ..."},
        {"expect-no-key kStarter1 one", "s.scn:2: not a value: 'one'"},
        {"expect-key kStarter1=1", "s.scn:2: not a key event: 'kStarter1=1'"},
        {"expect-shown Electric @0.x", "s.scn:2: not a resource number or element path"},
        {"expect-shown Electric @", "s.scn:2: not a resource number or element path"},
        {"expect-text Electric 0 as \"1#\"", "s.scn:2: expected: expect-text GAUGE N [like]"},
        {"pause soon", "s.scn:2: not a tick count: 'soon'"},
        {"jump -5", "s.scn:2: not a duration: '-5'"},
        {"ramp 624 70 inf", "s.scn:2: not a duration: 'inf'"},
        {"ramp 624 70 1e300", "s.scn:2: not a duration: '1e300'"},
        {"drag Electric 0 0 4294967296 0", "s.scn:2: not a coordinate: '4294967296'"},
        {"press Electric 80", "s.scn:2: expected: press GAUGE X Y"},
        {"press Electric 80 top", "s.scn:2: not a coordinate: 'top'"},
        {"move left 10", "s.scn:2: not a coordinate: 'left'"},
        {"release 80 160", "s.scn:2: expected: release"},
        {"state ../elsewhere", "s.scn:2: a start state is a name of lower-case letters"},
        {"include", "s.scn:2: expected: include FILE"},
        {"\x01\x02\xff\xfe 3", "s.scn:2: unknown action '\\x01\\x02\\xff\\xfe'"},
    };
    for (const Case& c : cases) {
        std::vector<bench::Action> actions;
        std::string error;
        EXPECT_FALSE(bench::parse_scenario_text("s.scn", std::string("tick 1\n") + c.line + "\n", actions, error))
            << c.line;
        // rfind from position 0 can match just at the start, so this is a prefix test. The table
        // may therefore leave out the end of a long message.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "for '" << c.line << "' got: " << error;
    }
}

// Included files: a shared preamble is read in place; a loop or a missing file names the line.
TEST(ScenarioFile, reads_included_files_in_place_and_refuses_loops_and_missing_files) {
    std::string dir = ::testing::TempDir() + "scenario_include/";
    std::string states = dir + "states/";
    std::filesystem::create_directories(states);
    auto write = [](const std::string& path, const char* text) { std::ofstream(path, std::ios::binary) << text; };
    write(dir + "preamble.scn", "settings EPCP batt_switch 1\ntick 2\n");
    // An include path is taken from the directory of the file that names it, so from states/ the
    // preamble is one level up.
    write(states + "warm.scn", "include ../preamble.scn\ntick 3\n");
    write(states + "loop_a.scn", "include loop_b.scn\n");
    write(states + "loop_b.scn", "tick 1\ninclude loop_a.scn\n");
    // A start state is a bare name, looked up as states/warm.scn beside the scenario.
    write(dir + "main.scn", "state warm\ntick 4\n");
    std::vector<bench::Action> actions;
    std::string error;
    ASSERT_TRUE(bench::parse_scenario(dir + "main.scn", actions, error)) << error;
    // The expanded order is settings and tick 2 from the preamble, tick 3 from warm.scn, then tick
    // 4 from main.scn.
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].verb, "settings");
    // The path is reported in its short form, without the states/../ through which it was reached.
    EXPECT_EQ(actions[1].file, dir + "preamble.scn");
    EXPECT_EQ(actions[1].line, 2);
    EXPECT_EQ(actions[2].args[0], "3");
    EXPECT_EQ(actions[3].file, dir + "main.scn");

    // Here the whole message is compared, so the paths in it must match exactly. The last case is
    // the shortest loop, a file that includes itself.
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {"include states/loop_a.scn\n", states + "loop_b.scn:2: include loop: " + states + "loop_a.scn is already being read"},
        {"tick 1\ninclude nowhere.scn\n", dir + "bad.scn:2: cannot read included file " + dir + "nowhere.scn"},
        {"state lukewarm\n", dir + "bad.scn:1: cannot read included file " + states + "lukewarm.scn"},
        {"include bad.scn\n", dir + "bad.scn:1: include loop: " + dir + "bad.scn is already being read"},
    };
    for (const Case& c : cases) {
        write(dir + "bad.scn", c.text);
        // The vector is reused for each case, so actions read before an earlier failure are
        // dropped.
        actions.clear();
        EXPECT_FALSE(bench::parse_scenario(dir + "bad.scn", actions, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(PanelConfiguration, places_this_modules_gauges_in_file_order) {
    std::string path = ::testing::TempDir() + "panel_test.cfg";
    {
        // The inner scope closes the stream, so the text is on disk before the reader opens the
        // file.
        std::ofstream f(path, std::ios::binary);
        // The Clock belongs to another module and must be dropped, while the lower-case kestova
        // must still match. The Airspeed line ends in a comment that must not spoil its height.
        f << "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Overhead\r\n\r\n"
             "[Window00]\r\nsize_mm=1024,768\r\nident=MAIN_PANEL\r\n"
             "gauge00=Kestova!System_Simulator, 0, 0\r\n"
             "gauge01=Other!Clock, 5, 5, 40\r\n"
             "gauge02=kestova!Airspeed, 10, 20, 181, 181 // left seat\r\n"
             "[Window01]\r\nident=10005\r\ngauge00=Kestova!CAP_Panel,0,0,309\r\n";
    }
    bench::PanelConfig config;
    std::string error;
    ASSERT_TRUE(bench::read_panel_config(path, "Kestova", config, error)) << error;
    ASSERT_EQ(config.windows.size(), 2u);
    EXPECT_EQ(config.windows[0].title, "Main Panel");
    EXPECT_EQ(config.windows[1].ident, 10005);
    std::vector<bench::PlacedGauge> all = config.gauges();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "System_Simulator");
    EXPECT_EQ(all[1].name, "Airspeed");
    EXPECT_EQ(all[1].x, 10);
    EXPECT_EQ(all[1].width, 181);
    // A placed gauge carries the section name of its window, not the title.
    EXPECT_EQ(all[2].window, "Window01");
    std::remove(path.c_str());
}

TEST(PanelConfiguration, refuses_a_broken_gauge_line_naming_file_and_line) {
    std::string path = ::testing::TempDir() + "panel_bad.cfg";
    {
        std::ofstream f(path);
        f << "[Window00]\ngauge00=Kestova!Airspeed, 10, north\n";
    }
    bench::PanelConfig config;
    std::string error;
    EXPECT_FALSE(bench::read_panel_config(path, "Kestova", config, error));
    EXPECT_EQ(error, path + ":2: not a number: 'north'");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kestova
