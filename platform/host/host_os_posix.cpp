/*
 * Loads libraries with dlopen and keeps the keyboard as a table in this process: set_key writes an
 * entry, key_state reads it back, and codes outside 0 to 255 are ignored or read as up.
 */
#if !defined(_WIN32)
#include <dlfcn.h>

#include <array>

#include "platform/host/host_os.h"

namespace kestova::host_os {
namespace {
std::array<bool, 256> g_keys{};
}

bool open_library(const std::string& path, Library& library, std::string& error) {
    // RTLD_NOW resolves undefined functions during the load, so a missing one is reported here,
    // not at its first call.
    library.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library.handle) {
        const char* why = dlerror();
        error = why ? why : "cannot load";
        return false;
    }
    return true;
}

void* find_symbol(const Library& library, const char* name) { return dlsym(library.handle, name); }

void close_library(Library& library) {
    if (library.handle) dlclose(library.handle);
    library.handle = nullptr;
}

void set_key(int32_t virtual_key, bool down) {
    if (virtual_key >= 0 && virtual_key < 256) g_keys[virtual_key] = down;
}

int16_t key_state(int32_t virtual_key) {
    if (virtual_key < 0 || virtual_key >= 256) return 0;
    // As 16 bits, -128 is 0xFF80: the high bit is set, so a caller testing for a negative value
    // sees the key down.
    return g_keys[virtual_key] ? static_cast<int16_t>(-128) : 0;
}

void create_main_window() {}

bool attach_sound_recorder(const void*) { return false; }

const char* platform_name() { return "linux"; }

}  // namespace kestova::host_os
#endif
