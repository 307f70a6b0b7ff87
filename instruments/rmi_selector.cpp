// RMI_Selector: the four push-buttons that choose the RMI pointers' sources. The left column
// (VOR 1, ADF 1) drives the single pointer, the right column (VOR 2, ADF 2) the double pointer;
// the two buttons of a column exclude each other. Losing all power turns the buttons off but
// leaves the pointers on their sources until a button is pressed again.
//
// Reads:  main_power_state, option_sound.
// Writes: rmi_vor_select, rmi_adf_select.  Sends: nothing.  Sounds: Switch_Push.
#include "instruments/rmi.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::rmi_selector {
namespace {

using namespace state;
namespace kit = overhead::kit;

// The buttons' own states (1: the arrow lit).
double g_vor1 = 0, g_vor2 = 0, g_adf1 = 0, g_adf2 = 0;

host::StaticImage g_vor1_legend = kit::image(142, 1, 2, kit::kLit);
host::StaticImage g_vor2_legend = kit::image(143, 27, 2, kit::kLit);
host::StaticImage g_adf1_legend = kit::image(144, 1, 27, kit::kLit);
host::StaticImage g_adf2_legend = kit::image(145, 27, 27, kit::kLit);
constexpr uint32_t kSingleArrow = 146, kDoubleArrow = 148;
auto g_vor1_button = kit::shown_icon(kSingleArrow, 1, 10, 2, g_vor1);
auto g_adf1_button = kit::shown_icon(kSingleArrow, 1, 35, 2, g_adf1);
auto g_vor2_button = kit::shown_icon(kDoubleArrow, 27, 10, 2, g_vor2);
auto g_adf2_button = kit::shown_icon(kDoubleArrow, 27, 35, 2, g_adf2);
host::ElementHeader* g_children[kChildCount + 1] = {
    &g_vor1_legend.header, &g_vor2_legend.header, &g_adf1_legend.header, &g_adf2_legend.header,
    &g_vor1_button.header, &g_adf1_button.header, &g_vor2_button.header, &g_adf2_button.header,
    nullptr,
};
host::StaticImage g_background = module::make_root(module::GaugeId::RMI_Selector, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(RMI_Selector, rmi_vor_select, rmi_adf_select);

void recompute_selects() {
    rmi_vor_select = g_vor1 + 2 * g_vor2;
    rmi_adf_select = g_adf1 + 2 * g_adf2;
}
// A button that comes on puts out the other button of its column.
template <double& Pressed, double& Other>
void after_press() {
    if (Pressed != 0) Other = 0;
    recompute_selects();
}

using kit::Click;
using kit::Kind;
constexpr kit::Control kVor1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(g_vor1), .after = &after_press<g_vor1, g_adf1>};
constexpr kit::Control kVor2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(g_vor2), .after = &after_press<g_vor2, g_adf2>};
constexpr kit::Control kAdf1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(g_adf1), .after = &after_press<g_adf1, g_vor1>};
constexpr kit::Control kAdf2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(g_adf2), .after = &after_press<g_adf2, g_vor2>};

host::MouseRect g_rects[] = {
    kit::parent_rect(51, 49),
    kit::control_rect(0, 0, 28, 28, host::kCursorHand, &kit::mouse<kVor1>),
    kit::control_rect(29, 0, 28, 28, host::kCursorHand, &kit::mouse<kVor2>),
    kit::control_rect(0, 29, 28, 28, host::kCursorHand, &kit::mouse<kAdf1>),
    kit::control_rect(29, 29, 28, 28, host::kCursorHand, &kit::mouse<kAdf2>),
    kit::end_rect(),
    kit::list_end(),
};

void install() {
    g_vor1 = g_vor2 = g_adf1 = g_adf2 = 0;
    rmi_vor_select = rmi_adf_select = 0;
}

constexpr int32_t kNoPower = 0;
void update(host::GaugeHeader* gauge) {
    for (Child legend : {kVor1Legend, kVor2Legend, kAdf1Legend, kAdf2Legend})
        systems::logic::show_when_powered(module::child_of(gauge, legend));
    // The selects stay as they were: the pointers keep their sources.
    if (module::to_int32(main_power_state) == kNoPower) g_vor1 = g_vor2 = g_adf1 = g_adf2 = 0;
}

constexpr host::GaugeCallback kCallback = &module::install_and_update<&install, &update>;

}  // namespace
}  // namespace kestova::instruments::rmi_selector

KESTOVA_DEFINE_GAUGE(RMI_Selector, kestova::instruments::rmi_selector::g_elements,
                     kestova::instruments::rmi_selector::g_rects, kestova::instruments::rmi_selector::kCallback);
