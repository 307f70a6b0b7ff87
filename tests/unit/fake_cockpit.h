// An in-process fake of the panel host for the systems and panel tests: the module's own objects
// are linked into the test, the host's function table is ours, the simulator is a table of
// variables that starts on the ground at rest and fails the test on a token it does not know,
// key states and the sound device come through the module's seam. Every test starts from a
// fresh install in a fresh working folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/virtual_sound.h"
#include "module/host_interface.h"
#include "module/registry.h"
#include "module/seam.h"

namespace kestova::testing {

class FakeCockpit : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The gauges installed, in placement order (System_Simulator, Electric, Options by default).
    virtual std::vector<host::GaugeHeader*> panel() const;
    // Settings file lines written before the install (section, key, value).
    void seed_setting(const std::string& section, const std::string& key, const std::string& value);

    void install();
    void kill();
    void reinstall() {
        kill();
        install();
    }
    void tick(int n = 1);

    // The simulator.
    std::map<uint32_t, double> sim;
    // Key events since the last mark.
    std::vector<std::pair<uint32_t, uint32_t>> events;
    void mark() { events.clear(); }
    int sent(uint32_t event) const;
    bool sent(uint32_t event, uint32_t value) const;

    void key(int32_t virtual_key, bool down) { keys[virtual_key & 0xff] = down ? -128 : 0; }
    void key_state(int32_t virtual_key, int16_t state) { keys[virtual_key & 0xff] = state; }

    // A left click at gauge pixels: the first child rectangle that covers the point.
    void click(host::GaugeHeader& gauge, int32_t x, int32_t y);

    // The n-th child of the gauge's background.
    host::ElementHeader* child(host::GaugeHeader& gauge, uint32_t n);
    bool shown(host::GaugeHeader& gauge, uint32_t n);
    // The icon's state as the host would compute it now (0 .. states - 1).
    int icon(host::GaugeHeader& gauge, uint32_t n);
    std::string text(host::GaugeHeader& gauge, uint32_t n);

    // Sounds started so far, by name.
    uint64_t starts(const char* name) const { return sound.starts_of(name); }
    bool playing(const char* name) const { return sound.playing(name); }

    std::string settings_text() const;

public:
    // Reached by the host functions the module calls.
    uint64_t now = 0;
    std::array<int16_t, 256> keys{};
    bench::VirtualSound sound{[this] { return now; }, nullptr};
    uint32_t seed = 12345;

    static FakeCockpit* current;
    double lookup(uint32_t token);
    void record_event(uint32_t event, uint32_t value) { events.emplace_back(event, value); }

protected:
    host::PanelFunctionTable table_{};
    seam::PlatformServices services_{};
    std::filesystem::path previous_dir_;
    std::filesystem::path dir_;
    bool installed_ = false;
};

}  // namespace kestova::testing
