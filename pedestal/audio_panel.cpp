// Audio_Panel: the pedestal audio selector. Six push-keys switch the simulator's radio audio
// channels and show each channel as the simulator reports it, so a key the simulator refuses
// stays out; a three-position speaker switch (off, low, high) is the panel's own.
//
// Reads:  main_power_state, dome_light, option_sound; simulator variables 26, 29, 33, 37, 21 and
//         881 (the six channels).
// Writes: AUDIO PANEL key speaker_switch_pos.
// Sends:  0x10132 ... 0x10136 audio keys 1 to 5, 0x103ad audio key 6 (each a toggle, value 0).
// Sounds: Switch_Turn.
#include "module/elements.h"
#include "module/host_ops.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "pedestal/audio_panel.h"
#include "pedestal/lit_pictures.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"

namespace kestova::pedestal::audio_panel {
namespace {

namespace kit = overhead::kit;
using module::GaugeId;
using state::KeyEvent;
using state::SimVar;

constexpr uint32_t kKeyDay = 1470, kKeyLit = 1476;
constexpr size_t kKeys = 6;
// The keys' channels, first key first.
constexpr SimVar kChannels[kKeys] = {SimVar::kAudioChannel1, SimVar::kAudioChannel2, SimVar::kAudioChannel3,
                                     SimVar::kAudioChannel4, SimVar::kAudioChannel5, SimVar::kAudioChannel6};

// A key shows in while the simulator has its channel on. The twelve key pictures share this one
// callback, which finds the key by the picture's place.
double KESTOVA_HOSTCALL channel(host::ElementHeader* e);

constexpr host::Icon key(uint32_t resource, int32_t x, int32_t y, uint32_t flags) {
    return kit::icon(resource, x, y, 2, &channel, flags);
}
constexpr host::Icon day_key(int32_t x, int32_t y) { return key(kKeyDay, x, y, host::kImageTransparent); }
constexpr host::Icon lit_key(int32_t x, int32_t y) { return key(kKeyLit, x, y, kit::kLit); }

auto g_speaker_day = kit::shown_icon(1472, 75, 5, 3, state::speaker_switch_pos);
auto g_speaker_lit = kit::shown_icon(1478, 75, 5, 3, state::speaker_switch_pos, kit::kLit);
// Each key's day picture and its lit twin side by side, in the keys' order.
host::Icon g_keys[kKeys][2] = {
    {day_key(22, 33), lit_key(22, 33)}, {day_key(43, 33), lit_key(43, 33)},   {day_key(64, 33), lit_key(64, 33)},
    {day_key(85, 33), lit_key(85, 33)}, {day_key(106, 33), lit_key(106, 33)}, {day_key(54, 9), lit_key(54, 9)},
};

double KESTOVA_HOSTCALL channel(host::ElementHeader* e) {
    const std::ptrdiff_t key = module::place_among(g_keys, kKeys, e);
    return key >= 0 && sim::read(kChannels[key]) != 0 ? 1 : 0;
}

host::ElementHeader* g_children[kChildCount + 1] = {
    &g_speaker_day.header, &g_speaker_lit.header, &g_keys[0][0].header, &g_keys[0][1].header, &g_keys[1][0].header,
    &g_keys[1][1].header,  &g_keys[2][0].header,  &g_keys[2][1].header, &g_keys[3][0].header, &g_keys[3][1].header,
    &g_keys[4][0].header,  &g_keys[4][1].header,  &g_keys[5][0].header, &g_keys[5][1].header, nullptr,
};
host::StaticImage g_background = module::make_root(GaugeId::Audio_Panel, 0, g_children);
host::ElementHeader* g_elements[] = {&g_background.header, nullptr};

KESTOVA_GAUGE_WRITES(Audio_Panel, speaker_switch_pos);

// ---------------------------------------------------------------------------------------------
// Controls.

using kit::Click;
using kit::Kind;

constexpr kit::Control kKey1{.kind = Kind::Action, .click = Click::Turn, .key_event = KeyEvent::kAudioKey1Toggle};
constexpr kit::Control kKey2{.kind = Kind::Action, .click = Click::Turn, .key_event = KeyEvent::kAudioKey2Toggle};
constexpr kit::Control kKey3{.kind = Kind::Action, .click = Click::Turn, .key_event = KeyEvent::kAudioKey3Toggle};
constexpr kit::Control kKey4{.kind = Kind::Action, .click = Click::Turn, .key_event = KeyEvent::kAudioKey4Toggle};
constexpr kit::Control kKey5{.kind = Kind::Action, .click = Click::Turn, .key_event = KeyEvent::kAudioKey5Toggle};
constexpr kit::Control kKey6{.kind = Kind::Action, .click = Click::Turn, .key_event = KeyEvent::kAudioKey6Toggle};
constexpr kit::Control kSpeakerDown{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(state::speaker_switch_pos), .step = -1, .first = 0, .last = 2};
constexpr kit::Control kSpeakerUp{.kind = Kind::SelectorClamped, .click = Click::Turn, .position = kit::at(state::speaker_switch_pos), .step = +1, .first = 0, .last = 2};

using host::kCursorHand;

host::MouseRect g_rects[] = {
    kit::parent_rect(161, 105),
    kit::control_rect(22, 33, 10, 10, kCursorHand, &kit::mouse<kKey1>),
    kit::control_rect(43, 33, 10, 10, kCursorHand, &kit::mouse<kKey2>),
    kit::control_rect(64, 33, 10, 10, kCursorHand, &kit::mouse<kKey3>),
    kit::control_rect(85, 33, 10, 10, kCursorHand, &kit::mouse<kKey4>),
    kit::control_rect(106, 33, 10, 10, kCursorHand, &kit::mouse<kKey5>),
    kit::control_rect(54, 9, 10, 10, kCursorHand, &kit::mouse<kKey6>),
    kit::control_rect(69, 2, 15, 22, kCursorHand, &kit::mouse<kSpeakerDown>),
    kit::control_rect(85, 2, 15, 22, kCursorHand, &kit::mouse<kSpeakerUp>),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Install, update, kill.

// The keys and the speaker switch each show their day picture or its lit twin on the dome light.
constexpr Twin kTwins[] = {{kSpeakerDay, kSpeakerLit}, {kKey1Day, kKey1Lit}, {kKey2Day, kKey2Lit}, {kKey3Day, kKey3Lit},
                           {kKey4Day, kKey4Lit},       {kKey5Day, kKey5Lit}, {kKey6Day, kKey6Lit}};

void update(host::GaugeHeader* gauge) { light_pictures(gauge, kit::controls_lit(), {}, kTwins); }

void KESTOVA_HOSTCALL callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall: settings::read_rows(GaugeId::Audio_Panel); break;
        case host::kServiceUpdate: update(gauge); break;
        case host::kServiceKill: settings::write_rows(GaugeId::Audio_Panel); break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::pedestal::audio_panel

KESTOVA_DEFINE_GAUGE(Audio_Panel, kestova::pedestal::audio_panel::g_elements, kestova::pedestal::audio_panel::g_rects,
                     &kestova::pedestal::audio_panel::callback);
