// Shared by the settings tests: a scratch working folder holding Gauges/, the settings path
// pointed into it, and the cockpit register reset.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "module/registry.h"
#include "state/cockpit_state.h"
#include "state/ini_file.h"
#include "state/settings_catalogue.h"

namespace kestova::testing {

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care about the difference ask fs::exists. Binary mode keeps CR and LF as stored.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream closes on return, so the bytes are in the file before the next call. The folder must
// already exist.
inline void spill(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep test processes running side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("kestova_settings_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Gauges");
        file_ = dir_ / "Gauges" / "Kestova.ini";
        path_ = file_.string();
        settings::set_file_path_for_testing(path_.c_str());
        // Without this, gauges left installed by an earlier test would hold back the writes of
        // this one.
        module::forget_flight_for_new_load();
        state::reset_cockpit_state();
        ini::testing::interrupt_stores_after(-1);
    }
    void TearDown() override {
        settings::set_file_path_for_testing(nullptr);
        ini::testing::interrupt_stores_after(-1);
        // One test leaves the file read-only. The error_code forms keep a missing file from
        // throwing here.
        std::filesystem::permissions(file_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec_);
        std::filesystem::remove_all(dir_, ec_);
    }
    std::filesystem::path dir_, file_;
    std::string path_;
    std::error_code ec_;
};

}  // namespace kestova::testing
