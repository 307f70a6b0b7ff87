// The settings fuzzers' input: the first byte chooses which sections and keys to probe, the rest
// is the file's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestova::fuzz {

struct IniProbes {
    std::string text;
    const char* section;
    const char* key;
    const char* other_section;
    const char* other_key;
};

// Section and key names the module uses, plus awkward ones.
inline IniProbes ini_probes(const uint8_t* data, size_t size) {
    static const char* const kSections[] = {"EPCP", "epcp", "EFIS CP", "PEDESTAL HANDLES", "", "A"};
    static const char* const kKeys[] = {"batt_switch", "BATT1", "selectedDH", "", "a", "k"};
    const uint8_t pick = data[0];
    return {std::string(reinterpret_cast<const char*>(data + 1), size - 1), kSections[pick % 6],
            kKeys[(pick / 6) % 6], kSections[(pick / 36) % 6], kKeys[(pick / 36 + 1) % 6]};
}

}  // namespace kestova::fuzz
