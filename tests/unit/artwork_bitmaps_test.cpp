// The generated BMP files against the manifest: what the resource compiler puts into
// Kestova.gau and what the bench draws from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "artwork/manifest.h"

namespace {

using kestova::artwork::Manifest;
using kestova::artwork::Resource;

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t u32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& d, size_t at) { return static_cast<uint16_t>(d[at] | d[at + 1] << 8); }

struct Picture {
    int width = 0, height = 0, bits = 0;
    std::vector<uint32_t> palette;     // 0x00RRGGBB
    std::vector<uint32_t> pixels;      // palette index (8 bits) or 0x00RRGGBB (24 bits), top row first
};

bool decode(const std::vector<uint8_t>& d, Picture& p, std::string& why) {
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return why = "not a BMP", false;
    if (u32(d, 14) != 40) return why = "header is not BITMAPINFOHEADER", false;
    p.width = static_cast<int32_t>(u32(d, 18));
    p.height = static_cast<int32_t>(u32(d, 22));
    p.bits = u16(d, 28);
    if (p.height <= 0) return why = "rows are not bottom-up", false;
    if (u32(d, 30) != 0) return why = "compressed", false;
    const size_t colours = p.bits == 8 ? (u32(d, 46) ? u32(d, 46) : 256) : 0;
    for (size_t i = 0; i < colours; ++i) p.palette.push_back(u32(d, 54 + 4 * i) & 0xFFFFFF);
    const size_t offset = u32(d, 10);
    const size_t row = ((static_cast<size_t>(p.width) * p.bits / 8) + 3) & ~size_t{3};
    if (offset + row * p.height > d.size()) return why = "pixel array cut short", false;
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* src = &d[offset + row * (p.height - 1 - y)];
        for (int x = 0; x < p.width; ++x) {
            p.pixels.push_back(p.bits == 8 ? src[x] : (src[3 * x + 2] << 16 | src[3 * x + 1] << 8 | src[3 * x]));
        }
    }
    return true;
}

class ArtworkFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(kestova::artwork::load_manifest(kestova::artwork::source_manifest_path(), manifest_, error)) << error;
    }
    static std::string path(uint32_t number) { return std::string(KESTOVA_ARTWORK_DIR) + "/" + std::to_string(number) + ".bmp"; }
    static Manifest manifest_;
};
Manifest ArtworkFiles::manifest_;

TEST_F(ArtworkFiles, every_bitmap_has_its_size_depth_and_see_through_colour) {
    for (const Resource& r : manifest_.resources) {
        Picture p;
        std::string why;
        ASSERT_TRUE(decode(read_file(path(r.number)), p, why)) << r.number << ": " << why;
        EXPECT_EQ(p.width, r.width) << r.number;
        EXPECT_EQ(p.height, r.height) << r.number;
        ASSERT_EQ(p.bits, r.bits) << r.number;
        // Colour 0 (black) is the host's see-through colour: keyed pictures use it for their
        // holes, and no visible pixel of any picture is black.
        size_t clear = 0;
        if (r.bits == 8) {
            ASSERT_EQ(p.palette.size(), 256u) << r.number;
            EXPECT_EQ(p.palette[0], 0u) << r.number;
            for (size_t i = 1; i < p.palette.size(); ++i) EXPECT_NE(p.palette[i], 0u) << r.number << " entry " << i;
        }
        for (uint32_t v : p.pixels) clear += v == 0;
        if (!r.keyed()) {
            EXPECT_EQ(clear, 0u) << r.number << " is opaque but has see-through pixels";
        } else if (r.kind != "night") {
            EXPECT_GT(clear, 0u) << r.number << " is keyed but has no see-through pixel";
        }
    }
}

TEST_F(ArtworkFiles, pictures_are_drawn_not_blank) {
    // Everything but the deliberately plain pictures (frames, masks, windows) shows two colours or more.
    for (const Resource& r : manifest_.resources) {
        if (r.kind == "blank" || r.kind == "mask" || r.kind == "window" || r.kind == "index" || (r.kind == "night" && r.legend == "flood=0")) continue;
        if (r.width * r.height < 16) continue;  // decimal points and the like are one colour
        Picture p;
        std::string why;
        ASSERT_TRUE(decode(read_file(path(r.number)), p, why)) << r.number << ": " << why;
        std::set<uint32_t> colours(p.pixels.begin(), p.pixels.end());
        EXPECT_GE(colours.size(), 2u) << r.number << " (" << r.kind << ") is a single colour";
    }
}

