// The settings reader and writer on arbitrary file text: no crash, no leak, no read outside the
// text, and a write always reads back as written while leaving the other keys' values alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "state/ini_file.h"
#include "tests/fuzz/ini_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const auto [text, section, key, other_section, other_key] = kestova::fuzz::ini_probes(data, size);

    char buf[9], before_other[9], after_other[9];
    for (size_t room = 1; room <= sizeof buf; ++room) {
        size_t n = kestova::ini::get(text, section, key, "DEF", buf, room);
        if (n >= room || buf[n] != '\0') std::abort();
    }
    kestova::ini::get(text, section, other_key, "DEF", before_other, sizeof before_other);

    std::string written = text;
    kestova::ini::set(written, section, key, "-123");
    kestova::ini::get(written, section, key, "DEF", buf, sizeof buf);
    // A key named "" or a section named "" cannot always be found again; every other write must.
    if (*key && *section && std::string_view(buf) != "-123") std::abort();
    kestova::ini::get(written, section, other_key, "DEF", after_other, sizeof after_other);
    if (std::strcmp(key, other_key) != 0 && *key && *section && std::strcmp(before_other, after_other) != 0)
        std::abort();
    return 0;
}
