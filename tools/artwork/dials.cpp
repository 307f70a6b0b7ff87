// Instrument faces. Every round scale is laid out from the same calibration rows the gauge's
// needle uses (pixel point on the face, value), so a needle at a value points at that value's
// mark: between two rows the mark's angle is interpolated in value, as the needle's is.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artwork/draw.h"
#include "tools/artwork/paint.h"

namespace kestova::artwork_tool {
namespace {

// A point on the face in picture pixels and the value the needle shows there. Only the direction
// from the scale's centre is used, so the distance of the point from the centre has no effect.
struct Row {
    double x, y, value;
};
// Marks run from `from` to `to`, both included. A mark is major when its value is a whole multiple
// of `major_every`, counted from zero and not from `from`.
struct Ticks {
    double from, to, step, major_every;
};
struct Label {
    double value;
    const char* text;
};

// Filled by position in face_for and small, so adding or moving a field means changing each of
// those lists. `rows` must hold at least one row, since angle reads the first and last without
// checking.
struct Scale {
    double cx, cy;
    std::vector<Row> rows;  // ascending in value
    double r_outer, minor_len, major_len, r_label, label_size;
    std::vector<Ticks> ticks;
    std::vector<Label> labels;
    std::vector<double> red_marks;

    // Finds the first pair of rows that brackets the value and blends their angles. Airspeed 30
    // lies halfway between row 20, at -90 degrees, and row 40, at about -79, so its mark goes to
    // about -84.5 degrees.
    double angle(double v) const {  // radians, 0 = 3 o'clock, clockwise positive (screen y down)
        auto row_angle = [&](const Row& r) { return std::atan2(r.y - cy, r.x - cx); };
        // Values below the scale rest on its first row, and the return after the loop does the
        // same at the top end.
        if (v <= rows.front().value) return row_angle(rows.front());
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            const Row& a = rows[i];
            const Row& b = rows[i + 1];
            // With ascending rows and the check above, the value is known to be greater than
            // a.value here, so the fraction lies above 0 and at most 1.
            if (v <= b.value) {
                double a0 = row_angle(a), a1 = row_angle(b);
                // The remainder takes the short way round where atan2 jumps from +180 to -180.
                // Airspeed 200 sits at about 171 degrees and 250 at about -145: the raw difference
                // of -315 becomes +45, and the marks go on clockwise. Neighbouring rows must
                // therefore be less than half a turn apart.
                double d = std::remainder(a1 - a0, 2 * M_PI);
                // The test keeps two rows with equal values from causing a division by zero.
                double t = b.value > a.value ? (v - a.value) / (b.value - a.value) : 1.0;
                return a0 + d * t;
            }
        }
        return row_angle(rows.back());
    }
};

// The corner is the top left one of the opening itself; draw_dial adds a 1 px rim outside it.
// `black` picks a near-black fill in place of the readout background.
struct Window {
    double x, y, w, h;
    bool black;
};
struct Title {
    double x, y, size;
    const char* text;
};

// What one round face needs beyond its common disc. Scales may share a centre and differ in
// radius, and they are drawn in list order, later ones on top.
struct Face {
    std::vector<Scale> scales;
    std::vector<Window> windows;
    std::vector<Title> titles;
    double bezel_radius = 0;  // 0: the face fills a circle inscribed in the picture
};

// Makes n + 1 evenly spaced rows for dials without a measured table. Degrees count clockwise from
// 3 o'clock, so -90 is the top. `n` must be above zero and large enough to keep each step under
// 180 degrees, because Scale::angle takes the short way: a full turn in one step would collapse to
// no movement.
std::vector<Row> linear_rows(double cx, double cy, double r, double v0, double v1, double deg0, double deg1, int n) {
    std::vector<Row> rows;
    for (int i = 0; i <= n; ++i) {
        // Worked out from i each time and not summed up, so rounding errors do not pile up along
        // the scale.
        double v = v0 + (v1 - v0) * i / n;
        double a = (deg0 + (deg1 - deg0) * i / n) * M_PI / 180;
        rows.push_back({cx + r * std::cos(a), cy + r * std::sin(a), v});
    }
    return rows;
}

// The table comes in by value, so the shared constant stays as it is and only the copy is
// multiplied.
std::vector<Row> scaled(std::vector<Row> rows, double factor) {
    for (Row& r : rows) r.value *= factor;
    return rows;
}

// Calibration rows of the instruments (pixel point, value), in dial order.
const std::vector<Row> kAirspeed{{90, 23, 20}, {103, 23, 40}, {136, 40, 60}, {156, 74, 80}, {154, 112, 100}, {126, 148, 120},
                                 {86, 158, 140}, {55, 148, 160}, {33, 127, 180}, {23, 101, 200}, {35, 51, 250}, {71, 25, 300}};
// Zero points to 9 o'clock and positive values climb clockwise over the top. The two ends stop
// short of each other at the right; no pair of rows spans that gap, so nothing is ever
// interpolated across it.
const std::vector<Row> kVsi{{157, 102, -7800}, {155, 110, -7150}, {151, 120, -6500}, {145, 130, -5850}, {137, 140, -5200},
                            {125, 148, -4550}, {113, 154, -3900}, {99, 156, -3250}, {84, 158, -2600}, {64, 153, -1950},
                            {46, 142, -1300}, {29, 120, -650}, {22, 90, 0}, {29, 60, 650}, {46, 38, 1300}, {64, 27, 1950},
                            {84, 22, 2600}, {99, 24, 3250}, {113, 26, 3900}, {125, 32, 4550}, {137, 40, 5200}, {145, 50, 5850},
                            {151, 60, 6500}, {155, 70, 7150}, {157, 78, 7800}};
const std::vector<Row> kBrake{{12, 50, 0}, {17, 31, 500}, {31, 17, 1000}, {50, 12, 1500}, {69, 17, 2000},
                              {83, 31, 2500}, {88, 50, 3000}, {83, 69, 3500}, {69, 83, 4000}};
const std::vector<Row> kFlaps{{51, 18, 0}, {73, 27, 2730}, {79, 35, 5460}, {82, 45, 8191}, {82, 54, 10922}, {73, 73, 13652}, {53, 81, 16383}};
// Shared by the np and nh faces as it stands and, with values times ten, by itt; moving a point
// here changes all three.
const std::vector<Row> kTableA{{15, 61, 0}, {13, 50, 10}, {15, 39, 20}, {20, 28, 30}, {28, 20, 40}, {39, 15, 50}, {50, 13, 60},
                               {61, 15, 70}, {71, 20, 80}, {80, 28, 90}, {85, 38, 100}, {87, 50, 110}, {85, 61, 120}};
// The Nl table ends 110 then 105; the dial is drawn from its rising part.
const std::vector<Row> kNl{{15, 50, 0}, {14, 42, 10}, {16, 35, 20}, {20, 29, 30}, {25, 22, 40}, {31, 18, 50}, {39, 15, 60},
                           {46, 13, 70}, {54, 13, 80}, {61, 15, 90}, {83, 33, 95}, {85, 61, 100}, {67, 83, 105}, {39, 85, 110}};
// Oil tables without their end rows (-99999 / 99999), which only park the needle.
const std::vector<Row> kOilPressure{{21, 29, 0}, {32, 19, 2714}, {46, 14, 5429}, {61, 16, 8142}, {74, 22, 10857}, {83, 35, 13571},
                                    {86, 50, 16285}, {83, 65, 19000}, {74, 77, 21714}, {61, 84, 24429}, {46, 89, 27143}};
const std::vector<Row> kOilTemp{{32, 19, 0}, {39, 16, 10}, {46, 14, 20}, {54, 14, 30}, {61, 16, 40}, {68, 19, 50}, {74, 23, 60}, {79, 29, 70},
                                {83, 35, 80}, {85, 42, 90}, {86, 50, 100}, {85, 57, 110}, {83, 64, 120}, {79, 71, 130}, {74, 77, 140}, {68, 82, 150}};
const std::vector<Row> kFuel{{19, 66, 0}, {14, 47, 1000}, {22, 27, 2000}, {39, 15, 3000}, {60, 15, 4000}, {78, 27, 5000}, {86, 47, 6000}, {82, 68, 7000}};
// The steps change from 1000 to 10000 per row at the 10000 row. Interpolating between neighbours
// copes with this, so the upper part is simply squeezed.
const std::vector<Row> kCabinAlt{{90, 35, 0}, {103, 37, 1000}, {116, 42, 2000}, {126, 49, 3000}, {135, 59, 4000}, {140, 71, 5000},
                                 {144, 83, 6000}, {144, 96, 7000}, {141, 109, 8000}, {134, 121, 9000}, {127, 130, 10000},
                                 {118, 135, 20000}, {110, 140, 30000}, {100, 143, 40000}, {90, 144, 50000}};
const std::vector<Row> kCabinRate{{61, 151, -1500}, {41, 136, -1000}, {27, 115, -500}, {22, 90, 0}, {27, 65, 500}, {41, 44, 1000}, {61, 29, 1500}};
// Runs down the right half from 12 to 6 o'clock, while kCabinRate keeps to the left, so both fit
// on one face around kCabinAlt.
const std::vector<Row> kCabinDiff{{90, 15, 0}, {108, 17, 3119}, {125, 23, 6239}, {139, 34, 9358}, {152, 47, 12477}, {160, 63, 15596},
                                  {164, 80, 18716}, {164, 99, 21835}, {160, 115, 24954}, {151, 132, 28073}, {141, 144, 31193},
                                  {127, 151, 34312}, {116, 159, 37431}, {102, 164, 40550}, {90, 164, 43670}};
const std::vector<Row> kLanding{{42, 120, -1000}, {36, 106, 0}, {33, 90, 1000}, {36, 74, 2000}, {42, 59, 3000}, {53, 47, 4000},
                                {67, 38, 5000}, {82, 34, 6000}, {98, 34, 7000}, {113, 38, 8000}, {127, 47, 9000}, {138, 59, 10000},
                                {144, 74, 11000}, {147, 90, 12000}, {144, 106, 13000}, {138, 120, 14000}};
const std::vector<Row> kBaro{{138, 146, 940}, {116, 160, 970}, {90, 164, 1000}, {65, 159, 1030}, {42, 146, 1060}};

Scale small(std::vector<Row> rows, std::vector<Ticks> ticks, std::vector<Label> labels, std::vector<double> red = {}) {
    // The shared layout of the faces centred on (50, 50): rim radius 47, marks 3 and 6 long,
    // labels at radius 33 in size 8.5. The order follows the fields of Scale.
    return Scale{50, 50, std::move(rows), 47, 3, 6, 33, 8.5, std::move(ticks), std::move(labels), std::move(red)};
}

// Builds the layout afresh for an id. An unmatched id gives an empty Face, for which draw_dial
// paints a bare disc and no error is raised.
Face face_for(std::string_view id) {
    Face f;
    if (id == "airspeed") {
        // Two runs of marks because the spacing changes at 200. Both runs include 200 and both
        // make it major, so the two strokes coincide.
        f.scales.push_back({90, 90, kAirspeed, 86, 5, 10, 66, 11, {{20, 200, 10, 20}, {200, 300, 25, 50}},
                            {{40, "40"}, {60, "60"}, {80, "80"}, {100, "100"}, {120, "120"}, {140, "140"}, {160, "160"},
                             {180, "180"}, {200, "200"}, {250, "250"}, {300, "300"}}, {}});
        f.titles = {{90, 118, 9, "KNOTS"}, {90, 62, 7, "AIRSPEED"}};
    } else if (id == "altimeter") {
        // One turn covers 0 to 10 in steps of 36 degrees. Values 0 and 10 share the top, which is
        // why the labels stop at 9.
        f.scales.push_back({90, 90, linear_rows(90, 90, 70, 0, 10, -90, 270, 10), 86, 5, 10, 72, 12, {{0, 10, 0.2, 1}},
                            {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}}, {}});
        f.windows = {{48, 64, 20, 28, true}, {67, 64, 20, 28, true}, {96, 61, 38, 34, true}, {44, 127, 50, 25, true}, {93, 127, 50, 25, true}};
        f.titles = {{69, 121, 6, "IN HG"}, {118, 121, 6, "HPA"}, {90, 50, 7, "ALT"}, {90, 108, 6, "100 FT"}};
    } else if (id == "vsi") {
        f.scales.push_back({90, 90, kVsi, 86, 5, 10, 66, 11, {{-6000, 6000, 500, 1000}},
                            {{-6000, "6"}, {-4000, "4"}, {-3000, "3"}, {-2000, "2"}, {-1000, "1"}, {0, "0"}, {1000, "1"},
                             {2000, "2"}, {3000, "3"}, {4000, "4"}, {6000, "6"}}, {}});
        f.titles = {{112, 90, 7, "1000 FT/MIN"}, {56, 66, 7, "UP"}, {56, 114, 7, "DN"}};
    } else if (id == "brake") {
        f.scales.push_back(small(kBrake, {{0, 4000, 250, 1000}}, {{0, "0"}, {1000, "1"}, {2000, "2"}, {3000, "3"}, {4000, "4"}}));
        f.titles = {{50, 70, 6, "PSI x1000"}, {50, 30, 6, "BRAKE"}};
    } else if (id == "flaps") {
        // Six steps of 2730.5 make exactly 16383, and every third one is major: 0, 8191.5 and
        // 16383, beside the labels 0, 15 and 30. The radii are then changed on this local copy
        // before it joins the face.
        Scale s = small(kFlaps, {{0, 16383, 2730.5, 8191.5}}, {{0, "0"}, {8191, "15"}, {16383, "30"}});
        s.r_outer = 40;
        s.r_label = 26;
        f.scales.push_back(s);
        f.titles = {{30, 50, 7, "FLAPS"}};
    } else if (id == "np" || id == "nh") {
        f.scales.push_back(small(kTableA, {{0, 120, 5, 10}},
                                 {{0, "0"}, {20, "2"}, {40, "4"}, {60, "6"}, {80, "8"}, {100, "10"}, {120, "12"}}, {100}));
        f.windows = {{26, 71, 50, 20, false}};
        f.titles = {{50, 64, 6, id == "np" ? "NP %" : "NH %"}};
    } else if (id == "itt") {
        f.scales.push_back(small(kTableA, {{0, 1200, 50, 100}},
                                 {{0, "0"}, {200, "2"}, {400, "4"}, {600, "6"}, {800, "8"}, {1000, "10"}, {1200, "12"}}, {800}));
        // Replaces the unscaled rows given to small just above. Without this, each value over 120
        // would be pinned to the last row, and nearly all marks up to 1200 would pile up there.
        f.scales.back().rows = scaled(kTableA, 10);
        f.windows = {{31, 71, 40, 20, false}};
        // The literal is split because a hex escape takes as many hex digits as follow, and C is
        // one; joined up, it would be read as part of the escape. The two bytes are the UTF-8
        // degree sign.
        f.titles = {{50, 64, 6, "ITT \xC2\xB0" "C"}};
    } else if (id == "nl") {
        f.scales.push_back(small(kNl, {{0, 110, 5, 10}}, {{0, "0"}, {20, "2"}, {40, "4"}, {60, "6"}, {80, "8"}, {100, "10"}}));
        f.titles = {{50, 66, 6, "NL %"}};
    } else if (id == "oilpress") {
        // The table runs in units of 144 per labelled PSI, so label 40 sits at 5760. The red mark
        // is given directly in table units: 10857 / 144 is about 75 on the labels.
        f.scales.push_back(small(kOilPressure, {{0, 180 * 144, 10 * 144, 40 * 144}},
                                 {{0, "0"}, {40 * 144, "40"}, {80 * 144, "80"}, {120 * 144, "120"}, {160 * 144, "160"}}, {10857}));
        f.titles = {{50, 64, 6, "OIL PSI"}};
    } else if (id == "oiltemp") {
        f.scales.push_back(small(kOilTemp, {{0, 150, 10, 50}}, {{0, "0"}, {50, "50"}, {100, "100"}, {150, "150"}}, {140}));
        f.titles = {{50, 64, 6, "OIL \xC2\xB0" "C"}};
    } else if (id == "fuelqty") {
        f.scales.push_back(small(kFuel, {{0, 7000, 250, 1000}},
                                 {{0, "0"}, {1000, "1"}, {2000, "2"}, {3000, "3"}, {4000, "4"}, {5000, "5"}, {6000, "6"}, {7000, "7"}}));
        f.windows = {{27, 70, 50, 20, false}};
        f.titles = {{50, 62, 6, "FUEL T"}};
    } else if (id == "cabin1") {
        // Three scales share the centre: this one inside at radius 61, then rate and differential
        // near the rim on opposite halves. Its marks come every 500 up to 10000 and every 10000
        // beyond, as the rows do.
        f.scales.push_back({90, 90, kCabinAlt, 61, 4, 7, 47, 8, {{0, 10000, 500, 2000}, {10000, 50000, 10000, 10000}},
                            {{0, "0"}, {2000, "2"}, {4000, "4"}, {6000, "6"}, {8000, "8"}, {10000, "10"}, {50000, "50"}}, {10000}});
        f.scales.push_back({90, 90, kCabinRate, 86, 4, 8, 72, 7, {{-1500, 1500, 250, 500}},
                            {{-1500, "15"}, {-1000, "10"}, {-500, "5"}, {0, "0"}, {500, "5"}, {1000, "10"}, {1500, "15"}}, {}});
        // The step is a rounded fourteenth of 43670, and fourteen of them fall just short of the
        // end. That gives 15 marks, with every second one major beside the labels 0 to 7.
        f.scales.push_back({90, 90, kCabinDiff, 88, 3, 6, 74, 6, {{0, 43670, 3119.2857, 6238.5714}},
                            {{0, "0"}, {6239, "1"}, {12477, "2"}, {18716, "3"}, {24954, "4"}, {31193, "5"}, {37431, "6"}, {43670, "7"}}, {}});
        f.titles = {{90, 104, 6, "CABIN ALT"}, {14, 12, 6, "RATE"}, {166, 12, 6, "DIFF"}, {50, 66, 6, "UP"}, {50, 114, 6, "DN"}};
    } else if (id == "cabin2") {
        f.scales.push_back({90, 90, kLanding, 64, 4, 8, 50, 8, {{-1000, 14000, 500, 2000}},
                            {{0, "0"}, {2000, "2"}, {4000, "4"}, {6000, "6"}, {8000, "8"}, {10000, "10"}, {12000, "12"}, {14000, "14"}}, {}});
        f.scales.push_back({90, 90, kBaro, 86, 3, 6, 72, 6, {{940, 1060, 10, 30}},
                            {{940, "940"}, {970, "970"}, {1000, "1000"}, {1030, "1030"}, {1060, "1060"}}, {}});
        f.titles = {{90, 110, 6, "LDG ALT"}, {90, 140, 6, "HPA"}};
    } else if (id == "timer") {
        // Twelve steps of 30 degrees cover the minute, a mark each second and a major one every
        // five. Both 0 and 60 fall at the top, where only 60 is labelled.
        f.scales.push_back({59, 59, linear_rows(59, 59, 50, 0, 60, -90, 270, 12), 58, 3, 6, 50, 8, {{0, 60, 1, 5}},
                            {{15, "15"}, {30, "30"}, {45, "45"}, {60, "60"}}, {}});
        f.windows = {{29, 23, 61, 26, false}, {29, 71, 61, 26, false}};
        f.titles = {{10, 6, 5, "CHR"}, {109, 6, 5, "DATE"}, {59, 59, 5, "GMT"}};
    } else if (id == "rudder") {
        // The arc spans 81 degrees either side of 270, which is straight up, so zero trim is at 12
        // o'clock and 0.1 of trim is 27 degrees.
        f.scales.push_back({40, 40, linear_rows(40, 40, 33, -0.3, 0.3, 270 - 81, 270 + 81, 6), 42, 2, 4, 27, 6, {{-0.3, 0.3, 0.05, 0.1}},
                            {{-0.25, "L"}, {0, "0"}, {0.25, "R"}}, {}});
        f.titles = {{40, 60, 5, "RUDDER TRIM"}};
    }
    return f;
}

