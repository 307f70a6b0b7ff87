// Trim_Aileron: the aileron trim knob and its pointer. The knob's left arrow trims one way, the
// right arrow the other, repeating while held; the knob shows the way it was turned and springs
// back to centre within a second.
//
// Reads:  main_power_state, light_pedestal; simulator variables 785 (aileron trim indicator) and
//         1 (tick counter).
// Writes: nothing shared (the knob's spring is the gauge's own).
// Sends:  0x102e4, 0x102e5 aileron trim one way and the other.
// Sounds: none.
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "pedestal/lit_pictures.h"
#include "pedestal/trims.h"
#include "state/cockpit_state.h"

namespace kestova::pedestal::trim_aileron {
namespace {

namespace kit = overhead::kit;

constexpr double kPixelsPerTrim = 50;
constexpr double kKnobLeft = 0, kKnobCentre = 1, kKnobRight = 2;
constexpr int32_t kSpringTicks = 18;  // the knob is back at centre on every whole second of ticks

double g_knob = kKnobCentre;

double KESTOVA_HOSTCALL pointer(host::ElementHeader*) { return trims::indicator(state::SimVar::kAileronTrim); }

constexpr host::Slider pointer_image(uint32_t resource, uint32_t flags) {
    return module::slider(resource, 78, 20, &pointer, kPixelsPerTrim, nullptr, 0, flags);
}

host::StaticImage g_overlay_lower = kit::image(1114, 0, 18, kit::kLit);
host::StaticImage g_overlay_upper = kit::image(1113, 0, 1, kit::kLit);
host::Slider g_pointer_lit = pointer_image(1121, kit::kLit);
host::Slider g_pointer_day = pointer_image(1030, host::kImageTransparent);
auto g_knob_icon = kit::shown_icon(1031, 24, 8, 3, g_knob);
host::ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay_lower.header, &g_overlay_upper.header, &g_pointer_lit.header, &g_pointer_day.header,
    &g_knob_icon.header,     nullptr,
};
host::StaticImage g_background = module::make_root(module::GaugeId::Trim_Aileron, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

using kit::Click;
using kit::Kind;
// The two arrows overlap; the host tries the left one first.
constexpr kit::Control kLeft{.kind = Kind::SetValue, .click = Click::None, .position = kit::at(g_knob), .value = kKnobLeft,
                             .key_event = state::KeyEvent::kAileronTrimA};
constexpr kit::Control kRight{.kind = Kind::SetValue, .click = Click::None, .position = kit::at(g_knob), .value = kKnobRight,
                              .key_event = state::KeyEvent::kAileronTrimB};

host::MouseRect g_rects[] = {
    kit::parent_rect(109, 31, 0xab5c),
    kit::control_rect(22, 6, 12, 24, host::kCursorDown, &kit::mouse<kLeft>, kit::kRepeatMask),
    kit::control_rect(25, 6, 12, 24, host::kCursorUp, &kit::mouse<kRight>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// The overlays and the pointer's lit twin follow the pedestal floodlight.
constexpr uint32_t kOverlays[] = {kOverlayLower, kOverlayUpper};
constexpr Twin kTwins[] = {{kPointerDay, kPointerLit}};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    // A knob at centre has nothing to spring back from: the tick counter is needed only while
    // it is turned.
    if (g_knob != kKnobCentre && module::to_int32(sim::read(state::SimVar::kTickCount)) % kSpringTicks == 0)
        g_knob = kKnobCentre;
    light_pictures(gauge, systems::logic::lit(state::light_pedestal), kOverlays, kTwins);
}

}  // namespace
}  // namespace kestova::pedestal::trim_aileron

KESTOVA_DEFINE_GAUGE(Trim_Aileron, kestova::pedestal::trim_aileron::g_elements, kestova::pedestal::trim_aileron::g_rects,
                     &kestova::pedestal::trim_aileron::callback);
