// Flaps_Lever: the flap lever. A click above the lever asks the simulator for one flap step up,
// below it one step down; the lever image sits in the detent of the simulator's flap handle.
// How far the flaps then move is the simulator's (and the hydraulics' when pressure is low).
//
// Reads:  main_power_state, dome_light; simulator variable 328 (flap handle).
// Writes: nothing.
// Sends:  0x100e0 with value 7 before each step, then 0x100df (up one step) or 0x100de (down).
// Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "pedestal/lit_pictures.h"
#include "state/sim_vars.h"

namespace kestova::pedestal::flaps_lever {

namespace kit = overhead::kit;

// The detents: handle position from which each holds, and the lever image's offset there.
struct Detent {
    double from;
    Offset offset;
};
constexpr Detent kDetents[] = {
    {0, {0, 0}},          {2700, {0, 34}},  {5400, {-10, 55}},  {8100, {-10, 71}},
    {10900, {-10, 87}},   {13600, {0, 109}}, {16300, {0, 137}},
};

Offset lever_offset(double handle) {
    Offset o = kDetents[0].offset;
    for (const Detent& d : kDetents)
        if (handle >= d.from) o = d.offset;
    return o;
}

namespace {

// The flap handle as the last update read it, and the lever's place for it: the detents are
// looked through again only when the handle has moved.
double g_handle = 0;
Offset g_offset = lever_offset(0);

double KESTOVA_HOSTCALL lever_x(host::ElementHeader*) { return g_offset.x; }
double KESTOVA_HOSTCALL lever_y(host::ElementHeader*) { return g_offset.y; }

host::Slider g_lever_lit = module::slider(1145, 5, 0, &lever_x, 1, &lever_y, 1, kit::kLit);
host::Slider g_lever_day = module::slider(271, 5, 0, &lever_x, 1, &lever_y, 1, host::kImageTransparent);
host::ElementHeader* g_children[kChildCount + 1] = {&g_lever_lit.header, &g_lever_day.header, nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::Flaps_Lever, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// Each step is announced to the simulator with the flap-step event carrying 7 first.
constexpr uint32_t kStepAnnouncement = 7;
void announce_step() { sim::send(state::KeyEvent::kFlapStepPrefix, kStepAnnouncement); }

using kit::Click;
using kit::Kind;
constexpr kit::Control kUp{.kind = Kind::Action, .click = Click::None, .after = &announce_step, .key_event = state::KeyEvent::kFlapsUpStep};
constexpr kit::Control kDown{.kind = Kind::Action, .click = Click::None, .after = &announce_step, .key_event = state::KeyEvent::kFlapsDownStep};

host::MouseRect g_rects[] = {
    kit::parent_rect(26, 170, 0xab7d),
    kit::control_rect(0, 0, 26, 85, host::kCursorUp, &kit::mouse<kUp>),
    kit::control_rect(0, 85, 26, 85, host::kCursorDown, &kit::mouse<kDown>),
    kit::end_rect(),
    kit::list_end(),
};

constexpr Twin kTwins[] = {{kLeverDay, kLeverLit}};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    const double handle = sim::read(state::SimVar::kFlapPosition);
    if (handle != g_handle) {
        g_handle = handle;
        g_offset = lever_offset(handle);
    }
    light_pictures(gauge, kit::controls_lit(), {}, kTwins);
}

}  // namespace
}  // namespace kestova::pedestal::flaps_lever

KESTOVA_DEFINE_GAUGE(Flaps_Lever, kestova::pedestal::flaps_lever::g_elements, kestova::pedestal::flaps_lever::g_rects,
                     &kestova::pedestal::flaps_lever::callback);
