// EADI: the electronic attitude director display. The attitude sphere with its pitch ladder, roll
// scale and roll pointer, the flight-director command wedges, glideslope and lateral deviation
// pointers, radio altitude with the rising runway, decision height and its alert, marker beacon
// letters, the autopilot engaged indication, the active autopilot reference, and the flight mode
// panel's annunciations with a box round each new mode for a moment. Painted completely at every
// pre-draw. Two arrows on its left edge step the active autopilot reference.
//
// Reads:  simulator variables 1 (ticks), 2 (ground elevation), 73 (altitude, m), 78 (pitch),
//         80 (bank), 40, 41 (NAV 1 course and glideslope deviation), 44 (glideslope valid),
//         70 (lateral quantity without glideslope), 354 (marker), 103 (autopilot engaged),
//         116, 120 (airspeed and vertical-speed references), 792, 793, 794 (flight director);
//         cockpit variables main_power_state, avionics_sg1_pos, selectedDH, fd_bars_hidden,
//         ap_ref_mode, fmp_lateral_modes, fmp_vertical_modes, pfd_font_size.
// Writes: pfd_font_size (PFD key), avionics_sg1_pos (read from the AVIONICS key at install).
// Sends:  airspeed reference set, vertical-speed reference up/down.  Sounds: none.
#include <cmath>
#include <cstdio>

#include "efis/autopilot_reference.h"
#include "efis/display_frame.h"
#include "efis/drawing.h"
#include "efis/flight_mode_panel.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "overhead/panel_kit.h"
#include "platform/canvas_backend.h"
#include "state/cockpit_state.h"
#include "state/cockpit_writers.h"
#include "state/settings_catalogue.h"
#include "state/sim_vars.h"
#include "systems/logic/timer.h"

