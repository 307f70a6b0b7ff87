// Fuel_Controls: the two condition levers. Each follows the pointer while dragged and settles in
// its detents (fully forward 0, fuel shut-off 50, feather 80); the systems simulation reads
// their positions. A lever's red light flashes while its engine has a warning.
//
// Reads:  main_power_state, light_pedestal, dome_light, eng1_warning, eng2_warning; simulator
//         variable 1 (tick counter).
// Writes: FUEL_CONTROL keys fuel_control_left_pos, fuel_control_right_pos.
// Sends:  nothing.  Sounds: none.
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/levers.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/logic/timer.h"

namespace kestova::pedestal::fuel_controls {

namespace kit = overhead::kit;
namespace logic = systems::logic;

constexpr double kPixelsPerPointer = kTravel / 170.0;  // the quadrant is 170 pixels tall
constexpr double kForward = 0, kShutOff = 50, kFeather = kTravel;

double held_to_travel(double v) { return v < kForward ? kForward : v > kTravel ? kTravel : v; }

// Between 40 and 60 the lever drops into the shut-off gate; near either end it goes to the stop.
double detents(double v) {
    if (v > 40 && v < 60) return kShutOff;
    if (v < 20) return kForward;
    if (v > 70) return kFeather;
    return held_to_travel(v);
}

double lever_for_pointer(double pointer_y) { return detents(pointer_y * kPixelsPerPointer); }

namespace {

template <double& Lever>
double KESTOVA_HOSTCALL lever(host::ElementHeader*) {
    return held_to_travel(Lever);
}

// A lever a hand-edited file or a keyboard command left outside the travel goes back to its end.
void hold_levers() {
    state::fuel_control_left_pos = held_to_travel(state::fuel_control_left_pos);
    state::fuel_control_right_pos = held_to_travel(state::fuel_control_right_pos);
}

constexpr host::Slider lever_image(uint32_t resource, int32_t x, host::ElementCallback y, uint32_t flags) {
    return module::slider(resource, x, 0, nullptr, 0, y, 1, flags);
}

host::StaticImage g_overlay_lower = kit::image(1119, 0, 116, kit::kLit);
host::StaticImage g_overlay_middle = kit::image(1118, 0, 50, kit::kLit);
host::StaticImage g_overlay_upper = kit::image(1117, 0, 0, kit::kLit);
host::Slider g_lever2_lit = lever_image(1146, 230, &lever<state::fuel_control_right_pos>, kit::kLit);
host::Slider g_lever2_day = lever_image(273, 230, &lever<state::fuel_control_right_pos>, host::kImageTransparent);
host::Slider g_lever2_warning = lever_image(1432, 230, &lever<state::fuel_control_right_pos>, kit::kLit);
host::Slider g_lever1_lit = lever_image(1146, 52, &lever<state::fuel_control_left_pos>, kit::kLit);
host::Slider g_lever1_day = lever_image(273, 52, &lever<state::fuel_control_left_pos>, host::kImageTransparent);
host::Slider g_lever1_warning = lever_image(1432, 52, &lever<state::fuel_control_left_pos>, kit::kLit);

host::ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay_lower.header, &g_overlay_middle.header, &g_overlay_upper.header, &g_lever2_lit.header,
    &g_lever2_day.header,    &g_lever2_warning.header, &g_lever1_lit.header,    &g_lever1_day.header,
    &g_lever1_warning.header, nullptr,
};
host::StaticImage g_background = module::make_root(module::GaugeId::Fuel_Controls, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The levers, shared with the systems simulation's keyboard commands.
KESTOVA_GAUGE_WRITES(Fuel_Controls, Shared(fuel_control_left_pos), Shared(fuel_control_right_pos));

using kit::Click;
using kit::Kind;
constexpr kit::Control kLever1{.kind = Kind::DragLever, .click = Click::None, .position = kit::at(state::fuel_control_left_pos),
                               .drag_scale = kPixelsPerPointer, .shape = &detents};
constexpr kit::Control kLever2{.kind = Kind::DragLever, .click = Click::None, .position = kit::at(state::fuel_control_right_pos),
                               .drag_scale = kPixelsPerPointer, .shape = &detents};

host::MouseRect g_rects[] = {
    kit::parent_rect(341, 171),
    kit::control_rect(45, 0, 50, 170, host::kCursorHand, &kit::mouse<kLever1>, kit::kDragMask),
    kit::control_rect(220, 0, 50, 170, host::kCursorHand, &kit::mouse<kLever2>, kit::kDragMask),
    kit::end_rect(),
    kit::list_end(),
};

// The warning lights flash together, flipping on the first tick more than two ticks after the
// last flip.
bool g_flash_on = false;
logic::TickTimer g_flash = logic::TickTimer::more_than(2).started_at(0);

void update(host::GaugeHeader* gauge) {
    hold_levers();

    // The flash keeps time only while a warning is on: without one the tick counter is not needed.
    if (state::eng1_warning != 0 || state::eng2_warning != 0) {
        double tick = sim::read(state::SimVar::kTickCount);
        if (g_flash.done(tick)) {
            g_flash_on = !g_flash_on;
            g_flash.start(tick);
        }
    }

    // The overlays follow the pedestal floodlight, the levers' lit twins the dome light, the
    // warning lights their flash. Nothing else shows or hides these pictures, so they are set only
    // when one of these has changed (or since the gauge's install).
    const bool overlays_lit = logic::lit(state::light_pedestal);
    const bool twins_lit = kit::controls_lit();
    const bool flash_lit = g_flash_on && logic::powered();
    const bool warning1 = flash_lit && state::eng1_warning != 0;
    const bool warning2 = flash_lit && state::eng2_warning != 0;
    if (!gauge || !logic::visibility_inputs_changed(gauge, 1 + overlays_lit + 2 * twins_lit + 4 * warning1 + 8 * warning2))
        return;
    const module::Children child(gauge);
    for (Child c : {kOverlayLower, kOverlayMiddle, kOverlayUpper}) logic::show_if(child[c], overlays_lit);
    logic::show_twin(child[kLever2Day], child[kLever2Lit], twins_lit);
    logic::show_twin(child[kLever1Day], child[kLever1Lit], twins_lit);
    logic::show_if(child[kLever1Warning], warning1);
    logic::show_if(child[kLever2Warning], warning2);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            settings::read_rows(module::GaugeId::Fuel_Controls);
            hold_levers();
            break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(module::GaugeId::Fuel_Controls); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::pedestal::fuel_controls

KESTOVA_DEFINE_GAUGE(Fuel_Controls, kestova::pedestal::fuel_controls::g_elements, kestova::pedestal::fuel_controls::g_rects,
                     &kestova::pedestal::fuel_controls::callback);
