// CAP_Panel: the annunciator enlarged for its pop-up window (ident 10005). It shows the
// annunciator's own lamp variables and carries the same push-buttons; its only rule is power.
//
// Reads:  the 42 lamps, cap_fault_backup, cap_inhibit_state, main_power_state.
// Writes: cap_fault_backup, cap_inhibit_state (its push-buttons).
// Sends:  the annunciator window's panel-window command (a click on the lamps).  Sounds: none.
#include <array>

#include "alerting/annunciator_lamps.h"
#include "alerting/cap_panel.h"
#include "alerting/cap_rules.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "systems/logic/lighting.h"

namespace kestova::alerting::cap_panel {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;
namespace logic = systems::logic;

constexpr std::array<LampPlace, kLampCount> kLampPlaces = {{
    {30, 59},   {127, 60},  {214, 60},  {30, 97},   {126, 97},  {212, 97},  {34, 134},  {117, 127}, {216, 134},
    {40, 163},  {118, 164}, {224, 163}, {44, 201},  {145, 205}, {228, 200}, {30, 243},  {123, 243}, {211, 244},
    {25, 284},  {133, 281}, {210, 285}, {46, 318},  {114, 319}, {234, 320}, {36, 357},  {124, 356}, {219, 356},
    {32, 393},  {140, 392}, {216, 392}, {41, 422},  {126, 430}, {229, 424}, {30, 467},  {136, 461}, {215, 466},
    {32, 504},  {121, 504}, {225, 504}, {32, 540},  {125, 541}, {211, 541}
}};

auto g_fault_backup = kit::shown_icon(1433, 39, 618, 3, cap_fault_backup, kit::kLit);
auto g_inhibit_cancel = kit::shown_icon(1413, 208, 618, 4, cap_inhibit_state, kit::kLit);
constinit LampIcons g_lamps = lamp_icons<1315, &g_lamps>(kLampPlaces);
constinit PanelChildren g_children = panel_children(g_fault_backup, g_inhibit_cancel, g_lamps);
static_assert(std::tuple_size_v<PanelChildren> == kChildCount + 1);
host::StaticImage g_background = module::make_root(GaugeId::CAP_Panel, 0, g_children.data());
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(CAP_Panel, Shared(cap_inhibit_state), Shared(cap_fault_backup));

using host::kCursorHand;
host::MouseRect g_rects[] = {
    kit::parent_rect(309, 768),
    kit::control_rect(0, 0, 309, 570, kCursorHand, &kit::mouse<cap::kAnnunciatorWindow>),
    kit::control_rect(31, 610, 77, 75, kCursorHand, &kit::mouse<cap::kFaultBackupButton>),
    kit::control_rect(200, 610, 77, 75, kCursorHand, &kit::mouse<cap::kInhibitCancelButton>),
    kit::end_rect(),
    kit::list_end(),
};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    logic::show_children_when_powered(gauge);
}

}  // namespace
}  // namespace kestova::alerting::cap_panel

KESTOVA_DEFINE_GAUGE(CAP_Panel, kestova::alerting::cap_panel::g_elements, kestova::alerting::cap_panel::g_rects,
                     &kestova::alerting::cap_panel::callback);