TEST_F(ArtworkFiles, resource_script_lists_every_bitmap_once_under_its_number) {
    std::ifstream in(std::string(KESTOVA_ARTWORK_DIR) + "/kestova.rc");
    ASSERT_TRUE(in) << "no kestova.rc";
    std::set<uint32_t> listed;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        std::istringstream words(line);
        uint32_t number = 0;
        std::string type, file;
        words >> number >> type >> file;
        EXPECT_EQ(type, "BITMAP") << line;
        EXPECT_EQ(file, "\"" + std::to_string(number) + ".bmp\"") << line;
        EXPECT_TRUE(listed.insert(number).second) << "listed twice: " << number;
    }
    EXPECT_EQ(listed.size(), manifest_.resources.size());
    for (const Resource& r : manifest_.resources) EXPECT_TRUE(listed.count(r.number)) << r.number;
}

}  // namespace

namespace {

// Calibration rows of the needles (pixel point on the face, value), as the instrument tables
// give them; each row's value has a scale mark, so the ray from the pivot through the row's
// point must cross a mark near the rim of the face.
struct DialCase {
    uint32_t face;
    double pivot_x, pivot_y;
    std::vector<std::pair<double, double>> points;
};

bool bright(const Picture& p, double x, double y) {
    int ix = static_cast<int>(x + 0.5), iy = static_cast<int>(y + 0.5);
    if (ix < 0 || iy < 0 || ix >= p.width || iy >= p.height) return false;
    uint32_t c = p.palette[p.pixels[static_cast<size_t>(iy) * p.width + ix]];
    // A white or lit mark (even a soft-edged one) is light; a red limit mark has one strong
    // channel. The face, the bezel and the window frames are neither.
    const uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    return (r + g + b) / (3 * 255.0) > 0.40 || std::max({r, g, b}) > 180;
}

// True when the ray from the pivot through (x, y) meets a bright pixel between 60 % and 97 %
// of the face's radius (the band of the scale marks, outside the numbers' centres).
bool mark_on_ray(const Picture& p, double cx, double cy, double x, double y) {
    const double radius = p.width / 2.0;
    const double len = std::hypot(x - cx, y - cy);
    for (double r = 0.6 * radius; r <= 0.97 * radius; r += 0.5) {
        if (bright(p, cx + (x - cx) / len * r, cy + (y - cy) / len * r)) return true;
    }
    return false;
}

const DialCase kDials[] = {
    {100, 90, 90, {{90, 23}, {103, 23}, {136, 40}, {156, 74}, {154, 112}, {126, 148}, {86, 158}, {55, 148}, {33, 127}, {23, 101}, {35, 51}, {71, 25}}},
    {101, 90, 90, {{90, 23}, {136, 40}, {154, 112}, {86, 158}, {33, 127}, {35, 51}, {71, 25}}},
    {160, 50, 50, {{12, 50}, {17, 31}, {31, 17}, {50, 12}, {69, 17}, {83, 31}, {88, 50}, {83, 69}, {69, 83}}},
    {237, 50, 50, {{15, 61}, {13, 50}, {15, 39}, {20, 28}, {28, 20}, {39, 15}, {50, 13}, {61, 15}, {71, 20}, {80, 28}, {85, 38}, {87, 50}, {85, 61}}},
    {1025, 50, 50, {{15, 61}, {13, 50}, {20, 28}, {39, 15}, {61, 15}, {80, 28}, {87, 50}, {85, 61}}},
    {250, 50, 50, {{15, 50}, {14, 42}, {16, 35}, {20, 29}, {25, 22}, {31, 18}, {39, 15}, {46, 13}, {54, 13}, {61, 15}, {83, 33}, {85, 61}, {67, 83}, {39, 85}}},
    {258, 50, 50, {{32, 19}, {46, 14}, {61, 16}, {74, 23}, {83, 35}, {86, 50}, {83, 64}, {74, 77}, {68, 82}}},
    {210, 50, 50, {{19, 66}, {14, 47}, {22, 27}, {39, 15}, {60, 15}, {78, 27}, {86, 47}, {82, 68}}},
    {221, 50, 50, {{51, 18}, {73, 27}, {79, 35}, {82, 45}, {82, 54}, {73, 73}, {53, 81}}},
};

TEST_F(ArtworkFiles, dial_marks_lie_where_the_needles_point) {
    for (const DialCase& dial : kDials) {
        Picture p;
        std::string why;
        ASSERT_TRUE(decode(read_file(path(dial.face)), p, why)) << dial.face << ": " << why;
        for (auto [x, y] : dial.points)
            EXPECT_TRUE(mark_on_ray(p, dial.pivot_x, dial.pivot_y, x, y)) << "face " << dial.face << ", point (" << x << "," << y << ")";
    }
    // The check can fail: the Np face has no mark at 6 o'clock, below its readout window.
    Picture np;
    std::string why;
    ASSERT_TRUE(decode(read_file(path(237)), np, why)) << why;
    EXPECT_FALSE(mark_on_ray(np, 50, 50, 50, 99));
}

}  // namespace