void draw_ticks(cairo_t* cr, const Scale& s, Colour mark) {
    set(cr, mark);
    for (const Ticks& t : s.ticks) {
        // The small allowance saves the last mark when the division lands a hair under a whole
        // number, as 0.6 / 0.05 may on the rudder scale; floor alone could then drop the mark at
        // the far end.
        const int steps = static_cast<int>(std::floor((t.to - t.from) / t.step + 1e-6));
        for (int i = 0; i <= steps; ++i) {
            double v = t.from + i * t.step;
            double k = v / t.major_every;
            // Compares with the nearest whole number under a tolerance, since steps such as 0.05
            // have no exact binary form and an equality test would miss major marks.
            bool major = std::fabs(k - std::round(k)) < 1e-6;
            double a = s.angle(v);
            double len = major ? s.major_len : s.minor_len;
            cairo_set_line_width(cr, major ? 1.8 : 1.3);
            // Marks start on the rim radius and grow inward, so long and short ones line up along
            // their outer ends.
            cairo_move_to(cr, s.cx + s.r_outer * std::cos(a), s.cy + s.r_outer * std::sin(a));
            cairo_line_to(cr, s.cx + (s.r_outer - len) * std::cos(a), s.cy + (s.r_outer - len) * std::sin(a));
            cairo_stroke(cr);
        }
    }
    // Drawn after the plain marks so that red covers a mark at the same value, and 2 px longer
    // than a major one.
    for (double v : s.red_marks) {
        double a = s.angle(v);
        set(cr, style::red);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, s.cx + s.r_outer * std::cos(a), s.cy + s.r_outer * std::sin(a));
        cairo_line_to(cr, s.cx + (s.r_outer - s.major_len - 2) * std::cos(a), s.cy + (s.r_outer - s.major_len - 2) * std::sin(a));
        cairo_stroke(cr);
    }
    for (const Label& l : s.labels) {
        double a = s.angle(l.value);
        // Labels use the same angle function as the marks, so each number stays beside its own
        // mark even where the scale is uneven.
        text(cr, s.cx + s.r_label * std::cos(a), s.cy + s.r_label * std::sin(a), s.label_size, l.text, mark);
    }
}

