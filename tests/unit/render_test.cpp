// Pictures of gauges: a small fixture gauge (background, needle, icon, readout) drawn from
// hand-made bitmaps, checked pixel by pixel where the picture must show something known.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/render.h"
#include "module/elements.h"

namespace kestova::bench {
namespace {

namespace fs = std::filesystem;

// Fields run red, green, blue, while a BMP palette stores blue first; make_bmp swaps them when it
// writes the palette.
struct Rgb {
    uint8_t r, g, b;
};

// Writes a bottom-up BMP with a 40-byte info header: 8 bits with the given palette, or 24 bits
// when the palette is empty. `pixels` holds palette indexes or 0xRRGGBB values, top row first.
std::vector<uint8_t> make_bmp(int w, int h, const std::vector<uint32_t>& pixels, const std::vector<Rgb>& palette) {
    int bits = palette.empty() ? 24 : 8;
    // A stored row is padded to a multiple of four bytes: three 8-bit pixels take 4 bytes, ten
    // 24-bit pixels take 32 rather than 30.
    uint32_t stride = ((w * bits + 31) / 32) * 4;
    // Pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry, so a three-colour picture has them at byte 66.
    uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
    uint32_t size = offset + stride * h;
    // The zero fill is relied on: the compression field at byte 30, the row padding and the fourth
    // byte of each palette entry are not written below.
    std::vector<uint8_t> out(size, 0);
    // Writes the low byte first, as the format demands, whatever the byte order of the machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A positive height marks the rows as stored bottom-up, which must agree with the row order in
    // the loop below.
    put32(22, static_cast<uint32_t>(h));
    put16(26, 1);
    put16(28, static_cast<uint16_t>(bits));
    put32(46, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
        out[54 + i * 4] = palette[i].b;
        out[54 + i * 4 + 1] = palette[i].g;
        out[54 + i * 4 + 2] = palette[i].r;
    }
    for (int y = 0; y < h; ++y) {
        // The top row goes last in the file: with h = 2, y = 0 lands in stored row 1 and y = 1 in
        // stored row 0.
        uint8_t* row = out.data() + offset + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            if (bits == 8) {
                row[x] = static_cast<uint8_t>(p);
            } else {
                // The low byte of 0xRRGGBB is blue, and 24-bit pixels are stored blue, green, red.
                row[x * 3] = static_cast<uint8_t>(p);
                row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
                row[x * 3 + 2] = static_cast<uint8_t>(p >> 16);
            }
        }
    }
    return out;
}

// Binary mode matters: a text stream may translate newline bytes on some platforms and so damage
// the picture.
void write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint32_t> filled(int w, int h, uint32_t value) { return std::vector<uint32_t>(static_cast<size_t>(w) * h, value); }

// Must equal palette entry 1 of the face written in write_fixture_art, since tests compare pixels
// with this value.
constexpr uint32_t kBackground = 0x203060;  // dark blue dial face
constexpr uint32_t kNeedleRed = 0xff0000;
constexpr uint32_t kIconGreen = 0x00c000;
constexpr uint32_t kIconYellow = 0xffff00;
constexpr uint32_t kAmberWord = 0x003296dc;  // RGB(220,150,50) as 0x00BBGGRR
constexpr uint32_t kBrownWord = 0x00001432;  // RGB(50,20,0)

// Each value is also the name of a bitmap file in the art folder: 900 is read from 900.bmp. A
// picture for a new resource has to be written in write_fixture_art.
enum Resource : uint32_t {
    kFace = 900,
    kNeedlePicture = 901,
    kIconFirst = 902,  // and 903
    kMissing = 950,    // never written
};

// The fixture's artwork: a 100 x 100 paletted face, a 40 x 4 needle pointing right whose first
// ten columns are black (see-through), two 10 x 10 icon states.
fs::path write_fixture_art() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kestova_render_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    write_file(dir / "900.bmp", make_bmp(100, 100, filled(100, 100, 1), {{0, 0, 0}, {0x20, 0x30, 0x60}}));
    std::vector<uint32_t> needle(40 * 4, kNeedleRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) needle[y * 40 + x] = 0;
    write_file(dir / "901.bmp", make_bmp(40, 4, needle, {}));
    write_file(dir / "902.bmp", make_bmp(10, 10, filled(10, 10, kIconGreen), {}));
    write_file(dir / "903.bmp", make_bmp(10, 10, filled(10, 10, kIconYellow), {}));
    // A drum strip of three 10 x 10 digits (red, green, blue), its 10 x 10 window, a 20 x 4 card.
    std::vector<uint32_t> strip(10 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 10; ++x) strip[y * 10 + x] = y < 10 ? 0xff0000 : y < 20 ? 0x00ff00 : 0x0000ff;
    write_file(dir / "905.bmp", make_bmp(10, 30, strip, {}));
    // A 10 x 30 bezel for the drum: face-coloured above and below a see-through 10 x 10 cut.
    std::vector<uint32_t> bezel(10 * 30, kBackground);
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 10; ++x) bezel[y * 10 + x] = 0;
    write_file(dir / "906.bmp", make_bmp(10, 30, bezel, {}));
    write_file(dir / "907.bmp", make_bmp(20, 4, filled(20, 4, kIconYellow), {}));
    return dir;
}

