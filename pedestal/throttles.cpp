// Throttles: the two power levers. Dragging a lever sets the simulator's throttle, from take-off
// power at the top of the quadrant to reverse at the bottom; the lever pictures follow the
// simulator's throttle, and stand at full power while the power hold has that lever armed.
//
// Reads:  main_power_state, dome_light, erp_throttle1_armed, erp_throttle2_armed; simulator
//         variables 128 and 163 (throttle levers).
// Writes: nothing.
// Sends:  0x1011c, 0x1011d throttle 1, 2 set (16383 - 137 × pointer y).
// Sounds: none.
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "pedestal/lit_pictures.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"

namespace kestova::pedestal::throttles {
namespace {

namespace kit = overhead::kit;
using state::SimVar;

constexpr double kFullPower = 16383;
constexpr double kPerPointerPixel = -137;
constexpr double kTravelPixels = 150;  // the drag rectangle's height
constexpr double kFullReverse = kFullPower + kPerPointerPixel * kTravelPixels;

// A drag beyond the rectangle holds the lever at its stop.
double within_travel(double v) { return v > kFullPower ? kFullPower : v < kFullReverse ? kFullReverse : v; }

// The levers' positions as the last update read them: the six pieces of a lever share one read.
double g_throttle[2] = {};

template <SimVar Throttle, double& Armed>
double position() {
    return Armed != 0 ? kFullPower : g_throttle[Throttle == SimVar::kThrottle1 ? 0 : 1];
}

// Each piece moves its own way per unit of throttle, more steeply in reverse.
struct Piece {
    double forward, reverse;
};
constexpr Piece kTop{-0.003125, -0.008333333333333333};
constexpr Piece kMiddle{-0.003703703703703704, -0.007692307692307693};
constexpr Piece kBase{-0.005, -0.0125};

template <SimVar Throttle, double& Armed, const Piece& P>
double KESTOVA_HOSTCALL offset(host::ElementHeader*) {
    double p = position<Throttle, Armed>();
    return p * (p > 0 ? P.forward : P.reverse);
}

template <SimVar Throttle, double& Armed, const Piece& P>
constexpr host::Slider piece(uint32_t resource, int32_t x, int32_t y, uint32_t flags) {
    return module::slider(resource, x, y, nullptr, 0, &offset<Throttle, Armed, P>, 1, flags);
}

constexpr uint32_t kDay = host::kImageTransparent, kLit = kit::kLit;
using state::erp_throttle1_armed;
using state::erp_throttle2_armed;
constexpr SimVar k2 = SimVar::kThrottle2, k1 = SimVar::kThrottle1;

host::Slider g_lever2_top_lit = piece<k2, erp_throttle2_armed, kTop>(1143, 81, 60, kLit);
host::Slider g_lever2_top_day = piece<k2, erp_throttle2_armed, kTop>(281, 81, 60, kDay);
host::Slider g_lever2_middle_lit = piece<k2, erp_throttle2_armed, kMiddle>(1144, 66, 57, kLit);
host::Slider g_lever2_middle_day = piece<k2, erp_throttle2_armed, kMiddle>(280, 66, 57, kDay);
host::Slider g_lever2_base_lit = piece<k2, erp_throttle2_armed, kBase>(1141, 64, 74, kLit);
host::Slider g_lever2_base_day = piece<k2, erp_throttle2_armed, kBase>(279, 64, 74, kDay);
host::Slider g_lever1_top_lit = piece<k1, erp_throttle1_armed, kTop>(1143, 35, 60, kLit);
host::Slider g_lever1_top_day = piece<k1, erp_throttle1_armed, kTop>(281, 35, 60, kDay);
host::Slider g_lever1_middle_lit = piece<k1, erp_throttle1_armed, kMiddle>(1144, 15, 57, kLit);
host::Slider g_lever1_middle_day = piece<k1, erp_throttle1_armed, kMiddle>(280, 15, 57, kDay);
host::Slider g_lever1_base_lit = piece<k1, erp_throttle1_armed, kBase>(1142, 0, 74, kLit);
host::Slider g_lever1_base_day = piece<k1, erp_throttle1_armed, kBase>(278, 0, 74, kDay);

host::ElementHeader* g_children[kChildCount + 1] = {
    &g_lever2_top_lit.header,  &g_lever2_top_day.header,    &g_lever2_middle_lit.header, &g_lever2_middle_day.header,
    &g_lever2_base_lit.header, &g_lever2_base_day.header,   &g_lever1_top_lit.header,    &g_lever1_top_day.header,
    &g_lever1_middle_lit.header, &g_lever1_middle_day.header, &g_lever1_base_lit.header, &g_lever1_base_day.header,
    nullptr,
};
host::StaticImage g_background = module::make_root(module::GaugeId::Throttles, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

using kit::Click;
using kit::Kind;
constexpr kit::Control kLever1{.kind = Kind::DragLever, .click = Click::None, .key_event = state::KeyEvent::kThrottle1Set,
                               .drag_scale = kPerPointerPixel, .drag_offset = kFullPower, .shape = &within_travel};
constexpr kit::Control kLever2{.kind = Kind::DragLever, .click = Click::None, .key_event = state::KeyEvent::kThrottle2Set,
                               .drag_scale = kPerPointerPixel, .drag_offset = kFullPower, .shape = &within_travel};

host::MouseRect g_rects[] = {
    kit::parent_rect(122, 171),
    kit::control_rect(0, 0, 60, 150, host::kCursorHand, &kit::mouse<kLever1>, kit::kDragMask),
    kit::control_rect(62, 0, 60, 150, host::kCursorHand, &kit::mouse<kLever2>, kit::kDragMask),
    kit::end_rect(),
    kit::list_end(),
};

// Each piece shows its day picture or its lit twin on the dome light.
constexpr Twin kTwins[] = {{kLever2TopDay, kLever2TopLit}, {kLever2MiddleDay, kLever2MiddleLit},
                           {kLever2BaseDay, kLever2BaseLit}, {kLever1TopDay, kLever1TopLit},
                           {kLever1MiddleDay, kLever1MiddleLit}, {kLever1BaseDay, kLever1BaseLit}};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    g_throttle[0] = sim::read(SimVar::kThrottle1);
    g_throttle[1] = sim::read(SimVar::kThrottle2);
    light_pictures(gauge, kit::controls_lit(), {}, kTwins);
}

}  // namespace
}  // namespace kestova::pedestal::throttles

KESTOVA_DEFINE_GAUGE(Throttles, kestova::pedestal::throttles::g_elements, kestova::pedestal::throttles::g_rects,
                     &kestova::pedestal::throttles::callback);
