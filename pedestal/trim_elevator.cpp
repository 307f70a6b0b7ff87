// Trim_Elevator: the two elevator trim wheels. The upper half of either wheel trims nose down,
// the lower half nose up, repeating while held; both pointers show the simulator's trim, lit
// under the pedestal floodlight.
//
// Reads:  main_power_state, light_pedestal; simulator variable 783 (elevator trim indicator).
// Writes: nothing.
// Sends:  0x10047 elevator trim down, 0x1004f elevator trim up.
// Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "pedestal/lit_pictures.h"
#include "pedestal/trims.h"
#include "state/cockpit_state.h"

namespace kestova::pedestal::trim_elevator {
namespace {

namespace kit = overhead::kit;

constexpr double kPixelsPerTrim = 140;

// The trim as the last update read it, for both pointers.
double g_trim = 0;
double KESTOVA_HOSTCALL pointer(host::ElementHeader*) { return g_trim; }

constexpr host::Slider pointer_image(uint32_t resource, int32_t x, uint32_t flags) {
    return module::slider(resource, x, 50, nullptr, 0, &pointer, kPixelsPerTrim, flags);
}

host::StaticImage g_overlay_right = kit::image(1116, 380, 12, kit::kLit);
host::StaticImage g_overlay_left = kit::image(1115, 5, 12, kit::kLit);
host::Slider g_right_lit = pointer_image(1123, 403, kit::kLit);
host::Slider g_right_day = pointer_image(275, 403, host::kImageTransparent);
host::Slider g_left_lit = pointer_image(1122, 10, kit::kLit);
host::Slider g_left_day = pointer_image(276, 10, host::kImageTransparent);
host::ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay_right.header, &g_overlay_left.header, &g_right_lit.header, &g_right_day.header,
    &g_left_lit.header,      &g_left_day.header,     nullptr,
};
host::StaticImage g_background = module::make_root(module::GaugeId::Trim_Elevator, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

using kit::Click;
using kit::Kind;
constexpr kit::Control kDown{.kind = Kind::Action, .click = Click::None, .key_event = state::KeyEvent::kElevatorTrimDown};
constexpr kit::Control kUp{.kind = Kind::Action, .click = Click::None, .key_event = state::KeyEvent::kElevatorTrimUp};

host::MouseRect g_rects[] = {
    kit::parent_rect(420, 111, 0xab54),
    kit::control_rect(0, 0, 40, 55, host::kCursorDown, &kit::mouse<kDown>, kit::kRepeatMask),
    kit::control_rect(380, 0, 61, 55, host::kCursorDown, &kit::mouse<kDown>, kit::kRepeatMask),
    kit::control_rect(0, 55, 40, 55, host::kCursorUp, &kit::mouse<kUp>, kit::kRepeatMask),
    kit::control_rect(380, 55, 40, 55, host::kCursorUp, &kit::mouse<kUp>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// The overlays and the pointers' lit twins follow the pedestal floodlight.
constexpr uint32_t kOverlays[] = {kOverlayRight, kOverlayLeft};
constexpr Twin kTwins[] = {{kRightPointerDay, kRightPointerLit}, {kLeftPointerDay, kLeftPointerLit}};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    g_trim = trims::indicator(state::SimVar::kElevatorTrim);
    light_pictures(gauge, systems::logic::lit(state::light_pedestal), kOverlays, kTwins);
}

}  // namespace
}  // namespace kestova::pedestal::trim_elevator

KESTOVA_DEFINE_GAUGE(Trim_Elevator, kestova::pedestal::trim_elevator::g_elements, kestova::pedestal::trim_elevator::g_rects,
                     &kestova::pedestal::trim_elevator::callback);
