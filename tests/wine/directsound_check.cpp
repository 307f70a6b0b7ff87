// The Windows sound backend on a real DirectSound device, under Wine: the device opens on the
// simulator's main window, a buffer takes its samples, plays once and then stops by itself, plays
// looped until stopped, and the cockpit's whole sound set loads. Without a sound device it says
// so and passes: the cockpit stays silent then, as it must.
//   directsound_check SOUND_FOLDER_PARENT
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/host/host_os.h"
#include "platform/sound_device.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"

using namespace kestova;

namespace {

int faults = 0;
void check(bool ok, const char* what) {
    if (!ok) {
        std::printf("directsound: FAULT: %s\n", what);
        ++faults;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && !SetCurrentDirectoryA(argv[1])) {
        std::printf("directsound: cannot enter %s\n", argv[1]);
        return 2;
    }
    host_os::create_main_window();
    if (!platform::sound_open_device()) {
        std::printf("directsound: no sound device under this Wine; the backend's silent path only\n");
        return 0;
    }

    // A quarter second of 8-bit silence at 11025 Hz.
    platform::SoundFormat format{1, 1, 11025, 11025, 1, 8};
    const uint32_t bytes = 11025 / 4;
    platform::SoundBuffer b = platform::sound_create_buffer(format, bytes, "check");
    check(b != nullptr, "a buffer is created");
    if (b) {
        uint8_t* data = nullptr;
        uint32_t locked = 0;
        check(platform::sound_lock(b, bytes, &data, &locked) && data && locked == bytes, "the buffer locks whole");
        if (data) std::memset(data, 0x80, locked);
        platform::sound_unlock(b, data, locked);
        platform::sound_set_volume(b, sound::kClickVolume);
        platform::sound_play(b, false);
        check((platform::sound_status(b) & platform::kSoundPlaying) != 0, "playing once reports playing");
        check((platform::sound_status(b) & platform::kSoundLooping) == 0, "playing once does not loop");
        Sleep(600);
        check((platform::sound_status(b) & platform::kSoundPlaying) == 0, "a sound played once ends by itself");
        platform::sound_rewind(b);
        platform::sound_play(b, true);
        Sleep(600);
        check((platform::sound_status(b) & platform::kSoundLooping) != 0, "a looped sound is still looping");
        platform::sound_stop(b);
        check((platform::sound_status(b) & platform::kSoundPlaying) == 0, "stop ends a looped sound");
        platform::sound_release(b);
    }

    // The whole set through the sound engine, on the same device.
    state::option_sound = 1;
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
    sound::load_group(sound::SoundGroup::Checklist);
    sound::load_group(sound::SoundGroup::Remaining);
    uint32_t loaded = sound::loaded_count();
    check(loaded == sound::kSoundCount, "every sound of the set loads");
    sound::play_once(sound::Switch_Flip);
    sound::play_looped(sound::System_1);
    sound::stop_loop(sound::System_1);
    sound::release_all();
    check(sound::loaded_count() == 0, "release all empties every entry");

    std::printf("directsound: device opened; %u of %u sounds loaded; %d faults\n", loaded, sound::kSoundCount, faults);
    return faults == 0 ? 0 : 1;
}
