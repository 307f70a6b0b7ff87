/*
 * Turns tab-separated manifest text into an ordered list of resources and looks them up by number.
 * Loading reads the whole file into memory and hands it to the parser, which cuts it into lines
 * and cells, checks each row and stops at the first fault. Lookup depends on the ascending order
 * that the parser enforces.
 */
#include "artwork/manifest.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#ifndef KESTOVA_MANIFEST_PATH
// A build can define the path itself; this fallback is relative, so it resolves against the
// working directory.
#define KESTOVA_MANIFEST_PATH "artwork/manifest.tsv"
#endif

namespace kestova::artwork {
namespace {

constexpr std::string_view kColumns[] = {"number", "width", "height", "bits", "gauge", "element",
                                         "kind", "legend", "colour", "alpha", "source", "description"};
constexpr size_t kColumnCount = std::size(kColumns);

// The whole cell must be a number: "12x" parses as 12 but stops short of the end and is refused,
// as are an empty cell, a leading space and a plus sign.
bool to_int(std::string_view text, long& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Returns false so that a caller can set the message and leave in one statement.
bool fail(std::string& error, size_t line, const std::string& what) {
    error = "manifest line " + std::to_string(line) + ": " + what;
    return false;
}

bool one_of(std::string_view value, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

}  // namespace

// The length test keeps a bare "-lit" from counting as lit, so removing the suffix never leaves an
// empty kind.
bool Resource::lit() const {
    return kind.size() > 4 && kind.compare(kind.size() - 4, 4, "-lit") == 0;
}

// The view points into this resource's own string and is good only while that string is unchanged.
std::string_view Resource::base_kind() const {
    std::string_view k = kind;
    return lit() ? k.substr(0, k.size() - 4) : k;
}

// A binary search, valid only while the list ascends. The pointer returned refers into the vector,
// so adding or clearing resources invalidates it; an unknown number gives null.
const Resource* Manifest::find(uint32_t number) const {
    auto it = std::lower_bound(resources.begin(), resources.end(), number,
                               [](const Resource& r, uint32_t n) { return r.number < n; });
    return it != resources.end() && it->number == number ? &*it : nullptr;
}

// Empty parts are kept, and there is always at least one: "a,,b" split at a comma gives "a", ""
// and "b". The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The output is cleared first, and on failure it still holds the rows accepted before the faulty
// one. A column line with no rows after it succeeds with an empty list.
bool parse_manifest(std::string_view text, Manifest& out, std::string& error) {
    out.resources.clear();
    bool header_seen = false;
    size_t line_number = 0;
    for (std::string_view line : split(text, '\n')) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto cells = split(line, '\t');
        if (cells.size() != kColumnCount) {
            return fail(error, line_number, "expected " + std::to_string(kColumnCount) + " columns, found " +
                                                std::to_string(cells.size()));
        }
        if (!header_seen) {
            for (size_t i = 0; i < kColumnCount; ++i) {
                if (cells[i] != kColumns[i]) {
                    return fail(error, line_number, "column " + std::to_string(i + 1) + " must be named " +
                                                        std::string(kColumns[i]));
                }
            }
            header_seen = true;
            continue;
        }
        Resource r;
        long number = 0, width = 0, height = 0, bits = 0;
        if (!to_int(cells[0], number) || number < 100 || number > 1499)
            return fail(error, line_number, "resource number must be 100 .. 1499");
        if (!to_int(cells[1], width) || !to_int(cells[2], height) || width < 1 || height < 1 || width > 4096 ||
            height > 4096)
            return fail(error, line_number, "width and height must be 1 .. 4096");
        if (!to_int(cells[3], bits) || (bits != 8 && bits != 24))
            return fail(error, line_number, "bits must be 8 or 24");
        r.number = static_cast<uint32_t>(number);
        r.width = static_cast<int>(width);
        r.height = static_cast<int>(height);
        r.bits = static_cast<int>(bits);
        // The cells are views into the text; assigning them to strings copies them, so a resource
        // does not depend on the text afterwards.
        r.gauge = cells[4];
        r.element = cells[5];
        r.kind = cells[6];
        r.legend = cells[7];
        r.colour = cells[8];
        r.alpha = cells[9];
        r.source = cells[10];
        r.description = cells[11];
        if (r.kind.empty()) return fail(error, line_number, "kind is empty");
        if (!one_of(r.alpha, {"keyed", "opaque"})) return fail(error, line_number, "alpha must be keyed or opaque");
        if (!one_of(r.colour, {"-", "red-warning", "amber-caution", "white-advisory", "green-advisory"}))
            return fail(error, line_number, "unknown colour class " + r.colour);
        if (!one_of(r.source, {"given", "chosen", "inferred", "spare"}))
            return fail(error, line_number, "unknown source " + r.source);
        // Comparing with the last row alone is enough because the earlier ones already ascend:
        // after 100 and 105, both 105 and 103 are refused.
        if (!out.resources.empty() && out.resources.back().number >= r.number)
            return fail(error, line_number, "resource numbers must ascend without repeats");
        out.resources.push_back(std::move(r));
    }
    if (!header_seen) {
        error = "manifest has no column line";
        return false;
    }
    return true;
}

bool load_manifest(const std::string& path, Manifest& out, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    if (!parse_manifest(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string source_manifest_path() { return KESTOVA_MANIFEST_PATH; }

}  // namespace kestova::artwork
