// The settings file on disk: created on first write, replaced whole, writes dropped silently where
// the file cannot be written, and an interrupted kill never leaves it cut short.
#include <filesystem>

#include "module/registry.h"
#include "settings_fixture.h"
#include "tests/unit/pipe_in_place.h"
#include "state/sim_catalogue.h"

namespace kestova::testing {
namespace {

namespace fs = std::filesystem;
using module::GaugeId;

// The fixture leaves no gauge installed, so write_rows reaches the disk at once. The tests built
// on Flight show the other case, where rows wait for the last kill.
TEST_F(SettingsTest, first_kill_creates_the_file_with_crlf_lines) {
    state::batt_switch = 1;
    settings::write_rows(GaugeId::Electric);
    const std::string text = slurp(file_);
    // rfind with start position 0 can match only at index 0, so this tests a prefix and leaves
    // room for further rows after it.
    EXPECT_EQ(text.rfind("[EPCP]\r\nel_pwr_on_system=0\r\nbatt_switch=1\r\n", 0), 0u) << text;
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(SettingsTest, the_default_path_is_relative_to_the_working_folder) {
    settings::set_file_path_for_testing(nullptr);
    EXPECT_STREQ(settings::file_path(), ".\\Gauges\\Kestova.ini");
    // The working folder belongs to the whole process, so it is put back before the check. A later
    // test would otherwise run inside a folder that TearDown removes.
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    state::bug_1 = 150;
    settings::write_rows(GaugeId::Airspeed);
    fs::current_path(before);
    // On POSIX a backslash is an ordinary character in a file name, so the text turns up in
    // Gauges/Kestova.ini only if the store treats the backslashes of the default path as
    // separators.
    EXPECT_NE(slurp(file_).find("bug_1=150"), std::string::npos);
}

TEST_F(SettingsTest, writes_that_cannot_land_are_dropped_silently) {
    // No Gauges folder.
    fs::remove_all(dir_ / "Gauges");
    state::batt_switch = 1;
    settings::write_rows(GaugeId::Electric);
    EXPECT_FALSE(fs::exists(dir_ / "Gauges"));

    // A read-only file keeps its old text, and the next start reads the older value.
    fs::create_directories(dir_ / "Gauges");
    spill(file_, "[EPCP]\r\nbatt_switch=0\r\n");
    // A rename on POSIX asks for write permission on the folder, not on the file it replaces. The
    // old text therefore survives only if the store looks at the file's own permissions.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    settings::write_rows(GaugeId::Electric);
    EXPECT_EQ(slurp(file_), "[EPCP]\r\nbatt_switch=0\r\n");
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    // Memory still holds 1 here, so a 0 afterwards must come from the disk. A dropped write is not
    // kept aside and handed to the next read.
    settings::read_rows(GaugeId::Electric);
    EXPECT_EQ(state::batt_switch, 0);
}

TEST_F(SettingsTest, a_kill_cut_short_at_any_point_leaves_the_old_file_whole) {
    // A file written by an earlier run, with a user's comment in it.
    const std::string old_text = "; my cockpit\r\n[EPCP]\r\nbatt_switch=1\r\ngen1=0\r\n";
    spill(file_, old_text);
    // Only the length of this text is used, to choose the cuts: it has 45 bytes, giving 0, 1, 10,
    // 22 and 44. The real write also adds rows such as el_pwr_on_system, so it is longer and even
    // the cut at 44 falls inside it.
    std::string new_text = old_text;
    ini::set(new_text, "EPCP", "batt_switch", "0");
    for (long cut : {0L, 1L, 10L, static_cast<long>(new_text.size() / 2), static_cast<long>(new_text.size() - 1)}) {
        ini::testing::interrupt_stores_after(cut);
        // The read at the end of each round sets this back to 1, so it has to be cleared again for
        // the write to differ from the file.
        state::batt_switch = 0;
        settings::write_rows(GaugeId::Electric);
        EXPECT_EQ(slurp(file_), old_text) << "cut after " << cut << " bytes";
        // The next start still reads the values of the earlier run.
        ini::testing::interrupt_stores_after(-1);
        settings::read_rows(GaugeId::Electric);
        EXPECT_EQ(state::batt_switch, 1) << "cut after " << cut << " bytes";
    }
    // The short temporary file a crash leaves behind does not stop the next kill.
    EXPECT_TRUE(fs::exists(path_ + ".tmp"));
    state::batt_switch = 0;
    settings::write_rows(GaugeId::Electric);
    // Rows already in the file change in place, and missing ones are added at the end of the
    // section. That is why gen1 keeps its place ahead of el_pwr_on_system.
    EXPECT_EQ(slurp(file_).rfind("; my cockpit\r\n[EPCP]\r\nbatt_switch=0\r\ngen1=0\r\nel_pwr_on_system=0\r\n", 0), 0u) << slurp(file_);
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

// A flight as the host makes it: each gauge installed, then each killed, the gauge's own settings
// calls inside its install and kill.
struct Flight {
    // Tests pick gauges by position: 0 is Electric, 1 is Airspeed, 2 is EHSI. No rows are read or
    // written for EHSI here, so killing it last shows that gauge_killed, not write_rows, puts the
    // file out.
    std::vector<host::GaugeHeader*> gauges{&module::gauge_header_Electric, &module::gauge_header_Airspeed,
                                           &module::gauge_header_EHSI};
    void install() {
        for (host::GaugeHeader* g : gauges) module::gauge_installing(g);
        settings::read_rows(GaugeId::Electric);
        settings::read_rows(GaugeId::Airspeed);
    }
    // The rows go in before gauge_killed, because the kill of the last gauge stores the file and
    // rows handed over after it would miss that store.
    void kill(host::GaugeHeader* g) {
        if (g == &module::gauge_header_Electric) settings::write_rows(GaugeId::Electric);
        if (g == &module::gauge_header_Airspeed) settings::write_rows(GaugeId::Airspeed);
        module::gauge_killed(g);
    }
    void kill_all() {
        for (host::GaugeHeader* g : gauges) kill(g);
    }
};

TEST_F(SettingsTest, the_end_of_a_flight_replaces_the_file_once_with_every_gauges_writes) {
    spill(file_, "; mine\r\n[EPCP]\r\nbatt_switch=0\r\n");
    Flight flight;
    flight.install();
    state::batt_switch = 1;
    state::bug_1 = 150;
    // The store count runs on across tests in the same process, so only the difference from this
    // value means anything.
    const long before = ini::testing::stores();
    flight.kill(flight.gauges[0]);
    flight.kill(flight.gauges[1]);
    EXPECT_EQ(slurp(file_), "; mine\r\n[EPCP]\r\nbatt_switch=0\r\n") << "written before the last gauge was killed";
    flight.kill(flight.gauges[2]);
    const std::string text = slurp(file_);
    EXPECT_EQ(ini::testing::stores(), before + 1);
    EXPECT_EQ(text.rfind("; mine\r\n[EPCP]\r\nbatt_switch=1\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("[AIRSPEED]\r\nbug_1=150\r\n"), std::string::npos) << text;

    // The next flight changes nothing: the file is not touched.
    flight.install();
    // The install read back 1 and 150 and the kills hand over the same values, so the resulting
    // text equals the file and no store is counted.
    flight.kill_all();
    EXPECT_EQ(ini::testing::stores(), before + 1);
    EXPECT_EQ(slurp(file_), text);
}

TEST_F(SettingsTest, a_gauge_installed_again_mid_flight_reads_what_it_wrote) {
    Flight flight;
    flight.install();
    state::batt_switch = 1;
    flight.kill(flight.gauges[0]);
    // With memory at 0 and no file on disk, the 1 expected below can come only from the row the
    // killed gauge left waiting.
    state::batt_switch = 0;
    module::gauge_installing(flight.gauges[0]);
    settings::read_rows(GaugeId::Electric);
    EXPECT_EQ(state::batt_switch, 1);
    EXPECT_FALSE(fs::exists(file_)) << "nothing is written while gauges are still installed";
    flight.kill_all();
    EXPECT_NE(slurp(file_).find("batt_switch=1"), std::string::npos);
}

TEST_F(SettingsTest, a_crash_at_the_end_of_a_flight_leaves_the_last_flights_file_and_the_next_cleans_up) {
    const std::string old_text = "[EPCP]\r\nbatt_switch=1\r\n[AIRSPEED]\r\nbug_1=100\r\n";
    spill(file_, old_text);
    Flight flight;
    flight.install();
    state::batt_switch = 0;
    state::bug_1 = 200;
    // Twenty bytes are the 8 of the section line and the 12 of "batt_switch=", so the temporary
    // file ends just before the digit.
    ini::testing::interrupt_stores_after(20);
    flight.kill_all();
    EXPECT_EQ(slurp(file_), old_text);
    EXPECT_TRUE(fs::exists(path_ + ".tmp"));
    ini::testing::interrupt_stores_after(-1);
    flight.install();
    EXPECT_FALSE(fs::exists(path_ + ".tmp")) << "the next flight takes the crash's leftover away";
    // Memory held 0 and 200 before this install. Getting 1 and 100 shows that the rows of the
    // interrupted store were let go and the file was read afresh.
    EXPECT_EQ(state::batt_switch, 1);
    EXPECT_EQ(state::bug_1, 100);
    flight.kill_all();
}

TEST_F(SettingsTest, a_pipe_in_place_of_the_file_gives_the_defaults_without_waiting_and_the_kill_leaves_a_file) {
    test::PipeInPlace pipe(file_, "[EPCP]\r\nbatt_switch=1\r\n");
    // Starting from 1 makes the default visible: the 0 expected after the install must have been
    // set by the read.
    state::batt_switch = 1;
    Flight flight;
    flight.install();
    EXPECT_FALSE(pipe.fed()) << "the install waited on the pipe";
    EXPECT_EQ(state::batt_switch, 0);
    state::batt_switch = 1;
    flight.kill_all();
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_NE(slurp(file_).find("batt_switch=1"), std::string::npos);
}

TEST_F(SettingsTest, a_unicode_file_is_read_and_written_back_in_its_own_encoding) {
    const std::string utf8 = "; caf\xC3\xA9\r\n[EPCP]\r\nbatt_switch=1\r\n";
    for (bool big : {false, true}) {
        // The byte-order mark goes in front by hand, since to_utf16 converts only the text: FF FE
        // for little-endian, FE FF for big-endian.
        spill(file_, (big ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) + ini::to_utf16(utf8, big));
        Flight flight;
        flight.install();
        EXPECT_EQ(state::batt_switch, 1) << (big ? "big" : "little") << "-endian";
        state::batt_switch = 0;
        flight.kill_all();
        const std::string bytes = slurp(file_);
        // This must stop the test, because substr(2) on a view shorter than two bytes throws.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), big ? "\xFE\xFF" : "\xFF\xFE");
        const std::string text = ini::from_utf16(std::string_view(bytes).substr(2), big);
        EXPECT_EQ(text.rfind("; caf\xC3\xA9\r\n[EPCP]\r\nbatt_switch=0\r\n", 0), 0u) << text;
    }
}

}  // namespace
}  // namespace kestova::testing
