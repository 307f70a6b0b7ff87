/*
 * Answers key queries from the calling thread's Windows key state, and seeds from the clock.
 */
#include <windows.h>

#include <ctime>

#include "platform/platform.h"

namespace kestova::platform {

int16_t key_state(int32_t virtual_key) { return GetKeyState(virtual_key); }

uint32_t clock_seed() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace kestova::platform
