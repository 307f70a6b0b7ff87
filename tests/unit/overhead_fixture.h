// The cockpit around an overhead panel's tests: the systems simulator, the electric panel (for the
// battery), the options card, and the panels under test, installed and ticked once. power_up()
// switches the battery on and waits out the interruption; power_off() switches it off again.
#pragma once

#include <initializer_list>
#include <vector>

#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {

class OverheadPanel : public FakeCockpit {
protected:
    explicit OverheadPanel(std::initializer_list<host::GaugeHeader*> panels) : panels_(panels) {}

    std::vector<host::GaugeHeader*> panel() const override {
        std::vector<host::GaugeHeader*> all = FakeCockpit::panel();
        all.insert(all.end(), panels_.begin(), panels_.end());
        return all;
    }
    void SetUp() override {
        FakeCockpit::SetUp();
        install();
        tick();
    }
    // The next flight, with these settings file lines (section, key, value) written before it loads.
    struct Line {
        const char* section;
        const char* key;
        const char* value;
    };
    void reload(std::initializer_list<Line> lines) {
        kill();
        for (const Line& l : lines) seed_setting(l.section, l.key, l.value);
        install();
    }
    void power_up() {
        click(module::gauge_header_Electric, 80, 160);
        tick(22);
        ASSERT_EQ(state::main_power_state, 2);
    }
    void power_off() {
        click(module::gauge_header_Electric, 80, 160);
        tick(2);
        ASSERT_EQ(state::main_power_state, 0);
    }

private:
    std::vector<host::GaugeHeader*> panels_;
};

}  // namespace kestova::testing
