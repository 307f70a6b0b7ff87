// The bench's sound device: plays the module's buffers against the simulated clock. A buffer
// counts as playing for exactly its length in simulated time (or until stopped, when looped), so
// that the cockpit's "still playing" rules behave as they would on a real device. Starts and stops
// go to the timeline, and everything played can be mixed into one WAV file of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/timeline.h"
#include "module/seam.h"

namespace kestova::bench {

class VirtualSound {
public:
    static constexpr uint32_t kTicksPerSecond = 18;
    static constexpr uint32_t kStatusPlaying = 0x1;
    static constexpr uint32_t kStatusLooping = 0x4;

    struct Buffer {
        std::string name;  // the sound's name; a second live buffer of the same name gets "#2"
        seam::SoundFormat format{};
        std::vector<uint8_t> data;
        int32_t volume = 0;  // hundredths of a decibel
        bool playing = false;
        bool looping = false;
        bool released = false;
        uint64_t start_tick = 0;    // when the current play began
        uint64_t start_offset = 0;  // byte position it began from
        uint64_t position = 0;      // byte position while stopped
        uint64_t starts = 0;
    };

    // `now` gives the simulated time in ticks of 1/18 s; `timeline` may be null.
    VirtualSound(std::function<uint64_t()> now, Timeline* timeline);
    ~VirtualSound();
    VirtualSound(const VirtualSound&) = delete;
    VirtualSound& operator=(const VirtualSound&) = delete;

    // Puts this device into the module's platform services (one device per process).
    void fill_services(seam::PlatformServices& services);
    // With no device, opening fails and the cockpit stays silent.
    void set_available(bool available) { available_ = available; }

    // Ends the non-looped sounds that have run out; call once a tick, before the gauges.
    void update();

    uint32_t opens() const { return opens_; }
    uint32_t live_count() const;
    const std::vector<Buffer>& buffers() const { return buffers_; }
    // The live buffer of that name, or null.
    const Buffer* find(const std::string& name) const;
    bool playing(const std::string& name) const;
    // Starts of that name so far (released buffers included).
    uint64_t starts_of(const std::string& name) const;
    uint64_t total_starts() const;

    static constexpr uint32_t kMixRate = 44100;
    static constexpr uint32_t kMixChannels = 2;
    // Mixes what plays during output frames [first, first + count) at kMixRate into `samples`
    // (16-bit, left and right interleaved); a sound still playing runs to `end_frame`.
    void mix(uint64_t first, uint64_t count, uint64_t end_frame, int16_t* samples) const;
    // Mixes everything played from tick 0 to `end_tick` into a 44.1 kHz 16-bit stereo WAV file.
    bool write_audio(const std::string& path, uint64_t end_tick, std::string& error) const;

    // The device operations, as the module calls them.
    int32_t open();
    void* create(const seam::SoundFormat& format, uint32_t bytes, const char* name);
    void write(void* buffer, uint32_t offset, const void* data, uint32_t bytes);
    uint32_t status(void* buffer);
    void rewind(void* buffer);
    void play(void* buffer, bool looped);
    void stop(void* buffer);
    void set_volume(void* buffer, int32_t hundredths_db);
    void release(void* buffer);

private:
    struct Segment {
        size_t buffer;
        uint64_t start_tick;
        uint64_t start_offset;
        uint64_t end_tick;  // kOpen while still playing
        bool looped;
    };
    static constexpr uint64_t kOpen = ~uint64_t{0};

    Buffer* at(void* handle);
    bool still_playing(const Buffer& b, uint64_t now) const;
    uint64_t offset_at(const Buffer& b, uint64_t now) const;
    void close_segment(size_t index, uint64_t now);
    void report(const char* kind, const Buffer& b, const char* key, const std::string& value);
    std::string catalogue_name(const seam::SoundFormat& format, uint32_t bytes);

    std::function<uint64_t()> now_;
    Timeline* timeline_;
    bool available_ = true;
    uint32_t opens_ = 0;
    uint32_t next_row_ = 0;  // where the next unnamed buffer's catalogue search begins
    std::vector<Buffer> buffers_;  // handle = index + 1
    std::vector<Segment> segments_;
};

}  // namespace kestova::bench
