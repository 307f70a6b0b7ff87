// Standby_Horizon: the standby attitude indicator. The sky and ground ball moves with pitch and
// turns with bank against the fixed aircraft symbol of the face; the bank index turns with it.
// Lit artwork with the main-panel lights and power.
//
// Reads:  simulator variables 78 (pitch attitude, degrees, positive nose down) and 80 (bank,
//         degrees, positive left wing down); light_main_panel, main_power_state.
// Writes: nothing.  Sends: nothing.  Sounds: none.
//
// The host moves a sprite up for a positive value along y and turns it counter-clockwise for a
// positive turn: with those, nose down lifts the horizon and a left bank turns the ball clockwise.
#include "instruments/standby_horizon.h"

#include <algorithm>

#include "module/host_ops.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::standby_horizon {
namespace {

using state::SimVar;

// The attitude as the last update read it: the ball and the index take it once a tick.
struct Reading {
    double pitch = 0, bank = 0;
};
Reading g_reading;
void read_the_simulator() {
    g_reading = {std::clamp(sim::read(SimVar::kPitchAttitude), -kPitchStop, kPitchStop), sim::read(SimVar::kBankAttitude)};
}
double KESTOVA_HOSTCALL pitch(host::ElementHeader*) { return g_reading.pitch; }
double KESTOVA_HOSTCALL bank(host::ElementHeader*) { return g_reading.bank; }

constexpr double kPixelsPerDegreeOfPitch = 1.2;
constexpr double kTurnPerDegreeOfBank = -1.0;
constexpr float kBallScale = 0.45f;
constexpr int32_t kCentre = 128;
constexpr host::PixelPoint kBallCentre{230, 230}, kIndexCentre{110, 110};
constexpr module::SpriteAxis kStill{nullptr, 0};
constexpr module::SpriteAxis kPitch{&pitch, kPixelsPerDegreeOfPitch}, kBank{&bank, kTurnPerDegreeOfBank};
constexpr uint32_t kSprite = host::kImageTransparent;
constexpr uint32_t kLitSprite = host::kImageTransparent | host::kImageBright;

host::Sprite g_lit_horizon = module::sprite(1005, kCentre, kCentre, kBallCentre, kBallScale, kBallScale, kStill, kPitch, kBank, kLitSprite);
host::Sprite g_horizon = module::sprite(1001, kCentre, kCentre, kBallCentre, kBallScale, kBallScale, kStill, kPitch, kBank, kSprite);
host::Sprite g_lit_index = module::sprite(1007, kCentre, kCentre, kIndexCentre, 1, 1, kStill, kStill, kBank, kLitSprite);
host::Sprite g_index = module::sprite(1003, kCentre, kCentre, kIndexCentre, 1, 1, kStill, kStill, kBank, kSprite);
host::ElementHeader* g_children[kChildCount + 1] = {&g_lit_horizon.header, &g_horizon.header, &g_lit_index.header,
                                                    &g_index.header, nullptr};
host::StaticImage g_face = module::make_root(module::GaugeId::Standby_Horizon, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

// No controls: the parent rectangle alone, so that the panel's cursor shows over the gauge.
host::MouseRect g_rects[] = {module::parent_rect(256, 256), module::end_rect(), module::list_end()};

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    if (service != host::kServiceUpdate) return;
    const module::Children child(gauge);
    read_the_simulator();
    const bool lit = systems::logic::lit(state::light_main_panel);
    systems::logic::show_twin(child[kHorizon], child[kLitHorizon], lit);
    systems::logic::show_twin(child[kBankIndex], child[kLitBankIndex], lit);
}

}  // namespace
}  // namespace kestova::instruments::standby_horizon

KESTOVA_DEFINE_GAUGE(Standby_Horizon, kestova::instruments::standby_horizon::g_elements, kestova::instruments::standby_horizon::g_rects,
                     &kestova::instruments::standby_horizon::callback);
