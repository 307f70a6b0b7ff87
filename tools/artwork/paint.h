// The house style of the cockpit artwork and the small drawing helpers every kind uses.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace kestova::artwork_tool {

struct Colour {
    double r, g, b;
};

// One palette for the whole cockpit, so that every panel reads alike.
namespace style {
inline constexpr Colour panel{0.30, 0.33, 0.36};       // overhead and pedestal grey
inline constexpr Colour panel_edge{0.18, 0.20, 0.22};
inline constexpr Colour panel_lit{0.27, 0.25, 0.22};   // the same panel under its floodlight
inline constexpr Colour legend{0.93, 0.93, 0.90};      // white engraving
inline constexpr Colour legend_lit{1.00, 0.84, 0.56};  // engraving lit from behind
inline constexpr Colour well{0.12, 0.13, 0.14};
inline constexpr Colour well_edge{0.45, 0.48, 0.52};
inline constexpr Colour face{0.09, 0.09, 0.10};        // instrument faces
inline constexpr Colour face_lit{0.08, 0.07, 0.06};
inline constexpr Colour mark{0.95, 0.95, 0.95};        // scale marks by day
inline constexpr Colour mark_lit{1.00, 0.86, 0.60};    // scale marks under the panel lights
inline constexpr Colour readout_bg{50 / 255.0, 20 / 255.0, 0.0};
inline constexpr Colour readout_fg{220 / 255.0, 150 / 255.0, 50 / 255.0};
inline constexpr Colour red{1.00, 0.18, 0.14};
inline constexpr Colour amber{1.00, 0.66, 0.10};
inline constexpr Colour white{0.96, 0.96, 0.92};
inline constexpr Colour green{0.25, 0.92, 0.38};
inline constexpr Colour cyan{0.30, 0.85, 1.00};
inline constexpr Colour knob{0.16, 0.16, 0.17};
}  // namespace style

Colour colour_class(std::string_view name);  // red-warning ... ; '-' gives white
Colour mix(Colour a, Colour b, double t);    // t = 0 gives a

void set(cairo_t* cr, Colour c, double alpha = 1.0);
void fill_rect(cairo_t* cr, double x, double y, double w, double h, Colour c);
// While set, text gets a dark rim (for letters on see-through pictures).
extern bool text_halo;

// Text centred on (x, y); shrinks to fit `max_width` when it is positive.
void text(cairo_t* cr, double x, double y, double size, std::string_view s, Colour c, double max_width = 0,
          bool bold = true);
// Several lines ('^' separates them) centred in the box, as large as fits.
void text_in_box(cairo_t* cr, double x, double y, double w, double h, std::string_view s, Colour c,
                 double max_size = 0);
void well(cairo_t* cr, double x, double y, double w, double h);  // recessed bezel
void screw(cairo_t* cr, double x, double y, double r);

// Number parsing for legends.
double number(std::string_view s, double fallback = 0);
// "key=value;key=value" lookup.
std::string_view param(std::string_view legend, std::string_view key);

}  // namespace kestova::artwork_tool
