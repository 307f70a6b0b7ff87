// Test_Panel: the crew's tests of the alerting. The annunciator lamp test button with its
// TEST / CMPL light, the three-position fire test selector (engine 1, off, engine 2), the smoke
// detector and take-off configuration tests, two auto-feather tests and the INBD / OUTBD light.
// The panel only sets flags; the annunciator, the master lights and the auto-feather act on them.
//
// Reads:  test_result_state, test_result_end_tick, main_power_state, dome_light; simulator
//         variable 1.
// Writes: cap_test_request, test_result_state, fire_test_selector, fire_test_1, fire_test_2,
//         smoke_test, to_config_test, autofeather_test_1, autofeather_test_2, inbd_outbd_button.
// Sends:  nothing.  Sounds: Switch_Push (buttons), Switch_Flip (selector).
#include <cmath>

#include "alerting/test_panel.h"
#include "alerting/tick_inputs.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::alerting::test_panel {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;
namespace logic = systems::logic;

// ---------------------------------------------------------------------------------------------
// Element tree.

auto g_test_result = kit::shown_icon(1422, 71, 53, 3, test_result_state, kit::kLit);
auto g_selector_day = kit::shown_icon(1436, 99, 60, 3, fire_test_selector);
auto g_selector_lit = kit::shown_icon(1481, 99, 60, 3, fire_test_selector, kit::kLit);
auto g_inbd_outbd = kit::shown_icon(1463, 40, 54, 2, inbd_outbd_button, kit::kLit);
ElementHeader* g_children[kChildCount + 1] = {&g_test_result.header, &g_selector_day.header,
                                              &g_selector_lit.header, &g_inbd_outbd.header, nullptr};
host::StaticImage g_background = module::make_root(GaugeId::Test_Panel, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The test request and its result light are shared with the annunciator, which ends the test.
KESTOVA_GAUGE_WRITES(Test_Panel, fire_test_selector, fire_test_1, fire_test_2, smoke_test, to_config_test,
                     autofeather_test_1, autofeather_test_2, inbd_outbd_button, Shared(cap_test_request),
                     Shared(test_result_state));

// ---------------------------------------------------------------------------------------------
// Controls.

// The selector's position, held to its three positions (a value staged out of range reads as
// the nearer end; one that is not a number as off).
double selector() {
    double s = fire_test_selector;
    if (std::isnan(s)) return kFireTestOff;
    return std::trunc(std::fmin(std::fmax(s, kFireTestEngine1), kFireTestEngine2));
}

void derive_fire_tests() {
    double s = selector();
    fire_test_selector = s;
    fire_test_1 = s == kFireTestEngine1 ? 1 : 0;
    fire_test_2 = s == kFireTestEngine2 ? 1 : 0;
}

// Dark: start the annunciator's sequential test. CMPL: put the light out. TEST: nothing, the
// test is running.
void lamp_test_pressed() {
    if (test_result_state == kResultDark) {
        test_result_state = kResultTest;
        cap_test_request = 1;
    } else if (test_result_state == kResultComplete) {
        test_result_state = kResultDark;
    }
}

using kit::Click;
using kit::Kind;
constexpr kit::Control kLampTest{.kind = Kind::SetValue, .click = Click::Push, .position = {},
                                 .after = &lamp_test_pressed};
constexpr kit::Control kSelectorDown{.kind = Kind::SelectorClamped, .click = Click::Flip,
                                     .position = kit::at(fire_test_selector), .step = -1, .first = 0, .last = 2,
                                     .after = &derive_fire_tests};
constexpr kit::Control kSelectorUp{.kind = Kind::SelectorClamped, .click = Click::Flip,
                                   .position = kit::at(fire_test_selector), .step = +1, .first = 0, .last = 2,
                                   .after = &derive_fire_tests};
constexpr kit::Control kSmoke{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(smoke_test)};
constexpr kit::Control kTakeOffConfig{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(to_config_test)};
constexpr kit::Control kInbdOutbd{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(inbd_outbd_button)};
constexpr kit::Control kAutofeather1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(autofeather_test_1)};
constexpr kit::Control kAutofeather2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(autofeather_test_2)};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;

host::MouseRect g_rects[] = {
    kit::parent_rect(163, 80),
    kit::control_rect(71, 53, 23, 23, kCursorHand, &kit::mouse<kLampTest>),
    kit::control_rect(101, 54, 15, 20, kCursorDown, &kit::mouse<kSelectorDown>),
    kit::control_rect(117, 54, 15, 20, kCursorUp, &kit::mouse<kSelectorUp>),
    kit::control_rect(130, 42, 20, 20, kCursorHand, &kit::mouse<kSmoke>),
    kit::control_rect(124, 11, 20, 20, kCursorHand, &kit::mouse<kTakeOffConfig>),
    kit::control_rect(15, 55, 20, 20, kCursorHand, &kit::mouse<kInbdOutbd>),
    kit::control_rect(21, 10, 20, 20, kCursorHand, &kit::mouse<kAutofeather1>),
    kit::control_rect(49, 10, 20, 20, kCursorHand, &kit::mouse<kAutofeather2>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update.

void install() {
    test_result_state = kResultDark;
    smoke_test = to_config_test = 0;
    inbd_outbd_button = 0;
    fire_test_selector = kFireTestOff;
    forget_tick_inputs();
}

void update(host::GaugeHeader* gauge) {
    tick_inputs();  // before the panel's first write of the tick
    derive_fire_tests();                                              // 1
    // 2, 3: the result lamp on power, the selector's lit twin, set again only when they change.
    kit::apply(gauge, {.lamps_and_readouts = {kTestResult}, .twins = {{kSelectorDay, kSelectorLit}}});
    if (test_result_state == kResultComplete &&                       // 4
        sim::read(SimVar::kTickCount) > test_result_end_tick)
        test_result_state = kResultDark;
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::alerting::test_panel

KESTOVA_DEFINE_GAUGE(Test_Panel, kestova::alerting::test_panel::g_elements, kestova::alerting::test_panel::g_rects,
                     &kestova::alerting::test_panel::callback);
