// Feather: the auto-feather indicator, ST BY and ARMED. Standby while a take-off, go-around or
// flexible take-off rating is selected (or the gear handle is down) with neither propeller
// feathered; armed once the power hold has a throttle and an engine has passed half torque, as
// long as both torques stay above a quarter. The propeller control panel feathers an engine
// whose torque falls below a quarter while it reads ARMED: it sees ARMED together with the low
// torque only when the host updates it before this gauge within a tick, so the panel
// configuration places PropEC before Feather.
//
// Reads:  main_power_state, active_erp_mode, erp_throttle1_armed, erp_throttle2_armed,
//         prop1_feathered, prop2_feathered, fuel_control_left_pos, fuel_control_right_pos,
//         autofeather_test_1, autofeather_test_2; simulator variables 60 (on the ground), 629, 648
//         (torque), 331 (gear handle).
// Writes: autofeather_state.  Sends: nothing.  Sounds: none.
#include "engines/feather.h"

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/logic/tick_start.h"

namespace kestova::engines::feather {
namespace {

using namespace state;

constexpr double kArmingTorque = 0.5;    // an engine has been at power
constexpr double kLossTorque = 0.25;     // below it an engine has lost power
constexpr double kGroundIdleTorque = 0.1;
constexpr double kGearHandleDown = 16383;

int32_t g_latch = 0;  // autofeather_latch: the arming latch

bool standby_rating() { return active_erp_mode == 1 || active_erp_mode == 2 || active_erp_mode == 3; }

State next_state() {
    double torque1 = sim::read(SimVar::kTorque1);
    double torque2 = sim::read(SimVar::kTorque2);

    State s = State::Dark;
    // The propeller control panel writes the flags on its own tick: read as the tick began.
    bool none_feathered = systems::logic::as_tick_began<prop1_feathered>() == 0 &&
                          systems::logic::as_tick_began<prop2_feathered>() == 0;
    // The gear handle matters only without a standby rating, the ground flag only with both
    // fuel controls shut and an engine near idle: each is read only then.
    if ((standby_rating() || sim::read(SimVar::kGearHandle) == kGearHandleDown) && none_feathered)
        s = State::Standby;
    bool throttle_armed = erp_throttle1_armed != 0 || erp_throttle2_armed != 0;
    if (throttle_armed && s == State::Standby) {
        if (torque1 > kArmingTorque || torque2 > kArmingTorque) g_latch = 1;
    } else {
        g_latch = 0;
    }
    if (torque1 < kLossTorque || torque2 < kLossTorque)
        g_latch = 0;
    else if (g_latch != 0)
        s = State::Armed;
    if (fuel_control_left_pos == 0 && fuel_control_right_pos == 0 &&
        (torque1 < kGroundIdleTorque || torque2 < kGroundIdleTorque) && sim::read(SimVar::kOnGround) != 0)
        s = State::Standby;
    if ((autofeather_test_1 != 0 || autofeather_test_2 != 0) && s == State::Standby) s = State::Test;
    return s;
}

double KESTOVA_HOSTCALL indicator(host::ElementHeader*) { return autofeather_state; }

host::Icon g_indicator = overhead::kit::icon(1466, 0, 0, 4, &indicator, overhead::kit::kLit);
host::ElementHeader* g_children[kChildCount + 1] = {&g_indicator.header, nullptr};
host::StaticImage g_base = module::make_root(module::GaugeId::Feather, 0, g_children);

KESTOVA_GAUGE_WRITES(Feather, autofeather_state);

// Folded into the gauge's entry, as the host calls it twice a frame.
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service == host::kServiceInstall) g_latch = 0;
    if (service != host::kServiceUpdate) return;
    autofeather_state = static_cast<int32_t>(next_state());
    // The indicator is the base's one child and follows the power alone.
    systems::logic::show_children_when_powered(gauge);
}

}  // namespace

host::MouseRect g_rects[] = {module::parent_rect(18, 18), module::end_rect(), module::list_end()};
host::ElementHeader* g_elements[] = {&g_base.header, nullptr};

}  // namespace kestova::engines::feather

KESTOVA_DEFINE_GAUGE(Feather, kestova::engines::feather::g_elements, kestova::engines::feather::g_rects, &kestova::engines::feather::callback);
