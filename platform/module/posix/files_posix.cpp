#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace kestova::platform {
namespace {

// The module's paths are written the Windows way (".\Gauges\Kestova.ini").
std::string native(const char* path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

}  // namespace

bool read_file(const char* path, std::string& out) {
    out.clear();
    // Not waiting at the open, and only a regular file: a pipe or a device where the settings
    // file belongs would hold the install, or fill the memory, instead of giving the defaults.
    int fd = ::open(native(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0) out.clear();
    return n == 0;
}

bool write_new_file(const char* path, const char* data, size_t size) {
    int fd = ::open(native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) ok = false;
        else { data += n; size -= static_cast<size_t>(n); }
    }
    // The data must be on the disk before the rename makes it the settings file.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

bool replace_file(const char* from, const char* to) {
    const std::string target = native(to);
    // rename() would replace a file without write permission; the settings file's owner made it
    // read-only on purpose, as Windows' read-only attribute.
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return std::rename(native(from).c_str(), target.c_str()) == 0;
}

void remove_file(const char* path) { ::unlink(native(path).c_str()); }

}  // namespace kestova::platform
