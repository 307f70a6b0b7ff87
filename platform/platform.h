// What the module needs of the operating system. Gauges call these; only platform/ knows how.
#pragma once

#include <cstdint>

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

}  // namespace kestova::platform
