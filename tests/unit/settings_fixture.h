// Shared by the settings tests: a scratch working folder holding Gauges/, the settings path
// pointed into it, the cockpit register reset, and a fake host answering simulator variables.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "module/exports.h"
#include "module/host_interface.h"
#include "state/cockpit_state.h"
#include "state/ini_file.h"
#include "state/settings_catalogue.h"

namespace kestova::testing {

// Answers the lookup and trigger slots from a map of token values and a log of events.
struct FakeHost {
    static inline std::map<uint32_t, double> values;
    static inline std::vector<std::pair<uint32_t, uint32_t>> events;
    static inline int lookups = 0;
    host::PanelFunctionTable table{};

    static void KESTOVA_HOSTCALL lookup(host::SimVarRecord* r) {
        ++lookups;
        double v = values.count(r->token) ? values[r->token] : 0.0;
        if (r->type == host::VarType::Int32) r->value.i32 = static_cast<int32_t>(v);
        else r->value.d = v;
    }
    static int32_t KESTOVA_HOSTCALL trigger(uint32_t event, uint32_t value) {
        events.emplace_back(event, value);
        return 0;
    }
    FakeHost() {
        values.clear();
        events.clear();
        lookups = 0;
        table.slots[host::kSlotLookupVariable] = reinterpret_cast<void*>(&lookup);
        table.slots[host::kSlotTriggerKeyEvent] = reinterpret_cast<void*>(&trigger);
        ImportTable.panels.pointer = &table;
    }
    ~FakeHost() { ImportTable.panels.pointer = nullptr; }
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spill(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("kestova_settings_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Gauges");
        file_ = dir_ / "Gauges" / "Kestova.ini";
        path_ = file_.string();
        settings::set_file_path_for_testing(path_.c_str());
        state::reset_cockpit_state();
        ini::testing::interrupt_stores_after(-1);
    }
    void TearDown() override {
        settings::set_file_path_for_testing(nullptr);
        ini::testing::interrupt_stores_after(-1);
        std::filesystem::permissions(file_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec_);
        std::filesystem::remove_all(dir_, ec_);
    }
    std::filesystem::path dir_, file_;
    std::string path_;
    std::error_code ec_;
};

}  // namespace kestova::testing
