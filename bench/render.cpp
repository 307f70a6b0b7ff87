/*
 * Draws gauges from their host element records with Cairo and saves the pictures as PNG.
 * Snapshots::take finds a gauge or a panel window by name and renders it; both ways end in
 * draw_gauge, which scales the context and walks the element trees with a Drawer. Angles, offsets
 * and icon states come from the StateLookup, and pictures from an ArtLibrary, which keeps what it
 * loads, failures included. A picture that is missing becomes an outline or a plain line, so
 * drawing goes on without it.
 */
#include "bench/render.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bench/needle.h"

namespace kestova::bench {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A picture without its bitmap (or of unknown size) is shown as a frame this large.
constexpr Size kUnknownSize{24, 16};
// A gauge of no stated size, placed nowhere: drawn this large.
constexpr Size kDefaultGaugeSize{100, 100};
// Gauges this large in both directions are the full-window overlays.
constexpr double kLargeGauge = 500;

// Colours of the bench's own drawing (frames, labels, empty panel space).
constexpr double kWindowBackground[3] = {0.23, 0.25, 0.27};
constexpr double kMissingFill[3] = {0.16, 0.17, 0.19};
constexpr double kFrameColour[3] = {0.72, 0.76, 0.80};
constexpr double kNeedleColour[3] = {0.95, 0.95, 0.90};

double radians(double degrees) { return degrees * kPi / 180.0; }

void set_rgb(cairo_t* cr, const double (&c)[3]) { cairo_set_source_rgb(cr, c[0], c[1], c[2]); }

// Colour words are 0x00BBGGRR.
void set_colour_word(cairo_t* cr, uint32_t word) {
    // Red is the low byte: 0x000080ff gives red 1.0, green 128 / 255 and blue 0.
    cairo_set_source_rgb(cr, (word & 0xff) / 255.0, ((word >> 8) & 0xff) / 255.0, ((word >> 16) & 0xff) / 255.0);
}

// One device pixel in user units, for hairlines that stay sharp when a gauge is scaled.
double device_pixel(cairo_t* cr) {
    // In a space scaled by 0.5 one device pixel is 2 user units. Where the two axes are scaled
    // differently the larger value is used, so that a line does not get thinner than a pixel.
    double dx = 1, dy = 1;
    cairo_device_to_user_distance(cr, &dx, &dy);
    return std::max(std::fabs(dx), std::fabs(dy));
}

// Gauge texts are in the Windows Latin-1 code page; Cairo wants UTF-8.
std::string to_utf8(const char* text, size_t length) {
    // Reading ends at `length` or at a zero byte, whichever comes first, so the text need not be
    // terminated. A byte from 0x80 up becomes two: 0xb0, the degree sign, gives 0xc2 0xb0.
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) break;
        if (c < 0x20) c = ' ';
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Fonts.

struct FontName {
    const char* gauge_font;  // as the string element names it
    const char* family;      // the face drawn for it
};
constexpr const char* kSevenSegmentFamily = "DSEG7 Classic";
constexpr FontName kFontNames[] = {
    {"Quartz", kSevenSegmentFamily},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};
constexpr const char* kDefaultFamily = "Liberation Sans";

// Where Debian's fonts-dseg puts the seven-segment face.
constexpr const char* kSevenSegmentFiles[] = {
    "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf",
    "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf",
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Names are compared without case. A null name counts as empty, and a name not in the table gets
// the default family.
const char* family_for(const char* gauge_font) {
    std::string name = lower(gauge_font ? gauge_font : "");
    for (const FontName& f : kFontNames)
        if (name == lower(f.gauge_font)) return f.family;
    return kDefaultFamily;
}

// The installed face fontconfig picks for a family; a family that is not installed is reported once.
FcPattern* match_face(const char* family, bool bold) {
    // Has to come before the match, or fontconfig would not know the seven-segment files that are
    // added there. Being called here, it also covers face_for when no Snapshots has been made.
    register_fonts();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Fontconfig expects both substitutions on a pattern before FcFontMatch. The match it returns
    // belongs to the caller, who destroys it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

std::string family_of(FcPattern* match) {
    FcChar8* found = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
        return reinterpret_cast<const char*>(found);
    return "";
}

// The faces stay in the static map for the whole run and callers must not destroy them. As each
// family and weight is looked up once, the message about a substitute appears at most once for
// each such pair.
cairo_font_face_t* font_face(const char* family, bool bold) {
    static std::map<std::pair<std::string, bool>, cairo_font_face_t*> faces;
    auto key = std::make_pair(std::string(family), bold);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    cairo_font_face_t* face = nullptr;
    if (FcPattern* match = match_face(family, bold)) {
        std::string found = family_of(match);
        // Fontconfig answers with the nearest face instead of failing, so comparing the names is
        // how a substitute is noticed.
        if (lower(found) != lower(family))
            std::fprintf(stderr, "kestova-bench: font \"%s\" is not installed; readouts use \"%s\" instead\n", family,
                         found.c_str());
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    } else {
        face = cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    faces[key] = face;
    return face;
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers.

void draw_frame(cairo_t* cr, double x, double y, double w, double h, const std::string& label, bool filled,
                bool label_at_bottom_right = false) {
    cairo_save(cr);
    double px = device_pixel(cr);
    if (filled) {
        cairo_rectangle(cr, x, y, w, h);
        set_rgb(cr, kMissingFill);
        cairo_fill(cr);
    }
    // A stroke is centred on its path, so the path lies half a pixel inside the box: at a width of
    // 100 and a pixel of 1 it runs from 0.5 to 99.5. The max keeps a box smaller than a pixel from
    // getting a negative size.
    cairo_rectangle(cr, x + px / 2, y + px / 2, std::max(w - px, 0.0), std::max(h - px, 0.0));
    set_rgb(cr, kFrameColour);
    cairo_set_line_width(cr, px);
    cairo_stroke(cr);
    if (!label.empty()) {
        // The clip keeps a long label inside the box. It lasts until the cairo_restore below, so
        // it does not reach the caller's drawing.
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_set_font_face(cr, font_face(kDefaultFamily, false));
        // Between 9 and 12 device pixels, following the box height: 16 units at a pixel of 1 give
        // 9.6. The lower bound wins in a low box, where the clip then cuts the label.
        cairo_set_font_size(cr, std::max(9.0 * px, std::min(12.0 * px, h * 0.6)));
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        if (label_at_bottom_right) {
            cairo_text_extents_t te;
            cairo_text_extents(cr, label.c_str(), &te);
            cairo_move_to(cr, x + w - 3 * px - te.x_advance, y + h - 2 * px - fe.descent);
        } else {
            cairo_move_to(cr, x + 2 * px, y + px + fe.ascent);
        }
        cairo_show_text(cr, label.c_str());
    }
    cairo_restore(cr);
}

// Paints a picture with its top-left corner at (x, y) of the current user space.
void paint_surface(cairo_t* cr, cairo_surface_t* s, double x, double y) {
    cairo_set_source_surface(cr, s, x, y);
    // The filter belongs to the source pattern, so it has to be set after the source; a new source
    // starts with Cairo's default again.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

Size size_of(ArtLibrary& art, uint32_t resource, Size fallback) {
    const Bitmap* b = art.bitmap(resource);
    return b ? Size{b->width, b->height} : fallback;
}

// Draws the elements of one gauge in its native pixels; whoever makes a Drawer has already scaled
// `cr` to the wanted size. `root` is compared by address to tell the background from the other
// pictures. The references must outlive the Drawer.
struct Drawer {
    cairo_t* cr;
    const StateLookup& states;
    ArtLibrary& art;
    Size native;
    const host::ElementHeader* root;

    bool transparent(const host::ElementHeader* e) const { return (e->image_flags & host::kImageTransparent) != 0; }

    // A picture at (x, y); a frame of `fallback` size when the bitmap is missing.
    void picture(const host::ElementHeader* e, uint32_t resource, double x, double y, Size fallback) {
        if (cairo_surface_t* s = art.surface(resource, transparent(e))) {
            paint_surface(cr, s, x, y);
        } else {
            draw_frame(cr, x, y, fallback.width, fallback.height, std::to_string(resource), false);
        }
    }

    void static_image(const host::ElementHeader* e) {
        // The cast relies on `kind`, which element has switched on: the header is the start of the
        // larger record. The other element methods do the same.
        auto* image = reinterpret_cast<const host::StaticImage*>(e);
        bool is_root = e == root;
        const int32_t x = e->position.x, y = e->position.y;
        // A canvas the module paints itself (the EFIS displays): the pixels of the picture the
        // host made for it, when it has one, shown at the size of the element's own bitmap.
        const host::ImageRecord* canvas = image->image.final_image;
        // The pitch must hold a full row of 32-bit words, 400 bytes for a width of 100, or the
        // copy below would read past the row. A canvas that fails one of these tests is treated as
        // an ordinary picture.
        if (canvas && canvas->pixels && canvas->size.x > 0 && canvas->size.y > 0 &&
            canvas->pitch >= static_cast<uint32_t>(canvas->size.x) * 4u) {
            int w = canvas->size.x, h = canvas->size.y;
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
            cairo_surface_flush(s);
            unsigned char* dst = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            const auto* src = static_cast<const unsigned char*>(canvas->pixels);
            // Row by row, because Cairo's stride and the canvas pitch may differ. The RGB24 format
            // ignores the top byte of each word, so the canvas is drawn opaque whatever that byte
            // holds.
            for (int row = 0; row < h; ++row) std::memcpy(dst + row * stride, src + static_cast<size_t>(row) * canvas->pitch, w * 4u);
            cairo_surface_mark_dirty(s);
            cairo_save(cr);
            // A canvas 512 wide over a bitmap 256 wide is drawn at a scale of 0.5. Without a
            // bitmap the canvas's own size is the fallback and the scale is 1.
            Size shown = size_of(art, e->resource, {w, h});
            double sx = static_cast<double>(shown.width) / w;
            double sy = static_cast<double>(shown.height) / h;
            cairo_translate(cr, x, y);
            cairo_scale(cr, sx, sy);
            paint_surface(cr, s, 0, 0);
            cairo_restore(cr);
            cairo_surface_destroy(s);
            return;
        }
        if (cairo_surface_t* s = e->resource ? art.surface(e->resource, transparent(e)) : nullptr) {
            paint_surface(cr, s, x, y);
            return;
        }
        // The record holds no size: a missing picture is framed at the gauge's size (a
        // background) or at a token size.
        Size size = is_root ? native : kUnknownSize;
        std::string label = e->resource ? std::to_string(e->resource) : "";
        // A missing background is filled so the gauge's area shows; a see-through one (an
        // overlay, a frame) and the placeholder of an unbuilt gauge stay open.
        bool fill = is_root && e->resource != 0 && !transparent(e);
        draw_frame(cr, x, y, size.width, size.height, label, fill);
    }

    void needle(const host::ElementHeader* e, const ElementState* s) {
        auto* n = reinterpret_cast<const host::Needle*>(e);
        // Until the needle has been evaluated it stands at the angle its record gives for a value
        // of 0.
        double angle = s && s->evaluated ? s->angle : needle_target_angle(*n, 0.0);
        cairo_save(cr);
        const host::PixelPoint pivot = e->position, axis = e->picture_point;
        cairo_translate(cr, pivot.x, pivot.y);
        // Angle 90 leaves the picture unturned and angle 0 turns it a quarter to the left, so a
        // needle drawn pointing right points up at 0. The pivot is moved to the origin first and
        // the picture is then painted with its axis point there, so the turn is about the pivot.
        cairo_rotate(cr, radians(angle - 90.0));
        if (cairo_surface_t* pic = art.surface(e->resource, transparent(e))) {
            paint_surface(cr, pic, -axis.x, -axis.y);
        } else {
            // Without its picture the needle is a line as long as the dial's calibration radius.
            double length = 0.4 * std::min(native.width, native.height);
            // The first table point's distance from the pivot serves as the length. Without a
            // table it is 0.4 of the gauge's shorter side: 32 for a gauge of 100 x 80.
            if (n->table && n->table_rows > 0)
                length = std::hypot(n->table[0].point.x - pivot.x, n->table[0].point.y - pivot.y);
            double px = device_pixel(cr);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, length, 0);
            set_rgb(cr, kNeedleColour);
            cairo_set_line_width(cr, 2 * px);
            cairo_stroke(cr);
            cairo_arc(cr, 0, 0, 3 * px, 0, 2 * kPi);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }

    void string(const host::ElementHeader* e) {
        auto* str = reinterpret_cast<const host::String*>(e);
        double w = str->box.x, h = str->box.y;
        if (w <= 0 || h <= 0) return;
        const double x = e->position.x, y = e->position.y;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        // cairo_paint fills all of the current clip, so this clip is what holds the background to
        // the box. It also cuts text that is too tall.
        cairo_clip(cr);
        set_colour_word(cr, str->background_rgb);
        cairo_paint(cr);
        std::string text = str->text ? to_utf8(str->text, str->max_length) : "";
        // The face name is stored in the record itself, not always terminated.
        char font[host::kFontNameSize + 1] = {};
        // The array is one byte longer than the field and zeroed, so a name that fills the field
        // is still terminated.
        std::memcpy(font, str->font_name, host::kFontNameSize);
        const char* family = family_for(font);
        // In the seven-segment face a blank is narrow; "!" is the dark digit cell that a padded
        // readout ("  05") leaves, so the digits stay in their cells.
        if (family == std::string(kSevenSegmentFamily))
            for (char& c : text)
                if (c == ' ') c = '!';
        if (!text.empty()) {
            cairo_set_font_face(cr, font_face(family, str->font_weight >= 600));
            // The face is sized so that the field's full width of characters fits the cell.
            std::string sample(std::max<size_t>(str->max_length, 1), '8');
            // Starts at 80% of the box height and shrinks only if the text would take more than
            // 94% of the width. In a box 60 wide, a measured width of 75 scales the size by 56.4 /
            // 75, or 0.752.
            double size = h * 0.8;
            cairo_set_font_size(cr, size);
            cairo_text_extents_t sample_ext, text_ext;
            cairo_text_extents(cr, sample.c_str(), &sample_ext);
            cairo_text_extents(cr, text.c_str(), &text_ext);
            // The row of 8s keeps the size steady while a readout changes, so a short text is not
            // drawn larger than a full one. The text itself counts too, because its letters may be
            // wider than an 8.
            double widest = std::max(sample_ext.x_advance, text_ext.x_advance);
            if (widest > w * 0.94) size *= w * 0.94 / widest;
            cairo_set_font_size(cr, size);
            cairo_font_extents_t fe;
            cairo_font_extents(cr, &fe);
            // Measured again, since the width above was for the size before shrinking.
            cairo_text_extents(cr, text.c_str(), &text_ext);
            double tx = x + (w - text_ext.x_advance) / 2;
            // Centred on the digits' own height (the face's ascent is taller than its glyphs).
            cairo_text_extents(cr, "8", &sample_ext);
            // y_bearing runs from the baseline up to the glyph's top and is negative. In a box 20
            // high, a digit 12 high with a bearing of -12 puts the baseline 4 + 12 = 16 below the
            // box's top.
            double ty = y + (h - sample_ext.height) / 2 - sample_ext.y_bearing;
            set_colour_word(cr, str->text_rgb);
            cairo_move_to(cr, tx, ty);
            cairo_show_text(cr, text.c_str());
        }
        cairo_restore(cr);
    }

    void icon(const host::ElementHeader* e, const ElementState* s) {
        auto* ic = reinterpret_cast<const host::Icon*>(e);
        int32_t state = s ? s->icon : 0;
        // With 4 icons a state of 7 shows the last one, 3. Without a count there is no upper
        // bound, and only the max below keeps a negative state from moving the resource number
        // down.
        if (ic->icon_count > 0) state = std::clamp<int32_t>(state, 0, ic->icon_count - 1);
        // The pictures of an icon have consecutive resource numbers: state 2 of an icon whose
        // first is 1200 shows 1202.
        uint32_t resource = e->resource + static_cast<uint32_t>(std::max(state, 0));
        // A missing state picture is framed at the size of the icon's first picture.
        picture(e, resource, e->position.x, e->position.y, size_of(art, e->resource, kUnknownSize));
    }

    // The picture moves with its offset: an offset_x of 10 puts it 10 pixels further right.
    // Without a state it rests at its position.
    void slider(const host::ElementHeader* e, const ElementState* s) {
        double ox = s ? s->offset_x : 0, oy = s ? s->offset_y : 0;
        picture(e, e->resource, e->position.x + ox, e->position.y + oy, kUnknownSize);
    }

    // The offset is taken off here, the reverse of slider: it names the point of the picture that
    // comes to lie at the element's position, so a growing offset_x moves the picture left.
    void moving_image(const host::ElementHeader* e, const ElementState* s) {
        double ox = s ? s->offset_x : 0, oy = s ? s->offset_y : 0;
        picture(e, e->resource, e->position.x - ox, e->position.y - oy, kUnknownSize);
    }

    void sprite(const host::ElementHeader* e, const ElementState* s) {
        auto* sp = reinterpret_cast<const host::Sprite*>(e);
        double ox = s ? s->offset_x : 0, oy = s ? s->offset_y : 0, angle = s ? s->angle : 0;
        // A scale of 0 or one that is not finite would give Cairo a matrix it cannot invert, which
        // puts the context in an error state and stops all later drawing on it. Such a scale
        // counts as 1.
        double sx = sp->texture_scale_x != 0 && std::isfinite(sp->texture_scale_x) ? sp->texture_scale_x : 1.0;
        double sy = sp->texture_scale_y != 0 && std::isfinite(sp->texture_scale_y) ? sp->texture_scale_y : 1.0;
        cairo_save(cr);
        // A sprite (a compass card, a horizon ball) is seen within its instrument's face.
        cairo_rectangle(cr, 0, 0, native.width, native.height);
        // Set before the translation and rotation, so the clip stays upright on the gauge while
        // the sprite turns beneath it.
        cairo_clip(cr);
        cairo_translate(cr, e->position.x + ox, e->position.y + oy);
        cairo_rotate(cr, radians(angle));
        cairo_scale(cr, sx, sy);
        // The picture point is painted at the origin, which makes it the centre of the turn and
        // the spot that lands on the element's position plus offset.
        picture(e, e->resource, -e->picture_point.x, -e->picture_point.y, kUnknownSize);
        cairo_restore(cr);
    }

    // Draws an element and then its children over it. Positions are all counted from the gauge's
    // corner: nothing of a parent's place or turn is handed down to its children.
    void element(const host::ElementHeader* e, int depth) {
        // Element trees are the module's static data; a cycle would be a fault, not a picture.
        if (depth > 64) return;
        // The flag hides this element alone; its children are still visited below.
        if (!(e->image_flags & host::kImageHidden)) {
            // The lookup may be empty or know nothing of this element. The methods that take `s`
            // accept null and draw a resting state.
            const ElementState* s = states ? states(e) : nullptr;
            switch (e->kind) {
                case host::ElementKind::StaticImage: static_image(e); break;
                case host::ElementKind::Needle: needle(e, s); break;
                case host::ElementKind::String: string(e); break;
                case host::ElementKind::Slider: slider(e, s); break;
                case host::ElementKind::Icon: icon(e, s); break;
                case host::ElementKind::MovingImage: moving_image(e, s); break;
                case host::ElementKind::Sprite: sprite(e, s); break;
            }
        }
        // Child lists end with a null pointer.
        if (e->children)
            for (host::ElementList c = e->children; *c; ++c) element(*c, depth + 1);
    }
};

// Replaces whatever could upset a path: "EGT 1/2" becomes "EGT_1_2". Different names can therefore
// give the same file name.
std::string file_name_for(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out.empty() ? "snapshot" : out;
}

// Window names compare without case, and spaces, underscores and hyphens are the same.
std::string window_key(const std::string& s) {
    std::string out;
    for (char c : s) out += (c == ' ' || c == '-') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool write_png(cairo_surface_t* surface, const std::string& path, std::string& error) {
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path + ": cannot write picture: " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void register_fonts() {
    static bool done = false;
    if (done) return;
    done = true;
    // Loads the configuration first, because the files below are added to the current one. A file
    // that does not exist is skipped, and the family then resolves to whatever fontconfig finds
    // nearest.
    FcInit();
    for (const char* file : kSevenSegmentFiles)
        if (std::filesystem::exists(file)) FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(file));
}

// Names the family that would really be drawn, which differs from the one asked for when that is
// not installed. Empty when fontconfig finds nothing.
std::string face_for(const char* gauge_font, bool bold) {
    FcPattern* match = match_face(family_for(gauge_font), bold);
    std::string family = family_of(match);
    if (match) FcPatternDestroy(match);
    return family;
}

ArtLibrary::ArtLibrary(std::string dir) : dir_(std::move(dir)) {}

ArtLibrary::~ArtLibrary() {
    for (auto& [key, s] : surfaces_)
        if (s) cairo_surface_destroy(s);
}

// The outcome is kept either way, a null entry standing for a picture that is absent or
// unreadable. So a bad file is read and reported once, and a file put there later is not noticed.
// The pointer belongs to the library.
const Bitmap* ArtLibrary::bitmap(uint32_t resource) {
    auto it = bitmaps_.find(resource);
    if (it != bitmaps_.end()) return it->second.get();
    std::unique_ptr<Bitmap> b;
    std::filesystem::path path = std::filesystem::path(dir_) / (std::to_string(resource) + ".bmp");
    std::error_code ec;
    if (resource != 0 && std::filesystem::exists(path, ec)) {
        b = std::make_unique<Bitmap>();
        std::string error;
        if (!read_bmp(path.string(), *b, error)) {
            problems_.push_back(error);
            b.reset();
        }
    }
    return (bitmaps_[resource] = std::move(b)).get();
}

// Keyed by the flag as well, because one bitmap may be drawn both opaque and see-through, and the
// pixels differ. The surface stays the library's; callers must not destroy it.
cairo_surface_t* ArtLibrary::surface(uint32_t resource, bool transparent) {
    auto key = std::make_pair(resource, transparent);
    auto it = surfaces_.find(key);
    if (it != surfaces_.end()) return it->second;
    cairo_surface_t* s = nullptr;
    if (const Bitmap* b = bitmap(resource)) {
        s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b->width, b->height);
        // Cairo asks for a flush before its pixels are touched directly and for mark_dirty
        // afterwards, or it may go on using what it held before.
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int32_t y = 0; y < b->height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int32_t x = 0; x < b->width; ++x) {
                // Pure black, 0, is the see-through colour when the flag is set. The next darkest,
                // 0x000001, already becomes the opaque 0xff000001.
                uint32_t c = b->at(x, y);
                // Premultiplied: a see-through pixel is all zero.
                row[x] = (transparent && c == 0) ? 0u : (0xff000000u | c);
            }
        }
        cairo_surface_mark_dirty(s);
    }
    surfaces_[key] = s;
    return s;
}

// The background's bitmap decides if there is one, then `fallback` if both its sides are positive,
// then the default size. An element list that is null or empty has no background.
Size gauge_size(const host::GaugeHeader& gauge, ArtLibrary& art, Size fallback) {
    const host::ElementHeader* root = gauge.elements ? gauge.elements[0] : nullptr;
    if (root && root->resource)
        if (const Bitmap* b = art.bitmap(root->resource)) return {b->width, b->height};
    return fallback.width > 0 && fallback.height > 0 ? fallback : kDefaultGaugeSize;
}

void draw_gauge(cairo_t* cr, const host::GaugeHeader& gauge, const StateLookup& states, ArtLibrary& art, Size native,
                double width, double height) {
    if (native.width <= 0 || native.height <= 0 || width <= 0 || height <= 0) return;
    const host::ElementHeader* root = gauge.elements ? gauge.elements[0] : nullptr;
    // A gauge that does nothing yet (no callback, no mouse rectangles, nothing over its
    // background) is a placeholder: its background picture under a labelled outline. A
    // window-sized overlay is not painted, because the gauge that will own it decides when it
    // shows (a night overlay lies over a whole window and shows only with its light); it names
    // itself in its far corner, clear of the gauges beneath.
    if (!root || (!gauge.callback && !gauge.mouse_rects && !root->children)) {
        // Both sides must reach the limit: 800 x 400 is not large and keeps its background
        // picture.
        bool large = width >= kLargeGauge && height >= kLargeGauge;
        if (root && !large && art.bitmap(root->resource)) {
            cairo_save(cr);
            cairo_scale(cr, width / native.width, height / native.height);
            Drawer d{cr, states, art, native, root};
            d.element(root, 0);
            cairo_restore(cr);
        }
        // Drawn after the scale is restored, so the outline follows the size asked for and not the
        // native one.
        draw_frame(cr, 0, 0, width, height, gauge.name ? gauge.name : "", false, large);
        return;
    }
    // Not clipped to the background: a few pictures reach past their gauge's edge on purpose (a
    // lit overlay that spans the panel beside it, a switch that overhangs).
    cairo_save(cr);
    // A gauge of 200 x 100 asked for at 300 x 150 is scaled by 1.5 both ways. The two factors are
    // independent, so another shape stretches the picture.
    cairo_scale(cr, width / native.width, height / native.height);
    Drawer d{cr, states, art, native, root};
    for (host::ElementList e = gauge.elements; *e; ++e) d.element(*e, 0);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------

Snapshots::Snapshots(Bench& bench, const PanelConfig& panel, const std::string& art_dir, const std::string& out_dir)
    : bench_(bench), panel_(panel), art_(art_dir), out_dir_(out_dir) {
    register_fonts();
}

// The first placement in window order wins when a gauge is placed more than once. The pointer
// leads into panel_.
const PlacedGauge* Snapshots::placement_of(const std::string& gauge) const {
    for (const PanelWindow& w : panel_.windows)
        for (const PlacedGauge& g : w.gauges)
            if (g.name == gauge) return &g;
    return nullptr;
}

// Draws the gauge at its native size, not at its size on the panel. The placement, or failing that
// a square of size_x_mm, matters only when there is no background bitmap to measure. The caller
// destroys the returned surface.
cairo_surface_t* Snapshots::render_gauge(const Gauge& gauge, std::string& error) {
    Size fallback{};
    if (const PlacedGauge* p = placement_of(gauge.name)) fallback = {p->width, p->height};
    if (fallback.width <= 0 || fallback.height <= 0) {
        int32_t side = static_cast<int32_t>(gauge.header->size_x_mm);
        fallback = side > 0 ? Size{side, side} : Size{};
    }
    Size native = gauge_size(*gauge.header, art_, fallback);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, native.width, native.height);
    // Cairo returns an error surface instead of null when it cannot make one, so the status has to
    // be asked, and that surface is destroyed too.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        error = "cannot make a " + std::to_string(native.width) + " x " + std::to_string(native.height) + " picture";
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    StateLookup states = [this](const host::ElementHeader* e) { return bench_.state_of(e); };
    draw_gauge(cr, *gauge.header, states, art_, native, native.width, native.height);
    cairo_destroy(cr);
    return s;
}

bool layout_window(Bench& bench, const PanelWindow& window, ArtLibrary& art, WindowLayout& layout, std::string& error) {
    layout = WindowLayout{};
    int32_t right = 0, bottom = 0;
    for (const PlacedGauge& p : window.gauges) {
        Gauge* g = bench.find_gauge(p.name);
        // A panel may place gauges the bench does not have; they are left out and add nothing to
        // the window's extent.
        if (!g) continue;
        Size native = gauge_size(*g->header, art, Size{p.width, p.height});
        double w = p.width > 0 ? p.width : native.width;
        // With only a width given the height follows the native shape: 200 x 100 placed 300 wide
        // becomes 150 high.
        double h = p.height > 0 ? p.height : (p.width > 0 ? native.height * w / native.width : native.height);
        if (g->header->size_x_mm == 0 && p.width <= 0) continue;
        layout.items.push_back(PlacedItem{g, native, static_cast<double>(p.x), static_cast<double>(p.y), w, h});
        // Rounded up so that a fractional edge is still covered: x 10 and width 90.5 make 101.
        // These extents are used only for a side the window does not state.
        right = std::max(right, static_cast<int32_t>(std::ceil(p.x + w)));
        bottom = std::max(bottom, static_cast<int32_t>(std::ceil(p.y + h)));
    }
    layout.width = window.size_x > 0 ? window.size_x : right;
    layout.height = window.size_y > 0 ? window.size_y : bottom;
    if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxBitmapSide || layout.height > kMaxBitmapSide) {
        error = "panel window " + window.section + " has no size to draw (size_mm " + std::to_string(window.size_x) +
                "," + std::to_string(window.size_y) + ")";
        return false;
    }
    return true;
}

void draw_window(cairo_t* cr, const WindowLayout& layout, const StateLookup& states, ArtLibrary& art) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, layout.width, layout.height);
    cairo_clip(cr);
    set_rgb(cr, kWindowBackground);
    cairo_paint(cr);
    // In panel order, so a later gauge covers an earlier one where they overlap. The save and
    // restore give each item the window's corner as its starting origin.
    for (const PlacedItem& item : layout.items) {
        cairo_save(cr);
        cairo_translate(cr, item.x, item.y);
        draw_gauge(cr, *item.gauge->header, states, art, item.native, item.w, item.h);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

cairo_surface_t* Snapshots::render_window(const PanelWindow& window, std::string& error) {
    WindowLayout layout;
    // On success both sides are above 0 and at most kMaxBitmapSide, which the surface below relies
    // on.
    if (!layout_window(bench_, window, art_, layout, error)) return nullptr;
    StateLookup states = [this](const host::ElementHeader* e) { return bench_.state_of(e); };
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    cairo_t* cr = cairo_create(s);
    draw_window(cr, layout, states, art_);
    cairo_destroy(cr);
    return s;
}

bool Snapshots::take(const std::string& name, const std::string& file, std::string& written, std::string& error) {
    cairo_surface_t* picture = nullptr;
    std::string stem;
    // Gauge names come first, so a window that shares a gauge's name can be reached only by
    // another of its names: title, section or number. The first window that matches is taken.
    if (const Gauge* g = bench_.find_gauge(name)) {
        picture = render_gauge(*g, error);
        stem = g->name;
    } else {
        const PanelWindow* window = nullptr;
        for (const PanelWindow& w : panel_.windows)
            if (window_key(w.title) == window_key(name) || window_key(w.section) == window_key(name) ||
                (w.ident >= 0 && std::to_string(w.ident) == name)) {
                window = &w;
                break;
            }
        if (!window) {
            error = "no gauge or panel window named \"" + name + "\"" +
                    (panel_.windows.empty() ? " (no panel configuration is loaded)" : "");
            return false;
        }
        picture = render_window(*window, error);
        stem = window->title.empty() ? window->section : window->title;
    }
    if (!picture) return false;
    // A given file name is used as it stands, with no ending added, and an absolute one replaces
    // the output directory.
    std::filesystem::path path = std::filesystem::path(out_dir_) / (file.empty() ? file_name_for(stem) + ".png" : file);
    bool ok = write_png(picture, path.string(), error);
    cairo_surface_destroy(picture);
    if (!ok) return false;
    written = path.string();
    // reported_ carries over between calls, so each art problem is printed once. After a failed
    // picture the problems wait for the next one that is written.
    for (; reported_ < art_.problems().size(); ++reported_)
        std::fprintf(stderr, "kestova-bench: %s\n", art_.problems()[reported_].c_str());
    return true;
}

}  // namespace kestova::bench
