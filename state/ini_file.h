// The settings file's text format: a Windows profile (INI) file of [sections] and key=value lines.
// The reader and writer answer the way the Windows profile functions do, on the text of the whole
// file, so that one file serves the Windows and the Linux build alike. Sections and keys match
// without regard to case, the first matching key wins, blanks around keys and values do not count,
// and a write leaves every other line exactly as it was (comments, unknown keys, blank lines).
//
// Install and kill may allocate; nothing here runs on a tick.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestova::ini {

// Copies the value of `key` in `section` (or `fallback` when either is absent) into `out`, cut to
// `out_size - 1` characters and terminated, like the profile read with a buffer of that size.
// Returns the number of characters copied.
size_t get(std::string_view text, std::string_view section, std::string_view key,
           std::string_view fallback, char* out, size_t out_size);

// Sets `key` in `section` to `value`: replaces the value of the key `get` would find, or adds the
// key at the end of the section's lines, or adds the section at the end of the text. New lines use
// the line ending the text already uses (CRLF for an empty text).
void set(std::string& text, std::string_view section, std::string_view key, std::string_view value);

// The whole file, or an empty text when it is missing or unreadable.
std::string load(const char* path);

// Replaces the file with `text` in one step: the new text goes to a temporary file beside it, which
// then takes the old file's place, so an interrupted write leaves either the old or the new file
// whole. Returns false (and leaves the old file) when the folder is missing or the file is
// read-only.
bool store(const char* path, std::string_view text);

namespace testing {
// Makes the next stores stop after writing `bytes` bytes of the temporary file, as a kill cut short
// by a crash or power loss would; a negative count writes normally again.
void interrupt_stores_after(long bytes);
}  // namespace testing

}  // namespace kestova::ini
