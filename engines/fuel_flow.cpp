// Fuel_Flow: the fuel computer. Fuel flow of each engine in kg/h; on request the gross weight
// (with the weight entered by the crew, kept between flights), the fuel used since the highest
// fuel load, a weight-scheduled reference value, and a display test. A requested page returns
// to the flows after a few seconds.
//
// Reads:  main_power_state, aircraft_weight_mod (FUELFLOW, at install), option_sound; simulator
//         variables 638, 657 (fuel flow, pounds per hour), 303, 304 (tanks, gallons), 306 (fuel
//         weight, pounds per gallon), 557 (simulation time).
// Writes: aircraft_weight_mod, fuel_used_kg, fuel_flow_display_mode, weight_unset.
// Sends:  nothing.  Sounds: Switch_Push.
#include "engines/fuel_flow.h"

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::engines::fuel_flow {

namespace {

constexpr double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// What a readout shows, before it is written out: a fixed text, or a whole number in one of the
// readouts' formats. The same form and number give the same text, so the pair is also the key of
// what a readout last wrote.
enum class Form : uint32_t { Blank, FlowTest, Flow, Dashes, LowerTest, Hundreds, TonneAndHundreds };
struct Shown {
    Form form;
    int32_t number = 0;
};

Shown number(Form form, double value) { return {form, dial::truncated(value)}; }

dial::Text text_of(Shown s) {
    switch (s.form) {
        case Form::Blank: return {"    "};
        case Form::FlowTest: return {"8888"};
        case Form::Flow: return dial::integer_text(s.number, 4);
        case Form::Dashes: return {"---"};
        case Form::LowerTest: return {"888"};
        case Form::Hundreds: return dial::integer_text(s.number, 3);
        case Form::TonneAndHundreds: return dial::integer_text(s.number, 0, " 0");
    }
    return {"---"};
}

uint64_t key_of(Shown s) { return module::ReadoutMemo::key(static_cast<uint32_t>(s.form), s.number); }

Shown flow_shown(Mode mode, double pounds_per_hour) {
    if (mode == Mode::Test) return {Form::FlowTest};
    if (mode != Mode::Flows) return {Form::Blank};
    return number(Form::Flow, clamp(pounds_per_hour * dial::kKilogramsPerPound, 0, 9999));
}

Shown lower_shown(Mode mode, bool weight_unset, double weight_addend, double fuel_used_kg) {
    double w = gross_weight(weight_addend, fuel_used_kg);
    switch (mode) {
        case Mode::Flows:
        case Mode::Weight: return weight_unset ? Shown{Form::Dashes} : number(Form::Hundreds, w * 0.01);
        case Mode::FuelUsed: {
            // Hundreds of kilograms; up to a tonne with a leading zero (" 05" reads 0.5 t, and a
            // whole tonne " 010").
            double hundreds = clamp(fuel_used_kg * 0.01, 0, 999);
            return number(fuel_used_kg <= 1000 ? Form::TonneAndHundreds : Form::Hundreds, hundreds);
        }
        case Mode::Reference: return number(Form::Hundreds, (w - 15000) * 0.00275862068966 + 105.5);
        case Mode::Test: return {Form::LowerTest};
    }
    return {Form::Dashes};
}

}  // namespace

double gross_weight(double weight_addend, double fuel_used_kg) {
    return clamp(weight_addend + kEmptyWeight - fuel_used_kg, kEmptyWeight, kMaxGrossWeight);
}

dial::Text flow_text(Mode mode, double pounds_per_hour) { return text_of(flow_shown(mode, pounds_per_hour)); }

dial::Text lower_text(Mode mode, bool weight_unset, double weight_addend, double fuel_used_kg) {
    return text_of(lower_shown(mode, weight_unset, weight_addend, fuel_used_kg));
}

double held_weight_addend(double stored) {
    double held = clamp(stored, 0, kMaxWeightAddend);
    return static_cast<double>(module::to_int32(held / kWeightStep)) * kWeightStep;
}

namespace {

using namespace state;
using host::ElementHeader;

Mode mode() {
    int32_t m = fuel_flow_display_mode;
    return m >= 0 && m <= 4 ? static_cast<Mode>(m) : Mode::Flows;
}

// What starts afresh at each install; the weight addend alone comes from the settings file.
struct Computer {
    double revert_time = 0;       // fuel_flow_display_revert_time
    double reference_kg = 0;      // fuel_used_reference_kg
    double on_board_kg = 0;       // fuel_on_board_kg
    bool power_off_seen = false;  // fuel_flow_power_off_seen
};
Computer g;

// What each readout last wrote, left, right and lower: a text is made and written again only
// when what it shows has moved.
module::ReadoutMemo g_written[3];

void write_shown(ElementHeader* e, module::ReadoutMemo& written, Shown s) {
    if (!written.holds(e, key_of(s)))
        module::write_text(reinterpret_cast<host::String*>(e), text_of(s).text);
}

// What each readout last worked its text out from: with the engines stopped or in a steady cruise
// the flows, the page and the weights stand still for minutes, and the buffer already holds their
// text.
module::ReadoutInputs<2> g_flow_inputs[2];
module::ReadoutInputs<4> g_lower_inputs;

// The texts worked out and written apart from the checks, so that a readout whose inputs stand
// returns at once.
[[gnu::noinline]] double write_flow(ElementHeader* e, int side, double pph) {
    write_shown(e, g_written[side], flow_shown(mode(), pph));
    return pph;
}
[[gnu::noinline]] double write_lower(ElementHeader* e) {
    write_shown(e, g_written[2], lower_shown(mode(), weight_unset != 0, aircraft_weight_mod, fuel_used_kg));
    return fuel_used_kg;
}

template <SimVar Flow, int Side>
double KESTOVA_HOSTCALL flow(ElementHeader* e) {
    const double pph = sim::read(Flow);
    const auto page = static_cast<uint32_t>(fuel_flow_display_mode);
    module::ReadoutInputs<2>& inputs = g_flow_inputs[Side];
    if (inputs.same(e, pph, page)) [[likely]] return pph;
    inputs.note(e, pph, page);
    return write_flow(e, Side, pph);
}
double KESTOVA_HOSTCALL lower(ElementHeader* e) {
    const auto page = static_cast<uint32_t>(fuel_flow_display_mode);
    if (g_lower_inputs.same(e, page, weight_unset, aircraft_weight_mod, fuel_used_kg)) [[likely]] return fuel_used_kg;
    g_lower_inputs.note(e, page, weight_unset, aircraft_weight_mod, fuel_used_kg);
    return write_lower(e);
}

host::String g_left = dial::readout({{11, 11, 34, 14}, 4}, &flow<SimVar::kFuelFlow1, 0>);
host::String g_right = dial::readout({{52, 11, 34, 14}, 4}, &flow<SimVar::kFuelFlow2, 1>);
host::String g_lower = dial::readout({{34, 39, 30, 14}, 3}, &lower);
host::StaticImage g_point = overhead::kit::image(263, 53, 48, overhead::kit::kLit);
ElementHeader* g_children[kChildCount + 1] = {&g_left.header, &g_right.header, &g_lower.header, &g_point.header,
                                              nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::Fuel_Flow, 0, g_children);

KESTOVA_GAUGE_WRITES(Fuel_Flow, aircraft_weight_mod, fuel_used_kg, fuel_flow_display_mode, weight_unset);

// ---------------------------------------------------------------------------------------------
// Buttons: each holds its page for a few seconds from the last press.

void show_page_for(double seconds) { g.revert_time = sim::read(SimVar::kSimulationTime) + seconds; }

void after_weight_down() {
    fuel_flow_display_mode = static_cast<int32_t>(Mode::Weight);
    show_page_for(2);
    weight_unset = 0;
}
void after_weight_up() {
    fuel_flow_display_mode = static_cast<int32_t>(Mode::Weight);
    show_page_for(3);
    weight_unset = 0;
}
void after_fuel_used() { show_page_for(3); }
void after_reference() { show_page_for(6); }
void after_test() { show_page_for(4); }

namespace kit = overhead::kit;
using kit::Click;
using kit::Kind;

constexpr kit::Control kWeightDown{.kind = Kind::SteppingKnob, .click = Click::Push, .position = kit::at(aircraft_weight_mod), .step = -kWeightStep, .first = 0, .last = kMaxWeightAddend, .ends = kit::Ends::StepInside, .after = &after_weight_down};
constexpr kit::Control kWeightUp{.kind = Kind::SteppingKnob, .click = Click::Push, .position = kit::at(aircraft_weight_mod), .step = kWeightStep, .first = 0, .last = kMaxWeightAddend, .ends = kit::Ends::StepInside, .after = &after_weight_up};
constexpr kit::Control kFuelUsed{.kind = Kind::SetValue, .click = Click::Push, .position = kit::at(fuel_flow_display_mode), .value = static_cast<double>(Mode::FuelUsed), .after = &after_fuel_used};
constexpr kit::Control kReference{.kind = Kind::SetValue, .click = Click::Push, .position = kit::at(fuel_flow_display_mode), .value = static_cast<double>(Mode::Reference), .after = &after_reference};
constexpr kit::Control kTest{.kind = Kind::SetValue, .click = Click::Push, .position = kit::at(fuel_flow_display_mode), .value = static_cast<double>(Mode::Test), .after = &after_test};

using host::kCursorDown;
using host::kCursorHand;
using host::kCursorUp;
constexpr uint32_t kHeld = kit::kRepeatMask;

host::MouseRect g_rects[] = {
    kit::parent_rect(97, 63),
    kit::control_rect(2, 36, 15, 20, kCursorDown, &kit::mouse<kWeightDown>, kHeld),
    kit::control_rect(17, 36, 15, 20, kCursorUp, &kit::mouse<kWeightUp>, kHeld),
    kit::control_rect(70, 29, 13, 13, kCursorHand, &kit::mouse<kFuelUsed>, kHeld),
    kit::control_rect(70, 48, 13, 13, kCursorHand, &kit::mouse<kReference>, kHeld),
    kit::control_rect(84, 39, 13, 13, kCursorHand, &kit::mouse<kTest>, kHeld),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

void install() {
    // The host may hand over new buffers, or the same memory cleared.
    for (module::ReadoutMemo& written : g_written) written.forget();
    for (module::ReadoutInputs<2>& inputs : g_flow_inputs) inputs.forget();
    g_lower_inputs.forget();
    g = Computer{};
    settings::read_rows(module::GaugeId::Fuel_Flow);
    aircraft_weight_mod = held_weight_addend(aircraft_weight_mod);  // a hand-edited file
    fuel_used_kg = 0;
    weight_unset = 1;
    fuel_flow_display_mode = static_cast<int32_t>(Mode::Flows);
}

void update(host::GaugeHeader* gauge) {
    // The weight returns to dashes the first time the aircraft is found unpowered.
    if (main_power_state == 0 && !g.power_off_seen) {
        g.power_off_seen = true;
        weight_unset = 1;
    }
    if (mode() != Mode::Flows && sim::read(SimVar::kSimulationTime) > g.revert_time)
        fuel_flow_display_mode = static_cast<int32_t>(Mode::Flows);

    double gallons = sim::read(SimVar::kFuelTankA) + sim::read(SimVar::kFuelTankB);
    g.on_board_kg = gallons * sim::read(SimVar::kFuelWeight) * dial::kKilogramsPerPound;
    // Fuel used counts from the highest load: a refuelling starts it again.
    fuel_used_kg = g.reference_kg - g.on_board_kg;
    if (fuel_used_kg < 0) {
        fuel_used_kg = 0;
        g.reference_kg = g.on_board_kg;
    }

    // The readouts and the decimal point follow these two rules alone: set again only when one
    // has changed (or after the install).
    const bool powered = systems::logic::powered();
    const bool point = powered && mode() != Mode::Reference && weight_unset == 0;
    if (!systems::logic::visibility_inputs_changed(gauge, 1 + powered + 2 * point)) return;
    const module::Children child(gauge);
    for (Child c : {kLeftReadout, kRightReadout, kLowerReadout}) systems::logic::show_if(child[c], powered);
    systems::logic::show_if(child[kDecimalPoint], point);
}

// Folded into the gauge's entry, as the host calls it twice a frame.
[[gnu::always_inline]] inline void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(module::GaugeId::Fuel_Flow); break;
        default: break;
    }
}

}  // namespace

host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

}  // namespace kestova::engines::fuel_flow

KESTOVA_DEFINE_GAUGE(Fuel_Flow, kestova::engines::fuel_flow::g_elements, kestova::engines::fuel_flow::g_rects,
                     &kestova::engines::fuel_flow::callback);