// The fixture points into itself: child lists, the gauge header, the readout's text and the keys
// of `states` are addresses of its own members. It has to stay where it was built, because a copy
// would still refer to the original.
struct Fixture {
    char text[8] = "88";  // four-character field
    host::Needle needle{};
    host::Icon icon{};
    host::Icon missing_icon{};
    host::String readout{};
    host::StaticImage face{};
    // The three pointer lists carry no count, so each keeps a null entry after its last element. A
    // further child needs a larger array.
    host::ElementHeader* icon_children[2] = {nullptr, nullptr};
    host::ElementHeader* children[4] = {};
    host::ElementHeader* roots[2] = {};
    host::GaugeHeader header{};
    std::map<const host::ElementHeader*, ElementState> states;

    Fixture() {
        // Column 0, row 2 of the needle picture, the middle of its left end, sits on the face's
        // centre at (50, 50) and the needle turns about that point.
        needle = module::needle(kNeedlePicture, {50, 50}, {0, 2}, nullptr, nullptr, 0, 0, host::kImageTransparent);
        // Two states, taken from consecutive resources: state 0 is 902 and state 1 is 903. The
        // icon covers pixels 5 to 14 in both directions.
        icon = module::icon(kIconFirst, 5, 5, 2, nullptr, 0, icon_children);
        // A child of the icon: drawn even while its parent is hidden.
        missing_icon = module::icon(kMissing, 70, 5, 1, nullptr, 0);
        icon_children[0] = &missing_icon.header;
        // Four characters share a cell 60 wide, so each gets 15 pixels; the readout test relies on
        // this split.
        readout = module::string(10, 80, 60, 16, 4, nullptr, {"Quartz", 400, 1, kAmberWord, kBrownWord, kAmberWord, 0}, 16);
        readout.text = text;  // the host's buffer
        children[0] = &icon.header;
        children[1] = &readout.header;
        children[2] = &needle.header;
        face = module::static_image(kFace, 0, 0, 0, children);
        roots[0] = &face.header;
        header.name = "Fixture";
        header.elements = roots;
        // Just the needle and the icon get a state here. For other elements lookup() gives null
        // until a test adds an entry.
        states[&needle.header].evaluated = true;
        states[&icon.header].evaluated = true;
    }

    // The returned function holds `this`, so the fixture must outlive it. It searches with find
    // because operator[] would add an entry for an unknown element, and null could then never be
    // returned.
    StateLookup lookup() {
        return [this](const host::ElementHeader* e) -> const ElementState* {
            auto it = states.find(e);
            return it == states.end() ? nullptr : &it->second;
        };
    }
};

// Owns its cairo surface and destroys it at the end of its scope. Pass it by reference, since a
// copy would hold the same pointer and destroy the surface again.
struct Picture {
    cairo_surface_t* surface;
    explicit Picture(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Picture() { cairo_surface_destroy(surface); }
    // Reads pixel memory directly, so cairo has to flush pending drawing first. The mask drops
    // alpha, and a pixel that was never drawn reads as 0 because a new surface starts out
    // transparent. Coordinates are not checked and must lie inside the surface.
    uint32_t rgb(int x, int y) const {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff;
    }
};

class RenderTest : public ::testing::Test {
protected:
    // The art is written once for the whole suite and removed after its last test, together with
    // any folder a test has made below it. Tests must therefore leave the shared files unchanged.
    static void SetUpTestSuite() { art_dir_ = write_fixture_art(); }
    static void TearDownTestSuite() { fs::remove_all(art_dir_); }