namespace kestova::efis {
namespace {

using state::SimVar;
using sim::read;

// ---------------------------------------------------------------------------------------------
// Elements: the all-black frame and the canvas the host makes a surface for.
host::StaticImage g_canvas_image = module::static_image(1497, 0, 0, kCanvasFlags);
host::ElementHeader* g_root_children[] = {&g_canvas_image.header, nullptr};
host::StaticImage g_root_image = module::static_image(kFrameResource, 0, 0, host::kImageTransparent, g_root_children);
host::ElementHeader* g_elements[] = {&g_root_image.header, nullptr};

// The font-size option it keeps, and the symbol-generator switch it reads at install.
KESTOVA_GAUGE_WRITES(EADI, pfd_font_size, Shared(avionics_sg1_pos));

// ---------------------------------------------------------------------------------------------
// The reference arrows on the left edge: up raises, down lowers the active reference.
ReferenceStepper g_arrows;
void arrow_up() { g_arrows.step(+1); }
void arrow_down() { g_arrows.step(-1); }

namespace kit = overhead::kit;
constexpr kit::Control kArrowUp{.kind = kit::Kind::SetValue, .click = kit::Click::None, .after = &arrow_up};
constexpr kit::Control kArrowDown{.kind = kit::Kind::SetValue, .click = kit::Click::None, .after = &arrow_down};

host::MouseRect g_rects[] = {
    kit::parent_rect(214, 173),
    kit::control_rect(0, 125, 20, 40, host::kCursorUp, &kit::mouse<kArrowUp>, kit::kRepeatMask),
    kit::control_rect(20, 125, 20, 40, host::kCursorDown, &kit::mouse<kArrowDown>, kit::kRepeatMask),
    kit::end_rect(),
    kit::list_end(),
};

// ---------------------------------------------------------------------------------------------
// Fixed geometry (design units).
constexpr DesignPoint kCentre = {107, 86.5};

// The roll scale's marks: single ticks, and the three triangles at 0 and +-45 degrees.
constexpr DesignPoint kRollTicks[][2] = {
    {{55, 56}, {52, 55}},   {{78, 33}, {75, 27}},   {{86, 29}, {85, 26}},   {{97, 26}, {97, 23}},
    {{117, 26}, {117, 23}}, {{128, 29}, {129, 26}}, {{136, 33}, {139, 27}}, {{159, 56}, {162, 55}},
};
constexpr DesignPoint kRollTriangles[][4] = {
    {{64, 42}, {58, 41}, {63, 36}, {64, 42}},
    {{107, 25}, {103, 19}, {111, 19}, {107, 25}},
    {{150, 42}, {151, 36}, {156, 41}, {150, 42}},
};

// The glideslope scale: four dots and the centre bar.
constexpr DesignPoint kGlideSlopeDots[][2] = {
    {{170, 55}, {176, 61}}, {{170, 69}, {176, 75}}, {{170, 95}, {176, 101}}, {{170, 109}, {176, 115}}};
constexpr DesignPoint kGlideSlopeBar[2] = {{168, 83}, {178, 87}};
constexpr DesignPoint kLateralMarks[][2] = {{{80, 150}, {84, 160}}, {{105, 150}, {109, 160}}, {{130, 150}, {134, 160}}};

// The needles' full deflection: a deviation beyond it shows the pointer at the scale's end.
constexpr double kNeedleFullScale = 127;
constexpr double kGlideSlopeUnitsPerNeedle = 1.0 / 3.0;
constexpr double kLateralUnitsPerNeedle = 0.25;
constexpr double kLateralQuantityLimit = 500, kLateralQuantityPerUnit = 12;

// The attitude sphere's outline.
constexpr DesignPoint kSphereOutline[24] = {
    {56, 55},   {63, 45},   {72, 37},   {82, 33},   {90, 28},   {100, 26},  {114, 26},  {124, 28},
    {132, 31},  {142, 37},  {151, 45},  {158, 55},  {158, 115}, {151, 125}, {142, 133}, {132, 139},
    {124, 142}, {114, 144}, {100, 144}, {90, 142},  {82, 139},  {72, 133},  {63, 125},  {56, 115}};
constexpr double kPitchUnitsPerDegree = 3.0;
constexpr DesignPoint kSky[4] = {{-100, -400}, {-100, 0}, {100, 0}, {100, -400}};
constexpr DesignPoint kGround[4] = {{-100, 0}, {-100, 400}, {100, 400}, {100, 0}};
constexpr DesignPoint kHorizon[2] = {{-100, 0}, {100, 0}};
constexpr DesignPoint kRollPointer[3] = {{0, -60}, {-4, -51}, {4, -51}};
constexpr double kRollPointerLimit = 60;

struct PitchNumber {
    const char* text;
    double sky_y, ground_y;
};
constexpr PitchNumber kPitchNumbers[4] = {{"10", -30, 17}, {"20", -54, 41}, {"30", -78, 65}, {"40", -102, 89}};
constexpr double kPitchNumberX[2] = {13, -28};

constexpr DesignPoint kLeftWingMarker[5] = {{56, 83}, {64, 83}, {64, 87}, {56, 87}, {56, 83}};
constexpr DesignPoint kRightWingMarker[5] = {{156, 83}, {148, 83}, {148, 87}, {156, 87}, {156, 83}};
constexpr DesignPoint kAircraft[6] = {{0, 0}, {-25, 10}, {0, 6}, {0, 0}, {25, 10}, {0, 6}};
constexpr DesignPoint kAircraftLeft[2] = {{-25, 10}, {-9, 10}};
constexpr DesignPoint kAircraftRight[2] = {{25, 10}, {9, 10}};
constexpr DesignPoint kRunway[5] = {{-9, 10}, {9, 10}, {9, 7}, {-9, 7}, {-9, 10}};
constexpr double kRunwayFeetPerPixel = 13, kRunwayShownBelow = 250;

constexpr DesignPoint kLeftWedge[3] = {{-3, -2}, {-35, 5}, {-33, 10}};
constexpr DesignPoint kRightWedge[3] = {{3, -2}, {35, 5}, {33, 10}};

// Pitch-limit chevrons, two above and two below the horizon.
constexpr DesignPoint kChevrons[4][3] = {
    {{10, 116}, {0, 146}, {-10, 116}},
    {{10, 146}, {0, 176}, {-10, 146}},
    {{10, -110}, {0, -140}, {-10, -110}},
    {{10, -140}, {0, -170}, {-10, -140}},
};

// Radio altitude.
constexpr double kFeetPerMetre = 3.280833;
constexpr double kFeetPerGroundUnit = 0.0128157;
constexpr double kRadioAltitudeShownBelow = 3000, kRadioAltitudeHighest = 2500, kRadioAltitudeLowest = 20;
constexpr int32_t kFineStepsBelow = 200;
constexpr double kDecisionHeightSet = 10;  // a decision height of 10 ft or less is none

constexpr int kMarkerOuter = 1, kMarkerMiddle = 2, kMarkerInner = 3;
constexpr double kModeBoxTicks = 5;

// ---------------------------------------------------------------------------------------------
// Pens, brushes and fonts, made at initialize.
struct FontSizes {
    double letter, marker, label, number;
};
constexpr FontSizes kNormalFonts = {18, 20, 15, 20};
constexpr FontSizes kSmallFonts = {15, 15, 15, 15};
constexpr double kPitchFontHeight = 15;

struct Objects {
    CanvasObject sky_pen, ground_pen, white_pen, yellow_pen, green_pen, magenta_pen, red_pen;
    CanvasObject sky_brush, ground_brush, white_brush, green_brush, magenta_brush;
    CanvasObject letter_font, marker_font, label_font, number_font;
    TurnedFonts pitch_fonts;
};

DisplayFrame g_frame{platform::canvas()};
Objects g_objects{};

void delete_objects() {
    Canvas& c = g_frame.canvas();
    for (CanvasObject* o :
         {&g_objects.sky_pen, &g_objects.ground_pen, &g_objects.white_pen, &g_objects.yellow_pen, &g_objects.green_pen,
          &g_objects.magenta_pen, &g_objects.red_pen, &g_objects.sky_brush, &g_objects.ground_brush,
          &g_objects.white_brush, &g_objects.green_brush, &g_objects.magenta_brush, &g_objects.letter_font,
          &g_objects.marker_font, &g_objects.label_font, &g_objects.number_font})
        release(c, *o);
    release_turned_fonts(c, g_objects.pitch_fonts);
}

void create_objects() {
    Canvas& c = g_frame.canvas();
    delete_objects();
    g_frame.initialize();
    g_objects.sky_pen = c.create_pen(colours::sky_blue, 1);
    g_objects.ground_pen = c.create_pen(colours::ground_brown, 1);
    g_objects.white_pen = c.create_pen(colours::white, 1);
    g_objects.yellow_pen = c.create_pen(colours::yellow, 1);
    g_objects.green_pen = c.create_pen(colours::green, 1);
    g_objects.magenta_pen = c.create_pen(colours::magenta, 1);
    g_objects.red_pen = c.create_pen(colours::red, 1);
    g_objects.sky_brush = c.create_brush(colours::sky_blue);
    g_objects.ground_brush = c.create_brush(colours::ground_brown);
    g_objects.white_brush = c.create_brush(colours::white);
    g_objects.green_brush = c.create_brush(colours::green);
    g_objects.magenta_brush = c.create_brush(colours::magenta);
    const FontSizes& sizes = DisplayFrame::small_fonts() ? kSmallFonts : kNormalFonts;
    auto font = [&](double height, FontWeight weight) {
        return c.create_font(FontSpec{g_frame.font_height(height), weight, 0});
    };
    g_objects.letter_font = font(sizes.letter, FontWeight::Normal);
    g_objects.marker_font = font(sizes.marker, FontWeight::Bold);
    g_objects.label_font = font(sizes.label, FontWeight::Bold);
    g_objects.number_font = font(sizes.number, FontWeight::Bold);
    create_turned_fonts(g_frame, kPitchFontHeight, FontWeight::Normal, g_objects.pitch_fonts);
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers on this display's frame.
Canvas& canvas() { return g_frame.canvas(); }

void label(double x, double y, const char* text, Colour colour, TextAlign align = TextAlign::Left) {
    draw_text(g_frame, x, y, text, colour, g_objects.label_font, align);
}
void number(double x, double y, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%4d", static_cast<int>(value));
    draw_text(g_frame, x, y, text, colours::cyan, g_objects.number_font, TextAlign::Right);
}

void ellipse(const DesignPoint (&box)[2]) {
    CanvasPoint a = g_frame.at(box[0]), b = g_frame.at(box[1]);
    canvas().ellipse(a.x, a.y, b.x, b.y);
}
void rectangle(const DesignPoint (&box)[2]) {
    CanvasPoint a = g_frame.at(box[0]), b = g_frame.at(box[1]);
    canvas().rectangle(a.x, a.y, b.x, b.y);
}
// An unfilled box of four lines.
void outline_box(double left, double top, double right, double bottom) {
    const DesignPoint box[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    fixed_polyline(g_frame, box);
}

// A point given from the display centre, in design units, plus a shift in pixels.
CanvasPoint from_centre(DesignPoint p, double shift_y_pixels = 0) {
    const Geometry& g = g_frame.geometry();
    return {module::to_int32(g.cx + p.x * g.sx), module::to_int32(g.cy + p.y * g.sy + shift_y_pixels)};
}
template <uint32_t N>
void centre_polyline(const DesignPoint (&points)[N], double shift_y_pixels = 0) {
    CanvasPoint pixels[N];
    for (uint32_t i = 0; i < N; ++i) pixels[i] = from_centre(points[i], shift_y_pixels);
    canvas().polyline(pixels, N);
}

double limited(double v, double limit) { return v < -limit ? -limit : v > limit ? limit : v; }

bool glide_slope_valid() { return read(SimVar::kNav1GlideSlopeValid) == 1.0; }

// ---------------------------------------------------------------------------------------------
// The frame around the sphere.

void draw_roll_scale() {
    canvas().select(g_objects.white_pen);
    for (const auto& tick : kRollTicks) fixed_line(g_frame, tick);
    for (const auto& triangle : kRollTriangles) fixed_polyline(g_frame, triangle);
}

void draw_deviations() {
    Canvas& c = canvas();
    c.select(g_objects.green_pen);
    c.select(g_frame.black_brush());
    bool glide_slope = glide_slope_valid();
    if (glide_slope) {
        for (const auto& dot : kGlideSlopeDots) ellipse(dot);
        rectangle(kGlideSlopeBar);
        double d = limited(read(SimVar::kNav1GlideSlopeDeviation), kNeedleFullScale) * kGlideSlopeUnitsPerNeedle;
        c.set_background_colour(colours::black);
        draw_text(g_frame, 185, 78 + d, "G", colours::green, g_objects.letter_font, TextAlign::Left);
        const DesignPoint pointer[7] = {{181, 82 + d}, {181, 89 + d}, {187, 94 + d}, {196, 94 + d},
                                        {196, 77 + d}, {187, 77 + d}, {181, 82 + d}};
        fixed_polyline(g_frame, pointer);
    }
    for (const auto& mark : kLateralMarks) rectangle(mark);
    double e = glide_slope
                   ? limited(read(SimVar::kNav1CourseDeviation), kNeedleFullScale) * kLateralUnitsPerNeedle
                   : limited(read(SimVar::kEadiLateralQuantity), kLateralQuantityLimit) / kLateralQuantityPerUnit;
    const DesignPoint pointer[5] = {{104 + e, 154}, {100 + e, 164}, {114 + e, 164}, {110 + e, 154}, {104 + e, 154}};
    fixed_polyline(g_frame, pointer);
}

double radio_altitude() {
    double altitude = read(SimVar::kAltitudeMetres);
    double ground = read(SimVar::kGroundElevation);
    return altitude * kFeetPerMetre - ground * kFeetPerGroundUnit;
}

// The readout and the decision height; returns the height the alert compares with the
// decision height: the readout's value where it shows, else the radio altitude itself.
double draw_heights(double ra) {
    double compared = ra;
    if (ra < kRadioAltitudeShownBelow) {
        double shown = ra > kRadioAltitudeHighest ? kRadioAltitudeHighest : ra < kRadioAltitudeLowest ? kRadioAltitudeLowest : ra;
        int32_t feet = module::to_int32(shown);
        feet -= feet % (feet < kFineStepsBelow ? 5 : 10);
        compared = feet;
        number(197, 155, feet);
        label(213, 157, "RA", colours::white, TextAlign::Right);
    }
    double dh = state::selectedDH;
    if (dh > kDecisionHeightSet) {
        number(35, 155, module::to_int32(dh));
        label(37, 157, "DH", colours::white);
        if (compared <= dh) {
            label(148, 154, "DH", colours::amber);
            if (glide_slope_valid()) {
                canvas().select(g_objects.white_pen);
                outline_box(146, 154, 168, 170);
            }
        }
    }
    return compared;
}

void draw_reference_and_engaged() {
    switch (module::to_int32(state::ap_ref_mode)) {
        case 1:
            number(35, 135, module::to_int32(read(SimVar::kAutopilotAirspeed)));
            label(37, 137, "KTS", colours::white);
            break;
        case 2:
            number(40, 135, module::to_int32(read(SimVar::kAutopilotVerticalSpeed)));
            label(42, 137, "FPM", colours::white);
            break;
        default: break;
    }
    if (read(SimVar::kAutopilotEngaged) != 0) label(0, 117, "CMD", colours::green);
}

// ---------------------------------------------------------------------------------------------
// Flight-mode annunciations, with a box round a mode for five ticks after it appears.
struct ModeBox {
    int code = 0;  // shown in the previous frame
    systems::logic::TickTimer box = systems::logic::TickTimer::at_least(kModeBoxTicks);
};
ModeBox g_lateral_box, g_vertical_box;

void draw_mode_box(ModeBox& m, int code, double now, double left, double right) {
    if (code != 0 && code != m.code) m.box.start(now);
    if (m.box.running()) {
        if (m.box.done(now))
            m.box.stop();
        else
            outline_box(left, 8, right, 23);
    }
    m.code = code;
}

void draw_annunciations() {
    namespace l = flight_mode::lateral;
    namespace v = flight_mode::vertical;
    const int32_t L = state::fmp_lateral_modes, V = state::fmp_vertical_modes;
    int lateral = 0, vertical = 0;
    auto on = [](int32_t set, int32_t bit) { return (set & bit) != 0; };

    // The lateral mode behind heading hold, or the active one.
    const char* lateral_mode = nullptr;
    int lateral_code = 0;
    if (on(V, v::kGlideSlope)) lateral_mode = "LOC", lateral_code = 2;
    else if (on(L, l::kNav)) lateral_mode = "NAV", lateral_code = 3;
    else if (on(L, l::kBackCourse)) lateral_mode = "BC", lateral_code = 4;
    else if (on(L, l::kVApp)) lateral_mode = "V APP", lateral_code = 5;
    if (on(L, l::kHeading)) {
        label(50, 10, "HDG  ", colours::green);
        lateral = 1;
        if (lateral_mode) label(0, 10, lateral_mode, colours::white);
    } else if (lateral_mode) {
        label(50, 10, lateral_mode, colours::green);
        lateral = lateral_code;
    }

    const char* vertical_mode = nullptr;
    if (on(V, v::kAltitudeSelect)) vertical_mode = "ASEL", vertical = 1;
    else if (on(V, v::kAltitudeHold)) vertical_mode = "ALT", vertical = 2;
    else if (on(V, v::kVerticalSpeed)) vertical_mode = "VS", vertical = 4;
    else if (on(V, v::kAirspeed)) vertical_mode = "IAS", vertical = 5;
    else if (on(V, v::kGlideSlope)) vertical_mode = "GS", vertical = 3;
    if (vertical_mode) label(180, 10, vertical_mode, colours::green);
    // The glideslope armed behind another vertical mode.
    if (on(V, v::kGlideSlope) && vertical != 3) label(140, 10, "GS", colours::white);

    canvas().select(g_objects.white_pen);
    double now = read(SimVar::kTickCount);
    draw_mode_box(g_lateral_box, lateral, now, 46, 85);
    draw_mode_box(g_vertical_box, vertical, now, 175, 212);
}

void draw_marker() {
    int marker = module::to_int32(read(SimVar::kMarkerBeacon));
    canvas().set_background_colour(colours::black);
    const char* letter = marker == kMarkerOuter ? "O" : marker == kMarkerMiddle ? "M" : marker == kMarkerInner ? "I" : nullptr;
    Colour colour = marker == kMarkerOuter ? colours::cyan : marker == kMarkerMiddle ? colours::amber : colours::white;
    if (letter) draw_text(g_frame, 167, 130, letter, colour, g_objects.marker_font, TextAlign::Left);
    if (glide_slope_valid() && marker != 0) {
        canvas().select(g_objects.white_pen);
        outline_box(165, 131, 180, 147);
    }
}

// ---------------------------------------------------------------------------------------------
// The attitude sphere. A sphere point (x, y) from the centre turns with the bank about the centre
// after the pitch has moved it by 3 design units a degree (a positive pitch moves the horizon up).
// The shift is in design units, scaled to pixels once with the rest of the sphere, so that the
// horizon keeps to the pitch ladder on a canvas of any size.
struct Sphere {
    Rotation bank;
    double pitch_shift;  // design units
    // The pixel box round the sphere's outline: a mark wholly to one side of it is clipped away
    // whole, and is not drawn at all.
    int32_t left, top, right, bottom;
    CanvasPoint at(DesignPoint p) const { return rotated(bank, {p.x, p.y - pitch_shift}); }
    bool may_show(const CanvasPoint* p, uint32_t n) const {
        bool all_left = true, all_right = true, all_above = true, all_below = true;
        for (uint32_t i = 0; i < n; ++i) {
            all_left = all_left && p[i].x < left;
            all_right = all_right && p[i].x > right;
            all_above = all_above && p[i].y < top;
            all_below = all_below && p[i].y > bottom;
        }
        return !(all_left || all_right || all_above || all_below);
    }
};

Sphere sphere(double bank, double pitch) {
    Sphere s{rotation(g_frame.geometry(), kCentre, bank), pitch * kPitchUnitsPerDegree, 0, 0, 0, 0};
    CanvasPoint first = g_frame.at(kSphereOutline[0]);
    s.left = s.right = first.x;
    s.top = s.bottom = first.y;
    for (DesignPoint d : kSphereOutline) {
        CanvasPoint p = g_frame.at(d);
        s.left = p.x < s.left ? p.x : s.left;
        s.right = p.x > s.right ? p.x : s.right;
        s.top = p.y < s.top ? p.y : s.top;
        s.bottom = p.y > s.bottom ? p.y : s.bottom;
    }
    return s;
}

template <uint32_t N>
void sphere_polyline(const Sphere& s, const DesignPoint (&points)[N]) {
    CanvasPoint pixels[N];
    for (uint32_t i = 0; i < N; ++i) pixels[i] = s.at(points[i]);
    if (s.may_show(pixels, N)) canvas().polyline(pixels, N);
}
template <uint32_t N>
void sphere_polygon(const Sphere& s, const DesignPoint (&points)[N]) {
    CanvasPoint pixels[N];
    for (uint32_t i = 0; i < N; ++i) pixels[i] = s.at(points[i]);
    canvas().polygon(pixels, N);
}
void sphere_line(const Sphere& s, DesignPoint from, DesignPoint to) {
    const CanvasPoint pixels[2] = {s.at(from), s.at(to)};
    if (s.may_show(pixels, 2)) canvas().line(pixels[0], pixels[1]);
}

void draw_pitch_ladder(const Sphere& s) {
    canvas().select(g_objects.white_pen);
    sphere_line(s, kHorizon[0], kHorizon[1]);
    for (int y = 12; y <= 108; y += 12) {
        double half = y % 24 == 0 ? 10 : 5;
        for (int side : {-1, 1}) sphere_line(s, {-half, double(side * y)}, {half, double(side * y)});
    }
}

// A two-digit number's cell, turned with the text: at most one and a half times as wide as tall.
constexpr double kNumberCellWidthPerHeight = 1.5;

void draw_pitch_numbers(const Sphere& s, double bank) {
    Canvas& c = canvas();
    // The numbers run along the horizon: turned against the bank, to the whole degree.
    c.select(g_objects.pitch_fonts.fonts[wrap_degrees(module::to_int32(-bank))]);
    c.set_text_colour(colours::white);
    const double h = g_frame.font_height(kPitchFontHeight) + 1, w = h * kNumberCellWidthPerHeight;
    const double cos_b = s.bank.cos_t, sin_b = s.bank.sin_t;
    auto number = [&](double x, double y, const char* text, Colour background) {
        CanvasPoint a = s.at({x, y});
        const CanvasPoint cell[4] = {
            a,
            {module::to_int32(a.x + w * cos_b), module::to_int32(a.y + w * sin_b)},
            {module::to_int32(a.x - h * sin_b), module::to_int32(a.y + h * cos_b)},
            {module::to_int32(a.x + w * cos_b - h * sin_b), module::to_int32(a.y + w * sin_b + h * cos_b)}};
        if (!s.may_show(cell, 4)) return;
        c.set_background_colour(background);
        c.text(a, text, 2, TextAlign::Left);
    };
    for (const PitchNumber& n : kPitchNumbers) {
        for (double x : kPitchNumberX) {
            number(x, n.sky_y, n.text, colours::sky_blue);
            number(x, n.ground_y, n.text, colours::ground_brown);
        }
    }
    c.select(g_objects.letter_font);
}

void draw_aircraft_and_runway(double ra) {
    Canvas& c = canvas();
    c.select(g_objects.yellow_pen);
    fixed_polyline(g_frame, kLeftWingMarker);
    fixed_polyline(g_frame, kRightWingMarker);
    centre_polyline(kAircraft);
    centre_polyline(kAircraftLeft);
    centre_polyline(kAircraftRight);
    // The runway rises toward the aircraft symbol in the last 3250 ft; below the ground it stays
    // on the symbol.
    double r = (ra > 0 ? ra : 0) / kRunwayFeetPerPixel - 1;
    if (r < kRunwayShownBelow) centre_polyline(kRunway, r);
}

void draw_flight_director(double pitch, double bank) {
    if (read(SimVar::kFlightDirectorActive) == 0 || state::fd_bars_hidden != 0) return;
    Canvas& c = canvas();
    c.select(g_objects.magenta_pen);
    c.select(g_objects.magenta_brush);
    double bank_command = read(SimVar::kFlightDirectorBank);
    double pitch_command = read(SimVar::kFlightDirectorPitch);
    // The wedges turn by the bank still to fly and sit above the symbol by the pitch still to fly.
    Rotation r = rotation(g_frame.geometry(), kCentre, -(bank_command - bank));
    double q = (pitch_command - pitch) * g_frame.geometry().sy;
    for (const auto* wedge : {&kLeftWedge, &kRightWedge}) {
        CanvasPoint pixels[3];
        for (int i = 0; i < 3; ++i) {
            ExactPixel p = rotated_exact(r, (*wedge)[i]);
            pixels[i] = {module::to_int32(p.x), module::to_int32(p.y + q)};
        }
        c.polygon(pixels, 3);
    }
}

void draw_sphere(double ra) {
    Canvas& c = canvas();
    g_frame.clip(kSphereOutline, 24);
    double bank = read(SimVar::kBankAttitude);
    double pitch = read(SimVar::kPitchAttitude);
    const Sphere s = sphere(bank, pitch);

    c.select(g_objects.sky_pen);
    c.select(g_objects.sky_brush);
    sphere_polygon(s, kSky);
    c.select(g_objects.ground_pen);
    c.select(g_objects.ground_brush);
    sphere_polygon(s, kGround);
    draw_pitch_ladder(s);

    c.select(g_objects.white_brush);
    rotated_polygon(g_frame, rotation(g_frame.geometry(), kCentre, limited(bank, kRollPointerLimit)), kRollPointer);

    draw_pitch_numbers(s, bank);
    draw_aircraft_and_runway(ra);
    draw_flight_director(pitch, bank);

    c.select(g_objects.red_pen);
    for (const auto& chevron : kChevrons) sphere_polyline(s, chevron);
}

// ---------------------------------------------------------------------------------------------
void pre_draw(host::GaugeHeader* gauge) {
    switch (g_frame.begin(gauge)) {
        case FrameStep::FoundCanvas:
            if (!g_frame.sized_for_surface()) create_objects();
            return;
        case FrameStep::Nothing:
        case FrameStep::Blanked: return;
        case FrameStep::Draw: break;
    }
    draw_roll_scale();
    draw_deviations();
    canvas().set_background_colour(colours::black);
    double ra = radio_altitude();
    draw_heights(ra);
    draw_reference_and_engaged();
    draw_annunciations();
    draw_marker();
    draw_sphere(ra);
    g_frame.finish();
}

void KESTOVA_HOSTCALL eadi_callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInstall:
            g_lateral_box = ModeBox{};
            g_vertical_box = ModeBox{};
            settings::read_rows(module::GaugeId::EADI);
            break;
        case host::kServiceInitialize: create_objects(); break;
        case host::kServicePreDraw: pre_draw(gauge); break;
        case host::kServiceKill:
            settings::write_rows(module::GaugeId::EADI);
            delete_objects();
            g_frame.kill();
            break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::efis

KESTOVA_DEFINE_GAUGE(EADI, kestova::efis::g_elements, kestova::efis::g_rects, &kestova::efis::eadi_callback);