void torque_face(cairo_t* cr, int w, int h, bool lit) {
    Colour mark = lit ? style::mark_lit : style::mark;
    fill_rect(cr, 0, 0, w, h, lit ? style::face_lit : style::face);
    // The tape window: 0 % at y 82, 0.6 px a percent, as the target bug moves.
    fill_rect(cr, 10, 9, 5, 74, {0.03, 0.03, 0.03});
    set(cr, mark);
    for (int p = 0; p <= 120; p += 10) {
        // 0 lands on y 82, 100 on y 22 and 120 on y 10, all inside the window that spans y 9 to
        // 83.
        double y = 82 - 0.6 * p;
        bool major = p % 20 == 0;
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 16, y + 0.5);
        cairo_line_to(cr, major ? 21 : 19, y + 0.5);
        cairo_stroke(cr);
        if (major) text(cr, 28, y, 6, std::to_string(p / 10), mark);
    }
    set(cr, style::red);
    // The red line at 100 repeats the formula of the loop and starts at x 15, the right edge of
    // the tape window. A change of 0.6 or 82 has to be made in both places.
    cairo_move_to(cr, 15, 82 - 0.6 * 100 + 0.5);
    cairo_line_to(cr, 23, 82 - 0.6 * 100 + 0.5);
    cairo_stroke(cr);
    fill_rect(cr, 1, 94, 33, 13, style::readout_bg);
    text(cr, 28, 88, 5, "TQ", mark);
}

