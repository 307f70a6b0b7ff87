// Pictures of the cockpit: composes a gauge from its element tree as the bench last evaluated it,
// and a panel window from the gauges its panel configuration places, with Cairo.
//
// Element conventions, in pixels of the gauge's background (the root image):
// - an element is drawn at its own position; children are drawn after (over) their parent, in
//   list order; a hidden element is not drawn but its children are;
// - an icon shows the picture `resource + state`;
// - a needle picture points along its +x axis; its axis point lies on the pivot and it is turned
//   clockwise by (angle - 90) degrees, the angle being measured clockwise from straight up;
// - a slider picture is drawn at its position plus its offsets;
// - a moving image's picture is shifted so that the point its offsets name lies on its position;
//   the record has no window, so what frames it is drawn over it (a face with a see-through cut);
// - a sprite's axis point lies on its position plus its offsets; it is turned clockwise by its
//   angle, scaled by its own draw scale and seen only within the gauge's background;
// - nothing else is clipped to the background: pictures may reach past the gauge's edge;
// - a string fills its cell with its background colour and shows its text centred in its text
//   colour; "Quartz" is the seven-segment face, "Arial" and "Courier New" the metric-compatible
//   Liberation faces.
// A picture whose bitmap file is missing is drawn as a labelled frame of its size, so the bench
// shows every panel before (or without) its artwork.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/bmp.h"
#include "bench/panel_config.h"
#include "module/host_interface.h"

namespace kestova::bench {

using StateLookup = std::function<const ElementState*(const host::ElementHeader*)>;

// The module's bitmaps, read on first use from DIR/<resource>.bmp. A missing file is drawn as a
// frame; a damaged one too, and its error is kept for the caller to report.
class ArtLibrary {
public:
    explicit ArtLibrary(std::string dir);
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    const Bitmap* bitmap(uint32_t resource);
    // The bitmap as a Cairo surface; with `transparent`, black pixels are see-through. Null when
    // the bitmap is missing or damaged.
    cairo_surface_t* surface(uint32_t resource, bool transparent);
    // Damaged files met so far, one message each.
    const std::vector<std::string>& problems() const { return problems_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::map<uint32_t, std::unique_ptr<Bitmap>> bitmaps_;  // null entry: missing or damaged
    std::map<std::pair<uint32_t, bool>, cairo_surface_t*> surfaces_;
    std::vector<std::string> problems_;
};

struct Size {
    int32_t width = 0;
    int32_t height = 0;
};

// The gauge's own size in pixels: its background bitmap (the records hold no sizes), else
// `fallback`.
Size gauge_size(const host::GaugeHeader& gauge, ArtLibrary& art, Size fallback);

// Draws the gauge with its top-left corner at the current origin of `cr`, scaled from `native`
// to `width` x `height`.
void draw_gauge(cairo_t* cr, const host::GaugeHeader& gauge, const StateLookup& states, ArtLibrary& art,
                Size native, double width, double height);

// A panel window's gauges as the renderer places them, in placement order (a later gauge lies
// over an earlier one). A gauge of no size (the systems simulation) takes no room.
struct PlacedItem {
    Gauge* gauge;
    Size native;  // the gauge's own pixels
    double x, y, w, h;  // where it is drawn in the window
};
struct WindowLayout {
    int32_t width = 0, height = 0;
    std::vector<PlacedItem> items;
};
bool layout_window(Bench& bench, const PanelWindow& window, ArtLibrary& art, WindowLayout& layout, std::string& error);
// Paints the window's background and every gauge with its top-left corner at the current origin.
void draw_window(cairo_t* cr, const WindowLayout& layout, const StateLookup& states, ArtLibrary& art);

// Makes the seven-segment face known to the renderer (once per process).
void register_fonts();
// The installed font family that draws a string element's font.
std::string face_for(const char* gauge_font, bool bold);

// Snapshots of the bench's gauges and panel windows, written as PNG files.
class Snapshots {
public:
    Snapshots(Bench& bench, const PanelConfig& panel, const std::string& art_dir, const std::string& out_dir);

    // `name` is a placed gauge, or a panel window by title ("Main Panel", spaces or underscores),
    // section ("Window01") or ident ("10005"). `file` defaults to the name with underscores for
    // spaces, plus ".png". On success `written` holds the path of the file.
    bool take(const std::string& name, const std::string& file, std::string& written, std::string& error);

    ArtLibrary& art() { return art_; }

private:
    cairo_surface_t* render_gauge(const Gauge& gauge, std::string& error);
    cairo_surface_t* render_window(const PanelWindow& window, std::string& error);
    const PlacedGauge* placement_of(const std::string& gauge) const;

    Bench& bench_;
    const PanelConfig& panel_;
    ArtLibrary art_;
    std::string out_dir_;
    size_t reported_ = 0;  // damaged bitmaps already reported
};

}  // namespace kestova::bench
