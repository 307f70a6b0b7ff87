// The cockpit around the systems and panel tests: the shared in-process host (function table,
// simulator at rest that fails the test on a token it does not know, key events), plus what
// comes through the module's seam (key states, the clock seed, the sound device) and a fresh
// working folder with a few sound files and the settings file. Every test starts from install.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/virtual_sound.h"
#include "module/host_interface.h"
#include "module/registry.h"
#include "module/seam.h"
#include "tests/unit/fake_host.h"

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
    void set(state::SimVar v, double value) { host_->sim.set(v, value); }
    double get(state::SimVar v) const { return host_->sim.get(v); }
    // Key events since the last mark.
    std::vector<SentKey> events() const;
    void mark() { mark_ = host_->keys.size(); }
    int sent(state::KeyEvent event) const;
    bool sent(state::KeyEvent event, uint32_t value) const;

    void key(int32_t virtual_key, bool down) { keys[virtual_key & 0xff] = down ? -128 : 0; }
    void key_state(int32_t virtual_key, int16_t state) { keys[virtual_key & 0xff] = state; }

    // A left click at gauge pixels: the first child rectangle that covers the point.
    void click(host::GaugeHeader& gauge, int32_t x, int32_t y);
    // The battery switched on at the electric panel (placed in panel()) and the interruption
    // after the change of source run out: the buses are powered.
    void power_up();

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
    // Reached by the seam functions the module calls.
    std::array<int16_t, 256> keys{};
    uint32_t seed = 12345;
    static FakeCockpit* current;
    uint64_t sounds_started() const { return sound.total_starts(); }

protected:
    std::unique_ptr<FakeHost> host_;
    size_t mark_ = 0;
    bench::VirtualSound sound{[this] { return host_ ? host_->sim.tick() : 0; }, nullptr};
    seam::PlatformServices services_{};
    // The text buffers the host made for the panel's string elements (kept until tear-down).
    std::map<host::String*, std::vector<char>> text_buffers_;
    std::filesystem::path previous_dir_;
    std::filesystem::path dir_;
    bool installed_ = false;
};

}  // namespace kestova::testing
