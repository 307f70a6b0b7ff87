// Airspeed: the captain's airspeed indicator. An indicated-airspeed pointer, a maximum-speed
// (barber pole) pointer and three speed bugs the crew sets round the rim, kept between flights.
// The instrument is pneumatic: power and the main-panel lights only choose the lit artwork.
//
// Reads:  simulator variables 61 (indicated airspeed, kt) and 63 (maximum speed, 1/128 kt);
//         light_main_panel, main_power_state.
// Writes: bug_1, bug_2, bug_3 (section AIRSPEED of the settings file).
// Sends:  nothing.  Sounds: none.
#include "instruments/airspeed.h"

#include <algorithm>
#include <array>

#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::instruments::airspeed {
namespace {

using namespace state;
using module::GaugeId;
namespace kit = overhead::kit;

// The dial is marked from 20 to 300 kt; the maximum-speed pointer reads the same marks in the
// simulator's 1/128 kt.
constexpr double kLowestMark = 20, kHighestMark = 300;
constexpr double kMaximumSpeedUnitsPerKnot = 128;

double KESTOVA_HOSTCALL airspeed(host::ElementHeader*) {
    return std::clamp(sim::read(SimVar::kIndicatedAirspeed), kLowestMark, kHighestMark);
}
double KESTOVA_HOSTCALL maximum_speed(host::ElementHeader*) {
    return std::clamp(sim::read(SimVar::kMaximumSpeed), kLowestMark * kMaximumSpeedUnitsPerKnot,
                      kHighestMark * kMaximumSpeedUnitsPerKnot);
}

// A bug's value is its rim angle; the host's zero is three o'clock, so twelve is 270.
constexpr double kTwelveOClock = 270;
double KESTOVA_HOSTCALL bug_1_angle(host::ElementHeader*) { return bug_1 + kTwelveOClock; }
double KESTOVA_HOSTCALL bug_2_angle(host::ElementHeader*) { return bug_2 + kTwelveOClock; }
double KESTOVA_HOSTCALL bug_3_angle(host::ElementHeader*) { return bug_3 + kTwelveOClock; }

// The twelve marks of the dial, each pointer with its own copy (the host works its angles into
// the rows).
constexpr host::PixelPoint kMarks[12] = {{90, 23},   {103, 23}, {136, 40}, {156, 74}, {154, 112}, {126, 148},
                                         {86, 158},  {55, 148}, {33, 127}, {23, 101}, {35, 51},   {71, 25}};
constexpr double kKnots[12] = {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 250, 300};
constexpr std::array<host::NeedleRow, 12> scale(double units_per_knot) {
    std::array<host::NeedleRow, 12> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = {kMarks[i], kKnots[i] * units_per_knot, 0};
    return rows;
}
std::array<host::NeedleRow, 12> g_lit_airspeed_scale = scale(1);
std::array<host::NeedleRow, 12> g_airspeed_scale = scale(1);
std::array<host::NeedleRow, 12> g_lit_maximum_scale = scale(kMaximumSpeedUnitsPerKnot);
std::array<host::NeedleRow, 12> g_maximum_scale = scale(kMaximumSpeedUnitsPerKnot);

constexpr int32_t kRate = 5;  // degrees a tick
constexpr host::PixelPoint kPivot{90, 90}, kPointerAxis{14, 7}, kBugAxis{-70, 2};
constexpr uint32_t kPointer = host::kImageTransparent;
constexpr uint32_t kLitPointer = host::kImageTransparent | host::kImageBright;

host::StaticImage g_lit_face = module::static_image(101, 0, 0, host::kImageBright);
constinit host::Needle g_lit_maximum = module::needle(105, kPivot, kPointerAxis, &maximum_speed, g_lit_maximum_scale.data(), 12, kRate, kLitPointer);
constinit host::Needle g_maximum = module::needle(104, kPivot, kPointerAxis, &maximum_speed, g_maximum_scale.data(), 12, kRate, kPointer);
constinit host::Needle g_lit_airspeed = module::needle(103, kPivot, kPointerAxis, &airspeed, g_lit_airspeed_scale.data(), 12, kRate, kLitPointer);
constinit host::Needle g_airspeed = module::needle(102, kPivot, kPointerAxis, &airspeed, g_airspeed_scale.data(), 12, kRate, kPointer);
host::Needle g_bug_1 = module::needle(106, kPivot, kBugAxis, &bug_1_angle, nullptr, 0, 0);
host::Needle g_bug_2 = module::needle(106, kPivot, kBugAxis, &bug_2_angle, nullptr, 0, 0);
host::Needle g_bug_3 = module::needle(106, kPivot, kBugAxis, &bug_3_angle, nullptr, 0, 0);

host::ElementHeader* g_children[kChildCount + 1] = {
    &g_lit_face.header, &g_lit_maximum.header, &g_maximum.header, &g_lit_airspeed.header, &g_airspeed.header,
    &g_bug_1.header,    &g_bug_2.header,       &g_bug_3.header,   nullptr,
};
host::StaticImage g_face = module::make_root(GaugeId::Airspeed, 0, g_children);
host::ElementHeader* g_elements[] = {&g_face.header, nullptr};

KESTOVA_GAUGE_WRITES(Airspeed, bug_1, bug_2, bug_3);

// ---------------------------------------------------------------------------------------------
// The bug knobs: a degree a click and a degree a repeat while held, up to the ends of travel.
using kit::Kind;
constexpr kit::Control bug_step(double& bug, double step) {
    return {.kind = Kind::SteppingKnob, .click = kit::Click::None, .position = kit::at(bug), .step = step,
            .first = kBugLowest, .last = kBugHighest, .ends = kit::Ends::StepInside};
}
constexpr kit::Control kBug1Up = bug_step(bug_1, +1), kBug1Down = bug_step(bug_1, -1);
constexpr kit::Control kBug2Up = bug_step(bug_2, +1), kBug2Down = bug_step(bug_2, -1);
constexpr kit::Control kBug3Up = bug_step(bug_3, +1), kBug3Down = bug_step(bug_3, -1);

using host::kCursorDown;
using host::kCursorUp;
// The bug 3 knob lies inside the bug 1 decrease area. The host gives a click to the first
// rectangle of the list that covers it, so the bug 3 knob comes first: after the bug 1 areas it
// could never be reached.
host::MouseRect g_rects[] = {
    kit::parent_rect(181, 181),
    kit::control_rect(140, 0, 40, 20, kCursorUp, &kit::mouse<kBug3Up>, kit::kRepeatMask),
    kit::control_rect(140, 20, 40, 20, kCursorDown, &kit::mouse<kBug3Down>, kit::kRepeatMask),
    kit::control_rect(0, 0, 100, 100, kCursorUp, &kit::mouse<kBug1Up>, kit::kRepeatMask),
    kit::control_rect(100, 0, 100, 100, kCursorDown, &kit::mouse<kBug1Down>, kit::kRepeatMask),
    kit::control_rect(140, 140, 40, 20, kCursorUp, &kit::mouse<kBug2Up>, kit::kRepeatMask),
    kit::control_rect(140, 160, 40, 20, kCursorDown, &kit::mouse<kBug2Down>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

void update(host::GaugeHeader* gauge) {
    const module::Children child(gauge);
    namespace logic = systems::logic;
    const bool lit = logic::lit(light_main_panel);
    logic::show_twin(child.root, child[kLitFace], lit);
    logic::show_twin(child[kMaximumSpeedPointer], child[kLitMaximumSpeedPointer], lit);
    logic::show_twin(child[kAirspeedPointer], child[kLitAirspeedPointer], lit);
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: settings::read_rows(GaugeId::Airspeed); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Airspeed); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::instruments::airspeed

KESTOVA_DEFINE_GAUGE(Airspeed, kestova::instruments::airspeed::g_elements, kestova::instruments::airspeed::g_rects,
                     &kestova::instruments::airspeed::callback);
