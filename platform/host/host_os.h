// What the bench needs of the operating system: loading a module binary, key states on the panel
// thread, and the simulator's main window.
#pragma once

#include <cstdint>
#include <string>

namespace kestova::host_os {

struct Library {
    void* handle = nullptr;
};

// Loads a module binary; on failure `error` says why.
bool open_library(const std::string& path, Library& library, std::string& error);
void* find_symbol(const Library& library, const char* name);
void close_library(Library& library);

// Presses or releases a virtual key so that the module's key-state query sees it. On Windows
// this sets the thread's keyboard state; elsewhere the bench answers the query itself.
void set_key(int32_t virtual_key, bool down);
int16_t key_state(int32_t virtual_key);

// Windows: creates the simulator's main window (class "FS98MAIN") that the module's sound device
// attaches to. Elsewhere nothing.
void create_main_window();

// Windows: hands the bench's sound device to the recording DirectSound (bench/recording_dsound),
// if that is the dsound.dll this process loads; false with the system's DirectSound, which the
// bench cannot watch. Elsewhere false: the Linux module plays through the seam.
bool attach_sound_recorder(const void* services);

// The platform's name as the timeline reports it.
const char* platform_name();

}  // namespace kestova::host_os
