// Numbers for readout cells. A readout is asked for its text on every frame, and the C library's
// formatter costs more than the rest of a panel's frame together; a readout's whole number is
// written here instead.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// What a readout cell's text in the host's buffer was last made from: N numbers (whole numbers,
// or doubles taken bit for bit), so that any change at all, however small, counts. A readout
// is asked for its text on every frame, though what it shows changes far less often: while the
// buffer already holds the text of these very numbers, neither the working out nor the copy need
// run again. The host owns the buffer and never writes into it, but may hand over a new one (or
// the same memory cleared) when it installs the gauge again: the memo is keyed on the buffer as
// well as on the numbers, and the gauge forgets it at its install.
template <size_t N>
class ReadoutInputs {
public:
    // Whether the readout's buffer holds the text last noted for `now`.
    template <class... V>
    bool same(const host::ElementHeader* readout, V... now) const {
        static_assert(sizeof...(V) == N);
        const uint64_t values[N] = {bits_of(now)...};
        const char* buffer = buffer_of(readout);
        if (!buffer || buffer != buffer_) return false;
        uint64_t differ = 0;
        for (size_t i = 0; i < N; ++i) differ |= values[i] ^ last_[i];
        return differ == 0;
    }
    // Notes that the buffer now holds the text of `now`.
    template <class... V>
    void note(const host::ElementHeader* readout, V... now) {
        static_assert(sizeof...(V) == N);
        buffer_ = buffer_of(readout);
        const uint64_t values[N] = {bits_of(now)...};
        for (size_t i = 0; i < N; ++i) last_[i] = values[i];
    }
    void forget() { buffer_ = nullptr; }

private:
    template <class V>
    static uint64_t bits_of(V value) {
        if constexpr (std::is_floating_point_v<V>)
            return std::bit_cast<uint64_t>(static_cast<double>(value));
        else
            return static_cast<uint64_t>(value);
    }
    static const char* buffer_of(const host::ElementHeader* readout) {
        return readout ? reinterpret_cast<const host::String*>(readout)->text : nullptr;
    }
    const char* buffer_ = nullptr;
    uint64_t last_[N] = {};
};

// The memo of a cell whose every text has a key of its own (see `key`).
class ReadoutMemo : public ReadoutInputs<1> {
public:
    // Whether the readout's buffer already holds the text `key` stands for; if not, notes that it
    // is about to.
    bool holds(const host::ElementHeader* readout, uint64_t key) {
        if (same(readout, key)) return true;
        note(readout, key);
        return false;
    }

    // The key of a text made from one of a cell's forms (a number of the gauge's own) and a whole
    // number.
    static constexpr uint64_t key(uint32_t form, int32_t number) {
        return (static_cast<uint64_t>(form) << 32) | static_cast<uint32_t>(number);
    }
};

}  // namespace kestova::module
