// Reading the cockpit's own files, the same on every platform. Paths arrive as the simulator
// writes them, relative to its folder with backslashes; on POSIX they become slashes.
#include <cstdio>
#include <cstring>

#include "platform/sound_device.h"

namespace kestova::platform {

File file_open(const char* path) {
    char native[512];
    size_t n = std::strlen(path);
    if (n >= sizeof native) return nullptr;
    for (size_t i = 0; i <= n; ++i) native[i] = path[i];
#if !defined(_WIN32)
    for (size_t i = 0; i < n; ++i)
        if (native[i] == '\\') native[i] = '/';
#endif
    return reinterpret_cast<File>(std::fopen(native, "rb"));
}

uint32_t file_read(File file, void* into, uint32_t bytes) {
    return file ? static_cast<uint32_t>(std::fread(into, 1, bytes, reinterpret_cast<std::FILE*>(file))) : 0;
}

bool file_seek(File file, uint64_t offset) {
    if (!file || offset > 0x7fffffffu) return false;
    return std::fseek(reinterpret_cast<std::FILE*>(file), static_cast<long>(offset), SEEK_SET) == 0;
}

uint64_t file_size(File file) {
    if (!file) return 0;
    auto* f = reinterpret_cast<std::FILE*>(file);
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

void file_close(File file) {
    if (file) std::fclose(reinterpret_cast<std::FILE*>(file));
}

}  // namespace kestova::platform
