// RMI: the radio magnetic indicator. A compass card turning with the heading and two bearing
// pointers: the single pointer shows VOR 1 or ADF 1, the double pointer VOR 2 or ADF 2, as the
// source selector (rmi_selector.cpp) chooses; a pointer without a source parks at three o'clock.
// Lit artwork with the main-panel lights and power.
//
// Reads:  rmi_vor_select, rmi_adf_select, nav1_on, nav2_on, light_main_panel, main_power_state;
//         simulator variables 81 (heading), 25 (VOR 1 radial), 42 (NAV 1 station flags),
//         59 (VOR 2 relative bearing), 39 (ADF relative bearing); the ADF knobs at install.
// Writes: adf_receiver_on, and adf1_knob_pos, adf2_knob_pos as it reads them at install.
// Sends:  nothing.  Sounds: none.
#include <cmath>

#include "instruments/rmi.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::rmi {

namespace {
constexpr double kRadialToDegrees = 0.005493164062513411;  // 1/65536 of a circle
constexpr double kNose = 270;  // a relative bearing of 0 points up
// A radial is from the station; the bearing to it is 180 more, and the nose is at 270: 90 in all.
constexpr double kRadialToNeedle = 90;

double within_a_turn(double angle) {
    double a = std::fmod(angle, 360.0);
    return a < 0 ? a + 360 : a;
}
bool selects_first(double select) { return select == 1 || select == 3; }
bool selects_second(double select) { return select == 2 || select == 3; }
}  // namespace

double single_pointer(const Inputs& in) {
    if (selects_first(in.vor_select) && in.nav1_on) {
        if (in.nav1_station_flags <= 0) return kParked;
        return within_a_turn(in.vor1_radial * kRadialToDegrees - in.heading + kRadialToNeedle);
    }
    if (selects_first(in.adf_select) && in.adf_on) return within_a_turn(in.adf_relative_bearing + kNose);
    return kParked;
}

double double_pointer(const Inputs& in) {
    if (selects_second(in.vor_select) && in.nav2_on) return within_a_turn(in.vor2_relative_bearing + kNose);
    if (selects_second(in.adf_select) && in.adf_on) return within_a_turn(in.adf_relative_bearing + kNose);
    return kParked;
}

namespace {

using namespace state;
using module::GaugeId;

// The receivers' bearings are read only for a pointer whose source is selected and on: the
// card alone needs the heading every tick.
Inputs inputs() {
    Inputs in{rmi_vor_select, rmi_adf_select, nav1_on != 0, nav2_on != 0, adf_receiver_on != 0, 0, 0,
              sim::read(SimVar::kHeading), 0, 0};
    if (selects_first(in.vor_select) && in.nav1_on) {
        in.nav1_station_flags = sim::read_int(SimVar::kNav1StationFlags);
        in.vor1_radial = sim::read(SimVar::kVor1Radial);
    }
    if (selects_second(in.vor_select) && in.nav2_on) in.vor2_relative_bearing = sim::read(SimVar::kVor2RelativeBearing);
    if ((selects_first(in.adf_select) || selects_second(in.adf_select)) && in.adf_on)
        in.adf_relative_bearing = sim::read(SimVar::kAdfRelativeBearing);
    return in;
}

// The card and the pointers as the last update read them: the simulator once a tick, not once
// per picture.
struct Reading {
    double heading = 0, single = kParked, twin = kParked;
};
Reading g_reading;
void read_the_simulator() {
    const Inputs in = inputs();
    g_reading = {in.heading, single_pointer(in), double_pointer(in)};
}

double KESTOVA_HOSTCALL heading(host::ElementHeader*) { return g_reading.heading; }
double KESTOVA_HOSTCALL single(host::ElementHeader*) { return g_reading.single; }
double KESTOVA_HOSTCALL twin(host::ElementHeader*) { return g_reading.twin; }

constexpr int32_t kCentre = 128;
constexpr host::PixelPoint kPivot{kCentre, kCentre}, kPointerAxis{93, 16}, kCardCentre{100, 100};
constexpr uint32_t kLit = host::kImageBright;
constexpr uint32_t kKeyed = host::kImageTransparent;
// The host turns a sprite counter-clockwise for a positive value: the card turned by the heading
// brings that heading under the lubber line at the top.
constexpr module::SpriteAxis kStill{nullptr, 0}, kByHeading{&heading, 1.0};

host::StaticImage g_lit_face = module::static_image(130, 0, 0, kLit);
host::Sprite g_card = module::sprite(131, kCentre, kCentre, kCardCentre, 1, 1, kStill, kStill, kByHeading, kKeyed);
host::Sprite g_lit_card = module::sprite(133, kCentre, kCentre, kCardCentre, 1, 1, kStill, kStill, kByHeading, kKeyed | kLit);
host::StaticImage g_lit_overlay = module::static_image(136, 0, 0, kKeyed | kLit);
host::StaticImage g_overlay = module::static_image(135, 0, 0, kKeyed);
host::Needle g_lit_single = module::needle(138, kPivot, kPointerAxis, &single, nullptr, 0, 0, kKeyed | kLit);
host::Needle g_single = module::needle(137, kPivot, kPointerAxis, &single, nullptr, 0, 0, kKeyed);
host::Needle g_lit_double = module::needle(140, kPivot, kPointerAxis, &twin, nullptr, 0, 0, kKeyed | kLit);
host::Needle g_double = module::needle(139, kPivot, kPointerAxis, &twin, nullptr, 0, 0, kKeyed);
host::ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_face.header, &g_card.header,   &g_lit_card.header,   &g_lit_overlay.header, &g_overlay.header,
    &g_lit_single.header, &g_single.header, &g_lit_double.header, &g_double.header,      nullptr,
};
host::StaticImage g_face = module::make_root(GaugeId::RMI, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

// No controls: the parent rectangle alone, so that the panel's cursor shows over the gauge.
host::MouseRect g_rects[] = {module::parent_rect(256, 256), module::end_rect(), module::list_end()};

KESTOVA_GAUGE_WRITES(RMI, Shared(adf_receiver_on), Shared(adf1_knob_pos), Shared(adf2_knob_pos));

// An ADF control head left beyond its first position (off, then the receiving positions) on the
// last flight means the ADF receiver is on.
constexpr double kAdfKnobReceiving = 1;
void install() {
    g_reading = Reading{};
    settings::read_key(GaugeId::RMI, settings::Key::adf1_knob_pos);
    settings::read_key(GaugeId::RMI, settings::Key::adf2_knob_pos);
    adf_receiver_on = adf1_knob_pos > kAdfKnobReceiving || adf2_knob_pos > kAdfKnobReceiving ? 1 : 0;
}

void update(host::GaugeHeader* gauge) {
    namespace logic = systems::logic;
    const module::Children child(gauge);
    read_the_simulator();
    const bool lit = logic::lit(light_main_panel);
    logic::show_twin(child.root, child[kLitFace], lit);
    logic::show_twin(child[kCard], child[kLitCard], lit);
    logic::show_twin(child[kOverlay], child[kLitOverlay], lit);
    logic::show_twin(child[kSinglePointer], child[kLitSinglePointer], lit);
    logic::show_twin(child[kDoublePointer], child[kLitDoublePointer], lit);
}

constexpr host::GaugeCallback kCallback = &module::install_and_update<&install, &update>;

}  // namespace
}  // namespace kestova::instruments::rmi

KESTOVA_DEFINE_GAUGE(RMI, kestova::instruments::rmi::g_elements, kestova::instruments::rmi::g_rects,
                     kestova::instruments::rmi::kCallback);
