// EngineFire1, EngineFire2: the engine fire panels, one per engine and mirror images of each
// other. Each has a three-position fire handle whose light flashes while the annunciator reports
// a fire on its engine, and two fire-detection loop pushbuttons. Turning the handle out of its
// normal middle position shuts that engine's fuel off; the systems simulation then closes the
// engine's throttle.
//
// Reads:  (as the tick began, alerting/tick_inputs.h) cap_l_eng_fire / cap_r_eng_fire,
//         mcw_power_test_running, cap_test_running, main_power_state; light_overhead,
//         dome_light; simulator variable 1.
// Writes: ENGINE_FIRE keys (engfireN_loop1_pos, engfireN_loop2_pos, engfireN_handle_pos),
//         engfireN_fuel_shutoff.
// Sends:  nothing.  Sounds: Switch_Push (loops), Switch_Turn (handle).
#include <algorithm>

#include "alerting/annunciator_lamps.h"
#include "alerting/tick_inputs.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/engine_fire.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::overhead::engine_fire {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace logic = systems::logic;

constexpr double kFlashTicks = 2;  // the light changes about six times a second

// One engine's panel: its variables and its own flashing.
struct Engine {
    GaugeId gauge;
    double& loop1;
    double& loop2;
    double& handle;
    double& fuel_shutoff;
    alerting::Slot fire_lamp;
    int flash_phase = 0;
    double flash_next = 0;
};
Engine g_engines[2] = {
    {GaugeId::EngineFire1, engfire1_loop1_pos, engfire1_loop2_pos, engfire1_handle_pos, engfire1_fuel_shutoff,
     alerting::kLEngFire},
    {GaugeId::EngineFire2, engfire2_loop1_pos, engfire2_loop2_pos, engfire2_handle_pos, engfire2_fuel_shutoff,
     alerting::kREngFire},
};

// A position from the settings file or a hand-staged value, held to its control's range.
double held(double v, double last) {
    if (!(v >= 0)) return 0;  // also NaN
    return std::min(v, last);
}

// The handle's picture: its position, or the same position with the light on while the fire
// warning flashes it on, except while a lamp test runs (the test is not a fire).
template <int E>
double KESTOVA_HOSTCALL handle_picture(ElementHeader*) {
    const Engine& e = g_engines[E];
    const alerting::TickInputs& in = alerting::tick_inputs();
    double position = held(e.handle, kHandleLast);
    bool light = alerting::lit(in.lamps[e.fire_lamp]) && e.flash_phase == 1 && in.mcw_power_test_running == 0 &&
                 in.cap_test_running == 0;
    return light ? position + kHandleLitPictures : position;
}

template <int E>
void after_handle() {
    double h = g_engines[E].handle;
    g_engines[E].fuel_shutoff = h == 0 || h == kHandleLast ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Element trees.

struct Layout {
    uint32_t base, handle_day, handle_lit;
    int32_t handle_x, loop1_x, loop2_x;
};
constexpr Layout kLayout[2] = {{1015, 1439, 1445, 86, 29, 55}, {1016, 1451, 1457, 24, 101, 127}};
constexpr uint32_t kLoopLamp = 1023;
constexpr int32_t kHandleY = 16, kLoopLampY = 70;

#define ENGINE_FIRE_TREE(E, ident)                                                                               \
    host::StaticImage g_base_##ident = kit::image(kLayout[E].base, 0, 0, kit::kLit);                             \
    host::Icon g_handle_day_##ident = kit::icon(kLayout[E].handle_day, kLayout[E].handle_x, kHandleY, 6,         \
                                                &handle_picture<E>);                                             \
    host::Icon g_handle_lit_##ident = kit::icon(kLayout[E].handle_lit, kLayout[E].handle_x, kHandleY, 6,         \
                                                &handle_picture<E>, kit::kLit);                                  \
    host::Icon g_loop2_##ident = kit::icon(kLoopLamp, kLayout[E].loop2_x, kLoopLampY, 2,                         \
                                           &kit::shows<engfire##ident##_loop2_pos>, kit::kLit);                  \
    host::Icon g_loop1_##ident = kit::icon(kLoopLamp, kLayout[E].loop1_x, kLoopLampY, 2,                         \
                                           &kit::shows<engfire##ident##_loop1_pos>, kit::kLit);                  \
    ElementHeader* g_children_##ident[kChildCount + 1] = {&g_base_##ident.header, &g_handle_day_##ident.header, \
                                                          &g_handle_lit_##ident.header, &g_loop2_##ident.header, \
                                                          &g_loop1_##ident.header, nullptr};                     \
    host::StaticImage g_background_##ident = module::make_root(GaugeId::EngineFire##ident, 0, g_children_##ident); \
    ElementHeader* g_elements_##ident[] = {&g_background_##ident.header, nullptr};

