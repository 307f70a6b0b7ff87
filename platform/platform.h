// What the module needs of the operating system. Gauges call these; only platform/ knows how.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestova::platform {

// Virtual-key codes of the keys the cockpit reads.
enum VirtualKey : int32_t {
    kKeyControl = 0x11,
    kKeySpace = 0x20,
};

// Windows key-state semantics: negative (high bit set) while the key is down.
int16_t key_state(int32_t virtual_key);
inline bool key_down(int32_t virtual_key) { return key_state(virtual_key) < 0; }

// Seed for the pseudo-random generator; differs from run to run.
uint32_t clock_seed();

// Files, for the settings file only. Paths may separate folders with '\\' or '/'.
// The whole file into `out`; false (and `out` empty) when it is missing or unreadable.
bool read_file(const char* path, std::string& out);
// A new file holding `size` bytes, flushed to the disk before this returns; false on any failure.
bool write_new_file(const char* path, const char* data, size_t size);
// Moves `from` into the place of `to` in one step, replacing it. False when `to` is read-only
// (a read-only settings file is left alone) or the move fails.
bool replace_file(const char* from, const char* to);
void remove_file(const char* path);

}  // namespace kestova::platform
