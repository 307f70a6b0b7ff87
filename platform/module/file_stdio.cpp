// Reading the cockpit's own files, the same on every platform. Paths arrive as the simulator
// writes them, relative to its folder with backslashes; on POSIX they become slashes.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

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
    // Only a regular file is a sound: a named pipe or a device in its place would hold the
    // install (and the simulator with it) waiting for data that never comes, so it counts as a
    // file that cannot be opened.
#if defined(_WIN32)
    std::FILE* f = std::fopen(native, "rb");
    struct _stat64 st;
    if (f && (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG)) {
        std::fclose(f);
        f = nullptr;
    }
    return reinterpret_cast<File>(f);
#else
    // Opened without waiting, so that a pipe with no writer does not block before it is seen.
    int fd = ::open(native, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return reinterpret_cast<File>(f);
#endif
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
