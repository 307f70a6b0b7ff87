// The cockpit's sound set over the life of the panel: the device and the clicks first, so that
// the switches set up during install can already be heard, then the checklist voice and the rest;
// every buffer goes last of all at kill.
#include "sound/sound.h"
#include "systems/steps.h"

namespace kestova::systems {
namespace {

void open_sound_device_and_clicks() {
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
}
void load_checklist_voice() { sound::load_group(sound::SoundGroup::Checklist); }
void load_remaining_sounds() { sound::load_group(sound::SoundGroup::Remaining); }
void release_sounds() { sound::release_all(); }

}  // namespace

KESTOVA_SYSTEM_STEP(Install, 2, Once, open_sound_device_and_clicks)
KESTOVA_SYSTEM_STEP(Install, 4, Once, load_checklist_voice)
KESTOVA_SYSTEM_STEP(Install, 7, Once, load_remaining_sounds)
KESTOVA_SYSTEM_STEP(Kill, 99, Once, release_sounds)

}  // namespace kestova::systems
