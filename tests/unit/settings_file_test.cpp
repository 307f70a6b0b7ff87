// The settings file on disk: created on first write, replaced whole, writes dropped silently where
// the file cannot be written, and an interrupted kill never leaves it cut short.
#include <filesystem>

#include "settings_fixture.h"
#include "state/sim_catalogue.h"

namespace kestova::testing {
namespace {

namespace fs = std::filesystem;
using module::GaugeId;

TEST_F(SettingsTest, first_kill_creates_the_file_with_crlf_lines) {
    state::batt_switch = 1;
    settings::write_rows(GaugeId::Electric);
    const std::string text = slurp(file_);
    EXPECT_EQ(text.rfind("[EPCP]\r\nel_pwr_on_system=0\r\nbatt_switch=1\r\n", 0), 0u) << text;
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(SettingsTest, the_default_path_is_relative_to_the_working_folder) {
    settings::set_file_path_for_testing(nullptr);
    EXPECT_STREQ(settings::file_path(), ".\\Gauges\\Kestova.ini");
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    state::bug_1 = 150;
    settings::write_rows(GaugeId::Airspeed);
    fs::current_path(before);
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
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    settings::write_rows(GaugeId::Electric);
    EXPECT_EQ(slurp(file_), "[EPCP]\r\nbatt_switch=0\r\n");
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
    settings::read_rows(GaugeId::Electric);
    EXPECT_EQ(state::batt_switch, 0);
}

TEST_F(SettingsTest, a_kill_cut_short_at_any_point_leaves_the_old_file_whole) {
    // A file written by an earlier run, with a user's comment in it.
    const std::string old_text = "; my cockpit\r\n[EPCP]\r\nbatt_switch=1\r\ngen1=0\r\n";
    spill(file_, old_text);
    std::string new_text = old_text;
    ini::set(new_text, "EPCP", "batt_switch", "0");
    for (long cut : {0L, 1L, 10L, static_cast<long>(new_text.size() / 2), static_cast<long>(new_text.size() - 1)}) {
        ini::testing::interrupt_stores_after(cut);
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
    EXPECT_EQ(slurp(file_).rfind("; my cockpit\r\n[EPCP]\r\nbatt_switch=0\r\ngen1=0\r\nel_pwr_on_system=0\r\n", 0), 0u) << slurp(file_);
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

}  // namespace
}  // namespace kestova::testing
