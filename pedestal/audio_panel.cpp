// Audio_Panel: the pedestal audio selector. Six push-keys switch the simulator's radio audio
// channels and show each channel as the simulator reports it, so a key the simulator refuses
// stays out; a three-position speaker switch (off, low, high) is the panel's own.
//
// Reads:  main_power_state, dome_light, option_sound; simulator variables 26, 29, 33, 37, 21 and
//         881 (the six channels).
// Writes: AUDIO PANEL key speaker_switch_pos.
// Sends:  0x10132 ... 0x10136 audio keys 1 to 5, 0x103ad audio key 6 (each a toggle, value 0).
// Sounds: Switch_Turn.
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

// A key shows in while the simulator has its channel on.
template <SimVar Channel>
double KESTOVA_HOSTCALL channel(host::ElementHeader*) {
    return sim::read(Channel) != 0 ? 1 : 0;
}

constexpr uint32_t kKeyDay = 1470, kKeyLit = 1476;

template <SimVar Channel>
constexpr host::Icon key(uint32_t resource, int32_t x, int32_t y, uint32_t flags) {
    return kit::icon(resource, x, y, 2, &channel<Channel>, flags);
}

host::Icon g_speaker_day = kit::icon(1472, 75, 5, 3, &kit::shows<state::speaker_switch_pos>);
host::Icon g_speaker_lit = kit::icon(1478, 75, 5, 3, &kit::shows<state::speaker_switch_pos>, kit::kLit);
host::Icon g_key1_day = key<SimVar::kAudioChannel1>(kKeyDay, 22, 33, host::kImageTransparent);
host::Icon g_key1_lit = key<SimVar::kAudioChannel1>(kKeyLit, 22, 33, kit::kLit);
host::Icon g_key2_day = key<SimVar::kAudioChannel2>(kKeyDay, 43, 33, host::kImageTransparent);
host::Icon g_key2_lit = key<SimVar::kAudioChannel2>(kKeyLit, 43, 33, kit::kLit);
host::Icon g_key3_day = key<SimVar::kAudioChannel3>(kKeyDay, 64, 33, host::kImageTransparent);
host::Icon g_key3_lit = key<SimVar::kAudioChannel3>(kKeyLit, 64, 33, kit::kLit);
host::Icon g_key4_day = key<SimVar::kAudioChannel4>(kKeyDay, 85, 33, host::kImageTransparent);
host::Icon g_key4_lit = key<SimVar::kAudioChannel4>(kKeyLit, 85, 33, kit::kLit);
host::Icon g_key5_day = key<SimVar::kAudioChannel5>(kKeyDay, 106, 33, host::kImageTransparent);
host::Icon g_key5_lit = key<SimVar::kAudioChannel5>(kKeyLit, 106, 33, kit::kLit);
host::Icon g_key6_day = key<SimVar::kAudioChannel6>(kKeyDay, 54, 9, host::kImageTransparent);
host::Icon g_key6_lit = key<SimVar::kAudioChannel6>(kKeyLit, 54, 9, kit::kLit);

host::ElementHeader* g_children[kChildCount + 1] = {
    &g_speaker_day.header, &g_speaker_lit.header, &g_key1_day.header, &g_key1_lit.header, &g_key2_day.header,
    &g_key2_lit.header,    &g_key3_day.header,    &g_key3_lit.header, &g_key4_day.header, &g_key4_lit.header,
    &g_key5_day.header,    &g_key5_lit.header,    &g_key6_day.header, &g_key6_lit.header, nullptr,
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
