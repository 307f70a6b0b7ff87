#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace kestova::platform {

bool read_file(const char* path, std::string& out) {
    out.clear();
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Only a file on a disk: a pipe or a device where the settings file belongs would hold the
    // install, or fill the memory, instead of giving the defaults.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return false;
    }
    char chunk[4096];
    DWORD n = 0;
    BOOL ok;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &n, nullptr)) && n > 0) out.append(chunk, n);
    CloseHandle(file);
    if (!ok) out.clear();
    return ok != FALSE;
}

bool write_new_file(const char* path, const char* data, size_t size) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    while (ok && size > 0) {
        DWORD n = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(size), &n, nullptr) || n == 0) ok = false;
        else { data += n; size -= n; }
    }
    // The data must be on the disk before the move makes it the settings file.
    ok = FlushFileBuffers(file) && ok;
    return CloseHandle(file) && ok;
}

bool replace_file(const char* from, const char* to) {
    DWORD attributes = GetFileAttributesA(to);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void remove_file(const char* path) { DeleteFileA(path); }

}  // namespace kestova::platform
