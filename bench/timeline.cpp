/*
 * Encodes events as lines of JSON and writes them to a file. The static helpers return a key with
 * its value already encoded, and add joins those values as they are, so a Field built by hand must
 * hold valid JSON. An event added while no file is open is counted but not written.
 */
#include "bench/timeline.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kestova::bench {

std::string json_string(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned, bytes from 0x80 up do not pass for control characters and go out
    // unchanged, which keeps UTF-8 text whole.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

Timeline::Field Timeline::text(const std::string& key, const std::string& value) {
    return {key, json_string(value)};
}

Timeline::Field Timeline::number(const std::string& key, double value) {
    // JSON has no literal for these values, so they go out as strings.
    if (!std::isfinite(value)) return {key, json_string(std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"))};
    // The shortest text that reads back as the same double: the two binaries' timelines are
    // compared exactly, so a difference in the last bit must show.
    char buf[40];
    // 0.1 already reads back at 10 digits, 1/3 needs 16, and 17 are enough for any double.
    for (int digits = 10; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return {key, buf};
}

Timeline::Field Timeline::integer(const std::string& key, int64_t value) {
    return {key, std::to_string(value)};
}

Timeline::Field Timeline::hex(const std::string& key, uint32_t value) {
    char buf[16];
    // Padded to at least five digits: 0x2A becomes "0x0002a".
    std::snprintf(buf, sizeof buf, "0x%05x", value);
    return {key, json_string(buf)};
}

bool Timeline::open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void Timeline::add(uint64_t tick, const char* kind, std::initializer_list<Field> fields) {
    ++events_;
    if (!file_) return;
    std::string line = "{\"tick\":" + std::to_string(tick) + ",\"kind\":" + json_string(kind);
    for (const Field& f : fields) {
        line += ',';
        line += json_string(f.key);
        line += ':';
        line += f.json;
    }
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), file_);
}

void Timeline::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace kestova::bench
