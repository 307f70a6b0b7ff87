#include "state/ini_file.h"

#include <algorithm>
#include <map>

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
// A line ends at CRLF, LF, or a carriage return on its own, as the profile functions read it. A
// NUL byte ends a line too: what a damaged file holds after it is read as the next line, instead
// of hiding the section or key it belongs to.
struct Line {
    size_t begin, end, next;
};

constexpr std::string_view kLineEnds{"\r\n\0", 3};

Line line_at(std::string_view text, size_t pos) {
    size_t end = text.find_first_of(kLineEnds, pos);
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
bool ends_line(char c) { return c == '\n' || c == '\r' || c == '\0'; }

void end_last_line(std::string& text, std::string_view eol) {
    if (!text.empty() && !ends_line(text.back())) text.append(eol);
}

// The line ending the text already uses (its first one); CRLF for a text without one.
std::string_view line_ending_of(std::string_view text) {
    size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) return "\r\n";
    if (text[end] == '\n') return "\n";
    return (end + 1 < text.size() && text[end + 1] == '\n') ? "\r\n" : "\r";
}

long g_interrupt_after = -1;
long g_stores = 0;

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

namespace {

// The name a section or key is found by: without blanks around it, in lower case.
std::string name_key(std::string_view section, std::string_view key) {
    std::string out;
    section = trim(section);
    key = trim(key);
    out.reserve(section.size() + key.size() + 1);
    for (char c : section) out.push_back(lower(c));
    out.push_back('\n');  // no name holds a line break
    for (char c : key) out.push_back(lower(c));
    return out;
}

std::string section_key(std::string_view section) { return name_key(section, {}); }

void put_utf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void put_utf16(std::string& out, uint32_t unit, bool big_endian) {
    char hi = static_cast<char>((unit >> 8) & 0xFF), lo = static_cast<char>(unit & 0xFF);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
}

}  // namespace

std::string from_utf16(std::string_view bytes, bool big_endian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](size_t i) -> uint32_t {
        auto b0 = static_cast<uint8_t>(bytes[i]), b1 = static_cast<uint8_t>(bytes[i + 1]);
        return big_endian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                put_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        put_utf8(out, u);  // a lone surrogate too: to_utf16 gives it back as it was
    }
    // An odd last byte cannot be a character; it is dropped as the profile functions drop it.
    return out;
}

std::string to_utf16(std::string_view text, bool big_endian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<uint8_t>(text[i]);
        size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (i + length > text.size()) length = 1;
        uint32_t code = b;
        if (length > 1) {
            code = b & (0x7Fu >> length);
            for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3Fu);
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            put_utf16(out, 0xD800 + (code >> 10), big_endian);
            put_utf16(out, 0xDC00 + (code & 0x3FF), big_endian);
        } else {
            put_utf16(out, code, big_endian);
        }
        i += length;
    }
    return out;
}

Index::Index(std::string_view text, std::span<const char* const> sections) : text_(text) {
    std::unordered_map<std::string, bool> wanted;
    for (const char* s : sections) wanted.emplace(section_key(s), true);
    std::unordered_map<std::string, bool> seen_sections;
    std::string current;  // the section whose keys count, empty outside one
    bool counting = false;
    for (size_t pos = text_start(text); pos < text.size();) {
        Line l = line_at(text, pos);
        std::string_view line = text.substr(l.begin, l.end - l.begin);
        std::string_view name;
        if (section_name(line, name)) {
            current = section_key(name);
            // Only the first section of a name is read.
            counting = seen_sections.emplace(current, true).second && (wanted.empty() || wanted.count(current));
        } else if (counting) {
            KeyLine k = key_line(text, l);
            if (!k.key.empty())
                keys_.emplace(current + name_key({}, k.key).substr(1), Found{k.has_value, k.value_begin, k.value_end});
        }
        pos = l.next;
    }
}

size_t Index::get(std::string_view section, std::string_view key, std::string_view fallback, char* out,
                  size_t out_size) const {
    if (out_size == 0) return 0;
    std::string_view value = fallback.substr(0, fallback.find_last_not_of(kBlanks) + 1);
    auto it = keys_.find(name_key(section, key));
    if (it != keys_.end() && it->second.has_value)
        value = text_.substr(it->second.begin, it->second.end - it->second.begin);
    value = unquote(value);
    size_t n = std::min(value.size(), out_size - 1);
    std::copy_n(value.data(), n, out);
    out[n] = '\0';
    return n;
}