void horizon_face(cairo_t* cr, int w, bool /*lit*/) {
    double c = w / 2.0;
    fill_rect(cr, 0, 0, w, w, {0.10, 0.10, 0.11});
    set(cr, {0.20, 0.21, 0.22});
    cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, {0.02, 0.02, 0.02});
    cairo_arc(cr, c, c, 101, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, style::mark);
    // Zero is missing from the list because the triangle drawn further down takes the top
    // position. Subtracting 90 below turns degrees from 12 o'clock into Cairo's, which start at 3
    // o'clock.
    for (double deg : {-60.0, -45.0, -30.0, -20.0, -10.0, 10.0, 20.0, 30.0, 45.0, 60.0}) {
        double a = (deg - 90) * M_PI / 180;
        bool major = deg == 30 || deg == -30 || deg == 60 || deg == -60;
        cairo_set_line_width(cr, major ? 2.5 : 1.5);
        cairo_move_to(cr, c + 104 * std::cos(a), c + 104 * std::sin(a));
        cairo_line_to(cr, c + (major ? 120 : 114) * std::cos(a), c + (major ? 120 : 114) * std::sin(a));
        cairo_stroke(cr);
    }
    cairo_move_to(cr, c, 104 + 0.0 - 0);
    cairo_move_to(cr, c - 6, c - 122);
    cairo_line_to(cr, c + 6, c - 122);
    cairo_line_to(cr, c, c - 106);
    cairo_close_path(cr);
    cairo_fill(cr);
    text(cr, c, w - 8, 8, "STBY", style::mark);
}

