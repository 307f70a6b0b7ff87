// Flaps: the flap position indicator with its two step buttons (up on the left half, down on the
// right). Each step, and the install, first tells the simulator the flaps move in seven steps.
// Lit artwork with the main-panel lights and power.
//
// Reads:  simulator variable 328 (flap position, 0 .. 16383); light_main_panel, main_power_state.
// Writes: nothing.  Sends: 0x100E0 with 7, then 0x100DF (up a step) or 0x100DE (down a step).
// Sounds: none.
#include "instruments/flaps.h"

#include <array>

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::flaps {
namespace {

using state::KeyEvent;
namespace kit = overhead::kit;

constexpr uint32_t kFlapSteps = 7;

double KESTOVA_HOSTCALL flap_position(host::ElementHeader*) { return sim::read(state::SimVar::kFlapPosition); }

// Flap marks of the dial, retracted at the top to full flap at the bottom. Each pointer has its
// own copy: the host works its angles into the rows.
constexpr std::array<host::NeedleRow, 7> kScale{{{{51, 18}, 0, 0},
                                                {{73, 27}, 2730, 0},
                                                {{79, 35}, 5460, 0},
                                                {{82, 45}, 8191, 0},
                                                {{82, 54}, 10922, 0},
                                                {{73, 73}, 13652, 0},
                                                {{53, 81}, 16383, 0}}};
std::array<host::NeedleRow, 7> g_lit_scale = kScale;
std::array<host::NeedleRow, 7> g_scale = kScale;
constexpr int32_t kRate = 1;  // degrees a tick: the pointer follows the flaps slowly
constexpr host::PixelPoint kPivot{50, 50}, kAxis{10, 3};

host::StaticImage g_lit_face = module::static_image(219, 0, 0, host::kImageBright);
constinit host::Needle g_lit_pointer = module::needle(218, kPivot, kAxis, &flap_position, g_lit_scale.data(), kScale.size(), kRate, kit::kLit);
constinit host::Needle g_pointer = module::needle(220, kPivot, kAxis, &flap_position, g_scale.data(), kScale.size(), kRate, host::kImageTransparent);
host::ElementHeader* g_children[kChildCount + 1] = {&g_lit_face.header, &g_lit_pointer.header, &g_pointer.header, nullptr};
host::StaticImage g_face = module::make_root(module::GaugeId::Flaps, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

void tell_flap_steps() { sim::send(KeyEvent::kFlapStepPrefix, kFlapSteps); }

constexpr kit::Control kUpStep{.kind = kit::Kind::SetValue, .click = kit::Click::None, .after = &tell_flap_steps,
                               .key_event = KeyEvent::kFlapsUpStep};
constexpr kit::Control kDownStep{.kind = kit::Kind::SetValue, .click = kit::Click::None, .after = &tell_flap_steps,
                                 .key_event = KeyEvent::kFlapsDownStep};
host::MouseRect g_rects[] = {
    kit::parent_rect(101, 101),
    kit::control_rect(0, 0, 50, 100, host::kCursorLeft, &kit::mouse<kUpStep>),
    kit::control_rect(50, 0, 50, 100, host::kCursorRight, &kit::mouse<kDownStep>),
    kit::end_rect(),
    kit::list_end(),
};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: tell_flap_steps(); break;
        case host::kServiceUpdate:
            systems::logic::lit_twin(module::root_of(gauge), module::child_of(gauge, kLitFace), state::light_main_panel);
            systems::logic::lit_twin(module::child_of(gauge, kPointer), module::child_of(gauge, kLitPointer),
                                     state::light_main_panel);
            break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::instruments::flaps

KESTOVA_DEFINE_GAUGE(Flaps, kestova::instruments::flaps::g_elements, kestova::instruments::flaps::g_rects,
                     &kestova::instruments::flaps::callback);
