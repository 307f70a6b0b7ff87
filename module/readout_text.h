// Numbers for readout cells. A readout is asked for its text on every frame, and the C library's
// formatter costs more than the rest of a panel's frame together; a readout's whole number is
// written here instead.
#pragma once

#include <cstdint>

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

}  // namespace kestova::module
