// ADF1, ADF2: the two heads of the aircraft's one ADF receiver. Each keeps its own standby
// frequency (hundreds 2 to 9, tens, units and a tenths of 0 or 5 kHz) and function knob (0 off,
// 1 ADF, 2 ANT, 3 BRG, 4 BFO, 5 LVL); the lower line shows the standby frequency, the bearing to
// the station (BRG) or the signal level (LVL). Either head at ANT or beyond switches the
// receiver on for the RMI.
//
// Reads:  main_power_state, light_pedestal, dome_light, adf2_knob_pos (ADF1); simulator
//         variables 16 (ADF frequency, BCD), 18 (ADF tenths), 20 (signal), 39 (relative bearing),
//         86 (heading).
// Writes: ADF keys (adf1_stby_freq, adf1_knob_pos; adf2_stby_freq, adf2_knob_pos), adf_receiver_on.
// Sends:  on transfer 0x100b2 ADF frequency set (BCD hundreds-tens-units), 0x101ff (0), and for
//         a tenths of 5 the tenths-up event 0x1039e five times.
// Sounds: none.
#include <cstdio>

#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "pedestal/radio_head.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::pedestal::adf {
namespace {

using namespace radio;
using module::GaugeId;
using state::KeyEvent;
using state::SimVar;

struct Head {
    GaugeId gauge;
    int32_t* digits[4];  // hundreds, tens, units, tenths
    double* knob;
};
constexpr Head kHeads[2] = {
    {GaugeId::ADF1, {&state::adf1_stby_freq_1, &state::adf1_stby_freq_2, &state::adf1_stby_freq_3, &state::adf1_stby_freq_4},
     &state::adf1_knob_pos},
    {GaugeId::ADF2, {&state::adf2_stby_freq_1, &state::adf2_stby_freq_2, &state::adf2_stby_freq_3, &state::adf2_stby_freq_4},
     &state::adf2_knob_pos},
};

constexpr double kKnobOff = 0, kKnobAntenna = 2, kKnobBearing = 3, kKnobLevel = 5;
constexpr int kTenthsStepsForHalf = 5;
constexpr char kDegreeSign = '\xBA';  // the display font's degree sign

struct Frequency {
    uint32_t hundreds, tens, units, tenths;
    // Changes whenever the text does.
    double code() const { return 1000.0 * hundreds + 100.0 * tens + 10.0 * units + tenths; }
};

// The radio's frequency now, each digit held to what a head can show.
Frequency tuned() {
    uint32_t word = static_cast<uint32_t>(sim::read_int(SimVar::kAdfFrequency));
    return {held(digit(word, 2), 0, 9), held(digit(word, 1), 0, 9), held(digit(word, 0), 0, 9),
            static_cast<uint32_t>(held(static_cast<uint32_t>(sim::read_int(SimVar::kAdfTenths)), 0, 9))};
}

void show(host::ElementHeader* line, const Frequency& f) {
    char text[16];
    std::snprintf(text, sizeof text, " %u%u%u.%u", f.hundreds, f.tens, f.units, f.tenths);
    write_line(line, text);
}

template <int N>
Frequency standby() {
    const Head& h = kHeads[N];
    return {static_cast<uint32_t>(*h.digits[0]), static_cast<uint32_t>(*h.digits[1]), static_cast<uint32_t>(*h.digits[2]),
            static_cast<uint32_t>(*h.digits[3])};
}

// A standby frequency read from the settings file, held to the head's digits.
template <int N>
void hold_standby() {
    const Head& h = kHeads[N];
    *h.digits[0] = static_cast<int32_t>(held(static_cast<uint32_t>(*h.digits[0] < 0 ? 0 : *h.digits[0]), kAdfLowestHundreds, 9));
    for (int i = 1; i < 3; ++i) *h.digits[i] = static_cast<int32_t>(held(static_cast<uint32_t>(*h.digits[i] < 0 ? 0 : *h.digits[i]), 0, 9));
    *h.digits[3] = static_cast<int32_t>(held_adf_tenths(*h.digits[3]));
}

// ---------------------------------------------------------------------------------------------
// Display lines.

double KESTOVA_HOSTCALL active_line(host::ElementHeader* e) {
    Frequency f = tuned();
    show(e, f);
    return f.code();
}

// Bearing to the station: relative bearing plus heading, 1 to 360.
int32_t station_bearing() {
    double b = sim::read(SimVar::kAdfRelativeBearing) + sim::read(SimVar::kHeadingRadio);
    while (b > 360) b -= 360;
    while (b < 0) b += 360;
    return module::to_int32(b);
}

constexpr double kSignalPerLevel = 0.001;
constexpr int32_t kHighestLevel = 7;

template <int N>
double KESTOVA_HOSTCALL standby_line(host::ElementHeader* e) {
    double knob = *kHeads[N].knob;
    char text[16];
    double signal = sim::read(SimVar::kAdfSignal);
    if (knob == kKnobBearing) {
        int32_t bearing = station_bearing();
        if (signal != 0)
            std::snprintf(text, sizeof text, "  %03d%c", static_cast<int>(bearing), kDegreeSign);
        else
            std::snprintf(text, sizeof text, "  ---%c", kDegreeSign);
        write_line(e, text);
        return signal != 0 ? 10000 + bearing : 20000;
    }
    if (knob == kKnobLevel) {
        int32_t level = 0;
        if (signal != 0) {
            double l = signal * kSignalPerLevel;
            level = module::to_int32(l < 0 ? 0 : l > kHighestLevel ? kHighestLevel : l);
            std::snprintf(text, sizeof text, "  L 1%d", static_cast<int>(level));
        } else {
            std::snprintf(text, sizeof text, "  L 00");
        }
        write_line(e, text);
        return 30000 + (signal != 0 ? 10 + level : 0);
    }
    if (knob == kKnobOff) return 0;  // dark; the text stays as it was
    Frequency f = standby<N>();
    show(e, f);
    return f.code();
}

double KESTOVA_HOSTCALL no_lamp(host::ElementHeader*) { return 0; }

template <int N>
constexpr Pictures kPictures{.lit_background = 1093, .knob_lit = 1132, .knob_day = 290, .knob_states = 6,
                             .knob = kHeads[N].knob, .standby = &standby_line<N>, .active = &active_line,
                             .lamp = &no_lamp, .active_x = 22, .active_width = 50, .active_chars = kLineChars};

template <int N>
using AdfTree = Tree<kHeads[N].gauge, kPictures<N>>;

KESTOVA_GAUGE_WRITES(ADF1, adf1_stby_freq_1, adf1_stby_freq_2, adf1_stby_freq_3, adf1_stby_freq_4, Shared(adf1_knob_pos),
                     Shared(adf_receiver_on));
KESTOVA_GAUGE_WRITES(ADF2, adf2_stby_freq_1, adf2_stby_freq_2, adf2_stby_freq_3, adf2_stby_freq_4, Shared(adf2_knob_pos),
                     Shared(adf_receiver_on));

// ---------------------------------------------------------------------------------------------
// Controls: silent, all repeating while held.

template <int N, int Place, int Step>
void step_digit() {
    int32_t& d = *kHeads[N].digits[Place];
    int32_t lowest = Place == 0 ? static_cast<int32_t>(kAdfLowestHundreds) : 0;
    if (Step > 0)
        d = d >= 9 ? lowest : d + 1;
    else
        d = d <= lowest ? 9 : d - 1;
}

template <int N>
void step_tenths() {
    int32_t& t = *kHeads[N].digits[3];
    t = t == 0 ? 5 : 0;
}

// The radio takes the standby frequency, the standby what the radio was tuned to.
template <int N>
void transfer() {
    Frequency was = tuned();
    Frequency next = standby<N>();
    sim::send(KeyEvent::kAdfFrequencySet, next.hundreds * 256 + next.tens * 16 + next.units);
    sim::send(KeyEvent::kAdfAfterSet, 0);
    if (next.tenths == 5)
        for (int i = 0; i < kTenthsStepsForHalf; ++i) sim::send(KeyEvent::kAdfTenthsUp, 0);
    const Head& h = kHeads[N];
    *h.digits[0] = static_cast<int32_t>(held(was.hundreds, kAdfLowestHundreds, 9));
    *h.digits[1] = static_cast<int32_t>(was.tens);
    *h.digits[2] = static_cast<int32_t>(was.units);
    *h.digits[3] = static_cast<int32_t>(held_adf_tenths(static_cast<int32_t>(was.tenths)));
}

// The receiver is on while a head is at ANT or beyond. The first head leaves it on while the
// second is still there; the second head switches it off whatever the first shows.
template <int N>
void after_knob_up() {
    if (*kHeads[N].knob >= kKnobAntenna) state::adf_receiver_on = 1;
}
template <int N>
void after_knob_down() {
    if (*kHeads[N].knob >= kKnobAntenna) return;
    if (N == 0 && state::adf2_knob_pos >= kKnobAntenna) return;
    state::adf_receiver_on = 0;
}

using kit::Click;
using kit::Kind;

template <int N>
struct Controls {
    static constexpr kit::Control kHundredsUp{.kind = Kind::Action, .click = Click::None, .after = &step_digit<N, 0, +1>};
    static constexpr kit::Control kHundredsDown{.kind = Kind::Action, .click = Click::None, .after = &step_digit<N, 0, -1>};
    static constexpr kit::Control kTensUp{.kind = Kind::Action, .click = Click::None, .after = &step_digit<N, 1, +1>};
    static constexpr kit::Control kTensDown{.kind = Kind::Action, .click = Click::None, .after = &step_digit<N, 1, -1>};
    static constexpr kit::Control kUnitsUp{.kind = Kind::Action, .click = Click::None, .after = &step_digit<N, 2, +1>};
    static constexpr kit::Control kUnitsDown{.kind = Kind::Action, .click = Click::None, .after = &step_digit<N, 2, -1>};
    static constexpr kit::Control kTenths{.kind = Kind::Action, .click = Click::None, .after = &step_tenths<N>};
    static constexpr kit::Control kTransfer{.kind = Kind::Action, .click = Click::None, .after = &transfer<N>};
    static constexpr kit::Control kKnobDown{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(*kHeads[N].knob),
                                            .step = -1, .first = kKnobOff, .last = kKnobLevel, .after = &after_knob_down<N>};
    static constexpr kit::Control kKnobUp{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(*kHeads[N].knob),
                                          .step = +1, .first = kKnobOff, .last = kKnobLevel, .after = &after_knob_up<N>};

