// COM1, COM2: the two VHF communication heads. Each keeps its own standby frequency and function
// knob (off, on, on with receiver noise); both tune the aircraft's one COM radio, whose active
// frequency they show and swap with their standby. The simulator offers a single COM radio to
// the cockpit (one frequency variable, one set event), so the second head has no radio of its
// own to tune.
//
// Reads:  main_power_state, light_pedestal, dome_light, option_sound; simulator variable 23 (COM
//         active frequency, BCD).
// Writes: COM keys (com1_standby_frequency, com1_knob_pos; com2_stby_freq, com2_knob).
// Sends:  0x100ab COM frequency set (the standby word) on transfer.
// Sounds: Radio_Noise (looped, one buffer per head) at knob position 2. No clicks.
#include <cstdio>

#include "module/host_ops.h"
#include "module/registry.h"
#include "pedestal/radio_head.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::pedestal::com {
namespace {

using namespace radio;
using module::GaugeId;

struct Head {
    GaugeId gauge;
    uint32_t* standby;
    double* knob;
    sound::SoundId noise;
    int32_t help_id;
};
constexpr Head kHeads[2] = {
    {GaugeId::COM1, &state::com1_standby_frequency, &state::com1_knob_pos, sound::Radio_Noise_COM1, 0xa701},
    {GaugeId::COM2, &state::com2_stby_freq, &state::com2_knob, sound::Radio_Noise_COM2, 0xa703},
};

constexpr double kKnobOff = 0, kKnobNoise = 2;

// ---------------------------------------------------------------------------------------------
// Display lines: "1dd.dd" of a word.

void show_word(host::ElementHeader* line, uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "1%u%u.%u%u", held(digit(word, 3), 0, 9), held(digit(word, 2), 0, 9),
                  held(digit(word, 1), 0, 9), held(digit(word, 0), 0, 9));
    write_line(line, text);
}

uint32_t active_word() { return static_cast<uint32_t>(sim::read_int(state::SimVar::kComActiveFrequency)) & 0xFFFF; }

double KESTOVA_HOSTCALL active_line(host::ElementHeader* e) {
    uint32_t word = active_word();
    show_word(e, word);
    return word;
}

template <int N>
double KESTOVA_HOSTCALL standby_line(host::ElementHeader* e) {
    show_word(e, *kHeads[N].standby);
    return *kHeads[N].standby;
}

double KESTOVA_HOSTCALL no_lamp(host::ElementHeader*) { return 0; }

template <int N>
constexpr Pictures kPictures{.lit_background = 1091, .knob_lit = 1138, .knob_day = 287, .knob_states = 3,
                             .knob = kHeads[N].knob, .standby = &standby_line<N>, .active = &active_line,
                             .lamp = &no_lamp, .active_x = 22, .active_width = 50, .active_chars = kLineChars};

template <int N>
using ComTree = Tree<kHeads[N].gauge, kPictures<N>>;

KESTOVA_GAUGE_WRITES(COM1, com1_standby_frequency, com1_knob_pos);
KESTOVA_GAUGE_WRITES(COM2, com2_stby_freq, com2_knob);

// ---------------------------------------------------------------------------------------------
// Controls: silent, and all but the transfer repeat while held.

template <int N, uint32_t (*Step)(uint32_t)>
void step_standby() {
    *kHeads[N].standby = Step(*kHeads[N].standby);
}
uint32_t first_decimal_up(uint32_t w) { return com_decimal_up(w, 1); }
uint32_t second_decimal_up(uint32_t w) { return com_decimal_up(w, 0); }

// The standby takes the radio's frequency and the radio the old standby.
template <int N>
void transfer() {
    uint32_t previous = *kHeads[N].standby;
    *kHeads[N].standby = held_com_word(active_word());
    sim::send(state::KeyEvent::kComFrequencySet, previous);
}

// The receiver noise runs while the knob rests on its last position.
template <int N>
void after_knob_up() {
    if (*kHeads[N].knob == kKnobNoise) sound::play_looped(kHeads[N].noise);
}
template <int N>
void after_knob_down() {
    if (*kHeads[N].knob == kKnobNoise - 1) sound::stop_loop(kHeads[N].noise);
}

using kit::Click;
using kit::Kind;

template <int N>
struct Controls {
    static constexpr kit::Control kMhzDown{.kind = Kind::Action, .click = Click::None, .after = &step_standby<N, com_mhz_down>};
    static constexpr kit::Control kMhzUp{.kind = Kind::Action, .click = Click::None, .after = &step_standby<N, com_mhz_up>};
    static constexpr kit::Control kFirstDecimalUp{.kind = Kind::Action, .click = Click::None, .after = &step_standby<N, first_decimal_up>};
    static constexpr kit::Control kSecondDecimalUp{.kind = Kind::Action, .click = Click::None, .after = &step_standby<N, second_decimal_up>};
    static constexpr kit::Control kTransfer{.kind = Kind::Action, .click = Click::None, .after = &transfer<N>};
    static constexpr kit::Control kKnobDown{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(*kHeads[N].knob),
                                            .step = -1, .first = kKnobOff, .last = kKnobNoise, .after = &after_knob_down<N>};
    static constexpr kit::Control kKnobUp{.kind = Kind::SteppingKnob, .click = Click::None, .position = kit::at(*kHeads[N].knob),
                                          .step = +1, .first = kKnobOff, .last = kKnobNoise, .after = &after_knob_up<N>};

    static constinit inline host::MouseRect rects[] = {
        kit::parent_rect(80, 89, kHeads[N].help_id),
        kit::control_rect(21, 25, 13, 16, host::kCursorDown, &kit::mouse<kMhzDown>, kit::kRepeatMask),
        kit::control_rect(34, 25, 16, 16, host::kCursorUp, &kit::mouse<kMhzUp>, kit::kRepeatMask),
        kit::control_rect(50, 25, 13, 16, host::kCursorUp, &kit::mouse<kFirstDecimalUp>, kit::kRepeatMask),
        kit::control_rect(63, 25, 13, 16, host::kCursorUp, &kit::mouse<kSecondDecimalUp>, kit::kRepeatMask),
        kit::control_rect(0, 39, 21, 16, host::kCursorHand, &kit::mouse<kTransfer>),
        kit::control_rect(2, 56, 21, 30, host::kCursorDown, &kit::mouse<kKnobDown>, kit::kRepeatMask),
        kit::control_rect(24, 56, 21, 30, host::kCursorUp, &kit::mouse<kKnobUp>, kit::kRepeatMask),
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
            // A hand-edited file must not put a frequency off the band on the radio.
            *kHeads[N].standby = held_com_word(*kHeads[N].standby);
            *kHeads[N].knob = held_knob(*kHeads[N].knob, kKnobNoise);
            break;
        case host::kServiceUpdate: update_head(gauge, *kHeads[N].knob); break;
        case host::kServiceKill: settings::write_rows(kHeads[N].gauge); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::pedestal::com

KESTOVA_DEFINE_GAUGE(COM1, kestova::pedestal::com::ComTree<0>::elements, kestova::pedestal::com::Controls<0>::rects,
                     &kestova::pedestal::com::callback<0>);
KESTOVA_DEFINE_GAUGE(COM2, kestova::pedestal::com::ComTree<1>::elements, kestova::pedestal::com::Controls<1>::rects,
                     &kestova::pedestal::com::callback<1>);
