// MCW: the master WARNING (red) and CAUTION (amber) lights on the glareshield, each a push-button.
// A new warning or caution on the annunciator flashes its light and sounds the tone of the most
// severe alert present (a looping tone for warnings, a single one for cautions); with the pop-up
// option on, a warning or a major caution brings up the annunciator window. Pressing a light
// stops its flashing, and the warning light also the looping tone.
//
// Reads:  (as the tick began, alerting/tick_inputs.h) the annunciator's lamps and caution flags,
//         cap_test_running, cap_test_start_tick, fire_test_1, fire_test_2, smoke_test,
//         to_config_test, main_power_state; cap_to_conf, cap_lg, popup_cap_status, option_sound;
//         simulator variable 1.
// Writes: mcw_warning_flash, mcw_caution_flash, mcw_warning_word, mcw_caution_word,
//         mcw_power_test_running.
// Sends:  the annunciator window (ident 10005).
// Sounds: Alert_Level_1, Alert_Level_2, Alert_Level_3 (looped), Switch_Push.
#include "alerting/mcw.h"

#include "alerting/annunciator_lamps.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/sim_vars.h"
#include "systems/logic/lighting.h"

namespace kestova::alerting::mcw {
namespace {

using namespace state;
using host::ElementHeader;
using module::GaugeId;
namespace kit = overhead::kit;
namespace logic = systems::logic;

constexpr uint32_t kAnnunciatorWindow = 10005;
constexpr double kMajorCaution = 32;  // FLAP ASYM and heavier
constexpr double kBlinkTicks = 2;     // the phase changes on every third tick
constexpr double kPowerUpTestTicks = 36;
constexpr double kAnnunciatorTestLitTicks = 54;

// Tones by severity.
enum class Aural : int { None = 0, MinorCaution = 1, MajorCaution = 2, Warning = 3 };

constexpr Slot kWarnings[] = {kLEngOut,   kToConf,    kREngOut,     kLEngFire, kREngFire,
                              kLEngItt,   kSmkFwdCargo, kREngItt,   kLEngOilPr, kSmkAftCargo,
                              kREngOilPr, kLg,        kCabinAlt,    kSmkToilet, kDoorsWarning};

struct State {
    int blink_phase = 0;
    double blink_time = 0;
    double previous_warning = 0, previous_caution = 0;
    Aural aural = Aural::None;
    bool aural_done = false;
    bool warning_tone_on = false;
    bool popup_request = false;
    bool power_test_pending = false, power_test_active = false;
    double power_test_end_tick = 0;
};
State g;

// ---------------------------------------------------------------------------------------------
// Lights.

double KESTOVA_HOSTCALL warning_light(ElementHeader*) { return mcw_warning_flash != 0 && g.blink_phase != 0 ? 1 : 0; }
double KESTOVA_HOSTCALL caution_light(ElementHeader*) { return mcw_caution_flash != 0 && g.blink_phase != 0 ? 1 : 0; }

host::Icon g_warning = kit::icon(1403, 2, 2, 2, &warning_light, kit::kLit);
host::Icon g_caution = kit::icon(1401, 2, 30, 2, &caution_light, kit::kLit);
ElementHeader* g_children[kChildCount + 1] = {&g_warning.header, &g_caution.header, nullptr};
host::StaticImage g_background = module::make_root(GaugeId::MCW, 0, g_children);
ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(MCW, mcw_warning_flash, mcw_caution_flash, mcw_warning_word, mcw_caution_word,
                     mcw_power_test_running);

// ---------------------------------------------------------------------------------------------
// Controls. The warning cannot be cancelled while the take-off configuration or gear warning
// stands, or while a lamp test runs: the crew must clear the cause.

void cancel_warning() {
    bool test = fire_test_1 != 0 || fire_test_2 != 0 || smoke_test != 0 || to_config_test != 0;
    if (cap_to_conf == 0 && cap_lg == 0 && !test) mcw_warning_flash = 0;
}

using kit::Click;
using kit::Kind;
constexpr kit::Control kWarningButton{.kind = Kind::SetValue, .click = Click::Push, .position = {},
                                      .after = &cancel_warning};
constexpr kit::Control kCautionButton{.kind = Kind::SetValue, .click = Click::Push,
                                      .position = kit::at(mcw_caution_flash), .value = 0};

host::MouseRect g_rects[] = {
    kit::parent_rect(25, 51),
    kit::control_rect(0, 0, 24, 24, host::kCursorHand, &kit::mouse<kWarningButton>),
    kit::control_rect(0, 27, 24, 24, host::kCursorHand, &kit::mouse<kCautionButton>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update.

void install() {
    g = State{};
    mcw_caution_flash = mcw_warning_flash = 0;
    forget_tick_inputs();
}

// A word's light flashes when the word rises and stops when it falls: one warning going out
// while others stay lit stops the flashing too.
void follow(double word, double& previous, double& flash) {
    if (word != previous) {
        if (word < previous || word == 0) {
            flash = 0;
        } else {
            flash = 1;
            g.aural_done = false;
        }
    }
    previous = word;
}

void power_up_test(const TickInputs& in, double tick) {
    if (!(in.main_power_state >= 2)) g.power_test_pending = true;
    if (in.main_power_state > 0 && g.power_test_pending) {
        g.power_test_active = true;
        g.power_test_end_tick = tick + kPowerUpTestTicks;
        g.power_test_pending = false;
    }
    if (!g.power_test_active) return;
    if (tick > g.power_test_end_tick) {
        // Alerts present now are announced afresh on the next tick. The test's own rise of
        // the words is no alert: without this its tone would start and stop in this tick.
        g.blink_phase = 0;
        g.power_test_active = false;
        mcw_warning_flash = mcw_caution_flash = 0;
        g.previous_warning = g.previous_caution = 0;
        g.aural_done = true;
    } else {
        g.blink_phase = 1;
        mcw_warning_flash = mcw_caution_flash = 1;
    }
}

void sound_the_tone() {
    switch (g.aural) {
        case Aural::MinorCaution: sound::play_once(sound::Alert_Level_1); break;
        case Aural::MajorCaution: sound::play_once(sound::Alert_Level_2); break;
        case Aural::Warning:
            sound::play_looped(sound::Alert_Level_3);
            g.warning_tone_on = true;
            break;
        case Aural::None: break;
    }
    g.aural_done = true;
}

void update(host::GaugeHeader* gauge) {
    const TickInputs& in = tick_inputs();
    const double tick = sim::read(SimVar::kTickCount);

    mcw_warning_word = warning_word(in);  // 1, 2
    follow(mcw_warning_word, g.previous_warning, mcw_warning_flash);
    g.aural = mcw_warning_word != 0 ? Aural::Warning : Aural::None;
    if (mcw_warning_word != 0 && popup_cap_status != 0) g.popup_request = true;

    mcw_caution_word = caution_word(in);  // 3, 4
    follow(mcw_caution_word, g.previous_caution, mcw_caution_flash);
    if (g.aural == Aural::None) {
        if (mcw_caution_word >= kMajorCaution) {
            g.aural = Aural::MajorCaution;
            if (popup_cap_status != 0) g.popup_request = true;
        } else if (mcw_caution_word > 0) {
            g.aural = Aural::MinorCaution;
        }
    }

    if ((mcw_warning_flash != 0 || mcw_caution_flash != 0) && tick > g.blink_time) {  // 5
        g.blink_time = tick + kBlinkTicks;
        g.blink_phase = g.blink_phase == 0 ? 1 : 0;
    }

    if (g.popup_request) {  // 6
        module::open_panel_window(kAnnunciatorWindow);
        g.popup_request = false;
    }

    logic::show_children_when_powered(gauge);  // 7

    power_up_test(in, tick);  // 8
    mcw_power_test_running = g.power_test_active ? 1 : 0;

    if (in.cap_test_running != 0) {  // 9: both lights lit while the annunciator shows FAULT
        bool lit_part = tick < in.cap_test_start_tick + kAnnunciatorTestLitTicks;
        mcw_warning_flash = mcw_caution_flash = lit_part ? 1 : 0;
        g.blink_phase = lit_part ? 1 : 0;
    }

    if (!g.aural_done && g.aural != Aural::None && !g.power_test_active && in.cap_test_running == 0)  // 10
        sound_the_tone();

    if (mcw_warning_flash == 0 && g.warning_tone_on) {  // 11
        if (option_sound != 0) sound::stop_loop(sound::Alert_Level_3);
        g.warning_tone_on = false;
    }
}

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: install(); break;
        case host::kServiceUpdate: update(gauge); break;
        default: break;
    }
}

}  // namespace

double warning_word(const TickInputs& in) {
    double word = 0, weight = 1;
    for (Slot s : kWarnings) {
        if (lit(in.lamps[s])) word += weight;
        weight *= 2;
    }
    return word;
}

double caution_word(const TickInputs& in) {
    // In weight order: PITOT HEAT 1, HYDR SYST 2, hydraulic pressure 4, beacon 8, emergency
    // lights 16, FLAP ASYM 32, L ENG TRQ 64, R ENG TRQ 128, fuel 256.
    const double flags[] = {in.lamps[kPitotHeat],        in.lamps[kHydrSyst],   in.cap_hyd_press_caution,
                            in.cap_beacon_caution,       in.cap_emer_lights_caution, in.lamps[kFlapAsym],
                            in.lamps[kLEngTrq],          in.lamps[kREngTrq],    in.cap_fuel_caution};
    double word = 0, weight = 1;
    for (double f : flags) {
        if (lit(f)) word += weight;
        weight *= 2;
    }
    return word;
}

}  // namespace kestova::alerting::mcw

KESTOVA_DEFINE_GAUGE(MCW, kestova::alerting::mcw::g_elements, kestova::alerting::mcw::g_rects,
                     &kestova::alerting::mcw::callback);
