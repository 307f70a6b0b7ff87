// The settings file's text format: a Windows profile (INI) file of [sections] and key=value lines.
// The reader and writer answer the way the Windows profile functions do, on the text of the whole
// file, so that one file serves the Windows and the Linux build alike. Sections and keys match
// without regard to case, the first matching key wins, blanks around keys and values do not count,
// and a write leaves every other line exactly as it was (comments, unknown keys, blank lines).
//
// Install and kill may allocate; nothing here runs on a tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// One write of a batch: `set_all` applies a batch as the same `set` calls one after the other
// would, in one pass over the text: the same text, and where a file mixes lone CR and LF line
// endings (where one write's new line can join the next line's ending), the same reads.
struct Write {
    std::string section, key, value;
};
void set_all(std::string& text, const std::vector<Write>& writes);

// The reads of a whole text at once: found once, then each key in constant time. `get` answers as
// the free function does on the same text, which must outlive the index and not change.
class Index {
public:
    // With `sections`, only the keys of those sections are kept (any other section answers with
    // the fallback): a file that also holds other programs' sections costs only their reading.
    explicit Index(std::string_view text, std::span<const char* const> sections = {});
    size_t get(std::string_view section, std::string_view key, std::string_view fallback, char* out,
               size_t out_size) const;

private:
    struct Found {
        bool has_value;
        size_t begin, end;
    };
    std::string_view text_;
    std::unordered_map<std::string, Found> keys_;
};

// How the file's text is stored: bytes as they are (ANSI, or UTF-8 whose byte-order mark stays in
// the text), or UTF-16 with its byte-order mark, as a Windows editor saves "Unicode". The text is
// edited as UTF-8 and goes back in the file's own encoding.
enum class Encoding : uint8_t { Bytes, Utf16Le, Utf16Be };

struct Contents {
    std::string text;
    Encoding encoding = Encoding::Bytes;
};

// The whole file, or an empty text when it is missing or unreadable.
Contents load_file(const char* path);
std::string load(const char* path);

// Replaces the file with `text` in one step: the new text goes to a temporary file beside it, which
// then takes the old file's place, so an interrupted write leaves either the old or the new file
// whole. Returns false (and leaves the old file) when the folder is missing or the file is
// read-only.
bool store(const char* path, std::string_view text, Encoding encoding = Encoding::Bytes);

// The temporary file a write cut short by a crash leaves beside the file: `store` ignores it, and
// the next flight takes it away.
void remove_leftover(const char* path);

// UTF-16 to UTF-8 and back, losslessly: a surrogate without its pair travels as the three bytes
// its code would take, so a damaged file comes back byte for byte.
std::string from_utf16(std::string_view bytes, bool big_endian);
std::string to_utf16(std::string_view text, bool big_endian);

namespace testing {
// Makes the next stores stop after writing `bytes` bytes of the temporary file, as a kill cut short
// by a crash or power loss would; a negative count writes normally again.
void interrupt_stores_after(long bytes);
// How many times a file has been replaced since the process started.
long stores();
}  // namespace testing

}  // namespace kestova::ini
