// The cockpit's sounds. Every gauge plays through these four operations, addressing a sound by its
// catalogue name (sound::Switch_Flip, sound::Checklist_Taxi_03, ...). Each sound is one device
// buffer filled once when the systems simulator installs; there is no mixing or streaming here.
//
//   sound::play_once(sound::Switch_Flip);      // a click; ignored while the last one still plays
//   sound::play_looped(sound::System_1);       // the avionics hum
//   sound::stop_loop(sound::System_1);
//
// A sound whose file did not load, or any sound before the systems simulator installs, is silent.
// With option_sound at 0 nothing starts.
#pragma once

#include <cstdint>

namespace kestova::sound {

enum class SoundId : uint16_t {
#define KESTOVA_SOUND(ident, file, tenths, group, looped) ident,
#include "sound/sound_catalogue.def"
#undef KESTOVA_SOUND
};

// sound::Switch_Flip rather than sound::SoundId::Switch_Flip in gauge code.
#define KESTOVA_SOUND(ident, file, tenths, group, looped) inline constexpr SoundId ident = SoundId::ident;
#include "sound/sound_catalogue.def"
#undef KESTOVA_SOUND

// The three loads of the systems simulator's install, in catalogue order.
enum class SoundGroup : uint8_t { Clicks, Checklist, Remaining };

struct SoundRow {
    const char* file_name;  // also the name the sound goes by
    uint32_t tenths;        // buffer length in tenths of a second
    SoundGroup group;
    bool looped;            // played looped by its owner
};

inline constexpr SoundRow kSoundRows[] = {
#define KESTOVA_SOUND(ident, file, tenths, group, looped) {file, tenths, SoundGroup::group, looped},
#include "sound/sound_catalogue.def"
#undef KESTOVA_SOUND
};
inline constexpr uint32_t kSoundCount = sizeof(kSoundRows) / sizeof(kSoundRows[0]);
static_assert(kSoundCount == 187);

constexpr const SoundRow& row(SoundId id) { return kSoundRows[static_cast<uint32_t>(id)]; }

// Volume of each buffer in hundredths of a decibel: the clicks sit 10 dB below everything else.
inline constexpr int32_t kClickVolume = -1000;
inline constexpr int32_t kFullVolume = 0;

// --- Used by gauges ---------------------------------------------------------------------------
void play_once(SoundId id);
void play_looped(SoundId id);
// Stops the sound only if it is playing looped, and rewinds it.
void stop_loop(SoundId id);

// --- Used by the systems simulator ------------------------------------------------------------
// Opens the sound device on the simulator's main window. Without a device no sound loads and
// every operation does nothing.
void open_device();
// Loads every sound of the group (entries that fail stay empty), then sets the group's volumes.
void load_group(SoundGroup group);
// Releases every buffer in table order and empties its entry; the device stays open.
void release_all();

// Whether the entry holds a buffer (for tests and the bench's counts).
bool loaded(SoundId id);
uint32_t loaded_count();

}  // namespace kestova::sound
