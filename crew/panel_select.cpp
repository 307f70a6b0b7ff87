// Panel_Select: the strip of six buttons that opens and closes the cockpit's pop-up panel
// windows. Each button sends the host's show-or-hide command of one window; a second press
// sends it again and the host closes the window. The strip has no state and no callback. The
// window between the third and the fourth button's is the caution panel's, which the annunciator
// and the ground crew open; it has no button here.
//
// Reads:  nothing.  Writes: nothing.
// Sends:  0x10173, 0x10174, 0x10175, 0x10177, 0x10178, 0x10179 (value 0).  Sounds: none.
#include "module/registry.h"
#include "overhead/panel_kit.h"

namespace kestova::crew::panel_select {
namespace {

using state::KeyEvent;
using module::GaugeId;
namespace kit = overhead::kit;

host::StaticImage g_background = module::make_root(GaugeId::Panel_Select);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// It writes no cockpit variable: the host keeps the windows.

template <KeyEvent Window>
constexpr kit::Control kButton{.kind = kit::Kind::Action, .click = kit::Click::None,
                               .key_event = Window};

constexpr int32_t kButtonSize = 30;
constexpr host::MouseRect button(int index, host::MouseFunction fn) {
    return kit::control_rect(index * kButtonSize, 0, kButtonSize, kButtonSize, host::kCursorHand, fn);
}

host::MouseRect g_rects[] = {
    kit::parent_rect(180, 30),
    button(0, &kit::mouse<kButton<KeyEvent::kPanelWindow1>>),
    button(1, &kit::mouse<kButton<KeyEvent::kPanelWindow2>>),
    button(2, &kit::mouse<kButton<KeyEvent::kPanelWindow3>>),
    button(3, &kit::mouse<kButton<KeyEvent::kPanelWindow5>>),
    button(4, &kit::mouse<kButton<KeyEvent::kPanelWindow6>>),
    button(5, &kit::mouse<kButton<KeyEvent::kPanelWindow7>>),
    kit::end_rect(),
    kit::list_end(),
};

}  // namespace
}  // namespace kestova::crew::panel_select

KESTOVA_DEFINE_GAUGE(Panel_Select, kestova::crew::panel_select::g_elements, kestova::crew::panel_select::g_rects,
                     nullptr);
