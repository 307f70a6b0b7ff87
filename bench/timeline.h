// The run's timeline: one JSON object a line, {"tick": N, "kind": "...", ...details}.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kestova::bench {

class Timeline {
public:
    struct Field {
        std::string key;
        std::string json;  // already encoded JSON value
    };

    static Field text(const std::string& key, const std::string& value);
    static Field number(const std::string& key, double value);
    static Field integer(const std::string& key, int64_t value);
    static Field hex(const std::string& key, uint32_t value);

    bool open(const std::string& path, std::string& error);
    void add(uint64_t tick, const char* kind, std::initializer_list<Field> fields);
    void close();
    uint64_t events() const { return events_; }

private:
    std::FILE* file_ = nullptr;
    uint64_t events_ = 0;
};

std::string json_string(const std::string& s);

}  // namespace kestova::bench
