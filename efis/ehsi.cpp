// EHSI: the electronic horizontal situation display. A heading-up compass card (full rose, or an
// expanded arc ahead of the aircraft) with the selected course pointer, lateral deviation, TO/FROM,
// two bearing pointers and the heading marker, and the course, heading, DME and speed or
// time-to-go readouts around it. Painted completely at every pre-draw.
//
// Reads: simulator variables 31, 32, 35, 36 (DME distance and speed, NAV 1 / NAV 2), 45, 54
//   (selected course), 40, 50 (course deviation), 42, 51 (station code flags), 43, 52 (TO/FROM),
//   81 (heading), 107 (heading bug), 25 (VOR 1 radial), 39 (ADF relative bearing), 59 (VOR 2
//   relative bearing); cockpit variables main_power_state, avionics_sg1_pos, EFISCPEHSIMode,
//   selectedNAV, speed_tts_mode, EFISCPNeedle1, EFISCPNeedle2, pfd_font_size.
// Writes: nothing but its canvas. No mouse areas, no settings.
#include <cmath>
#include <cstdio>
#include <iterator>

#include "efis/display_frame.h"
#include "efis/drawing.h"
#include "module/host_ops.h"
#include "module/numeric.h"
#include "module/registry.h"
#include "platform/canvas_backend.h"
#include "state/cockpit_state.h"
#include "state/sim_vars.h"

