/*
 * Provides libraries, keys, a main window and the sound recorder hook through Win32. Keys live in
 * the calling thread's keyboard state, so set_key and key_state must run on the same thread to
 * agree.
 */
#if defined(_WIN32)
#include <windows.h>

#include "platform/host/host_os.h"

namespace kestova::host_os {

bool open_library(const std::string& path, Library& library, std::string& error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        error = "LoadLibrary failed, error " + std::to_string(GetLastError());
        return false;
    }
    library.handle = module;
    return true;
}

void* find_symbol(const Library& library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library.handle), name));
}

void close_library(Library& library) {
    if (library.handle) FreeLibrary(static_cast<HMODULE>(library.handle));
    library.handle = nullptr;
}

void set_key(int32_t virtual_key, bool down) {
    if (virtual_key < 0 || virtual_key >= 256) return;
    BYTE keys[256];
    // The whole 256-byte state is written back below, so a failed read starts from all keys up
    // instead of uninitialised bytes.
    if (!GetKeyboardState(keys)) ZeroMemory(keys, sizeof(keys));
    // 0x80 is the down bit, which GetKeyState returns as the sign of its result.
    keys[virtual_key] = down ? 0x80 : 0x00;
    SetKeyboardState(keys);
}

int16_t key_state(int32_t virtual_key) { return GetKeyState(virtual_key); }

void create_main_window() {
    // Makes repeated calls harmless: the class and the window are created once per process.
    static bool created = false;
    if (created) return;
    created = true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FS98MAIN";
    RegisterClassA(&wc);
    // The sound device code finds this window by its class name. Without WS_VISIBLE it stays
    // hidden.
    CreateWindowA("FS98MAIN", "Kestova bench", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                  wc.hInstance, nullptr);
}

// Succeeds only if the dsound.dll that loads exports the attach function; one without it is
// released again.
bool attach_sound_recorder(const void* services) {
    using Attach = void (*)(const void*);
    HMODULE dsound = LoadLibraryA("dsound.dll");
    if (!dsound) return false;
    auto attach = reinterpret_cast<Attach>(reinterpret_cast<void*>(GetProcAddress(dsound, "kestova_attach_recorder")));
    if (!attach) {
        FreeLibrary(dsound);
        return false;
    }
    // Stays loaded: the module finds it by name when its sound device opens.
    attach(services);
    return true;
}

const char* platform_name() { return "windows"; }

}  // namespace kestova::host_os
#endif
