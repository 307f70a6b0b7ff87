#include "state/ini_file.h"

#include <algorithm>

#include "platform/platform.h"

namespace kestova::ini {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim(std::string_view s) {
    size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// One line of the text: [begin, end) without its line ending; `next` is where the next line starts.
// A line ends at CRLF, LF, or a carriage return on its own, as the profile functions read it.
struct Line {
    size_t begin, end, next;
};

Line line_at(std::string_view text, size_t pos) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) return {pos, text.size(), text.size()};
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    return {pos, end, next};
}

// A UTF-8 byte-order mark some editors put in front of the first section.
size_t text_start(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

// A section header's name, or false when the line is not one.
bool section_name(std::string_view line, std::string_view& name) {
    std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return false;
    size_t close = t.find(']');
    name = trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// A line inside a section is a key: "key=value", or a bare "key" that holds no value (it reads as
// absent, and a write gives it its value in place, as the profile functions do).
struct KeyLine {
    std::string_view key;
    bool has_value;
    size_t value_begin, value_end;  // offsets in the text, after trimming; for a bare key, its end
};

KeyLine key_line(std::string_view text, const Line& l) {
    std::string_view line = text.substr(l.begin, l.end - l.begin);
    KeyLine out;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        out.key = trim(line);
        out.has_value = false;
        out.value_begin = out.value_end =
            out.key.empty() ? l.end : static_cast<size_t>(out.key.data() + out.key.size() - text.data());
        return out;
    }
    out.key = trim(line.substr(0, eq));
    out.has_value = true;
    std::string_view rest = line.substr(eq + 1);
    size_t first = rest.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        out.value_begin = out.value_end = l.begin + eq + 1 + rest.size();
    } else {
        size_t last = rest.find_last_not_of(kBlanks);
        out.value_begin = l.begin + eq + 1 + first;
        out.value_end = l.begin + eq + 1 + last + 1;
    }
    return out;
}

// A value in matching quotes ("1" or '1') reads without them, blanks inside kept.
std::string_view unquote(std::string_view v) {
    if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Where a key lives, or where it would go.
struct Place {
    bool section_found = false;
    bool key_found = false;
    KeyLine key;
    size_t section_end = 0;  // just after the last non-blank line of the first matching section
};

// Only the first section of a name counts; a later one of the same name is invisible to reads
// and writes alike, as it is to the profile functions.
Place find(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    section = trim(section);
    key = trim(key);
    for (size_t pos = text_start(text); pos < text.size();) {
        Line l = line_at(text, pos);
        std::string_view line = text.substr(l.begin, l.end - l.begin);
        std::string_view name;
        if (section_name(line, name)) {
            if (place.section_found) return place;
            if (same_name(name, section)) {
                place.section_found = true;
                place.section_end = l.next;
            }
        } else if (place.section_found) {
            KeyLine k = key_line(text, l);
            if (!k.key.empty() && same_name(k.key, key)) {
                place.key_found = true;
                place.key = k;
                return place;
            }
            if (!trim(line).empty()) place.section_end = l.next;
        }
        pos = l.next;
    }
    return place;
}

// Ends the text's last line unless it already ends.
void end_last_line(std::string& text, std::string_view eol) {
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text.append(eol);
}

// The line ending the text already uses (its first one); CRLF for a text without one.
std::string_view line_ending_of(std::string_view text) {
    size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return "\r\n";
    if (text[end] == '\n') return "\n";
    return (end + 1 < text.size() && text[end + 1] == '\n') ? "\r\n" : "\r";
}

long g_interrupt_after = -1;

}  // namespace

size_t get(std::string_view text, std::string_view section, std::string_view key,
           std::string_view fallback, char* out, size_t out_size) {
    if (out_size == 0) return 0;
    // The default loses its trailing blanks, as the profile read treats it.
    std::string_view value = fallback.substr(0, fallback.find_last_not_of(kBlanks) + 1);
    Place place = find(text, section, key);
    if (place.key_found && place.key.has_value)
        value = text.substr(place.key.value_begin, place.key.value_end - place.key.value_begin);
    value = unquote(value);
    size_t n = std::min(value.size(), out_size - 1);
    std::copy_n(value.data(), n, out);
    out[n] = '\0';
    return n;
}

void set(std::string& text, std::string_view section, std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    Place place = find(text, section, key);
    if (place.key_found) {
        std::string replacement(place.key.has_value ? "" : "=");
        replacement.append(value);
        text.replace(place.key.value_begin, place.key.value_end - place.key.value_begin, replacement);
        return;
    }
    const std::string eol(line_ending_of(text));
    std::string line;
    line.append(key).append("=").append(value).append(eol);
    if (place.section_found) {
        size_t at = place.section_end;
        // The section's last line may be the file's last, without a line ending.
        if (at == text.size()) {
            end_last_line(text, eol);
            at = text.size();
        }
        text.insert(at, line);
        return;
    }
    end_last_line(text, eol);
    text.append("[").append(section).append("]").append(eol).append(line);
}

std::string load(const char* path) {
    std::string text;
    platform::read_file(path, text);
    return text;
}

bool store(const char* path, std::string_view text) {
    const std::string temp = std::string(path) + ".tmp";
    if (g_interrupt_after >= 0) {
        // The process dies part-way through: the temporary file stays short and is never moved.
        size_t cut = std::min(text.size(), static_cast<size_t>(g_interrupt_after));
        platform::write_new_file(temp.c_str(), text.data(), cut);
        return false;
    }
    if (!platform::write_new_file(temp.c_str(), text.data(), text.size())) {
        platform::remove_file(temp.c_str());
        return false;
    }
    if (!platform::replace_file(temp.c_str(), path)) {
        platform::remove_file(temp.c_str());
        return false;
    }
    return true;
}

namespace testing {
void interrupt_stores_after(long bytes) { g_interrupt_after = bytes; }
}  // namespace testing

}  // namespace kestova::ini
