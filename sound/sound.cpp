// The sound table: one device buffer per catalogue row, filled at the systems simulator's install
// and only started, stopped and rewound afterwards.
#include "sound/sound.h"


#include "platform/sound_device.h"
#include "sound/sound_loader.h"
#include "state/cockpit_state.h"

namespace kestova::sound {
namespace {

platform::SoundBuffer g_entries[kSoundCount] = {};
bool g_device_open = false;

platform::SoundBuffer entry(SoundId id) {
    auto i = static_cast<uint32_t>(id);
    return i < kSoundCount ? g_entries[i] : nullptr;
}

// A sound still playing is left alone: a second click within the first one's length is not heard.
void start(SoundId id, bool looped) {
    if (state::option_sound == 0) return;
    platform::SoundBuffer b = entry(id);
    if (!b) return;
    if (platform::sound_status(b) & platform::kSoundPlaying) return;
    platform::sound_rewind(b);
    platform::sound_play(b, looped);
}

}  // namespace

void play_once(SoundId id) { start(id, false); }
void play_looped(SoundId id) { start(id, true); }

void stop_loop(SoundId id) {
    platform::SoundBuffer b = entry(id);
    if (!b) return;
    uint32_t status = platform::sound_status(b);
    if ((status & platform::kSoundPlaying) && (status & platform::kSoundLooping)) {
        platform::sound_stop(b);
        platform::sound_rewind(b);
    }
}

void open_device() {
    // An install that follows another without a kill: the old buffers go back before their
    // device is replaced.
    release_all();
    g_device_open = platform::sound_open_device();
}

void load_group(SoundGroup group) {
    if (!g_device_open) return;
    for (uint32_t i = 0; i < kSoundCount; ++i) {
        if (kSoundRows[i].group != group) continue;
        if (g_entries[i]) platform::sound_release(g_entries[i]);
        g_entries[i] = load_sound_file(kSoundRows[i].file_name, kSoundRows[i].tenths);
    }
    int32_t volume = group == SoundGroup::Clicks ? kClickVolume : kFullVolume;
    for (uint32_t i = 0; i < kSoundCount; ++i)
        if (kSoundRows[i].group == group && g_entries[i]) platform::sound_set_volume(g_entries[i], volume);
}

void release_all() {
    for (platform::SoundBuffer& b : g_entries) {
        if (b) platform::sound_release(b);
        b = nullptr;
    }
}

bool loaded(SoundId id) { return entry(id) != nullptr; }

uint32_t loaded_count() {
    uint32_t n = 0;
    for (platform::SoundBuffer b : g_entries) n += b != nullptr;
    return n;
}

}  // namespace kestova::sound
