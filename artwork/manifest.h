// The artwork manifest: one row per bitmap resource the module carries, read from
// artwork/manifest.tsv. The artwork generator draws from it, the bench and the tests read it.
//
// Columns (tab-separated; '#' lines are comments; the first other line names the columns):
//   number       resource number, 100 .. 1499
//   width height picture size in pixels; binding, since mouse rectangles lie over the pictures
//   bits         8 (paletted) or 24
//   gauge        gauge(s) using it, '/' between several
//   element      the element it belongs to
//   kind         what the generator draws (panel, overlay, lamp-on, knob-lit, dial, needle, ...);
//                a "-lit" suffix draws the lit (night, bright) rendering
//   legend       drawing parameters of the kind (text, items, positions); '-' when none
//   colour       colour class of a light: red-warning, amber-caution, white-advisory,
//                green-advisory, or '-'
//   alpha        "keyed": the picture has see-through parts in colour 0 and wants the element's
//                transparency flag; "opaque": no pixel uses colour 0
//   source       given (number and size as the panel documentation states them), chosen (number
//                given, size ours), inferred (number taken from a documented range for a part
//                the panel needs, such as a drum window), spare (a plain frame no element uses)
//   description  what the picture shows
//
// Pictures: standard Windows BMP, BITMAPINFOHEADER, bottom-up rows. In 8-bit pictures palette
// entry 0 is RGB(0,0,0), the colour the host treats as see-through, and no other entry is black.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestova::artwork {

struct Resource {
    uint32_t number = 0;
    int width = 0;
    int height = 0;
    int bits = 8;
    std::string gauge;
    std::string element;
    std::string kind;
    std::string legend;
    std::string colour;
    std::string alpha;
    std::string source;
    std::string description;

    bool keyed() const { return alpha == "keyed"; }
    bool lit() const;                // kind ends in "-lit"
    std::string_view base_kind() const;  // kind without "-lit"
};

struct Manifest {
    std::vector<Resource> resources;  // ascending by number

    const Resource* find(uint32_t number) const;
};

// Parses manifest text. On failure returns false and names the line and the fault in `error`.
bool parse_manifest(std::string_view text, Manifest& out, std::string& error);
bool load_manifest(const std::string& path, Manifest& out, std::string& error);

// The manifest of the source tree this program was built from.
std::string source_manifest_path();

// Splits `text` at `separator` (no trimming).
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace kestova::artwork
