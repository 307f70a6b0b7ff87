// Trim_Rudder: the rudder trim knob. Its left half trims one way, its right half the other,
// repeating while held; the index shows the simulator's trim. The gauge has nothing to do on a
// tick: the host turns the index from its callback.
//
// Reads:  simulator variable 787 (rudder trim indicator).
// Writes: nothing.
// Sends:  0x102e7 rudder trim (left half), 0x102e6 (right half).
// Sounds: none.
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "pedestal/trims.h"

namespace kestova::pedestal::trim_rudder {
namespace {

namespace kit = overhead::kit;

double KESTOVA_HOSTCALL index(host::ElementHeader*) { return trims::indicator(state::SimVar::kRudderTrim); }

// The index picture points to three o'clock; the knob turns it 270 degrees further per unit of
// trim, from 270 degrees at neutral, so that it stands straight up at neutral. The dial points
// lie on a circle of the picture's radius about the pivot, every 90 degrees of turn.
constexpr host::PixelPoint kPivot{40, 40};
host::NeedleRow g_table[] = {
    {{70, 40}, -1.0, 0},      {{40, 70}, -2.0 / 3, 0}, {{10, 40}, -1.0 / 3, 0}, {{40, 10}, 0.0, 0},
    {{70, 40}, 1.0 / 3, 0},   {{40, 70}, 2.0 / 3, 0},  {{10, 40}, 1.0, 0},
};
constexpr int32_t kMaxDegreesPerTick = 30;

host::Needle g_index = module::needle(1039, kPivot, {-30, 1}, &index, g_table, 7, kMaxDegreesPerTick,
                                      host::kImageTransparent);
host::ElementHeader* g_children[kChildCount + 1] = {&g_index.header, nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::Trim_Rudder, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

using kit::Click;
using kit::Kind;
constexpr kit::Control kLeft{.kind = Kind::Action, .click = Click::None, .key_event = state::KeyEvent::kRudderTrimB};
constexpr kit::Control kRight{.kind = Kind::Action, .click = Click::None, .key_event = state::KeyEvent::kRudderTrimA};

host::MouseRect g_rects[] = {
    kit::parent_rect(83, 83, 0xab78),
    kit::control_rect(0, 0, 35, 69, host::kCursorDown, &kit::mouse<kLeft>, kit::kRepeatMask),
    kit::control_rect(36, 0, 35, 69, host::kCursorUp, &kit::mouse<kRight>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

}  // namespace
}  // namespace kestova::pedestal::trim_rudder

KESTOVA_DEFINE_GAUGE(Trim_Rudder, kestova::pedestal::trim_rudder::g_elements, kestova::pedestal::trim_rudder::g_rects, nullptr);
