// Fuel: the overhead's fuel panel. Four booster-pump pushbuttons (two per wing tank), the fuel
// cross-feed, both tank quantities in kilograms with a blinking LO below 41 kg, the shut-off
// valve indicators the fire handles close, and the fuel caution lamp. Once per slow cycle it
// tells the simulator which tank feeds the engines; the pushbuttons drop out when power is lost.
//
// Reads:  main_power_state, the slow cycle, engfire1_fuel_shutoff, engfire2_fuel_shutoff,
//         cap_fuel_caution, light_overhead; simulator variables 1 (ticks), 303, 304 (tanks),
//         306 (fuel weight).
// Writes: FUEL keys (fuelpump_left_1_pos, fuelpump_left_2_pos, fuelpump_right_1_pos,
//         fuelpump_right_2_pos, fuel_xfeed_pos), fuel_pumps_off_mask.
// Sends:  fuel feed events (normal, from the left tank, from the right tank), every slow cycle.
// Sounds: Switch_Push.
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/readout_text.h"
#include "module/registry.h"
#include "overhead/fuel.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"
#include "systems/slow_cycle.h"

namespace kestova::overhead::fuel {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;

// ---------------------------------------------------------------------------------------------
// Quantity readouts.

constexpr double kKgPerPound = 0.4536;
constexpr double kTicksPerRedraw = 9;  // the LO blinks at about twice a second
constexpr double kMostKg = 9999;       // what four characters can show

// Below the low mark the readout shows "LO" on every other redraw, starting without it.
struct Blink {
    bool seen = false;
    bool lo = false;
    int32_t period = 0;
};
Blink g_blink[2];

// What each readout last wrote, left and right: a tank whose kilograms (and LO) stand is not
// written again.
module::ReadoutMemo g_written[2];

// The tanks in kilograms, left and right, as the update read them: the simulator is asked once a
// tick, not once a picture.
double g_kg[2] = {0, 0};

double kilograms(SimVar tank, double pounds_per_gallon) {
    double kg = sim::read(tank) * pounds_per_gallon * kKgPerPound;
    if (kg > kMostKg) kg = kMostKg;
    if (kg < -99) kg = -99;
    return kg;
}

// The text a readout shows is its whole kilograms and which of the three forms it takes: steady,
// low without LO, low with it.
enum class Form : uint32_t { Steady, LowDark, LowLo };
uint64_t text_key(int32_t kg, Form form) { return module::ReadoutMemo::key(static_cast<uint32_t>(form), kg); }

// Formats and writes a readout's text: only when it changes, so kept out of the readout's way.
[[gnu::noinline]] void write_quantity(ElementHeader* e, int32_t whole, Form form) {
    char text[16];
    if (form == Form::Steady) {
        *module::put_int(text, whole, 4) = '\0';
    } else {
        text[0] = form == Form::LowLo ? 'L' : ' ';
        text[1] = form == Form::LowLo ? 'O' : ' ';
        *module::put_int(text + 2, whole, 2) = '\0';
    }
    module::write_text(reinterpret_cast<host::String*>(e), text);
}

// A readout above the low mark whose kilograms are those it last showed, into the same buffer:
// the text in the buffer is already that number's, so the frame asks nothing more of it. A tank
// that does not change (the engines off) is the most common picture of all. The install forgets
// it along with the memo of what was written.
module::ReadoutInputs<1> g_standing[2];

[[gnu::noinline]] double readout(ElementHeader* e, double kg, Blink& blink, module::ReadoutMemo& written,
                                 module::ReadoutInputs<1>& standing) {
    const int32_t whole = module::to_int32(kg);
    standing.forget();
    if (kg >= kLowKg) {
        if (!written.holds(e, text_key(whole, Form::Steady))) write_quantity(e, whole, Form::Steady);
        standing.note(e, kg);
        return kg;
    }
    int32_t period = module::to_int32(sim::read(SimVar::kTickCount) / kTicksPerRedraw);
    if (!blink.seen) {
        blink = Blink{.seen = true, .lo = false, .period = period};
    } else if (period != blink.period) {
        blink.period = period;
        blink.lo = !blink.lo;
    }
    const Form form = blink.lo ? Form::LowLo : Form::LowDark;
    if (!written.holds(e, text_key(whole, form))) write_quantity(e, whole, form);
    return period;
}

template <int Side>
double KESTOVA_HOSTCALL side_readout(ElementHeader* e) {
    const double kg = g_kg[Side];
    if (g_standing[Side].same(e, kg)) [[likely]]
        return kg;
    return readout(e, kg, g_blink[Side], g_written[Side], g_standing[Side]);
}

// The shut-off valve indicators: 0 unpowered, 1 open, 2 closed by the fire handle.
double g_valve_left = 0;
double g_valve_right = 0;

// ---------------------------------------------------------------------------------------------
// Element tree: the day background and, in the fixed order of fuel.h, its children.

host::StaticImage g_overlay = kit::image(400, 0, 0, kit::kLit);
host::String g_right = kit::readout(109, 146, 38, 14, 4, &side_readout<1>);
host::String g_left = kit::readout(31, 146, 38, 14, 4, &side_readout<0>);
auto g_left_valve = kit::shown_icon(405, 36, 26, 3, g_valve_left, kit::kLit);
auto g_right_valve = kit::shown_icon(408, 119, 26, 3, g_valve_right, kit::kLit);
auto g_xfeed_lamp = kit::shown_icon(401, 78, 43, 2, fuel_xfeed_pos, kit::kLit);
auto g_pump_l1 = kit::shown_icon(411, 22, 83, 2, fuelpump_left_1_pos, kit::kLit);
auto g_pump_l2 = kit::shown_icon(411, 56, 83, 2, fuelpump_left_2_pos, kit::kLit);
auto g_pump_r1 = kit::shown_icon(411, 100, 83, 2, fuelpump_right_1_pos, kit::kLit);
auto g_pump_r2 = kit::shown_icon(411, 134, 83, 2, fuelpump_right_2_pos, kit::kLit);
auto g_caution = kit::shown_icon(403, 74, 173, 2, cap_fuel_caution, kit::kLit);

ElementHeader* g_children[kChildCount + 1] = {
    &g_overlay.header,   &g_right.header,   &g_left.header,    &g_left_valve.header,
    &g_right_valve.header, &g_xfeed_lamp.header, &g_pump_l1.header, &g_pump_l2.header,
    &g_pump_r1.header,   &g_pump_r2.header, &g_caution.header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Fuel, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The pumps are also switched all at once by the W key of the systems simulation.
KESTOVA_GAUGE_WRITES(Fuel, fuel_xfeed_pos, fuel_pumps_off_mask, Shared(fuelpump_left_1_pos), Shared(fuelpump_left_2_pos), Shared(fuelpump_right_1_pos),
                     Shared(fuelpump_right_2_pos));

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control kXfeed{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(fuel_xfeed_pos)};
constexpr kit::Control kPumpL1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(fuelpump_left_1_pos)};
constexpr kit::Control kPumpL2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(fuelpump_left_2_pos)};
constexpr kit::Control kPumpR1{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(fuelpump_right_1_pos)};
constexpr kit::Control kPumpR2{.kind = Kind::Toggle, .click = Click::Push, .position = kit::at(fuelpump_right_2_pos)};