void rmi_face(cairo_t* cr, int w, bool lit) {
    double c = w / 2.0;
    Colour mark = lit ? style::mark_lit : style::mark;
    fill_rect(cr, 0, 0, w, w, {0.10, 0.10, 0.11});
    set(cr, {0.18, 0.19, 0.20});
    cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, lit ? style::face_lit : style::face);
    cairo_arc(cr, c, c, 103, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, mark);
    // Eight fixed marks 45 degrees apart, the first at the top. They lie between radius 106 and
    // 116, on the ring outside the inner disc of 103.
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4 - M_PI / 2;
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, c + 106 * std::cos(a), c + 106 * std::sin(a));
        cairo_line_to(cr, c + 116 * std::cos(a), c + 116 * std::sin(a));
        cairo_stroke(cr);
    }
    text(cr, 22, w - 14, 9, "VOR", mark);
    text(cr, w - 22, w - 14, 9, "ADF", mark);
    text(cr, 22, 14, 8, "RMI", mark);
}

}  // namespace

void draw_dial(cairo_t* cr, const kestova::artwork::Resource& r) {
    const bool lit = r.lit();
    const std::string_view id = r.legend;
    // These three ids have faces of their own and must be caught before face_for, which does not
    // know them and would leave only the disc.
    if (id == "torque") return torque_face(cr, r.width, r.height, lit);
    if (id == "horizon") return horizon_face(cr, r.width, lit);
    if (id == "rmi") return rmi_face(cr, r.width, lit);
    Face f = face_for(id);
    const double w = r.width, h = r.height;
    Colour mark = lit ? style::mark_lit : style::mark;
    fill_rect(cr, 0, 0, w, h, {0.11, 0.11, 0.12});
    set(cr, {0.20, 0.21, 0.22});
    // Two discs make the bezel: the second is 2 px smaller in radius, so a thin ring of the first
    // remains around the face.
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, lit ? style::face_lit : style::face);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // Windows go down before scales and titles, so marks, numbers and captions that reach over a
    // window stay visible.
    for (const Window& win : f.windows) {
        fill_rect(cr, win.x - 1, win.y - 1, win.w + 2, win.h + 2, {0.35, 0.36, 0.38});
        fill_rect(cr, win.x, win.y, win.w, win.h, win.black ? Colour{0.02, 0.02, 0.02} : style::readout_bg);
    }
    for (const Scale& s : f.scales) draw_ticks(cr, s, mark);
    for (const Title& t : f.titles) text(cr, t.x, t.y, t.size, t.text, mark);
}

}  // namespace kestova::artwork_tool
