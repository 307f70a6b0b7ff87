// The sound table on the bench's virtual device: what starts, how long it counts as playing,
// what each buffer holds, and that broken files and a missing device leave the cockpit silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "bench/virtual_sound.h"
#include "module/seam.h"
#include "sound/sound.h"
#include "sound/sound_loader.h"
#include "state/cockpit_state.h"
#include "tests/unit/pipe_in_place.h"
#include "tests/unit/wav_files.h"

// Drives the sound table through its public calls, with a virtual device standing in for the
// platform's and a clock the tests set by hand. The fixture hands the device to the module through
// the platform services; a test puts WAV files in a folder of its own, installs, plays sounds,
// then moves the clock and asks the device what is playing. Files have to be in place before the
// install, because that is when they are read. The catalogue test checks table rows and file paths
// without a device, and the last two tests drive the virtual device directly and check the audio
// it mixes.
extern "C" const kestova::seam::ModuleSeam* kestova_host_seam();

namespace kestova {
namespace {

using bench::VirtualSound;
using test::WavShape;
using test::wav_of_seconds;

constexpr uint64_t ticks(double seconds) { return static_cast<uint64_t>(seconds * 18); }

// One module session per test: SetUp plugs the virtual device in, the test calls install() when
// its files are ready, and TearDown releases the sounds before the device goes away.
class SoundEngine : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests do not find one another's files.
    SoundEngine() : folder_(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    void SetUp() override {
        state::reset_cockpit_state();
        // Set after the reset, which would otherwise put the option back to its starting value.
        state::option_sound = 1;  // as the Options panel reads it on a first start
        // The size is filled in before the services are handed over, as in the allocation test.
        services_.size = sizeof services_;
        device_.fill_services(services_);
        // The module is given the address of a fixture member, so TearDown must take it back
        // before the fixture is destroyed.
        kestova_host_seam()->set_platform(&services_);
    }
    void TearDown() override {
        // The buffers belong to the device, so they are released while the module still has its
        // services.
        sound::release_all();
        kestova_host_seam()->set_platform(nullptr);
    }

    // Opens the device first, since the groups load into buffers created on it. It can be called
    // again after release_all(), which two tests do.
    void install() {
        sound::open_device();
        sound::load_group(sound::SoundGroup::Clicks);
        sound::load_group(sound::SoundGroup::Checklist);
        sound::load_group(sound::SoundGroup::Remaining);
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) { folder_.put(name, bytes); }
    // Looks a buffer up by the name the device knows it by. A missing one fails the test but still
    // yields an empty buffer, so the checks that follow have something to read. The result refers
    // to the device's own record, so counts read later through it are current.
    const VirtualSound::Buffer& buffer(const std::string& name) {
        const VirtualSound::Buffer* b = device_.find(name);
        EXPECT_NE(b, nullptr) << name;
        static const VirtualSound::Buffer kNone;
        return b ? *b : kNone;
    }
    // Takes an absolute tick, not a step. Time stands still between calls, so everything a test
    // does in between happens at the same instant.
    void advance_to(uint64_t t) { now_ = t; }

    // The device reads this through its clock function each time it asks for the time, so changing
    // it is all it takes to move the clock.
    uint64_t now_ = 0;
    VirtualSound device_{[this] { return now_; }, nullptr};
    test::SimulatorFolder folder_;
    seam::PlatformServices services_{};
};

// The 0.1 s buffer lasts 1.8 ticks: tick 1 falls inside it and tick 2 is past its end.
TEST_F(SoundEngine, a_second_click_within_the_first_ones_length_is_not_heard) {
    put("Switch_Flip", wav_of_seconds(0.1, {.bits = 8}));
    install();
    sound::play_once(sound::Switch_Flip);
    advance_to(1);  // 1/18 s later, still inside the 0.1 s buffer
    sound::play_once(sound::Switch_Flip);
    EXPECT_EQ(buffer("Switch_Flip").starts, 1u);
    advance_to(2);  // 0.11 s: the first click is over
    sound::play_once(sound::Switch_Flip);
    EXPECT_EQ(buffer("Switch_Flip").starts, 2u);
}

// Checklist_Prestart_01 has a 1.2 s buffer: whatever the file's length, it plays 1.2 s.
TEST_F(SoundEngine, a_sound_plays_exactly_its_catalogue_length_whatever_the_file) {
    // One file is longer than the buffer and one shorter, so both the cut and the padding must
    // give the same 1.2 s.
    for (double file_seconds : {2.0, 0.5}) {
        SCOPED_TRACE(file_seconds);
        put("Checklist_Prestart_01", wav_of_seconds(file_seconds));
        install();
        const VirtualSound::Buffer& b = buffer("Checklist_Prestart_01");
        // 22050 samples of 2 bytes for 12 tenths of a second: 52920 bytes.
        EXPECT_EQ(b.data.size(), 22050u * 2 * 12 / 10);
        // The clock is not reset between rounds: the first starts at tick 0, the second at 22 +
        // 100 = 122.
        uint64_t start = now_;
        sound::play_once(sound::Checklist_Prestart_01);
        // 1.2 s is 21.6 ticks, so 21 and 22 lie on either side of the end. The 0.5 s file itself
        // is over after 9 ticks; what still plays here is its padding.
        advance_to(start + 21);  // 1.167 s
        EXPECT_TRUE(device_.playing("Checklist_Prestart_01"));
        // A repeat request in the padded tail is ignored, the buffer still counts as playing.
        sound::play_once(sound::Checklist_Prestart_01);
        EXPECT_EQ(b.starts, 1u);
        advance_to(start + 22);  // 1.222 s
        EXPECT_FALSE(device_.playing("Checklist_Prestart_01"));
        sound::release_all();
        advance_to(now_ + 100);
    }
}

// Eight-bit samples are unsigned and rest at 0x80, sixteen-bit ones are signed and rest at 0.
// Padding with the wrong one would give a jump in level where the file ends.
TEST_F(SoundEngine, a_short_file_is_padded_with_the_silence_of_its_sample_width) {
    struct Case {
        uint16_t bits;
        uint16_t channels;
        uint8_t silence;
    };
    for (Case c : {Case{8, 1, 0x80}, Case{8, 2, 0x80}, Case{16, 1, 0x00}, Case{16, 2, 0x00}}) {
        SCOPED_TRACE(testing::Message() << c.bits << "-bit, " << c.channels << " channels");
        // 0x5a differs from both silence bytes, so the place where the file ends and the padding
        // begins can be told exactly.
        put("Sign", wav_of_seconds(0.3, {.channels = c.channels, .bits = c.bits, .sample_byte = 0x5a}));
        install();
        const VirtualSound::Buffer& b = buffer("Sign");  // 0.8 s buffer
        uint32_t per_second = 22050u * c.channels * c.bits / 8;
        ASSERT_EQ(b.data.size(), per_second * 8 / 10);
        // Whole frames are counted before multiplying by their size: 0.3 s is 6615 frames, which
        // in 16-bit stereo makes 26460 bytes of a 70560-byte buffer.
        size_t file_bytes = static_cast<size_t>(0.3 * 22050) * c.channels * c.bits / 8;
        EXPECT_TRUE(std::all_of(b.data.begin(), b.data.begin() + file_bytes, [](uint8_t x) { return x == 0x5a; }));
        EXPECT_TRUE(std::all_of(b.data.begin() + file_bytes, b.data.end(), [&](uint8_t x) { return x == c.silence; }));
        sound::release_all();
    }
}

TEST_F(SoundEngine, a_long_file_is_cut_at_the_buffer_length) {
    put("Sign", wav_of_seconds(3.0, {.sample_byte = 0x33}));
    install();
    const VirtualSound::Buffer& b = buffer("Sign");
    // 0.8 s in 16-bit mono is 35280 bytes; the other 2.2 s of the file are dropped and the sound
    // still loads.
    EXPECT_EQ(b.data.size(), 22050u * 2 * 8 / 10);
    EXPECT_TRUE(std::all_of(b.data.begin(), b.data.end(), [](uint8_t x) { return x == 0x33; }));
}

TEST_F(SoundEngine, with_the_sound_option_off_nothing_starts_but_loops_can_still_be_stopped) {
    put("Switch_Push", wav_of_seconds(0.1));
    put("System_1", wav_of_seconds(2.0));
    install();
    sound::play_looped(sound::System_1);
    // Switched off after the install and with a loop running: the option is consulted when a sound
    // is asked for, and stop_loop must work regardless or the hum could not be silenced.
    state::option_sound = 0;
    sound::play_once(sound::Switch_Push);
    sound::play_looped(sound::System_1);
    EXPECT_EQ(buffer("Switch_Push").starts, 0u);
    EXPECT_EQ(buffer("System_1").starts, 1u);
    sound::stop_loop(sound::System_1);
    EXPECT_FALSE(device_.playing("System_1"));
}

// Two entries share one file name but get a buffer each, so one radio's noise can stop while the
// other's goes on. The device tells the second apart as "Radio_Noise#2".
TEST_F(SoundEngine, both_radio_noise_entries_load_the_same_file_and_play_at_once) {
    put("Radio_Noise", wav_of_seconds(1.1));
    install();
    EXPECT_TRUE(sound::loaded(sound::Radio_Noise_COM1));
    EXPECT_TRUE(sound::loaded(sound::Radio_Noise_COM2));
    sound::play_looped(sound::Radio_Noise_COM1);
    sound::play_looped(sound::Radio_Noise_COM2);
    // Ten seconds is far beyond the 1.1 s file, so both are repeating by now.
    advance_to(ticks(10));
    EXPECT_TRUE(device_.playing("Radio_Noise"));
    EXPECT_TRUE(device_.playing("Radio_Noise#2"));
    sound::stop_loop(sound::Radio_Noise_COM1);
    EXPECT_FALSE(device_.playing("Radio_Noise"));
    EXPECT_TRUE(device_.playing("Radio_Noise#2"));
}

TEST_F(SoundEngine, stop_loop_leaves_a_sound_played_once_alone) {
    put("Alert_Level_3", wav_of_seconds(2.2));
    install();
    sound::play_once(sound::Alert_Level_3);
    sound::stop_loop(sound::Alert_Level_3);
    EXPECT_TRUE(device_.playing("Alert_Level_3"));
    // The sound lasts 2.2 s, or 39.6 ticks. The loop request comes at tick 18, inside it; at tick
    // 54 it would still be heard had the request made it a loop.
    advance_to(ticks(1));
    sound::play_looped(sound::Alert_Level_3);  // still playing: left alone, not turned into a loop
    advance_to(ticks(3));
    EXPECT_FALSE(device_.playing("Alert_Level_3"));
}

TEST_F(SoundEngine, a_looped_sound_plays_until_stopped_and_starts_again_from_the_beginning) {
    put("APU_1", wav_of_seconds(1.8));
    install();
    sound::play_looped(sound::APU_1);
    advance_to(ticks(60));
    EXPECT_TRUE(device_.playing("APU_1"));
    sound::stop_loop(sound::APU_1);
    EXPECT_FALSE(device_.playing("APU_1"));
    EXPECT_EQ(buffer("APU_1").position, 0u);  // rewound
}

TEST_F(SoundEngine, the_clicks_play_ten_decibels_down_and_everything_else_at_full_volume) {
    for (const char* name : {"Switch_Flip", "Switch_Push", "Switch_Turn", "Sign", "Checklist_Taxi_03", "APU_1"})
        put(name, wav_of_seconds(0.2));
    install();
    // Volumes are in hundredths of a decibel: -1000 is 10 dB down and 0 is full volume.
    for (const char* name : {"Switch_Flip", "Switch_Push", "Switch_Turn"}) EXPECT_EQ(buffer(name).volume, -1000) << name;
    for (const char* name : {"Sign", "Checklist_Taxi_03", "APU_1"}) EXPECT_EQ(buffer(name).volume, 0) << name;
}

TEST_F(SoundEngine, a_broken_file_leaves_its_own_entry_empty_and_the_others_load) {
    std::vector<uint8_t> truncated = wav_of_seconds(1.0);
    truncated.resize(truncated.size() / 2);  // the data chunk claims more than the file holds
    std::vector<uint8_t> wrong_rate = wav_of_seconds(0.5);
    // Byte 28 is the low byte of the average bytes per second: 44100 (0xAC44) becomes 44036
    // (0xAC04), while the rate and block size still multiply to 44100.
    wrong_rate[28] ^= 0x40;  // average bytes per second no longer matches rate x block
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no file
    };
    std::vector<Case> cases = {
        {"Flaps_1", {}},
        {"Flaps_2", wav_of_seconds(0.5, {.format_tag = 3, .bits = 32})},  // floating point
        {"Flaps_3", truncated},
        {"Flaps_4", {'R', 'I', 'F', 'F', 0, 0}},
        {"Flaps_5", wrong_rate},
        {"Flaps_6", wav_of_seconds(0.5, {.list_chunk = true})},  // fine: other chunks are skipped
    };
    for (const Case& c : cases)
        if (!c.bytes.empty()) put(c.name, c.bytes);
    put("Flaps_7", wav_of_seconds(1.0));
    install();
    EXPECT_EQ(sound::loaded_count(), 2u);
    EXPECT_TRUE(sound::loaded(sound::Flaps_6));
    EXPECT_TRUE(sound::loaded(sound::Flaps_7));
    for (sound::SoundId id : {sound::Flaps_1, sound::Flaps_2, sound::Flaps_3, sound::Flaps_4, sound::Flaps_5}) {
        EXPECT_FALSE(sound::loaded(id));
        sound::play_once(id);  // silent, and nothing breaks
        sound::play_looped(id);
        sound::stop_loop(id);
    }
    // None of the calls on empty entries reached the device, and the two good sounds were never
    // asked for.
    EXPECT_EQ(device_.total_starts(), 0u);
    EXPECT_EQ(device_.live_count(), 2u);  // failed loads gave their buffers back
}

TEST_F(SoundEngine, a_pipe_in_place_of_a_sound_file_is_skipped_without_waiting_and_a_link_to_a_file_loads) {
    const std::vector<uint8_t> wav = wav_of_seconds(0.5);
    // The pipe offers a complete, valid WAV, so it has to be turned down for being a pipe and not
    // for its contents. Opening a pipe to read normally waits for a writer, which would hang the
    // install.
    test::PipeInPlace pipe(test::sound_file(folder_.root(), "Flaps_1"), std::string(wav.begin(), wav.end()));
    put("Flaps_7", wav);
    std::filesystem::create_symlink(test::sound_file(folder_.root(), "Flaps_7"),
                                    test::sound_file(folder_.root(), "Flaps_6"));
    install();
    EXPECT_FALSE(pipe.fed()) << "the install waited on the pipe";
    EXPECT_FALSE(sound::loaded(sound::Flaps_1));
    EXPECT_TRUE(sound::loaded(sound::Flaps_6));
    EXPECT_TRUE(sound::loaded(sound::Flaps_7));
}

TEST_F(SoundEngine, without_a_device_nothing_loads_and_every_operation_is_silent) {
    put("Switch_Flip", wav_of_seconds(0.1));
    // Made unavailable before the install, which is when the module opens the device.
    device_.set_available(false);
    install();
    EXPECT_EQ(sound::loaded_count(), 0u);
    sound::play_once(sound::Switch_Flip);
    sound::play_looped(sound::System_1);
    sound::stop_loop(sound::System_1);
    EXPECT_TRUE(device_.buffers().empty());
}

TEST_F(SoundEngine, before_install_and_after_release_every_sound_is_silent) {
    put("Switch_Flip", wav_of_seconds(0.1));
    sound::play_once(sound::Switch_Flip);
    EXPECT_TRUE(device_.buffers().empty());
    install();
    sound::release_all();
    EXPECT_EQ(sound::loaded_count(), 0u);
    EXPECT_EQ(device_.live_count(), 0u);
    sound::play_once(sound::Switch_Flip);
    EXPECT_EQ(device_.total_starts(), 0u);
    // The device stays open; a new install loads into it again.
    install();
    EXPECT_EQ(sound::loaded_count(), 1u);
}

// Ids count from 0, so a last id of 186 means 187 entries; the two radio noise entries share a
// file, which leaves 186 files. Lengths are in tenths of a second.
TEST(SoundCatalogue, has_187_entries_in_load_order_with_186_files) {
    EXPECT_EQ(sound::row(sound::Switch_Flip).tenths, 1u);
    EXPECT_EQ(sound::row(sound::Checklist_Prestart_01).tenths, 12u);
    EXPECT_EQ(sound::row(sound::Alert_Level_3).tenths, 22u);
    EXPECT_STREQ(sound::row(sound::Radio_Noise_COM2).file_name, "Radio_Noise");
    EXPECT_EQ(static_cast<uint32_t>(sound::Alert_Level_3), 186u);
    int looped = 0, checklist = 0, clicks = 0;
    for (const sound::SoundRow& r : sound::kSoundRows) {
        looped += r.looped;
        checklist += r.group == sound::SoundGroup::Checklist;
        clicks += r.group == sound::SoundGroup::Clicks;
    }
    EXPECT_EQ(looped, 6);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(checklist, 115);
    char path[64];
    ASSERT_TRUE(sound::sound_file_path("Switch_Flip", path, sizeof path));
    EXPECT_STREQ(path, "Sound\\zK37_Switch_Flip.wav");
    // The path takes 26 characters and a terminator. A buffer of 20 cannot hold it, and the call
    // reports failure instead of giving a shortened path.
    EXPECT_FALSE(sound::sound_file_path("Switch_Flip", path, 20));
}

// The run's audio: each buffer resampled to 44.1 kHz and scaled by its volume.
TEST(VirtualSoundAudio, mixes_played_buffers_resampled_and_scaled_by_volume) {
    uint64_t now = 0;
    VirtualSound device([&] { return now; }, nullptr);
    seam::SoundFormat mono16{1, 1, 22050, 44100, 2, 16};
    void* b = device.create(mono16, 44100, "Tone");  // 1 s of a constant half-scale sample
    std::vector<uint8_t> half(44100);
    for (size_t i = 0; i < half.size(); i += 2) {
        half[i] = 0x00;
        // Low byte first: 0x00 then 0x40 is 0x4000, half of full scale.
        half[i + 1] = 0x40;  // 16384
    }
    device.write(b, 0, half.data(), static_cast<uint32_t>(half.size()));
    device.set_volume(b, -600);  // -6 dB
    device.play(b, false);
    now = 36;  // 2 s
    std::string path = (std::filesystem::temp_directory_path() / "kestova-mix-test.wav").string();
    std::string error;
    ASSERT_TRUE(device.write_audio(path, now, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // A 44-byte header, then 2 s of frames of 4 bytes, two channels of 16 bits: 352844 bytes in
    // all.
    ASSERT_EQ(wav.size(), 44u + 2 * 44100 * 4);
    EXPECT_EQ(wav[22], 2);                                  // stereo
    EXPECT_EQ(wav[24] | wav[25] << 8, 44100);               // 44.1 kHz
    auto sample = [&](size_t frame, int channel) {
        size_t at = 44 + frame * 4 + channel * 2;
        return static_cast<int16_t>(wav[at] | wav[at + 1] << 8);
    };
    // Hundredths of a decibel become an amplitude factor as 10^(v/2000): -600 gives about 0.501,
    // so the half-scale sample comes out near 8211. The tolerance of 2 covers rounding.
    double expected = 0.5 * std::pow(10.0, -600 / 2000.0) * 32767;
    EXPECT_NEAR(sample(1000, 0), expected, 2);
    EXPECT_NEAR(sample(40000, 1), expected, 2);
    // The 1 s sound fills frames 0 to 44099 of the mix, and the clock ran on to 2 s.
    EXPECT_EQ(sample(44100 + 10, 0), 0);  // the sound is over after its 1 s
}

// The cockpit window plays the device a tick at a time, while the module still starts and stops
// its sounds: what it hears must be what the run's WAV file holds.
TEST(VirtualSoundAudio, mixed_a_tick_at_a_time_while_playing_is_the_whole_runs_mix) {
    uint64_t now = 0;
    VirtualSound device([&] { return now; }, nullptr);
    seam::SoundFormat mono8k{1, 1, 8000, 16000, 2, 16};  // a rate that does not divide 44.1 kHz
    std::vector<uint8_t> ramp(8000);  // half a second rising from silence
    for (size_t i = 0; i < ramp.size(); i += 2) {
        // The largest value is 7998 * 4 = 31992, which still fits 16 bits, so the ramp never
        // wraps. A rising signal shows a slice mixed from the wrong position, which a constant one
        // would hide.
        int16_t v = static_cast<int16_t>(i * 4);
        ramp[i] = static_cast<uint8_t>(v & 0xff);
        ramp[i + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    void* hum = device.create(mono8k, static_cast<uint32_t>(ramp.size()), "Hum");
    void* click = device.create(mono8k, static_cast<uint32_t>(ramp.size()), "Click");
    device.write(hum, 0, ramp.data(), static_cast<uint32_t>(ramp.size()));
    device.write(click, 0, ramp.data(), static_cast<uint32_t>(ramp.size()));
    // At 44.1 kHz a tick is exactly 2450 frames, so the slices meet without a gap or an overlap.
    constexpr uint64_t kTicks = 40, kPerTick = VirtualSound::kMixRate / 18;
    std::vector<int16_t> live(kTicks * kPerTick * 2);
    // The loop variable is also the device's clock. Each turn makes its play and stop calls first,
    // then mixes the slice that ends at this tick.
    for (now = 1; now <= kTicks; ++now) {
        if (now == 3) device.play(hum, true);
        if (now == 5 || now == 30) device.play(click, false);
        // The sound is 9 ticks long, so from tick 3 the hum has gone round twice and is one tick
        // into its third pass. The restart at 26 therefore begins inside the sound, not at its
        // start.
        if (now == 22) device.stop(hum);
        if (now == 26) device.play(hum, true);  // from where it stopped
        device.update();
        uint64_t first = (now - 1) * kPerTick;
        device.mix(first, kPerTick, now * kPerTick, live.data() + first * 2);
    }
    std::vector<int16_t> whole(live.size());
    // The same 40 ticks mixed in one call after everything has happened, so the device must
    // remember past starts and stops and not just its present state.
    device.mix(0, kTicks * kPerTick, kTicks * kPerTick, whole.data());
    EXPECT_EQ(live, whole);
    // Two silent mixes would be equal as well.
    EXPECT_NE(*std::max_element(whole.begin(), whole.end()), 0);  // something played
}

}  // namespace
}  // namespace kestova