void set_all(std::string& text, const std::vector<Write>& writes) {
    if (writes.empty()) return;
    // The batch as its last values, each key in the order it was first written, grouped by
    // section in the order each section was first written.
    struct Pending {
        std::string key;  // as first written
        std::string value;
        bool placed = false;
    };
    struct SectionWrites {
        std::string name;  // as first written
        std::vector<Pending> keys;
        std::map<std::string, size_t> by_key;
        bool found = false;
        size_t end = 0;  // just after its last non-blank line in the text
    };
    std::vector<SectionWrites> sections;
    std::map<std::string, size_t> by_section;
    for (const Write& w : writes) {
        std::string s = section_key(w.section);
        auto [it, added] = by_section.emplace(s, sections.size());
        if (added) sections.push_back({std::string(trim(w.section)), {}, {}, false, 0});
        SectionWrites& sw = sections[it->second];
        std::string k = name_key({}, w.key).substr(1);
        auto [kit, key_added] = sw.by_key.emplace(k, sw.keys.size());
        if (key_added) sw.keys.push_back({std::string(trim(w.key)), w.value, false});
        else sw.keys[kit->second].value = w.value;
    }

    // One pass: where each written key stands in its section, and where each section ends.
    struct Edit {
        size_t begin, end;
        std::string replacement;
    };
    std::vector<Edit> edits;
    std::unordered_map<std::string, bool> seen;
    SectionWrites* current = nullptr;
    for (size_t pos = text_start(text); pos < text.size();) {
        Line l = line_at(text, pos);
        std::string_view line = std::string_view(text).substr(l.begin, l.end - l.begin);
        std::string_view name;
        if (section_name(line, name)) {
            std::string s = section_key(name);
            current = nullptr;
            if (seen.emplace(s, true).second) {
                auto it = by_section.find(s);
                if (it != by_section.end()) {
                    current = &sections[it->second];
                    current->found = true;
                    current->end = l.next;
                }
            }
        } else if (current) {
            KeyLine k = key_line(text, l);
            if (!k.key.empty()) {
                auto it = current->by_key.find(name_key({}, k.key).substr(1));
                if (it != current->by_key.end() && !current->keys[it->second].placed) {
                    Pending& p = current->keys[it->second];
                    p.placed = true;
                    edits.push_back({k.value_begin, k.value_end, (k.has_value ? "" : "=") + p.value});
                }
            }
            // New keys go after the section's last non-blank line, as a single write puts them.
            if (!trim(line).empty()) current->end = l.next;
        }
        pos = l.next;
    }

    const std::string eol(line_ending_of(text));
    for (SectionWrites& sw : sections) {
        if (!sw.found) continue;
        std::string lines;
        for (const Pending& p : sw.keys)
            if (!p.placed) lines.append(p.key).append("=").append(p.value).append(eol);
        if (lines.empty()) continue;
        // The section's last line may be the file's last, without a line ending.
        if (sw.end == text.size() && !text.empty() && !ends_line(text.back()))
            lines.insert(0, eol);
        edits.push_back({sw.end, sw.end, lines});
    }
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(text.size() + 64);
    size_t at = 0;
    for (const Edit& e : edits) {
        out.append(text, at, e.begin - at);
        out.append(e.replacement);
        at = e.end;
    }
    out.append(text, at, std::string::npos);
    for (const SectionWrites& sw : sections) {
        if (sw.found) continue;
        end_last_line(out, eol);
        out.append("[").append(sw.name).append("]").append(eol);
        for (const Pending& p : sw.keys) out.append(p.key).append("=").append(p.value).append(eol);
    }
    text.swap(out);
}

Contents load_file(const char* path) {
    Contents c;
    std::string bytes;
    platform::read_file(path, bytes);
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
        c.encoding = Encoding::Utf16Le;
        c.text = from_utf16(std::string_view(bytes).substr(2), false);
    } else if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF) {
        c.encoding = Encoding::Utf16Be;
        c.text = from_utf16(std::string_view(bytes).substr(2), true);
    } else {
        c.text = std::move(bytes);
    }
    return c;
}

std::string load(const char* path) { return load_file(path).text; }

void remove_leftover(const char* path) { platform::remove_file((std::string(path) + ".tmp").c_str()); }

bool store(const char* path, std::string_view plain, Encoding encoding) {
    std::string encoded;
    if (encoding != Encoding::Bytes) {
        bool big = encoding == Encoding::Utf16Be;
        encoded = big ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
        encoded += to_utf16(plain, big);
    }
    std::string_view text = encoding == Encoding::Bytes ? plain : std::string_view(encoded);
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
    ++g_stores;
    return true;
}

namespace testing {
void interrupt_stores_after(long bytes) { g_interrupt_after = bytes; }
long stores() { return g_stores; }
}  // namespace testing

}  // namespace kestova::ini
