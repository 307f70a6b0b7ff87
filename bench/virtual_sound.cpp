/*
 * Stands in for a sound card: it keeps the bytes of each buffer and works out from the tick count
 * whether a buffer still sounds and how far it has come. The module calls it through plain
 * functions that find the device in one process-wide pointer, set by fill_services. Playing,
 * rewinding, stopping and releasing open and close segments, the stretches of time in which a
 * buffer sounds, and write_audio later mixes these into a WAV file. Nothing fires when a sound
 * runs out, so update has to be called regularly for its end to reach the timeline near the right
 * tick.
 */
#include "bench/virtual_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "sound/sound.h"

namespace kestova::bench {
namespace {

// The module's services reach the one device of this process.
VirtualSound* g_device = nullptr;

// Without a device the services still answer: opening gives 0, creating gives null, the status is
// 0 and the rest do nothing.
int32_t svc_open(void*) { return g_device ? g_device->open() : 0; }
void* svc_create(void*, const seam::SoundFormat* format, uint32_t bytes, const char* name) {
    return g_device && format ? g_device->create(*format, bytes, name) : nullptr;
}
void svc_write(void*, void* buffer, uint32_t offset, const void* data, uint32_t bytes) {
    if (g_device) g_device->write(buffer, offset, data, bytes);
}
uint32_t svc_status(void*, void* buffer) { return g_device ? g_device->status(buffer) : 0; }
void svc_rewind(void*, void* buffer) { if (g_device) g_device->rewind(buffer); }
void svc_play(void*, void* buffer, int32_t looped) { if (g_device) g_device->play(buffer, looped != 0); }
void svc_stop(void*, void* buffer) { if (g_device) g_device->stop(buffer); }
void svc_volume(void*, void* buffer, int32_t v) { if (g_device) g_device->set_volume(buffer, v); }
void svc_release(void*, void* buffer) { if (g_device) g_device->release(buffer); }

constexpr uint32_t kOutRate = 44100;
constexpr uint32_t kOutChannels = 2;
constexpr uint32_t kOutBits = 16;

// Gives one sample scaled to the range -1 to 1. A position outside the data or an unsupported
// sample size gives 0, so the mixer needs no bounds checks of its own.
double sample_at(const VirtualSound::Buffer& b, uint64_t frame, uint32_t channel) {
    const seam::SoundFormat& f = b.format;
    uint32_t bytes_per_sample = f.bits_per_sample / 8;
    uint64_t at = frame * f.block_align + static_cast<uint64_t>(channel) * bytes_per_sample;
    if (bytes_per_sample == 0 || at + bytes_per_sample > b.data.size()) return 0;
    const uint8_t* p = b.data.data() + at;
    switch (f.bits_per_sample) {
        // 8-bit WAV samples are unsigned with their middle at 128: 0 gives -1.0 and 128 gives 0.
        case 8: return (p[0] - 128) / 128.0;
        case 16: return static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0;
        case 24: {
            // The three bytes go into the top of the 32-bit word, so that their sign bit becomes
            // its sign bit: 00 00 80 gives 0x80000000, which is -1.0.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            return v / 2147483648.0;
        }
        case 32: {
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                             static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
            return v / 2147483648.0;
        }
        default: return 0;
    }
}

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

VirtualSound::VirtualSound(std::function<uint64_t()> now, Timeline* timeline)
    : now_(std::move(now)), timeline_(timeline) {}

VirtualSound::~VirtualSound() {
    // A later device may have taken over the pointer; it must then keep it.
    if (g_device == this) g_device = nullptr;
}

void VirtualSound::fill_services(seam::PlatformServices& s) {
    // The device that filled the services last receives the calls, even those made through
    // services filled by another.
    g_device = this;
    s.sound_open = &svc_open;
    s.sound_create = &svc_create;
    s.sound_write = &svc_write;
    s.sound_status = &svc_status;
    s.sound_rewind = &svc_rewind;
    s.sound_play = &svc_play;
    s.sound_stop = &svc_stop;
    s.sound_set_volume = &svc_volume;
    s.sound_release = &svc_release;
}

void VirtualSound::report(const char* kind, const Buffer& b, const char* key, const std::string& value) {
    if (timeline_) timeline_->add(now_(), kind, {Timeline::text("name", b.name), Timeline::text(key, value)});
}

// A handle is the buffer's index plus one, so null is never valid and handles outlast a
// reallocation of the vector. The Buffer pointer returned here does not: use it before anything is
// added to buffers_.
VirtualSound::Buffer* VirtualSound::at(void* handle) {
    auto i = reinterpret_cast<uintptr_t>(handle);
    if (i == 0 || i > buffers_.size() || buffers_[i - 1].released) return nullptr;
    return &buffers_[i - 1];
}

// The playing flag alone is not enough, as it stays set after a sound has run out until some call
// notices.
bool VirtualSound::still_playing(const Buffer& b, uint64_t now) const {
    if (!b.playing) return false;
    if (b.looping) return true;
    uint64_t elapsed = now >= b.start_tick ? now - b.start_tick : 0;
    // Exact in ticks: played bytes x 18 against the buffer's length x 18.
    return b.start_offset * kTicksPerSecond + elapsed * b.format.average_bytes_per_second <
           b.data.size() * kTicksPerSecond;
}

uint64_t VirtualSound::offset_at(const Buffer& b, uint64_t now) const {
    if (!b.playing || b.data.empty()) return b.position;
    uint64_t elapsed = now >= b.start_tick ? now - b.start_tick : 0;
    // Multiplied before dividing, so the rounding does not add up over ticks: at 8000 bytes a
    // second, 9 ticks give 4000 bytes, not 9 times 444.
    uint64_t offset = b.start_offset + elapsed * b.format.average_bytes_per_second / kTicksPerSecond;
    if (b.looping) return offset % b.data.size();
    return std::min<uint64_t>(offset, b.data.size());
}

void VirtualSound::close_segment(size_t index, uint64_t now) {
    // Segments closed earlier keep their end; only one still marked kOpen is changed.
    for (Segment& s : segments_)
        if (s.buffer == index && s.end_tick == kOpen) s.end_tick = now;
}

void VirtualSound::update() {
    uint64_t now = now_();
    for (size_t i = 0; i < buffers_.size(); ++i) {
        Buffer& b = buffers_[i];
        if (b.released || !b.playing || still_playing(b, now)) continue;
        b.playing = false;
        // The position stays at the end, so playing once again does nothing until a rewind, while
        // a looped play wraps to the start.
        b.position = b.data.size();
        close_segment(i, now);
        report("sound-stop", b, "reason", "ended");
    }
}

// DirectSound buffers carry no name. The cockpit loads its sounds in catalogue order, skipping
// a sound whose file is missing, and makes each buffer N tenths of a second long: the buffer is
// the next catalogue sound whose file is in the Sound folder and whose length gives its size.
std::string VirtualSound::catalogue_name(const seam::SoundFormat& format, uint32_t bytes) {
    // The search goes on from the row after the last match, so sounds of equal length get their
    // names in loading order. A buffer that matches no row leaves the place unchanged.
    for (uint32_t i = next_row_; i < sound::kSoundCount; ++i) {
        const sound::SoundRow& row = sound::kSoundRows[i];
        // Tenths of a second to bytes: 22050 bytes a second and 15 tenths give 33075. The product
        // is taken in 64 bits so that it cannot overflow.
        uint64_t length = uint64_t{format.average_bytes_per_second} * row.tenths / 10;
        std::error_code ec;
        std::string file = std::string("Sound/zK37_") + row.file_name + ".wav";
        if (length != bytes || !std::filesystem::exists(file, ec)) continue;
        next_row_ = i + 1;
        return row.file_name;
    }
    return "unnamed";
}

int32_t VirtualSound::open() {
    if (!available_) return 0;
    // The module loads its sounds anew after opening, so the naming starts again at the first row.
    next_row_ = 0;
    ++opens_;
    return 1;
}

void* VirtualSound::create(const seam::SoundFormat& format, uint32_t bytes, const char* name) {
    if (!available_ || bytes == 0) return nullptr;
    Buffer b;
    std::string base = name && *name ? name : catalogue_name(format, bytes);
    b.name = base;
    // Live names are kept distinct: a second "horn" becomes "horn#2", a third "horn#3". find
    // passes over released buffers, so their names can be taken again.
    for (int n = 2; find(b.name); ++n) b.name = base + "#" + std::to_string(n);
    b.format = format;
    b.data.assign(bytes, 0);
    buffers_.push_back(std::move(b));
    return reinterpret_cast<void*>(static_cast<uintptr_t>(buffers_.size()));
}

void VirtualSound::write(void* handle, uint32_t offset, const void* data, uint32_t bytes) {
    Buffer* b = at(handle);
    // Comparing with the room left, rather than adding offset and bytes, cannot wrap around. A
    // write that does not fit is dropped whole.
    if (!b || !data || offset > b->data.size() || bytes > b->data.size() - offset) return;
    std::memcpy(b->data.data() + offset, data, bytes);
}

uint32_t VirtualSound::status(void* handle) {
    Buffer* b = at(handle);
    if (!b || !still_playing(*b, now_())) return 0;
    return kStatusPlaying | (b->looping ? kStatusLooping : 0);
}

void VirtualSound::rewind(void* handle) {
    Buffer* b = at(handle);
    if (!b) return;
    uint64_t now = now_();
    if (still_playing(*b, now)) {
        // A rewind while playing carries on from the start.
        size_t index = static_cast<size_t>(b - buffers_.data());
        // The old segment ends and a new one begins on the same tick, so the mix jumps to the
        // start of the buffer. This neither counts as a start nor enters the timeline.
        close_segment(index, now);
        b->start_tick = now;
        b->start_offset = 0;
        segments_.push_back(Segment{index, now, 0, kOpen, b->looping});
    }
    b->position = 0;
}

void VirtualSound::play(void* handle, bool looped) {
    Buffer* b = at(handle);
    if (!b) return;
    uint64_t now = now_();
    if (still_playing(*b, now)) {
        b->looping = looped;  // a play request on a playing buffer only changes its looping
        return;
    }
    size_t index = static_cast<size_t>(b - buffers_.data());
    if (b->playing) {
        // It ran out between two ticks and nobody noticed yet.
        close_segment(index, now);
        report("sound-stop", *b, "reason", "ended");
    }
    // Nothing is left to play once, so no segment opens and no start is counted. The flag is
    // cleared because the block above may have found it still set.
    if (b->position >= b->data.size() && !looped) {
        b->playing = false;
        return;
    }
    b->playing = true;
    b->looping = looped;
    b->start_tick = now;
    // A looped play from the end begins at 0 through the remainder; the max keeps the divisor from
    // being zero.
    b->start_offset = b->position % std::max<size_t>(b->data.size(), 1);
    ++b->starts;
    segments_.push_back(Segment{index, now, b->start_offset, kOpen, looped});
    report("sound-start", *b, "mode", looped ? "looped" : "once");
}

void VirtualSound::stop(void* handle) {
    Buffer* b = at(handle);
    if (!b) return;
    uint64_t now = now_();
    // A sound that ran out by itself is not reported as stopped; its flag stays set, and update or
    // the next play enters it as ended.
    if (!still_playing(*b, now)) return;
    // Must come before the flag is cleared, since offset_at returns the old position for a buffer
    // that is not playing.
    b->position = offset_at(*b, now);
    b->playing = false;
    close_segment(static_cast<size_t>(b - buffers_.data()), now);
    report("sound-stop", *b, "reason", "stopped");
}

void VirtualSound::set_volume(void* handle, int32_t hundredths_db) {
    // From silence at -100 dB up to the unchanged level at 0; the volume can only lower a sound.
    if (Buffer* b = at(handle)) b->volume = std::clamp(hundredths_db, -10000, 0);
}

void VirtualSound::release(void* handle) {
    Buffer* b = at(handle);
    if (!b) return;
    uint64_t now = now_();
    if (still_playing(*b, now)) {
        close_segment(static_cast<size_t>(b - buffers_.data()), now);
        report("sound-stop", *b, "reason", "released");
    }
    b->playing = false;
    b->released = true;  // the samples stay for the run's audio file
}

uint32_t VirtualSound::live_count() const {
    uint32_t n = 0;
    for (const Buffer& b : buffers_) n += !b.released;
    return n;
}

const VirtualSound::Buffer* VirtualSound::find(const std::string& name) const {
    for (const Buffer& b : buffers_)
        if (!b.released && b.name == name) return &b;
    return nullptr;
}

bool VirtualSound::playing(const std::string& name) const {
    const Buffer* b = find(name);
    return b && still_playing(*b, now_());
}

uint64_t VirtualSound::starts_of(const std::string& name) const {
    uint64_t n = 0;
    // Released buffers count too, so the total for a name survives a release and a new buffer
    // under the same name.
    for (const Buffer& b : buffers_)
        if (b.name == name) n += b.starts;
    return n;
}

uint64_t VirtualSound::total_starts() const {
    uint64_t n = 0;
    for (const Buffer& b : buffers_) n += b.starts;
    return n;
}

// Fills `samples` with `count` stereo frames from output frame `first` on; the caller provides
// room for two values a frame. `end_frame` is where the run ends, and with it every segment still
// open.
void VirtualSound::mix(uint64_t first, uint64_t count, uint64_t end_frame, int16_t* samples) const {
    // Every segment that overlaps the block adds its resampled samples.
    std::vector<double> sum(count * kOutChannels, 0.0);
    const uint64_t frames = end_frame;
    for (const Segment& s : segments_) {
        const Buffer& b = buffers_[s.buffer];
        const seam::SoundFormat& fmt = b.format;
        if (fmt.block_align == 0 || fmt.samples_per_second == 0 || b.data.empty()) continue;
        uint64_t src_frames = b.data.size() / fmt.block_align;
        if (src_frames == 0) continue;
        // One tick is 2450 output frames. Start and end are converted alike, so a segment that
        // begins on the tick another ends on leaves neither gap nor overlap.
        uint64_t seg_start = s.start_tick * kOutRate / kTicksPerSecond;
        uint64_t seg_end = s.end_tick == kOpen ? frames : std::min(frames, s.end_tick * kOutRate / kTicksPerSecond);
        double start_frame = static_cast<double>(s.start_offset / fmt.block_align);
        if (!s.looped) {
            // A sound played once ends with its buffer.
            double left = (src_frames - std::min<double>(start_frame, src_frames)) * kOutRate /
                          fmt.samples_per_second;
            seg_end = std::min<uint64_t>(seg_end, seg_start + static_cast<uint64_t>(left));
        }
        uint64_t from = std::max(first, seg_start), to = std::min(first + count, seg_end);
        if (from >= to) continue;
        // Hundredths of a decibel to a factor: -600 gives about 0.5, 0 gives 1.
        double gain = std::pow(10.0, b.volume / 2000.0);
        double step = static_cast<double>(fmt.samples_per_second) / kOutRate;
        for (uint64_t j = from; j < to; ++j) {
            // Counted from the segment's start, not the block's, so a sound runs on without a seam
            // from block to block. An 11025 Hz source moves 0.25 frames a step: the second output
            // frame takes three quarters of source frame 0 and one quarter of frame 1.
            double pos = start_frame + (j - seg_start) * step;
            uint64_t i0 = static_cast<uint64_t>(pos);
            double frac = pos - static_cast<double>(i0);
            uint64_t i1 = i0 + 1;
            // A loop blends its last frame into its first; a sound played once holds its last
            // frame.
            if (s.looped) {
                i0 %= src_frames;
                i1 %= src_frames;
            } else if (i1 >= src_frames) {
                i1 = src_frames - 1;
            }
            for (uint32_t c = 0; c < kOutChannels; ++c) {
                // A mono source goes to both sides; of more than two channels the first two are
                // used.
                uint32_t src_c = fmt.channels >= 2 ? c : 0;
                double v = sample_at(b, i0, src_c) * (1 - frac) + sample_at(b, i1, src_c) * frac;
                sum[(j - first) * kOutChannels + c] += v * gain;
            }
        }
    }
    for (uint64_t k = 0; k < count * kOutChannels; ++k) {
        // Limited after summing, so that loud sounds together clip instead of overflowing the
        // 16-bit sample.
        double v = std::clamp(sum[k], -1.0, 1.0) * 32767.0;
        samples[k] = static_cast<int16_t>(std::lround(v));
    }
}

bool VirtualSound::write_audio(const std::string& path, uint64_t end_tick, std::string& error) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    const uint64_t total_frames = end_tick * kOutRate / kTicksPerSecond;
    // WAV sizes are 32-bit fields, so a longer run is cut off at 1073741812 frames, about 6.7
    // hours, instead of wrapping them.
    const uint64_t max_frames = (0xFFFFFFFFull - 44) / (kOutChannels * kOutBits / 8);
    const uint64_t frames = std::min(total_frames, max_frames);
    uint8_t header[44] = {};
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out the first 8 of the 44 header bytes: 36 plus the data.
    put32(header + 4, static_cast<uint32_t>(36 + frames * 4));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    put16(header + 20, 1);
    put16(header + 22, kOutChannels);
    put32(header + 24, kOutRate);
    put32(header + 28, kOutRate * kOutChannels * kOutBits / 8);
    put16(header + 32, kOutChannels * kOutBits / 8);
    put16(header + 34, kOutBits);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, static_cast<uint32_t>(frames * 4));
    std::fwrite(header, 1, sizeof header, f);

    // One second at a time.
    constexpr uint64_t kBlock = kOutRate;
    // Blocks keep the memory use independent of the length of the run.
    std::vector<int16_t> mixed(kBlock * kOutChannels);
    std::vector<uint8_t> out(kBlock * 4);
    for (uint64_t first = 0; first < frames; first += kBlock) {
        uint64_t count = std::min(kBlock, frames - first);
        mix(first, count, frames, mixed.data());
        // Written byte by byte, the samples are little-endian on any host, as WAV requires.
        for (uint64_t k = 0; k < count * kOutChannels; ++k) put16(out.data() + 2 * k, static_cast<uint16_t>(mixed[k]));
        std::fwrite(out.data(), 1, count * 4, f);
    }
    // Closing flushes what is still buffered, so a full disk may show only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace kestova::bench
