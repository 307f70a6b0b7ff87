// Push: the pop-up card on which the crew orders a pushback from the ground crew: no push (the
// crew only talks the departure through), a straight push, or a push with a turn either way, and
// the distance to push in metres. The card only takes the order; the ground crew's sequence runs
// in the systems simulator (systems/ground_crew.cpp) and goes on with the card closed.
//
// Reads:  pb_distance_value.
// Writes: pushback_mode (1 to 4), pb_distance_value; PUSHBACK pb_distance_value (install, kill).
// Sends:  nothing.  Sounds: none.
#include "crew/push.h"


#include "module/elements.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/readout_text.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"

namespace kestova::crew::push {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;

// ---------------------------------------------------------------------------------------------
// Element tree: the distance in black figures on the card's grey field.

// The distance as two figures; a value the card cannot order (a hand-edited file) shows as the
// nearer end.
double KESTOVA_HOSTCALL distance_text(ElementHeader* e) {
    double metres = pb_distance_value;
    if (!(metres >= kShortestPush)) metres = kShortestPush;
    if (metres > kLongestPush) metres = kLongestPush;
    char text[16];  // put_int writes up to 11 characters
    *module::put_int(text, module::to_int32(metres), 2) = '\0';
    if (e && e->kind == host::ElementKind::String) module::write_text(reinterpret_cast<host::String*>(e), text);
    return metres;
}

constexpr uint32_t kFigures = 0x010101;
constexpr uint32_t kField = 0x8C8C8C;
constexpr module::TextStyle kDistanceStyle{"Arial", 700, kit::kReadoutCharset, kFigures, kField, kFigures,
                                           host::kTextCentre | host::kTextMiddle | host::kTextSingleLine};
host::String g_distance = module::string(231, 324, 31, 17, 2, &distance_text, kDistanceStyle, 17);

ElementHeader* g_children[kChildCount + 1] = {&g_distance.header, nullptr};
host::StaticImage g_background = module::make_root(GaugeId::Push, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The order is the ground crew's too: they clear it when they leave and mark the push done.
KESTOVA_GAUGE_WRITES(Push, pb_distance_value, Shared(pushback_mode));

// ---------------------------------------------------------------------------------------------
// Controls: the four orders, and the distance a metre at a time, repeating while held.

using kit::Click;
using kit::Kind;
template <int32_t Order>
constexpr kit::Control kOrder{.kind = Kind::SetValue, .click = Click::None, .position = kit::at(pushback_mode),
                              .value = Order};
constexpr kit::Control kLonger{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(pb_distance_value),
                               .step = +1, .first = kShortestPush, .last = kLongestPush, .ends = kit::Ends::StepInside};
constexpr kit::Control kShorter{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(pb_distance_value),
                                .step = -1, .first = kShortestPush, .last = kLongestPush, .ends = kit::Ends::StepInside};

constexpr host::MouseRect order_rect(int32_t y, host::MouseFunction fn) {
    return kit::control_rect(319, y, 48, 17, host::kCursorHand, fn, kit::kRepeatMask);
}

host::MouseRect g_rects[] = {
    kit::parent_rect(425, 375),
    order_rect(132, &kit::mouse<kOrder<1>>),
    order_rect(219, &kit::mouse<kOrder<2>>),
    order_rect(247, &kit::mouse<kOrder<3>>),
    order_rect(275, &kit::mouse<kOrder<4>>),
    kit::control_rect(265, 326, 16, 13, host::kCursorUp, &kit::mouse<kLonger>, kit::kRepeatMask),
    kit::control_rect(212, 326, 16, 13, host::kCursorDown, &kit::mouse<kShorter>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, kill.

void KESTOVA_HOSTCALL callback(host::GaugeHeader*, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            settings::read_rows(GaugeId::Push);
            pushback_mode = 0;
            break;
        case host::kServiceKill: settings::write_rows(GaugeId::Push); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::crew::push

KESTOVA_DEFINE_GAUGE(Push, kestova::crew::push::g_elements, kestova::crew::push::g_rects,
                     &kestova::crew::push::callback);
