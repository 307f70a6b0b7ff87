// Numbers for readout cells. A readout is asked for its text on every frame, and the C library's
// formatter costs more than the rest of a panel's frame together; a readout's whole number is
// written here instead.
#pragma once

#include <cstdint>

#include "module/host_interface.h"

namespace kestova::module {

// Writes `value` right-aligned in at least `width` characters, as printf's "%*d" does, and
// returns the end (nothing is terminated). `out` takes max(width, 11) characters.
inline char* put_int(char* out, int32_t value, int width) {
    char digits[10];
    int n = 0;
    // Counted in unsigned so that the most negative value has a magnitude too.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = n + (value < 0 ? 1 : 0);
    for (int i = length; i < width; ++i) *out++ = ' ';
    if (value < 0) *out++ = '-';
    while (n > 0) *out++ = digits[--n];
    return out;
}

// What a readout cell last wrote into the host's text buffer. A readout is asked for its text on
// every frame, though its number changes far less often: while the text it would write is already
// in the buffer, neither the formatting nor the copy need run again. The host owns the buffer and
// never writes into it, but may hand over a new one when it installs the gauge again: the memo is
// keyed on the buffer as well as on the text, and the gauge forgets it at its install.
class ReadoutMemo {
public:
    // Whether the readout's buffer already holds the text `key` stands for (a key for each text
    // the cell can show); if not, notes that it is about to.
    bool holds(const host::ElementHeader* readout, uint64_t key) {
        const char* buffer = readout ? reinterpret_cast<const host::String*>(readout)->text : nullptr;
        if (buffer && buffer == buffer_ && key == key_) return true;
        buffer_ = buffer;
        key_ = key;
        return false;
    }
    void forget() { buffer_ = nullptr; }

    // The key of a text made from one of a cell's forms (a number of the gauge's own) and a whole
    // number.
    static constexpr uint64_t key(uint32_t form, int32_t number) {
        return (static_cast<uint64_t>(form) << 32) | static_cast<uint32_t>(number);
    }

private:
    const char* buffer_ = nullptr;
    uint64_t key_ = 0;
};

}  // namespace kestova::module
