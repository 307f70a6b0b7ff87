// Transponder1, Transponder2: two heads of the aircraft's one transponder. The active head (the
// ACT button chooses it) drives the simulator's code; the other keeps a code of its own that it
// sends when it is made active. Knob 1 shows the altitude instead of the code; knob 5 is VFR:
// stepping onto it puts the VFR code in and stepping off it brings the previous code back.
//
// Reads:  main_power_state, light_pedestal, dome_light; simulator variables 38 (code, BCD) and
//         74 (altitude, ft).
// Writes: active (which head is active), TPR keys (tpr1_knob, tpr1_nonactive_freq, tpr_vfr;
//         tpr2_knob, tpr2_nonactive_freq and the second head's own copy of tpr_vfr).
// Sends:  0x10073 ... 0x10076 code digit up (active head), 0x100b3 code set (make active, VFR).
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

namespace kestova::pedestal::transponder {
namespace {

using namespace radio;
using module::GaugeId;
using state::KeyEvent;
using state::SimVar;

struct Head {
    GaugeId gauge;
    int32_t active_value;  // `active` while this head drives the transponder
    int32_t* code[4];      // the head's code, first digit first
    int32_t* vfr[4];
    double* knob;
};
constexpr Head kHeads[2] = {
    {GaugeId::Transponder1, 0,
     {&state::tpr1_nonactive_freq_1, &state::tpr1_nonactive_freq_2, &state::tpr1_nonactive_freq_3, &state::tpr1_nonactive_freq_4},
     {&state::tpr_vfr_1, &state::tpr_vfr_2, &state::tpr_vfr_3, &state::tpr_vfr_4}, &state::tpr1_knob},
    {GaugeId::Transponder2, 1,
     {&state::tpr2_nonactive_freq_1, &state::tpr2_nonactive_freq_2, &state::tpr2_nonactive_freq_3, &state::tpr2_nonactive_freq_4},
     {&state::tpr2_vfr_1, &state::tpr2_vfr_2, &state::tpr2_vfr_3, &state::tpr2_vfr_4}, &state::tpr2_knob},
};

constexpr double kKnobOff = 0, kKnobAltitude = 1, kKnobBeforeVfr = 4, kKnobVfr = 5;
constexpr KeyEvent kDigitUp[4] = {KeyEvent::kTransponderDigit1Up, KeyEvent::kTransponderDigit2Up,
                                  KeyEvent::kTransponderDigit3Up, KeyEvent::kTransponderDigit4Up};

// The code the head held before the knob went to VFR.
int32_t g_saved[2][4] = {};

template <int N>
bool is_active() {
    return state::active == kHeads[N].active_value;
}

uint32_t octal(int32_t d) { return held(static_cast<uint32_t>(d < 0 ? 0 : d), 0, kCodeHighestDigit); }

// The simulator's code, first digit first, each held to an octal digit.
void simulator_code(int32_t* const (&code)[4]) {
    uint32_t word = static_cast<uint32_t>(sim::read_int(SimVar::kTransponderCode));
    for (int i = 0; i < 4; ++i) *code[i] = static_cast<int32_t>(octal(static_cast<int32_t>(digit(word, 3 - i))));
}

template <int N>
uint32_t code_word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = with_digit(w, 3 - i, octal(*kHeads[N].code[i]));
    return w;
}

// The active head's code is the simulator's.
template <int N>
void follow_simulator() {
    if (is_active<N>()) simulator_code(kHeads[N].code);
}

// ---------------------------------------------------------------------------------------------
// Display lines.

template <int N>
double KESTOVA_HOSTCALL code_line(host::ElementHeader* e) {
    if (*kHeads[N].knob == kKnobAltitude) {
        write_line(e, "");
        return -1;
    }
    follow_simulator<N>();
    int32_t* const(&c)[4] = kHeads[N].code;
    char text[16];
    std::snprintf(text, sizeof text, "%d%d%d%d", static_cast<int>(*c[0]), static_cast<int>(*c[1]),
                  static_cast<int>(*c[2]), static_cast<int>(*c[3]));
    write_line(e, text);
    return *c[3] + 10.0 * *c[2] + 100.0 * *c[1] + 1000.0 * *c[0];
}

template <int N>
double KESTOVA_HOSTCALL altitude_line(host::ElementHeader* e) {
    if (*kHeads[N].knob != kKnobAltitude) {
        write_line(e, "");
        return 0;
    }
    int32_t feet = module::to_int32(sim::read(SimVar::kAltitudeFeet));
    char text[16];
    std::snprintf(text, sizeof text, "%6d", static_cast<int>(feet));
    write_line(e, text);
    return feet;
}

double KESTOVA_HOSTCALL active_lamp(host::ElementHeader* e) { return kit::shows<state::active>(e); }

template <int N>
constexpr Pictures kPictures{.lit_background = 1095, .knob_lit = 1132, .knob_day = 290, .knob_states = 6,
                             .knob = kHeads[N].knob, .standby = &altitude_line<N>, .active = &code_line<N>,
                             .lamp = &active_lamp, .active_x = 38, .active_width = 34, .active_chars = kCodeChars};

template <int N>
using TransponderTree = Tree<kHeads[N].gauge, kPictures<N>>;

KESTOVA_GAUGE_WRITES(Transponder1, Shared(active), tpr1_knob, tpr1_nonactive_freq_1, tpr1_nonactive_freq_2,
                     tpr1_nonactive_freq_3, tpr1_nonactive_freq_4, tpr_vfr_1, tpr_vfr_2, tpr_vfr_3, tpr_vfr_4);
KESTOVA_GAUGE_WRITES(Transponder2, Shared(active), tpr2_knob, tpr2_nonactive_freq_1, tpr2_nonactive_freq_2,
                     tpr2_nonactive_freq_3, tpr2_nonactive_freq_4, tpr2_vfr_1, tpr2_vfr_2, tpr2_vfr_3, tpr2_vfr_4);

// ---------------------------------------------------------------------------------------------
// Controls: silent, all repeating while held.

template <int N>
void send_code() {
    sim::send(KeyEvent::kTransponderSet, code_word<N>());
}

// The active head asks the simulator to step its digit; the other steps its own, 7 to 0.
template <int N, int Digit>
void digit_up() {
    if (is_active<N>()) {
        sim::send(kDigitUp[Digit]);
        return;
    }
    int32_t& d = *kHeads[N].code[Digit];
    d = static_cast<int32_t>(octal_up(octal(d)));
}

template <int N>
void copy(int32_t* const (&to)[4], const int32_t* from) {
    for (int i = 0; i < 4; ++i) *to[i] = from[i];
}

template <int N>
void knob_up() {
    const Head& h = kHeads[N];
    double from = *h.knob;
    *h.knob = from >= kKnobVfr ? kKnobVfr : from + 1;
    if (from != kKnobBeforeVfr) return;
    follow_simulator<N>();
    for (int i = 0; i < 4; ++i) g_saved[N][i] = *h.code[i];
    for (int i = 0; i < 4; ++i) *h.code[i] = *h.vfr[i];
    if (is_active<N>()) send_code<N>();
}

template <int N>
void knob_down() {
    const Head& h = kHeads[N];
    double from = *h.knob;
    *h.knob = from <= kKnobOff ? kKnobOff : from - 1;
    if (from != kKnobVfr) return;
    follow_simulator<N>();
    for (int i = 0; i < 4; ++i) *h.vfr[i] = *h.code[i];
    copy<N>(h.code, g_saved[N]);
    if (is_active<N>()) send_code<N>();
}

template <int N>
void make_active() {
    state::active = kHeads[N].active_value;
    send_code<N>();
}

using kit::Click;
using kit::Kind;

template <int N>
struct Controls {
    static constexpr kit::Control kDigit1Up{.kind = Kind::Action, .click = Click::None, .after = &digit_up<N, 0>};
    static constexpr kit::Control kDigit2Up{.kind = Kind::Action, .click = Click::None, .after = &digit_up<N, 1>};
    static constexpr kit::Control kDigit3Up{.kind = Kind::Action, .click = Click::None, .after = &digit_up<N, 2>};
    static constexpr kit::Control kDigit4Up{.kind = Kind::Action, .click = Click::None, .after = &digit_up<N, 3>};
    static constexpr kit::Control kKnobDown{.kind = Kind::Action, .click = Click::None, .after = &knob_down<N>};
    static constexpr kit::Control kKnobUp{.kind = Kind::Action, .click = Click::None, .after = &knob_up<N>};
    static constexpr kit::Control kMakeActive{.kind = Kind::Action, .click = Click::None, .after = &make_active<N>};

