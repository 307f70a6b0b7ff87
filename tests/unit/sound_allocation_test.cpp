// Playing a sound after install must not allocate: a click happens inside a mouse function and
// the hums start inside a tick. This binary counts every heap allocation while a flag is set,
// through operator new and through malloc itself, and plays against a device that allocates
// nothing of its own.
#include <gtest/gtest.h>

#include "module/seam.h"
#include "sound/sound.h"
#include "state/cockpit_state.h"
#include "tests/unit/allocation_counter.h"
#include "tests/unit/fixed_sound_device.h"
#include "tests/unit/wav_files.h"

extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova {
namespace {

using testing::FixedDevice;

TEST(SoundAllocation, playing_and_stopping_after_install_allocates_nothing) {
    test::SimulatorFolder folder("allocation");
    for (const char* name : {"Switch_Flip", "System_1", "Radio_Noise", "Checklist_Taxi_01"})
        folder.put(name, test::wav_of_seconds(0.5));
    state::reset_cockpit_state();
    state::option_sound = 1;
    seam::PlatformServices services{};
    services.size = sizeof services;
    FixedDevice::fill_services(services);
    kestova_host_seam()->set_platform(&services);
    sound::open_device();
    sound::load_group(sound::SoundGroup::Clicks);
    sound::load_group(sound::SoundGroup::Checklist);
    sound::load_group(sound::SoundGroup::Remaining);
    ASSERT_EQ(sound::loaded_count(), 5u);

    testing::start_counting_allocations();
    for (int i = 0; i < 3; ++i) {
        sound::play_once(sound::Switch_Flip);
        sound::play_once(sound::Checklist_Taxi_01);
        sound::play_looped(sound::System_1);
        sound::play_looped(sound::Radio_Noise_COM2);
        sound::stop_loop(sound::System_1);
        sound::stop_loop(sound::Radio_Noise_COM2);
        sound::play_once(sound::Sign);  // an empty entry
        FixedDevice::stop(nullptr, reinterpret_cast<void*>(uintptr_t{1}));  // the click has ended
    }
    EXPECT_EQ(testing::stop_counting_allocations(), 0);
    // Four starts, then three a round: the checklist line never ends on this device.
    EXPECT_EQ(FixedDevice::plays, 10);

    // And the counter does count: the install path reads files into freshly allocated records.
    testing::start_counting_allocations();
    sound::load_group(sound::SoundGroup::Clicks);
    EXPECT_GT(testing::stop_counting_allocations(), 0);

    sound::release_all();
    kestova_host_seam()->set_platform(nullptr);
}

}  // namespace
}  // namespace kestova
