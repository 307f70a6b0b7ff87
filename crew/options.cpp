// Options: the pop-up card with four check boxes that tailor the cockpit. Each box toggles one
// module-wide option that other gauges read; the card only shows, toggles and keeps them.
//
// Reads and writes: OPTIONS no_delays_status, no_spacebar_status, popup_cap_status, option_sound.
// Sounds: stops the six looped sounds when sound is switched off.
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"

namespace kestova::crew::options {
namespace {

using namespace state;
using overhead::kit::Click;
using overhead::kit::Kind;
namespace kit = overhead::kit;

// Switching sound off silences what is humming now; switching it on starts nothing, each loop
// comes back when its own logic next starts it.
void after_sound_option() {
    if (option_sound != 0) return;
    for (sound::SoundId loop : {sound::Radio_Noise_COM1, sound::Radio_Noise_COM2, sound::Alert_Level_3,
                                sound::Overhead_Ventilation, sound::APU_1, sound::System_1})
        sound::stop_loop(loop);
}

constexpr kit::Control kNoDelays{.kind = Kind::CheckBox, .click = Click::None, .position = kit::at(no_delays_status)};
constexpr kit::Control kNoSpacebar{.kind = Kind::CheckBox, .click = Click::None, .position = kit::at(no_spacebar_status)};
constexpr kit::Control kPopupCap{.kind = Kind::CheckBox, .click = Click::None, .position = kit::at(popup_cap_status)};
constexpr kit::Control kSound{.kind = Kind::CheckBox, .click = Click::None, .position = kit::at(option_sound), .after = &after_sound_option};

auto g_no_delays = kit::shown_icon(362, 290, 90, 2, no_delays_status);
auto g_no_spacebar = kit::shown_icon(362, 290, 118, 2, no_spacebar_status);
auto g_popup_cap = kit::shown_icon(362, 290, 146, 2, popup_cap_status);
auto g_sound = kit::shown_icon(362, 290, 174, 2, option_sound);
host::ElementHeader* g_children[] = {&g_no_delays.header, &g_no_spacebar.header, &g_popup_cap.header,
                                     &g_sound.header, nullptr};
host::StaticImage g_background = module::make_root(module::GaugeId::Options, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

// The four options; the systems simulation's install also reads the space-bar option into place.
KESTOVA_GAUGE_WRITES(Options, no_delays_status, popup_cap_status, option_sound, Shared(no_spacebar_status));

host::MouseRect g_rects[] = {
    kit::parent_rect(400, 300),
    kit::control_rect(290, 96, 20, 20, host::kCursorHand, &kit::mouse<kNoDelays>),
    kit::control_rect(290, 124, 20, 20, host::kCursorHand, &kit::mouse<kNoSpacebar>),
    kit::control_rect(290, 152, 20, 20, host::kCursorHand, &kit::mouse<kPopupCap>),
    kit::control_rect(290, 180, 20, 20, host::kCursorHand, &kit::mouse<kSound>),
    kit::end_rect(),
    kit::list_end(),
};

void KESTOVA_HOSTCALL callback(host::GaugeHeader*, uint32_t service, uint32_t) {
    if (service == host::kServiceInstall) settings::read_rows(module::GaugeId::Options);
    if (service == host::kServiceKill) settings::write_rows(module::GaugeId::Options);
}

}  // namespace
}  // namespace kestova::crew::options

KESTOVA_DEFINE_GAUGE(Options, kestova::crew::options::g_elements, kestova::crew::options::g_rects,
                     &kestova::crew::options::callback);
