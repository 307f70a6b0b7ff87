// WAV files for tests: well-formed ones of any PCM shape, and the ways real files go wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kestova::test {

inline void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xffff);
    put16(v, x >> 16);
}
inline void put_id(std::vector<uint8_t>& v, const char* id) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(id[i]));
}

struct WavShape {
    uint16_t format_tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t data_bytes = 0;
    uint8_t sample_byte = 0x11;  // every data byte
    bool list_chunk = false;     // an unrelated chunk between format and data
};

inline std::vector<uint8_t> make_wav(const WavShape& s) {
    std::vector<uint8_t> fmt;
    uint16_t align = static_cast<uint16_t>(s.channels * s.bits / 8);
    put16(fmt, s.format_tag);
    put16(fmt, s.channels);
    put32(fmt, s.rate);
    put32(fmt, s.rate * align);
    put16(fmt, align);
    put16(fmt, s.bits);
    if (s.format_tag != 1) put16(fmt, 0);
    std::vector<uint8_t> body;
    put_id(body, "WAVE");
    put_id(body, "fmt ");
    put32(body, static_cast<uint32_t>(fmt.size()));
    body.insert(body.end(), fmt.begin(), fmt.end());
    if (s.list_chunk) {
        put_id(body, "LIST");
        put32(body, 5);
        body.insert(body.end(), {'I', 'N', 'F', 'O', 'x', 0});  // odd size, one pad byte
    }
    put_id(body, "data");
    put32(body, s.data_bytes);
    body.insert(body.end(), s.data_bytes, s.sample_byte);
    std::vector<uint8_t> file;
    put_id(file, "RIFF");
    put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A file of `seconds` seconds, 16-bit mono 22050 Hz unless the shape says otherwise.
inline std::vector<uint8_t> wav_of_seconds(double seconds, WavShape s = {}) {
    s.data_bytes = static_cast<uint32_t>(seconds * s.rate) * s.channels * (s.bits / 8);
    return make_wav(s);
}

inline void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The file a sound loads from, below the simulator folder `root`.
inline std::filesystem::path sound_file(const std::filesystem::path& root, const std::string& name) {
    return root / "Sound" / ("zK37_" + name + ".wav");
}

// A fresh simulator folder for one test; the test runs inside it.
class SimulatorFolder {
public:
    explicit SimulatorFolder(const std::string& name)
        : previous_(std::filesystem::current_path()),
          root_(std::filesystem::temp_directory_path() / ("kestova-test-" + name)) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Sound");
        std::filesystem::current_path(root_);
    }
    ~SimulatorFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(root_);
    }
    const std::filesystem::path& root() const { return root_; }
    void put(const std::string& sound, const std::vector<uint8_t>& bytes) { write_file(sound_file(root_, sound), bytes); }

private:
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace kestova::test