    // Draws the fixture at `size` pixels square (the art is 100 x 100).
    void draw(Picture& picture, double size) {
        // A new library for each call, so no picture or problem carries over from one drawing to
        // the next.
        ArtLibrary art(art_dir_.string());
        cairo_t* cr = cairo_create(picture.surface);
        Size native = gauge_size(fixture_.header, art, {});
        // ASSERT macros return from the function they stand in, which is why draw must return
        // void. A failure here leaves this helper, but the calling test goes on.
        ASSERT_EQ(native.width, 100);
        ASSERT_EQ(native.height, 100);
        draw_gauge(cr, fixture_.header, fixture_.lookup(), art, native, size, size);
        cairo_destroy(cr);
    }

    static fs::path art_dir_;
    Fixture fixture_;
};
fs::path RenderTest::art_dir_;

// Each tip point lies 36 pixels from the pivot, inside the 40-pixel needle, and each opposite
// point 25 pixels away on the other side. At 90 degrees these are (86, 50) and (25, 50), so a
// needle turned the wrong way fails both checks.
TEST_F(RenderTest, needle_tip_lies_at_its_angle_and_its_black_tail_is_see_through) {
    struct Case {
        double angle;  // clockwise from up
        int tip_x, tip_y;
        int opposite_x, opposite_y;
    };
    const Case cases[] = {
        {0, 50, 14, 50, 75},
        {90, 86, 50, 25, 50},
        {180, 50, 86, 50, 25},
        {270, 14, 50, 75, 50},
    };
    for (const Case& c : cases) {
        fixture_.states[&fixture_.needle.header].angle = c.angle;
        Picture picture(100, 100);
        draw(picture, 100);
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        EXPECT_EQ(picture.rgb(c.tip_x, c.tip_y), kNeedleRed);
        EXPECT_EQ(picture.rgb(c.opposite_x, c.opposite_y), kBackground);
    }
    // The first ten pixels of the needle are black: the face shows through beside the pivot.
    fixture_.states[&fixture_.needle.header].angle = 90;
    Picture picture(100, 100);
    draw(picture, 100);
    // At 90 degrees the needle lies as in its bitmap, starting at x = 50: x = 54 is column 4,
    // still black, and x = 64 is column 14, already red.
    EXPECT_EQ(picture.rgb(54, 50), kBackground);
    EXPECT_EQ(picture.rgb(64, 50), kNeedleRed);
}

TEST_F(RenderTest, needle_follows_the_gauge_when_it_is_placed_larger) {
    fixture_.states[&fixture_.needle.header].angle = 90;
    Picture picture(200, 200);
    draw(picture, 200);
    // Everything doubles at this size: the pivot moves to (100, 100), and a point 36 pixels along
    // the needle to x = 100 + 2 * 36 = 172.
    EXPECT_EQ(picture.rgb(172, 100), kNeedleRed);
    EXPECT_EQ(picture.rgb(100, 60), kBackground);
}

TEST_F(RenderTest, icon_shows_its_state_and_a_hidden_icon_leaves_its_children_drawn) {
    struct Case {
        int32_t state;
        bool hidden;
        uint32_t at_icon;
    };
    // State 7 is past the two pictures and must show the last one. The hidden case uses state 1,
    // so yellow at that point would mean the flag was ignored.
    const Case cases[] = {{0, false, kIconGreen}, {1, false, kIconYellow}, {7, false, kIconYellow}, {1, true, kBackground}};
    for (const Case& c : cases) {
        fixture_.states[&fixture_.icon.header].icon = c.state;
        // Assigned on every pass, so the hidden flag of one case cannot carry over to the next.
        fixture_.icon.header.image_flags = c.hidden ? host::kImageHidden : 0;
        Picture picture(100, 100);
        draw(picture, 100);
        SCOPED_TRACE("state " + std::to_string(c.state) + (c.hidden ? " hidden" : ""));
        EXPECT_EQ(picture.rgb(9, 9), c.at_icon);
        // The icon's child has no bitmap: a light frame at its top-left corner, face inside.
        EXPECT_NE(picture.rgb(70, 5), kBackground);
        EXPECT_EQ(picture.rgb(85, 19), kBackground);
    }
}

TEST_F(RenderTest, readout_fills_its_cell_and_draws_its_text_in_amber) {
    // Counts amber pixels within the readout's cell, x 10 to 69 and y 80 to 95. The limits are
    // wide because smoothed glyph edges blend the text colour with the background; full amber
    // (220, 150, 50) counts and the brown (50, 20, 0) does not.
    auto count_amber = [](const Picture& p) {
        int n = 0;
        for (int y = 80; y < 96; ++y)
            for (int x = 10; x < 70; ++x) {
                uint32_t c = p.rgb(x, y);
                int r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
                n += r > 180 && g > 110 && g < 190 && b < 100;
            }
        return n;
    };
    Picture with_text(100, 100);
    draw(with_text, 100);
    // The first and last pixel of the cell must both be background. The value is kBrownWord with
    // red and blue exchanged, because pictures are read as 0xRRGGBB.
    EXPECT_EQ(with_text.rgb(10, 80), 0x321400u);
    EXPECT_EQ(with_text.rgb(69, 95), 0x321400u);
    EXPECT_GT(count_amber(with_text), 40);  // two seven-segment eights

    // A padded readout keeps its digits in their cells: " 8" lights the right half only.
    std::strcpy(fixture_.text, "  88");
    Picture padded(100, 100);
    draw(padded, 100);
    std::strcpy(fixture_.text, "8888");
    Picture full(100, 100);
    draw(full, 100);
    // Two characters of 15 pixels end at x = 10 + 30 = 40, where the right half begins. Equal
    // pixels from there on show that a leading space takes the same width as a digit.
    for (int x = 40; x < 70; ++x)
        for (int y = 80; y < 96; ++y) ASSERT_EQ(padded.rgb(x, y), full.rgb(x, y)) << x << ", " << y;
    EXPECT_GT(count_amber(full), count_amber(padded) + 40);

    // An empty text must still paint the cell's background, without any amber.
    fixture_.text[0] = '\0';
    Picture empty(100, 100);
    draw(empty, 100);
    EXPECT_EQ(empty.rgb(40, 88), 0x321400u);
    EXPECT_EQ(count_amber(empty), 0);
}

// The lookup ignores letter case, bold does not change the family, and an unknown or absent font
// name falls back to Liberation Sans.
TEST(RenderFonts, gauge_fonts_are_drawn_with_installed_faces) {
    struct Case {
        const char* gauge_font;
        bool bold;
        const char* family;
    };
    const Case cases[] = {
        {"Quartz", false, "DSEG7 Classic"},       {"Quartz", true, "DSEG7 Classic"},
        {"quartz", false, "DSEG7 Classic"},       {"Arial", true, "Liberation Sans"},
        {"Courier New", false, "Liberation Mono"}, {"Wingdings", false, "Liberation Sans"},
        {nullptr, false, "Liberation Sans"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(face_for(c.gauge_font, c.bold), c.family) << (c.gauge_font ? c.gauge_font : "(none)");
}

TEST_F(RenderTest, sliders_drums_and_sprites_move_by_their_offsets) {
    // Drawn at x = 20 and shifted by 5, the ball covers x 25 to 34. That is why (27, 22) is green
    // while (22, 22), inside its unshifted place, shows the face.
    host::Slider ball = module::slider(kIconFirst, 20, 20, nullptr, 0, nullptr, 0);
    // The drum has no window of its own: a bezel with a see-through cut lies over it.
    host::MovingImage drum = module::moving_image(905, 60, 60, nullptr, {0, 0}, nullptr, {0, 0});
    // Placed ten pixels above the drum, so its cut, rows 10 to 19, lies over y 60 to 69. It must
    // follow the drum in the child list, as it has to be painted over it.
    host::StaticImage bezel = module::static_image(906, 60, 50, host::kImageTransparent);
    // Its angle turns the bitmap from the way it is drawn, unlike the needle's, which counts from
    // up. The card points right in its file, so 90 degrees makes it point down from (50, 50): (50,
    // 65) is covered and (60, 50) is free.
    host::Sprite card = module::sprite(907, 50, 50, {0, 2}, 1, 1, {}, {}, {});
    // Reaches past the face's right edge.
    host::Sprite overhanging = module::sprite(907, 90, 30, {0, 0}, 1, 1, {}, {}, {});
    // Replaces the fixture's own children for this test, so the icon, readout and needle are not
    // drawn. The array and the elements are locals and must live until draw returns; gtest builds
    // a new fixture for each test.
    host::ElementHeader* children[] = {&ball.header, &drum.header, &bezel.header, &card.header, &overhanging.header,
                                       nullptr};
    fixture_.face.header.children = children;
    fixture_.states[&ball.header].offset_x = 5;
    // The strip moves up by the offset: its green rows 10 to 19 land on y 60 to 69, behind the
    // cut, while the red and blue digits go under the solid parts of the bezel.
    fixture_.states[&drum.header].offset_y = 10;  // the second digit shows in the window
    fixture_.states[&card.header].angle = 90;     // turned to point down

    // Wider than the 100-pixel gauge, so that pixels beyond the face's right edge can be read. The
    // overhanging sprite would reach x = 109 if it were not clipped.
    Picture picture(120, 100);
    draw(picture, 100);
    EXPECT_EQ(picture.rgb(27, 22), kIconGreen);
    EXPECT_EQ(picture.rgb(22, 22), kBackground);
    EXPECT_EQ(picture.rgb(65, 60), 0x00ff00u);
    EXPECT_EQ(picture.rgb(65, 69), 0x00ff00u);
    EXPECT_EQ(picture.rgb(65, 72), kBackground);  // the strip goes on below, outside its window
    EXPECT_EQ(picture.rgb(50, 65), kIconYellow);
    EXPECT_EQ(picture.rgb(60, 50), kBackground);
    EXPECT_EQ(picture.rgb(95, 31), kIconYellow);
    EXPECT_EQ(picture.rgb(105, 31), 0u);  // beyond the face: not drawn
}

// ---------------------------------------------------------------------------------------------
// The BMP reader.

std::vector<uint8_t> valid_bmp() {
    // The result is 74 bytes: headers to 54, three palette entries to 66, then two rows of four
    // bytes. The damage cases below count on this layout.
    return make_bmp(3, 2, {1, 2, 1, 2, 1, 2}, {{0, 0, 0}, {10, 20, 30}, {200, 100, 50}});
}

TEST(Bmp, reads_paletted_bottom_up_and_direct_top_down_pictures) {
    Bitmap b;
    std::string error;
    auto bytes = valid_bmp();
    ASSERT_TRUE(decode_bmp(bytes.data(), bytes.size(), "p.bmp", b, error)) << error;
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 2);
    EXPECT_EQ(b.at(0, 0), 0x0a141eu);
    EXPECT_EQ(b.at(1, 0), 0xc86432u);
    EXPECT_EQ(b.at(0, 1), 0xc86432u);

    // The same picture stored top-down (negative height) in 24 bits.
    auto direct = make_bmp(2, 2, {0x112233, 0x445566, 0x778899, 0xaabbcc}, {});
    std::vector<uint8_t> flipped = direct;
    int32_t minus_two = -2;
    // Byte 22 holds the height. The pixel bytes stay as they are, so the row stored first,
    // formerly the bottom one, now becomes the top.
    std::memcpy(flipped.data() + 22, &minus_two, 4);
    ASSERT_TRUE(decode_bmp(direct.data(), direct.size(), "d.bmp", b, error)) << error;
    EXPECT_EQ(b.at(1, 0), 0x445566u);
    ASSERT_TRUE(decode_bmp(flipped.data(), flipped.size(), "d.bmp", b, error)) << error;
    EXPECT_EQ(b.at(1, 0), 0xaabbccu);  // rows read in the other order
}

TEST(Bmp, damaged_files_are_refused_with_their_name_and_the_fault) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;
    };
    // The header fields are not aligned to their size within the buffer, hence memcpy instead of a
    // cast pointer. The value is stored in the machine's byte order, so this expects a
    // little-endian one.
    auto set32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto set16 = [](std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); };
    // Each case breaks one property of the 74-byte picture. A height of 0x40000000 times the
    // 4-byte row is exactly 2^32, which would come out as 0 in 32-bit arithmetic. 200 palette
    // colours are allowed for 8 bits but need 800 bytes the file does not have. Byte size - 8 is
    // 66, the first stored pixel, where index 9 exceeds the three colours.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"cut inside the header", [](auto& b) { b.resize(30); }, "too short"},
        {"wrong signature", [](auto& b) { b[0] = 'X'; }, "no 'BM' signature"},
        {"cut inside the pixels", [](auto& b) { b.resize(b.size() - 3); }, "runs past the end"},
        {"pixel offset beyond the file", [&](auto& b) { set32(b, 10, 0xfffffff0u); }, "runs past the end"},
        {"pixel offset inside the header", [&](auto& b) { set32(b, 10, 20); }, "inside the headers"},
        {"info header longer than the file", [&](auto& b) { set32(b, 14, 0x7fffffffu); }, "does not fit"},
        {"zero width", [&](auto& b) { set32(b, 18, 0); }, "width 0"},
        {"negative width", [&](auto& b) { set32(b, 18, 0xffffffffu); }, "width -1"},
        {"huge height", [&](auto& b) { set32(b, 22, 0x40000000u); }, "out of range"},
        {"zero height", [&](auto& b) { set32(b, 22, 0); }, "height 0"},
        {"16 bits per pixel", [&](auto& b) { set16(b, 28, 16); }, "not supported"},
        {"run-length compressed", [&](auto& b) { set32(b, 30, 1); }, "compression 1"},
        {"two planes", [&](auto& b) { set16(b, 26, 2); }, "plane count"},
        {"palette larger than 8 bits allow", [&](auto& b) { set32(b, 46, 300); }, "palette colours"},
        {"palette past the end", [&](auto& b) { set32(b, 46, 200); }, "palette"},
        {"pixel beyond the palette", [](auto& b) { b[b.size() - 8] = 9; }, "3-colour palette"},
    };
    for (const Case& c : cases) {
        // A new copy for every case, so that each fault is tested alone.
        auto bytes = valid_bmp();
        c.damage(bytes);
        Bitmap b;
        std::string error;
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decode_bmp(bytes.data(), bytes.size(), "art/123.bmp", b, error));
        EXPECT_NE(error.find("art/123.bmp"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(RenderTest, a_damaged_bitmap_is_reported_once_and_drawn_as_a_frame) {
    fs::path dir = art_dir_ / "damaged";
    fs::create_directories(dir);
    auto bytes = valid_bmp();
    // Drops the whole last stored row, so the headers stay valid but the pixel data falls short.
    bytes.resize(bytes.size() - 4);
    write_file(dir / "900.bmp", bytes);
    ArtLibrary art(dir.string());
    EXPECT_EQ(art.bitmap(900), nullptr);
    EXPECT_EQ(art.surface(900, true), nullptr);
    EXPECT_EQ(art.bitmap(901), nullptr);  // missing: not a problem
    // Resource 900 was asked for twice, as a bitmap and as a surface, and must still give a single
    // entry.
    ASSERT_EQ(art.problems().size(), 1u);
    EXPECT_NE(art.problems()[0].find((dir / "900.bmp").string()), std::string::npos);

    // The gauge still draws: its background becomes a filled frame of the placed size.
    Picture picture(100, 100);
    cairo_t* cr = cairo_create(picture.surface);
    // The damaged background cannot supply a size, so the caller passes 100 x 100. The draw helper
    // does not fit here: it reads the intact art and passes no size.
    draw_gauge(cr, fixture_.header, fixture_.lookup(), art, gauge_size(fixture_.header, art, {100, 100}), 100, 100);
    cairo_destroy(cr);
    // Untouched pixels read as 0, so these checks ask only that something was painted, not in
    // which colour.
    EXPECT_NE(picture.rgb(0, 50), 0u);   // frame line
    EXPECT_NE(picture.rgb(30, 30), 0u);  // filled inside
}

}  // namespace
}  // namespace kestova::bench
