// The settings file as a flight reads and writes it, on arbitrary file text: the index answers as
// the key-by-key read does, a batch of writes reads as the same writes made one by one, and a
// Unicode file's text comes back byte for byte.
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
    char buf[9], other[9];

    // The index, of every section and of the probed one among the cockpit's, reads as `get` does.
    kestova::ini::get(text, section, key, "DEF", buf, sizeof buf);
    const char* const probed[] = {"EFIS CP", section};
    const kestova::ini::Index whole(text), kept(text, probed);
    for (const kestova::ini::Index* index : {&whole, &kept}) {
        index->get(section, key, "DEF", other, sizeof other);
        if (std::strcmp(other, buf) != 0) std::abort();
    }

    // A batch of writes reads as the same writes made one by one. (Not always the same bytes: in
    // a file whose first line ends in a lone CR, a key added just before a lone LF ends in a CR
    // that joins that LF, and the next write one by one then lands after it.)
    std::string one_by_one = text, batched = text;
    kestova::ini::set(one_by_one, section, key, "7");
    kestova::ini::set(one_by_one, other_section, other_key, "8");
    kestova::ini::set_all(batched, {{section, key, "7"}, {other_section, other_key, "8"}});
    const kestova::ini::Index after_batch(batched), after_one_by_one(one_by_one);
    for (const char* s : {section, other_section})
        for (const char* k : {key, other_key}) {
            after_batch.get(s, k, "DEF", buf, sizeof buf);
            after_one_by_one.get(s, k, "DEF", other, sizeof other);
            if (std::strcmp(buf, other) != 0) std::abort();
        }

    // UTF-16 in either byte order, read and written back, is the same bytes (an odd last byte is
    // no character and is dropped).
    const std::string_view even(text.data(), text.size() & ~size_t{1});
    for (bool big : {false, true})
        if (kestova::ini::to_utf16(kestova::ini::from_utf16(even, big), big) != even) std::abort();
    return 0;
}