    static constinit inline host::MouseRect rects[] = {
        kit::parent_rect(80, 89, 0xa70a),
        kit::control_rect(38, 4, 9, 20, host::kCursorUp, &kit::mouse<kDigit1Up>, kit::kRepeatMask),
        kit::control_rect(47, 4, 8, 20, host::kCursorUp, &kit::mouse<kDigit2Up>, kit::kRepeatMask),
        kit::control_rect(55, 4, 9, 20, host::kCursorUp, &kit::mouse<kDigit3Up>, kit::kRepeatMask),
        kit::control_rect(64, 4, 9, 20, host::kCursorUp, &kit::mouse<kDigit4Up>, kit::kRepeatMask),
        kit::control_rect(2, 56, 21, 30, host::kCursorDown, &kit::mouse<kKnobDown>, kit::kRepeatMask),
        kit::control_rect(23, 56, 21, 30, host::kCursorUp, &kit::mouse<kKnobUp>, kit::kRepeatMask),
        kit::control_rect(0, 39, 22, 16, host::kCursorHand, &kit::mouse<kMakeActive>, kit::kRepeatMask),
        kit::end_rect(),
        kit::list_end(),
    };
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

// The first head reads `active` (0 or 1), its knob, its stored code and the VFR code; the second
// its own knob and code and the VFR code with its own default. A head that is active takes the
// simulator's code. Digits a hand-edited file leaves above 7 are held to 7.
template <int N>
void install() {
    const Head& h = kHeads[N];
    settings::read_rows(h.gauge);
    if (N == 0) state::active = state::active == 1 ? 1 : 0;
    *h.knob = held_knob(*h.knob, kKnobVfr);
    follow_simulator<N>();
    for (int i = 0; i < 4; ++i) {
        *h.code[i] = static_cast<int32_t>(octal(*h.code[i]));
        *h.vfr[i] = static_cast<int32_t>(octal(*h.vfr[i]));
        g_saved[N][i] = *h.code[i];
    }
}

template <int N>
void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install<N>(); break;
        case host::kServiceUpdate:
            follow_simulator<N>();
            update_head(gauge, *kHeads[N].knob);
            break;
        case host::kServiceKill: settings::write_rows(kHeads[N].gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::pedestal::transponder

KESTOVA_DEFINE_GAUGE(Transponder1, kestova::pedestal::transponder::TransponderTree<0>::elements,
                     kestova::pedestal::transponder::Controls<0>::rects, &kestova::pedestal::transponder::callback<0>);
KESTOVA_DEFINE_GAUGE(Transponder2, kestova::pedestal::transponder::TransponderTree<1>::elements,
                     kestova::pedestal::transponder::Controls<1>::rects, &kestova::pedestal::transponder::callback<1>);