using host::kCursorHand;

host::MouseRect g_rects[] = {
    kit::parent_rect(175, 198),
    kit::control_rect(74, 39, 26, 25, kCursorHand, &kit::mouse<kXfeed>),
    kit::control_rect(18, 69, 26, 25, kCursorHand, &kit::mouse<kPumpL1>),
    kit::control_rect(52, 69, 26, 25, kCursorHand, &kit::mouse<kPumpL2>),
    kit::control_rect(96, 69, 26, 25, kCursorHand, &kit::mouse<kPumpR1>),
    kit::control_rect(130, 69, 26, 25, kCursorHand, &kit::mouse<kPumpR2>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

[[gnu::noinline]] void install() {
    settings::read_rows(GaugeId::Fuel);
    kit::hold_in_range({&kXfeed, &kPumpL1, &kPumpL2, &kPumpR1, &kPumpR2});
    g_blink[0] = g_blink[1] = Blink{};
    g_kg[0] = g_kg[1] = 0;
    // A host may hand the readouts new buffers at an install.
    g_written[0].forget();
    g_written[1].forget();
    g_standing[0].forget();
    g_standing[1].forget();
}

// Which tank feeds the engines: cross-feed from the side whose pumps alone run.
KeyEvent feed_event() {
    bool left = fuelpump_left_1_pos != 0 || fuelpump_left_2_pos != 0;
    bool right = fuelpump_right_1_pos != 0 || fuelpump_right_2_pos != 0;
    if (fuel_xfeed_pos == 0) return KeyEvent::kFuelFeedNormal;
    if (left && !right) return KeyEvent::kFuelFeedFromLeft;
    if (!left && right) return KeyEvent::kFuelFeedFromRight;
    return KeyEvent::kFuelFeedNormal;
}

[[gnu::noinline]] void update(host::GaugeHeader* gauge) {
    double pounds_per_gallon = sim::read(SimVar::kFuelWeight);  // for the readouts
    g_kg[0] = kilograms(SimVar::kFuelTankB, pounds_per_gallon);
    g_kg[1] = kilograms(SimVar::kFuelTankA, pounds_per_gallon);

    if (systems::logic::powered()) {  // 1
        g_valve_left = engfire1_fuel_shutoff != 0 ? 2 : 1;
        g_valve_right = engfire2_fuel_shutoff != 0 ? 2 : 1;
    } else if (systems::logic::power_lost()) {
        fuelpump_left_1_pos = fuelpump_left_2_pos = fuelpump_right_1_pos = fuelpump_right_2_pos = 0;
        fuel_xfeed_pos = 0;
        g_valve_left = g_valve_right = 0;
    }

    if (systems::slow_cycle_this_tick()) sim::send(feed_event(), 0);  // 2

    bool xfeed_off = fuel_xfeed_pos == 0;  // 3
    bool left_off = xfeed_off && fuelpump_left_1_pos == 0 && fuelpump_left_2_pos == 0;
    bool right_off = xfeed_off && fuelpump_right_1_pos == 0 && fuelpump_right_2_pos == 0;
    fuel_pumps_off_mask = (left_off ? 1 : 0) + (right_off ? 2 : 0);

    // 1 and 4: the lamps and readouts on the power rule, the overlay under the floodlight
    static constexpr kit::Visibility kRules{.lamps_and_readouts = {kRightReadout, kLeftReadout, kLeftValve, kRightValve, kXfeedLamp,
                                                                   kPumpL1Lamp, kPumpL2Lamp, kPumpR1Lamp, kPumpR2Lamp, kFuelCautionLamp},
                                            .overlays = {kOverlay},
                                            .floodlight = &light_overhead};
    kit::apply(gauge, kRules);
}

constexpr host::GaugeCallback kCallback = &kit::panel_callback<GaugeId::Fuel, &install, &update>;

}  // namespace
}  // namespace kestova::overhead::fuel

KESTOVA_DEFINE_GAUGE(Fuel, kestova::overhead::fuel::g_elements, kestova::overhead::fuel::g_rects,
                     kestova::overhead::fuel::kCallback);
