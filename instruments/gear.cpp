// Gear: the landing-gear panel. The lever with its red in-transit light and the three green
// down-lock lights (the nose light has two lamps). The lamps need power; the lever lights with
// the floodlight.
//
// Reads:  simulator variables 331 (gear handle), 332, 333, 334 (nose, left, right gear, 0 up ..
//         16383 down); flood_light, main_power_state.
// Writes: nothing.  Sends: 0x10022 (gear up/down toggle).  Sounds: none.
#include "instruments/gear.h"

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::gear {

namespace {
constexpr double kUp = 0, kDown = 16383;
bool at_an_end(double position) { return position == kUp || position == kDown; }
}  // namespace

LeverPicture lever_picture(double lever, double nose, double left, double right) {
    if (lever == kDown && at_an_end(nose) && at_an_end(left) && at_an_end(right)) return LeverPicture::Down;
    if (lever == kUp) return at_an_end(nose) ? LeverPicture::Up : LeverPicture::UpNoseMoving;
    return LeverPicture::InTransit;
}

namespace {

using state::SimVar;
namespace kit = overhead::kit;

// The lever and the lamps as the last update read the gear: once a tick, not once per picture.
struct Reading {
    double lever = static_cast<double>(LeverPicture::Up);
    double nose = 0, left = 0, right = 0;
};
Reading g_reading;
double locked_down(double gear) { return gear == kDown ? 1 : 0; }
void read_the_simulator() {
    const double nose = sim::read(SimVar::kGearNose), left = sim::read(SimVar::kGearLeft);
    const double right = sim::read(SimVar::kGearRight);
    g_reading = {static_cast<double>(lever_picture(sim::read(SimVar::kGearHandle), nose, left, right)),
                 locked_down(nose), locked_down(left), locked_down(right)};
}

double KESTOVA_HOSTCALL lever(host::ElementHeader*) { return g_reading.lever; }
double KESTOVA_HOSTCALL nose_locked(host::ElementHeader*) { return g_reading.nose; }
double KESTOVA_HOSTCALL left_locked(host::ElementHeader*) { return g_reading.left; }
double KESTOVA_HOSTCALL right_locked(host::ElementHeader*) { return g_reading.right; }

constexpr int32_t kLeverX = 19, kLeverY = 71;
host::Icon g_lit_lever = kit::icon(1305, kLeverX, kLeverY, 4, &lever, kit::kLit);
host::Icon g_lever = kit::icon(202, kLeverX, kLeverY, 4, &lever);
host::Icon g_nose_upper = kit::icon(196, 22, 27, 2, &nose_locked, kit::kLit);
host::Icon g_nose = kit::icon(196, 22, 39, 2, &nose_locked, kit::kLit);
host::Icon g_left = kit::icon(198, 5, 39, 2, &left_locked, kit::kLit);
host::Icon g_right = kit::icon(200, 39, 39, 2, &right_locked, kit::kLit);
host::ElementHeader* g_children[kChildCount + 1] = {&g_lit_lever.header, &g_lever.header, &g_nose_upper.header,
                                                    &g_nose.header,      &g_left.header,  &g_right.header,
                                                    nullptr};
host::StaticImage g_panel = module::make_root(module::GaugeId::Gear, 0, g_children);
host::ElementHeader* g_elements[] = {&g_panel.header, nullptr};

// The lever: a click anywhere on it asks the simulator to move the gear the other way.
constexpr kit::Control kLeverToggle{.kind = kit::Kind::SetValue, .click = kit::Click::None,
                                    .key_event = state::KeyEvent::kGearToggle};
host::MouseRect g_rects[] = {
    kit::parent_rect(51, 167),
    kit::control_rect(0, 63, 51, 104, host::kCursorHand, &kit::mouse<kLeverToggle>),
    kit::end_rect(),
    kit::list_end(),
};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    const module::Children child(gauge);
    read_the_simulator();
    const bool powered = systems::logic::powered();
    for (Child c : {kNoseLampUpper, kNoseLamp, kLeftLamp, kRightLamp}) systems::logic::show_if(child[c], powered);
    systems::logic::show_twin(child[kLever], child[kLitLever], systems::logic::lit(state::flood_light));
}

}  // namespace
}  // namespace kestova::instruments::gear

KESTOVA_DEFINE_GAUGE(Gear, kestova::instruments::gear::g_elements, kestova::instruments::gear::g_rects,
                     &kestova::instruments::gear::callback);