namespace kestova::efis {
namespace {

// ---------------------------------------------------------------------------------------------
// Elements: the all-black frame and the canvas the host makes a surface for.
host::StaticImage g_canvas_image = module::static_image(1496, 0, 0, kCanvasFlags);
// Child lists end in a null pointer. The canvas image hangs under the frame image, and the frame
// is the one root element in g_elements.
host::ElementHeader* g_root_children[] = {&g_canvas_image.header, nullptr};
host::StaticImage g_root_image = module::static_image(kFrameResource, 0, 0, host::kImageTransparent, g_root_children);
host::ElementHeader* g_elements[] = {&g_root_image.header, nullptr};

// ---------------------------------------------------------------------------------------------
// Simulator variables, through the module's one table of records.
using state::SimVar;
using sim::read;
using sim::read_int;

// The receiver the crew selected on the EFIS control panel: NAV 1 at 1.0, NAV 2 otherwise.
bool nav1() { return state::selectedNAV == 1.0; }
// Chooses only which variable is read, afresh at every call, so a change of receiver on the
// control panel shows at the next paint. The two members must be the same quantity for the two
// receivers.
SimVar pick(SimVar nav1_member, SimVar nav2_member) { return nav1() ? nav1_member : nav2_member; }

// A mask for the station code flags, tested with a bitwise and. The TO and FROM constants below
// are whole values, compared for equality.
constexpr int32_t kLocaliserBit = 2;
constexpr int32_t kToFromTo = 1;
constexpr int32_t kToFromFrom = 2;
// The deviation dots lie at 15 and 30 design units, so a needle value of 60 puts the bar on an
// inner dot (60 * 0.25 = 15) and 120 puts it on an outer one.
constexpr double kDeviationScale = 0.25;            // needle units to design units
// The radial arrives as a 16-bit fraction of a circle: 16384 * 0.00549316 is 90 degrees.
constexpr double kRadialToDegrees = 0.005493164062513411;  // 1/65536 of a circle
constexpr double kNoValue = -1.0;                   // DME distance or speed not available
constexpr double kMaxSpeedShown = 999.0;

// ---------------------------------------------------------------------------------------------
// Fixed geometry (design units).
// First quadrant, 0 to 90 degrees in steps of 5, clockwise from up.
constexpr Tick kRoseQuadrant[kQuadrantTicks] = {
    {{0, -55}, {0, -63}},   {{5, -59}, {5, -63}},   {{10, -54}, {11, -62}}, {{15, -57}, {16, -61}},
    {{19, -52}, {22, -59}}, {{25, -53}, {27, -57}}, {{28, -48}, {31, -54}}, {{34, -48}, {36, -52}},
    {{35, -42}, {40, -48}}, {{42, -42}, {45, -45}}, {{42, -35}, {48, -40}}, {{48, -34}, {52, -36}},
    {{48, -28}, {54, -31}}, {{53, -25}, {57, -27}}, {{52, -19}, {59, -21}}, {{57, -15}, {61, -16}},
    {{54, -10}, {62, -11}}, {{59, -5}, {63, -5}},   {{55, 0}, {63, 0}},
};
// Same layout as the rose quadrant, but reaching out to radius 118 instead of 63. Entries
// alternate between a long tick at each 10 degrees and a short one at each 5, and both ends of the
// quadrant, 0 and 90, are included.
constexpr Tick kArcQuadrant[kQuadrantTicks] = {
    {{0, -108}, {0, -118}},   {{10, -115}, {10, -118}}, {{19, -106}, {20, -116}}, {{30, -111}, {31, -114}},
    {{37, -101}, {41, -111}}, {{49, -104}, {50, -107}}, {{54, -93}, {59, -102}},  {{66, -94}, {68, -97}},
    {{69, -83}, {76, -91}},   {{81, -81}, {84, -84}},   {{83, -70}, {90, -76}},   {{94, -66}, {97, -68}},
    {{93, -54}, {102, -59}},  {{104, -49}, {107, -50}}, {{101, -37}, {111, -40}}, {{111, -30}, {114, -31}},
    {{106, -19}, {116, -20}}, {{115, -10}, {118, -10}}, {{108, 0}, {118, 0}},
};

// The full circles are worked out at compile time from the one quadrant, so an edit to a quadrant
// entry shows up in all four quarters of the card.
constexpr TickCircle kRoseTicks = ticks_from_quadrant(kRoseQuadrant);
constexpr TickCircle kArcTicks = ticks_from_quadrant(kArcQuadrant);

// A compass letter or number with its place on each card, given for a heading of zero and relative
// to the card centre. The place is where the text starts, and it turns with the card. That is why
// the offsets look uneven: N starts 3 units left of the centre line, while S, which stands upside
// down at the bottom, starts 5 units to the right of it.
struct CardLabel {
    const char* text;
    int32_t bearing;
    DesignPoint rose;
    DesignPoint arc;
};
constexpr CardLabel kCardLabels[12] = {
    {"N", 0, {-3, -53}, {-3, -108}},    {"3", 30, {24, -48}, {51, -94}},   {"6", 60, {46, -30}, {91, -56}},
    {"E", 90, {53, -3}, {108, -3}},     {"12", 120, {50, 21}, {97, 48}},   {"15", 150, {35, 44}, {60, 90}},
    {"S", 180, {5, 54}, {5, 109}},      {"21", 210, {-20, 51}, {-49, 95}}, {"24", 240, {-42, 34}, {-90, 60}},
    {"W", 270, {-53, 6}, {-108, 6}},    {"30", 300, {-49, -20}, {-95, -49}}, {"33", 330, {-32, -43}, {-59, -90}},
};

// Everything that differs between the two formats.
struct CardShapes {
    // The centre, the aircraft symbol and the TO and FROM triangles are in display coordinates and
    // never turn. The other points are offsets from the centre, with negative y pointing up, and
    // go through a rotation before they are drawn. Moving the centre therefore means moving the
    // fixed shapes by hand as well. Both tables below are filled by position, so the order of
    // these members must match them.
    DesignPoint centre;
    const TickCircle* ticks;
    bool arc;
    DesignPoint course_head[8];
    DesignPoint course_tail[6];
    DesignPoint pointer1_head[2];
    DesignPoint pointer2_head[2];
    DesignPoint pointer1_mark;  // circle centre
    DesignPoint pointer2_mark[5];
    DesignPoint shaft_right[2];
    DesignPoint shaft_left[2];
    DesignPoint tail[2];
    DesignPoint heading_marker[7];
    DesignPoint aircraft[15];
    DesignPoint to_triangle[4];
    DesignPoint from_triangle[4];
};

// Full rose. With its centre at x 107 and radius 63 the ticks span x 44 to 170, which leaves the
// side columns free for the readouts, so this format needs no clipping.
constexpr CardShapes kRose = {
    {107, 86.5}, &kRoseTicks, false,
    {{0, -51}, {5, -46}, {2, -46}, {2, -17}, {0, -19}, {-2, -17}, {-2, -46}, {-5, -46}},
    {{0, 49}, {2, 51}, {2, 19}, {0, 17}, {-2, 19}, {-2, 51}},
    {{0, -53}, {0, -39}}, {{0, -53}, {0, -39}},
    {0, -34},
    {{0, -39}, {5, -34}, {0, -29}, {-5, -34}, {0, -39}},
    {{5, -33}, {5, -18}}, {{-5, -33}, {-5, -18}},
    {{0, 53}, {0, 28}},
    {{10, -65}, {10, -70}, {4, -70}, {0, -65}, {-4, -70}, {-10, -70}, {-10, -65}},
    {{107, 78}, {106, 82}, {106, 85}, {98, 89}, {106, 88}, {106, 93}, {103, 96}, {107, 95},
     {111, 96}, {108, 93}, {108, 88}, {116, 89}, {108, 85}, {108, 82}, {107, 78}},
    {{102, 73}, {112, 73}, {107, 63}, {102, 73}},
    {{102, 102}, {112, 102}, {107, 112}, {102, 102}},
};

// Expanded arc. The centre sits lower and the radius is 118, so the whole circle would span x -11
// to 225 and run down to y 258.5. Only the part inside kArcClip is meant to show.
constexpr CardShapes kArc = {
    {107, 140.5}, &kArcTicks, true,
    {{0, -91}, {5, -86}, {2, -86}, {2, -17}, {0, -19}, {-2, -17}, {-2, -86}, {-5, -86}},
    {{0, 39}, {2, 41}, {2, 19}, {0, 17}, {-2, 19}, {-2, 41}},
    {{0, -105}, {0, -86}}, {{0, -105}, {0, -87}},
    {0, -81},
    {{0, -86}, {5, -81}, {0, -76}, {-5, -81}, {0, -86}},
    {{5, -80}, {5, -65}}, {{-5, -80}, {-5, -65}},
    {{0, 104}, {0, 64}},
    {{10, -120}, {10, -125}, {4, -125}, {0, -120}, {-4, -125}, {-10, -125}, {-10, -120}},
    {{107, 132}, {106, 136}, {106, 139}, {98, 143}, {106, 142}, {106, 147}, {103, 148}, {107, 147},
     {111, 150}, {108, 147}, {108, 142}, {116, 143}, {108, 139}, {108, 136}, {107, 132}},
    {{102, 127}, {112, 127}, {107, 117}, {102, 127}},
    {{102, 156}, {112, 156}, {107, 166}, {102, 156}},
};

// Offsets along the line across the course, shared by both formats. They turn with the course
// pointer, so the bar moves along the row of dots at any course.
constexpr DesignPoint kDeviationDots[4] = {{-30, 0}, {-15, 0}, {15, 0}, {30, 0}};
constexpr double kDotRadius = 3;
constexpr double kPointer1MarkRadius = 6;
// Canvas pixels, not design units: the legend marks keep this size whatever the scale of the
// display.
constexpr int32_t kLegendMarkPixels = 4;

// Arc furniture.
constexpr DesignPoint kLubberBox[4] = {{92, 4}, {92, 13}, {122, 13}, {122, 4}};
constexpr DesignPoint kLubberLine[2] = {{107, 13}, {107, 22}};
// Follows the tick radius of 118 around the arc centre (107, 140.5). It is drawn as fixed points
// because a circle looks the same at every heading; only the ticks and labels need turning.
constexpr DesignPoint kOuterArc[20] = {
    {18, 62},  {29, 51},  {38, 44},  {44, 40},  {51, 36},  {61, 31},  {69, 28},  {75, 26},  {83, 24},  {97, 22},
    {117, 22}, {131, 24}, {139, 26}, {145, 28}, {153, 31}, {163, 36}, {170, 40}, {176, 44}, {185, 51}, {196, 62}};
constexpr DesignPoint kInnerRing[14] = {{57, 119}, {60, 113}, {64, 107}, {74, 97},   {82, 92},   {91, 88},   {100, 86},
                                         {114, 86}, {123, 88}, {132, 92}, {140, 97}, {150, 107}, {154, 113}, {157, 119}};
// Keeps the oversized card out of the corners where the course, heading, DME and speed readouts
// stand.
constexpr DesignPoint kArcClip[6] = {{18, 0}, {196, 0}, {196, 62}, {150, 172}, {64, 172}, {18, 62}};
// Heading bug beyond the arc: an arrow at the side it lies toward.
constexpr DesignPoint kLeftArrow[3] = {{29, 45}, {22, 52}, {25, 52}};
constexpr DesignPoint kLeftArrowBarb[2] = {{22, 52}, {22, 49}};
constexpr DesignPoint kRightArrow[3] = {{185, 45}, {192, 52}, {189, 52}};
constexpr DesignPoint kRightArrowBarb[2] = {{192, 52}, {192, 49}};
// The drawn arc ends at (196, 62), about 48.6 degrees from straight up as seen from the centre, so
// 47 lies just inside its end. The left limit is the mirror image, 360 - 47 = 313.
constexpr double kArcVisibleRight = 47;   // the bug is off the arc to the right beyond this
constexpr double kArcBehind = 180;
constexpr double kArcVisibleLeft = 313;   // and off to the left below this

// ---------------------------------------------------------------------------------------------
// Fonts, in design heights: the normal set, then the smaller set of the font-size option.
struct FontSizes {
    double label, readout, large, plain;
};
// Only the readout, large and plain heights differ between the sets. Labels stay at 15 in both,
// and the card font has its own fixed height.
constexpr FontSizes kNormalFonts = {15, 18, 22, 18};
constexpr FontSizes kSmallFonts = {15, 15, 18, 15};
constexpr double kCardFontHeight = 15;
constexpr int kCardFontCount = kTurnedFontCount;  // one per degree of the circle

// Drawing objects kept between paints. They are made in create_objects and given back in
// delete_objects, so a new pen, brush or font has to be added to both.
struct Objects {
    CanvasObject white_pen, yellow_pen, green_pen, cyan_pen, cyan_wide_pen, green_wide_pen;
    CanvasObject yellow_brush, green_brush, cyan_brush, hollow_brush;
    CanvasObject label_font, readout_font, large_font, plain_font;
    TurnedFonts card_fonts;
};

// One frame and one set of objects serve the whole gauge, and the drawing functions below reach
// them directly instead of taking them as parameters.
DisplayFrame g_frame{platform::canvas()};
Objects g_objects{};

// Also runs at the start of create_objects, so on the first call it meets handles that are still
// zero.
void delete_objects() {
    Canvas& c = g_frame.canvas();
    for (CanvasObject* o : {&g_objects.white_pen, &g_objects.yellow_pen, &g_objects.green_pen, &g_objects.cyan_pen,
                            &g_objects.cyan_wide_pen, &g_objects.green_wide_pen, &g_objects.yellow_brush,
                            &g_objects.green_brush, &g_objects.cyan_brush, &g_objects.label_font,
                            &g_objects.readout_font, &g_objects.large_font, &g_objects.plain_font})
        release(c, *o);
    release_turned_fonts(c, g_objects.card_fonts);
    // The hollow brush belongs to the system, so it is left out of the release list above and its
    // handle is merely forgotten.
    g_objects.hollow_brush = 0;  // stock object
}

// Can be called again at any time, because it gives back the old set before making a new one. The
// frame is initialized before the fonts are made, since their heights come from
// g_frame.font_height.
void create_objects() {
    Canvas& c = g_frame.canvas();
    delete_objects();
    g_frame.initialize();
    g_objects.white_pen = c.create_pen(colours::white, 1);
    g_objects.yellow_pen = c.create_pen(colours::yellow, 1);
    g_objects.green_pen = c.create_pen(colours::green, 1);
    g_objects.cyan_pen = c.create_pen(colours::cyan, 1);
    g_objects.cyan_wide_pen = c.create_pen(colours::cyan, 2);
    g_objects.green_wide_pen = c.create_pen(colours::green, 2);
    g_objects.yellow_brush = c.create_brush(colours::yellow);
    g_objects.green_brush = c.create_brush(colours::green);
    g_objects.cyan_brush = c.create_brush(colours::cyan);
    g_objects.hollow_brush = c.hollow_brush();

    // The font-size option is looked at only here, so a change to it shows when the objects are
    // next created, not at the next paint.
    const FontSizes& sizes = DisplayFrame::small_fonts() ? kSmallFonts : kNormalFonts;
    auto font = [&](double height, FontWeight weight, int32_t escapement) {
        return c.create_font(FontSpec{g_frame.font_height(height), weight, escapement});
    };
    g_objects.label_font = font(sizes.label, FontWeight::Bold, 0);
    g_objects.readout_font = font(sizes.readout, FontWeight::Bold, 0);
    g_objects.large_font = font(sizes.large, FontWeight::Bold, 0);
    g_objects.plain_font = font(sizes.plain, FontWeight::Normal, 0);
    // Card labels stand at an angle that changes with the heading. One font is made for each
    // degree in advance, so that painting only has to select one.
    create_turned_fonts(g_frame, kCardFontHeight, FontWeight::Normal, g_objects.card_fonts);
}

// ---------------------------------------------------------------------------------------------
// Drawing on this display's frame.
Rotation rotation(DesignPoint centre, double degrees) { return efis::rotation(g_frame.geometry(), centre, degrees); }

void label(double x, double y, const char* text, TextAlign align = TextAlign::Left) {
    draw_text(g_frame, x, y, text, colours::white, g_objects.label_font, align);
}

void value_text(double x, double y, const char* text, Colour colour, CanvasObject font, TextAlign align,
                uint32_t max_chars = 16) {
    draw_text(g_frame, x, y, text, colour, font, align, max_chars);
}

// ---------------------------------------------------------------------------------------------
// The readouts around the card.

// Lower right: ground speed, or time to go to the DME station.
void draw_speed_or_time() {
    double nav1_speed = read(SimVar::kNav1DmeSpeed);
    double nav2_speed = read(SimVar::kNav2DmeSpeed);
    // The speed has no pick call of its own: both receivers are read and the selected one is kept
    // for either mode.
    double v = nav1() ? nav1_speed : nav2_speed;
    g_frame.canvas().set_background_colour(colours::black);
    char text[32];
    if (state::speed_tts_mode == 1) {
        label(213, 143, "GSPD", TextAlign::Right);
        label(213, 158, "KTS", TextAlign::Right);
        // The comparison is exact, so just the value -1 gives dashes. The cap in the other branch
        // keeps the text to five characters, "999.0", the number passed as kReadoutChars below.
        if (v == kNoValue)
            std::snprintf(text, sizeof text, "---.-");
        else
            std::snprintf(text, sizeof text, "%5.1f", v < kMaxSpeedShown ? v : kMaxSpeedShown);
    } else {
        label(213, 143, "TTG", TextAlign::Right);
        label(213, 158, "MIN", TextAlign::Right);
        double distance = read(pick(SimVar::kNav1DmeDistance, SimVar::kNav2DmeDistance));
        // No speed toward the station, or no distance: no meaningful time.
        if (v <= 0 || distance < 0) {
            std::snprintf(text, sizeof text, "--:--");
        } else {
            // Miles over knots gives hours, hence the 3600. At 30 NM and 120 knots this is 0.25 *
            // 3600 = 900 seconds, shown as 15:00. The test above has already ruled out a zero
            // speed, so the division is defined.
            double seconds = distance / v * 3600.0;
            std::snprintf(text, sizeof text, "%02d:%02d", module::to_int32(seconds / 60), module::to_int32(seconds) % 60);
        }
    }
    constexpr uint32_t kReadoutChars = 5;
    value_text(190, 156, text, colours::cyan, g_objects.readout_font, TextAlign::Right, kReadoutChars);
}

bool localiser_tuned() {
    int32_t flags = read_int(pick(SimVar::kNav1StationFlags, SimVar::kNav2StationFlags));
    // The sign is tested first because a negative number in two's complement can have the
    // localiser bit set: -1 & 2 is 2. A value of 3 counts as a localiser, while 1 does not.
    return flags > 0 && (flags & kLocaliserBit) != 0;
}

void draw_dme() {
    double distance = read(pick(SimVar::kNav1DmeDistance, SimVar::kNav2DmeDistance));
    bool loc = localiser_tuned();
    label(196, 0, nav1() ? (loc ? "LOC1" : "VOR1") : (loc ? "LOC2" : "VOR2"), TextAlign::Right);
    char text[32];
    // Exactly -1 gives dashes; other distances are printed with one decimal, padded to five
    // characters so that the point keeps its place.
    if (distance == kNoValue)
        std::snprintf(text, sizeof text, "---.-");
    else
        std::snprintf(text, sizeof text, "%5.1f", distance);
    value_text(196, 15, text, colours::cyan, g_objects.readout_font, TextAlign::Right);
    label(214, 17, "NM", TextAlign::Right);
}

void draw_course_and_heading_readouts() {
    char text[16];
    label(0, 0, "CRS");
    // Padded with zeros to three digits, so a course of 5 reads 005. The buffer has room for the
    // longest 32-bit number.
    std::snprintf(text, sizeof text, "%03d", module::to_int32(read(pick(SimVar::kNav1Obs, SimVar::kNav2Obs))));
    value_text(0, 13, text, colours::yellow, g_objects.large_font, TextAlign::Left);
    label(0, 143, "HDG");
    std::snprintf(text, sizeof text, "%03d", module::to_int32(read(SimVar::kHeadingBug)));
    value_text(0, 156, text, colours::cyan, g_objects.large_font, TextAlign::Left);
}

// Null means there is no legend, both for off (0) and for a source other than 1 or 2. The callers
// test for it before drawing.
const char* source_legend(uint32_t source, const char* vor, const char* adf) {
    return source == 1 ? vor : source == 2 ? adf : nullptr;
}

void draw_bearing_legends() {
    Canvas& c = g_frame.canvas();
    if (const char* t = source_legend(state::EFISCPNeedle2, "VOR2", "ADF2")) label(0, 125, t);
    // The mark depends on the knob being off or not, and not on whether the pointer itself is
    // drawn. With VOR selected for pointer 1 and no station received, its legend and mark stay
    // while the pointer disappears from the card.
    if (state::EFISCPNeedle2 != 0) {
        CanvasPoint p = g_frame.at(15, 117);
        // The centre is converted to pixels first and the corners are then offset in pixels, which
        // keeps the diamond symmetrical at any scale.
        CanvasPoint diamond[4] = {{p.x, p.y - kLegendMarkPixels},
                                  {p.x + kLegendMarkPixels, p.y},
                                  {p.x, p.y + kLegendMarkPixels},
                                  {p.x - kLegendMarkPixels, p.y}};
        c.select(g_objects.green_pen);
        c.select(g_objects.green_brush);
        c.polygon(diamond, 4);
    }
    if (const char* t = source_legend(state::EFISCPNeedle1, "VOR1", "ADF1")) label(0, 95, t);
    if (state::EFISCPNeedle1 != 0) {
        CanvasPoint p = g_frame.at(15, 88);
        c.select(g_objects.cyan_pen);
        c.select(g_objects.cyan_brush);
        c.ellipse(p.x - kLegendMarkPixels, p.y - kLegendMarkPixels, p.x + kLegendMarkPixels, p.y + kLegendMarkPixels);
    }
}

// ---------------------------------------------------------------------------------------------
// The card and what turns with it.

// The label turns in 10 degree steps, always to the next multiple of 10 above its bearing
// relative to the heading.
int card_font_index(double heading, int32_t bearing) {
    int32_t h = bearing == 0 ? module::to_int32(heading) : module::to_int32(heading + 360.0 - bearing);
    // Taken round the circle first, so that a heading far outside 0..360 (or a saturated one)
    // still names one of the 360 fonts and the sum below cannot overflow.
    h = wrap_degrees(h);
    // A multiple of 10 moves on to the next one, so h = 60 gives 70, as does h = 65. Heading 95
    // with the label at 30 makes 425, which wraps to 65 and selects font 70.
    int32_t n = h + (10 - h % 10);
    // Values of h from 350 to 359 give 360, one past the last font, which becomes 0.
    return n > kCardFontCount - 1 ? n - kCardFontCount : n;
}

void draw_card(const CardShapes& s, double heading) {
    Canvas& c = g_frame.canvas();
    c.select(g_objects.white_pen);
    // The card turns against the heading so that the heading comes to the top: at heading 90 the
    // E, placed at the right, moves up to the lubber position.
    Rotation card = rotation(s.centre, -heading);
    rotated_ticks(g_frame, card, s.ticks->ticks);
    c.set_text_colour(colours::white);
    for (const CardLabel& l : kCardLabels) {
        c.select(g_objects.card_fonts.fonts[card_font_index(heading, l.bearing)]);
        CanvasPoint at = rotated(card, s.arc ? l.arc : l.rose);
        // Labels are one or two characters long; the second character is the terminator for a
        // single letter or digit.
        uint32_t length = l.text[1] ? 2 : 1;
        c.text(at, l.text, length, TextAlign::Left);
    }
    // Leaves an upright font selected in place of the last turned one.
    c.select(g_objects.plain_font);
}

void draw_to_from(const CardShapes& s, bool localiser) {
    int32_t to_from = read_int(pick(SimVar::kNav1ToFrom, SimVar::kNav2ToFrom));
    // A localiser gives no TO or FROM indication, so neither triangle is drawn. Otherwise the
    // triangles use the pen draw_format has selected, which is white; this function sets none
    // itself.
    if (localiser) return;
    if (to_from == kToFromTo) fixed_polyline(g_frame, s.to_triangle);
    if (to_from == kToFromFrom) fixed_polyline(g_frame, s.from_triangle);
}

void draw_deviation_dots(const CardShapes& s, double course_angle) {
    Canvas& c = g_frame.canvas();
    c.select(g_objects.white_pen);
    // With the hollow brush the circles are outlines only, and what was drawn earlier shows
    // through them.
    c.select(g_objects.hollow_brush);
    Rotation r = rotation(s.centre, course_angle);
    for (DesignPoint dot : kDeviationDots) rotated_circle(g_frame, r, dot, kDotRadius);
}

void draw_course_pointer(const CardShapes& s, double course_angle) {
    Canvas& c = g_frame.canvas();
    c.select(g_objects.yellow_pen);
    c.select(g_objects.yellow_brush);
    Rotation r = rotation(s.centre, course_angle);
    rotated_polygon(g_frame, r, s.course_head);
    rotated_polygon(g_frame, r, s.course_tail);
    // The bar is shifted sideways in the pointer's own axes before it is turned, so it stays
    // parallel to the course. At zero deviation it fills the gap between the head and the tail,
    // from -17 to 17, and the three parts read as one needle.
    double d = read(pick(SimVar::kNav1CourseDeviation, SimVar::kNav2CourseDeviation)) * kDeviationScale;
    const DesignPoint bar[6] = {{d, 15}, {2 + d, 17}, {2 + d, -15}, {d, -17}, {-2 + d, -15}, {-2 + d, 17}};
    rotated_polygon(g_frame, r, bar);
}

// Bearing pointer 1: hidden when off, when its VOR has no station, and for unknown sources.
bool pointer1_angle(double& angle) {
    switch (state::EFISCPNeedle1) {
        case 2: angle = read(SimVar::kAdfRelativeBearing); return true;
        case 1: {
            // This pointer is tied to NAV 1, whichever receiver selectedNAV names. On a false
            // return the angle is left untouched and the caller must not use it.
            if (read_int(SimVar::kNav1StationFlags) <= 0) return false;
            double radial = read(SimVar::kVor1Radial);
            double heading = read(SimVar::kHeading);
            // The radial runs from the station to the aircraft, so 180 is added to point back at
            // the station. On the 90 radial with heading 30 the result is 90 - 30 + 180 = 240: the
            // station bears 270, which is 240 clockwise from the nose.
            angle = radial * kRadialToDegrees - heading + 180.0;
            // With radial 300 and heading 10 the sum is 470, reduced to 110. A negative angle is
            // left as it is, since it names the same direction when turned.
            if (angle > 360.0) angle -= 360.0;
            return true;
        }
        default: return false;
    }
}

bool pointer2_angle(double& angle) {
    switch (state::EFISCPNeedle2) {
        // The simulator already gives this bearing relative to the nose, so the conversion used
        // for pointer 1 is not needed. The ADF bearing is shared: with both knobs at ADF the two
        // pointers lie on top of each other.
        case 1: angle = read(SimVar::kVor2RelativeBearing); return true;
        case 2: angle = read(SimVar::kAdfRelativeBearing); return true;
        default: return false;
    }
}

void draw_bearing_pointers(const CardShapes& s) {
    Canvas& c = g_frame.canvas();
    double angle = 0;
    if (pointer1_angle(angle)) {
        c.select(g_objects.cyan_wide_pen);
        // The circle on pointer 1 is filled with black, so the course pointer drawn earlier does
        // not show through it.
        c.select(g_frame.black_brush());
        Rotation r = rotation(s.centre, angle);
        rotated_line(g_frame, r, s.pointer1_head);
        rotated_circle(g_frame, r, s.pointer1_mark, kPointer1MarkRadius);
        rotated_line(g_frame, r, s.shaft_right);
        rotated_line(g_frame, r, s.shaft_left);
        rotated_line(g_frame, r, s.tail);
    }
    // Drawn after pointer 1, so green covers cyan where the two overlap. Both use the same shaft
    // and tail lines; the head, the mark and the colour tell them apart.
    if (pointer2_angle(angle)) {
        c.select(g_objects.green_wide_pen);
        Rotation r = rotation(s.centre, angle);
        rotated_line(g_frame, r, s.pointer2_head);
        rotated_polyline(g_frame, r, s.pointer2_mark);
        rotated_line(g_frame, r, s.shaft_right);
        rotated_line(g_frame, r, s.shaft_left);
        rotated_line(g_frame, r, s.tail);
    }
}

// Returns the heading bug's angle relative to the heading.
double draw_heading_marker(const CardShapes& s) {
    double bug = read(SimVar::kHeadingBug);
    double heading = read(SimVar::kHeading);
    // Not brought into 0 to 360: bug 10 with heading 350 gives -340. That does not matter for the
    // rotation, but a caller comparing the angle with limits has to wrap it first.
    double angle = bug - heading;
    g_frame.canvas().select(g_objects.cyan_wide_pen);
    rotated_polyline(g_frame, rotation(s.centre, angle), s.heading_marker);
    return angle;
}

// Paints one format from back to front; later shapes cover earlier ones. In the arc format the
// fixed furniture comes first, then the clip, then the card and all that turns. In the rose format
// the card comes first and nothing is clipped here.
void draw_format(const CardShapes& s) {
    Canvas& c = g_frame.canvas();
    double heading = read(SimVar::kHeading);
    if (s.arc) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d", module::to_int32(heading));
        value_text(97, -3, text, colours::white, g_objects.readout_font, TextAlign::Left);
        c.select(g_objects.white_pen);
        fixed_polyline(g_frame, kLubberBox);
        fixed_line(g_frame, kLubberLine);
        fixed_polyline(g_frame, kOuterArc);
        fixed_polyline(g_frame, kInnerRing);
    } else {
        draw_card(s, heading);
        // The aircraft symbol and the TO or FROM triangle that follow are drawn with whatever pen
        // is current, so both branches must end with the white one.
        c.select(g_objects.white_pen);
    }
    fixed_polyline(g_frame, s.aircraft);
    double course = read(pick(SimVar::kNav1Obs, SimVar::kNav2Obs));
    // Relative to the nose: course 90 at heading 60 puts the pointer 30 degrees right of up.
    double course_angle = course - heading;
    draw_to_from(s, localiser_tuned());
    draw_deviation_dots(s, course_angle);
    if (s.arc) {
        // Must come after the fixed furniture and before the card. This function does not lift the
        // clip again, so the pointers, the heading marker and the side arrows are subject to it
        // too.
        g_frame.clip(kArcClip, 6);
        draw_card(s, heading);
    }
    draw_course_pointer(s, course_angle);
    draw_bearing_pointers(s);
    double bug = draw_heading_marker(s);
    if (s.arc) {
        // Brought into 0 to 360 for the limits below. Bug 10 at heading 100 gives -90, then 270,
        // so the left arrow shows; bug 100 at heading 10 gives 90 and the right arrow. Bug 10 at
        // heading 350 gives 20, which is on the arc, so neither is drawn. Exactly 180 counts as
        // left.
        double delta = bug < 0 ? bug + 360.0 : bug;
        c.select(g_objects.cyan_pen);
        if (delta >= kArcBehind && delta < kArcVisibleLeft) {
            fixed_polyline(g_frame, kLeftArrow);
            fixed_line(g_frame, kLeftArrowBarb);
        } else if (delta > kArcVisibleRight && delta < kArcBehind) {
            fixed_polyline(g_frame, kRightArrow);
            fixed_line(g_frame, kRightArrowBarb);
        }
    }
}

void pre_draw(host::GaugeHeader* gauge) {
    switch (g_frame.begin(gauge)) {
        case FrameStep::FoundCanvas:
            // Font heights depend on the size of the surface, so the objects are made again when
            // it no longer matches. Nothing is painted on this call.
            if (!g_frame.sized_for_surface()) create_objects();
            return;
        case FrameStep::Nothing:
        case FrameStep::Blanked: return;
        case FrameStep::Draw: break;
    }
    // The readouts go down before the card, and finish is reached only on this path, after
    // everything has been drawn.
    draw_speed_or_time();
    draw_dme();
    draw_course_and_heading_readouts();
    draw_bearing_legends();
    // Zero selects the expanded arc, any other value the full rose.
    draw_format(state::EFISCPEHSIMode != 0 ? kRose : kArc);
    g_frame.finish();
}

void KESTOVA_HOSTCALL ehsi_callback(host::GaugeHeader* gauge, uint32_t service, uint32_t) {
    switch (service) {
        case host::kServiceInitialize: create_objects(); break;
        case host::kServicePreDraw: pre_draw(gauge); break;
        case host::kServiceKill:
            // The objects go first, because delete_objects still needs the frame's canvas to
            // release them.
            delete_objects();
            g_frame.kill();
            break;
        default: break;
    }
}

}  // namespace
}  // namespace kestova::efis

// The null stands where a gauge with controls passes its mouse areas; this display has none.
KESTOVA_DEFINE_GAUGE(EHSI, kestova::efis::g_elements, nullptr, &kestova::efis::ehsi_callback);