ENGINE_FIRE_TREE(0, 1)
ENGINE_FIRE_TREE(1, 2)
#undef ENGINE_FIRE_TREE

KESTOVA_GAUGE_WRITES(EngineFire1, engfire1_loop1_pos, engfire1_loop2_pos, engfire1_handle_pos, engfire1_fuel_shutoff);
KESTOVA_GAUGE_WRITES(EngineFire2, engfire2_loop1_pos, engfire2_loop2_pos, engfire2_handle_pos, engfire2_fuel_shutoff);

// ---------------------------------------------------------------------------------------------
// Controls: the loops toggle; the handle's left half turns it toward 0, its right half toward 2.

using kit::Click;
using kit::Kind;

template <int E, double& Loop1, double& Loop2, double& Handle>
struct Controls {
    static constexpr kit::Control kLoop1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(Loop1)};
    static constexpr kit::Control kLoop2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(Loop2)};
    static constexpr kit::Control kHandleUp{.kind = Kind::SelectorClamped, .click = Click::Turn,
                                            .position = kit::at(Handle), .step = -1, .first = 0,
                                            .last = kHandleLast, .after = &after_handle<E>};
    static constexpr kit::Control kHandleDown{.kind = Kind::SelectorClamped, .click = Click::Turn,
                                              .position = kit::at(Handle), .step = +1, .first = 0,
                                              .last = kHandleLast, .after = &after_handle<E>};
};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;
using C1 = Controls<0, engfire1_loop1_pos, engfire1_loop2_pos, engfire1_handle_pos>;
using C2 = Controls<1, engfire2_loop1_pos, engfire2_loop2_pos, engfire2_handle_pos>;

host::MouseRect g_rects_1[] = {
    kit::parent_rect(177, 89),
    kit::control_rect(26, 57, 25, 25, kCursorHand, &kit::mouse<C1::kLoop1>),
    kit::control_rect(52, 57, 25, 25, kCursorHand, &kit::mouse<C1::kLoop2>),
    kit::control_rect(86, 16, 33, 72, kCursorUp, &kit::mouse<C1::kHandleUp>),
    kit::control_rect(120, 16, 33, 72, kCursorDown, &kit::mouse<C1::kHandleDown>),
    kit::end_rect(),
    kit::list_end(),
};
host::MouseRect g_rects_2[] = {
    kit::parent_rect(177, 89),
    kit::control_rect(97, 57, 25, 25, kCursorHand, &kit::mouse<C2::kLoop1>),
    kit::control_rect(123, 57, 25, 25, kCursorHand, &kit::mouse<C2::kLoop2>),
    kit::control_rect(24, 16, 33, 72, kCursorUp, &kit::mouse<C2::kHandleUp>),
    kit::control_rect(57, 16, 33, 72, kCursorDown, &kit::mouse<C2::kHandleDown>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

template <int E>
void install() {
    Engine& e = g_engines[E];
    settings::read_rows(e.gauge);
    // A hand-edited settings file cannot leave a control where it has no position.
    e.loop1 = held(e.loop1, 1);
    e.loop2 = held(e.loop2, 1);
    e.handle = held(e.handle, kHandleLast);
    e.flash_phase = 0;
    e.flash_next = 0;
    alerting::forget_tick_inputs();
}

template <int E>
void update(host::GaugeHeader* gauge) {
    Engine& e = g_engines[E];
    const alerting::TickInputs& in = alerting::tick_inputs();

    if (alerting::lit(in.lamps[e.fire_lamp])) {  // 1
        double tick = sim::read(SimVar::kTickCount);
        if (tick > e.flash_next) {
            e.flash_phase = e.flash_phase == 0 ? 1 : 0;
            e.flash_next = tick + kFlashTicks;
        }
    }
    if (in.main_power_state == 0) e.loop1 = e.loop2 = 0;  // 2: the loops drop out and stay out

    // 3, 4: the lit base under the overhead floodlight, the handle's lit twin, the loop lamps on
    // power, set again only when one of those has changed.
    kit::apply(gauge, {.lamps_and_readouts = {kLoop1Lamp, kLoop2Lamp}, .overlays = {kBaseLit},
                       .floodlight = light_overhead, .twins = {{kHandleDay, kHandleLit}}});
}

template <int E>
void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install<E>(); break;
        case host::kServiceUpdate: update<E>(gauge); break;
        case host::kServiceKill: settings::write_rows(g_engines[E].gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::overhead::engine_fire

KESTOVA_DEFINE_GAUGE(EngineFire1, kestova::overhead::engine_fire::g_elements_1,
                     kestova::overhead::engine_fire::g_rects_1, &kestova::overhead::engine_fire::callback<0>);
KESTOVA_DEFINE_GAUGE(EngineFire2, kestova::overhead::engine_fire::g_elements_2,
                     kestova::overhead::engine_fire::g_rects_2, &kestova::overhead::engine_fire::callback<1>);