    static constinit inline host::MouseRect rects[] = {
        kit::parent_rect(80, 89),
        kit::control_rect(30, 13, 8, 15, host::kCursorUp, &kit::mouse<kHundredsUp>, kit::kRepeatMask),
        kit::control_rect(30, 28, 8, 15, host::kCursorDown, &kit::mouse<kHundredsDown>, kit::kRepeatMask),
        kit::control_rect(38, 13, 9, 15, host::kCursorUp, &kit::mouse<kTensUp>, kit::kRepeatMask),
        kit::control_rect(38, 28, 9, 15, host::kCursorDown, &kit::mouse<kTensDown>, kit::kRepeatMask),
        kit::control_rect(47, 13, 8, 15, host::kCursorUp, &kit::mouse<kUnitsUp>, kit::kRepeatMask),
        kit::control_rect(47, 28, 8, 15, host::kCursorDown, &kit::mouse<kUnitsDown>, kit::kRepeatMask),
        kit::control_rect(64, 28, 16, 30, host::kCursorUp, &kit::mouse<kTenths>, kit::kRepeatMask),
        kit::control_rect(0, 39, 22, 16, host::kCursorHand, &kit::mouse<kTransfer>, kit::kRepeatMask),
        kit::control_rect(2, 56, 21, 30, host::kCursorDown, &kit::mouse<kKnobDown>, kit::kRepeatMask),
        kit::control_rect(23, 56, 21, 30, host::kCursorUp, &kit::mouse<kKnobUp>, kit::kRepeatMask),
        kit::end_rect(),
        kit::list_end(),
    };
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

template <int N>
void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            settings::read_rows(kHeads[N].gauge);
            hold_standby<N>();
            *kHeads[N].knob = held_knob(*kHeads[N].knob, kKnobLevel);
            break;
        case host::kServiceUpdate: update_head(gauge, *kHeads[N].knob); break;
        case host::kServiceKill: settings::write_rows(kHeads[N].gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::pedestal::adf

KESTOVA_DEFINE_GAUGE(ADF1, kestova::pedestal::adf::AdfTree<0>::elements, kestova::pedestal::adf::Controls<0>::rects,
                     &kestova::pedestal::adf::callback<0>);
KESTOVA_DEFINE_GAUGE(ADF2, kestova::pedestal::adf::AdfTree<1>::elements, kestova::pedestal::adf::Controls<1>::rects,
                     &kestova::pedestal::adf::callback<1>);
