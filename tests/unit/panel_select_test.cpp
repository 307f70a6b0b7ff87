// The panel selector: each of its six buttons asks the host to show or hide one pop-up window.
#include <gtest/gtest.h>

#include "tests/unit/fake_cockpit.h"

namespace kestova::testing {
namespace {

using state::KeyEvent;

class PanelSelect : public FakeCockpit {
protected:
    std::vector<host::GaugeHeader*> panel() const override {
        return {&module::gauge_header_System_Simulator, &module::gauge_header_Panel_Select};
    }
    host::GaugeHeader& strip_ = module::gauge_header_Panel_Select;
};

TEST_F(PanelSelect, each_button_sends_its_window_once_per_click_and_again_to_close_it) {
    install();
    struct Case {
        int32_t x;
        KeyEvent window;
    };
    // The caution panel's window (the fourth) has no button: the annunciator and the ground crew open it.
    for (Case c : {Case{5, KeyEvent::kPanelWindow1}, Case{35, KeyEvent::kPanelWindow2},
                   Case{65, KeyEvent::kPanelWindow3}, Case{95, KeyEvent::kPanelWindow5},
                   Case{125, KeyEvent::kPanelWindow6}, Case{175, KeyEvent::kPanelWindow7}}) {
        for (int press = 1; press <= 2; ++press) {
            mark();
            click(strip_, c.x, 15);
            ASSERT_EQ(events().size(), 1u) << "button at " << c.x << ", press " << press;
            EXPECT_TRUE(sent(c.window, 0)) << "button at " << c.x << ", press " << press;
        }
    }
}

}  // namespace
}  // namespace kestova::testing
