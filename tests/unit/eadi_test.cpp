// The EADI on the recording canvas: what it draws, where, in which colour and font, and under
// which clip.
#include <gtest/gtest.h>

#include <cmath>

#include "efis/flight_mode_panel.h"
#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/display_fixture.h"

namespace kestova::testing {
namespace {

using efis::CanvasPoint;
using efis::TextAlign;
namespace colours = efis::colours;
namespace lateral = efis::flight_mode::lateral;
namespace vertical = efis::flight_mode::vertical;
using Points = std::vector<CanvasPoint>;

// Sets simulator variables and cockpit state, drives the gauge through the host's service calls,
// and checks the primitives a frame leaves on the canvas. SetUp puts the cockpit in a powered,
// quiet state and start() installs the display on a surface; after that, each frame() draws from
// whatever the inputs hold at that moment. The lookup helpers find shapes by kind, colour and
// first point, so an expected pixel often serves as the search key too. Cases within a test share
// one installed display, and inputs they do not set keep their earlier values.
constexpr double kFeetPerMetre = 3.280833;

class EadiTest : public DisplayTest {
protected:
    EadiTest() : DisplayTest(&module::gauge_header_EADI) {}

    // The baseline is a display with power and few readouts: at 5000 feet neither the radio
    // altitude nor the runway is drawn, and a decision height of 10 draws no readout. A test that
    // wants one of these has to set it itself. The cockpit state is global, so it is reset here
    // before the baseline goes in.
    void SetUp() override {
        DisplayTest::SetUp();
        state::reset_cockpit_state();
        state::main_power_state = 2;
        state::avionics_sg1_pos = 1;
        state::selectedDH = 10;
        radio_altitude(5000);
    }

    // Call this once per test, before the first frame(). The default size is the design size,
    // where one design unit is one pixel, so expected points can be read as design coordinates
    // truncated toward zero.
    void start(int32_t width = 214, int32_t height = 173) {
        give_surface(width, height);
        call(host::kServiceInstall);
        state::avionics_sg1_pos = 1;  // the install read the switch from an empty file
        call(host::kServiceInitialize);
        call(host::kServicePreDraw);
    }
    // The altitude in metres that reads as at least `feet` above the ground.
    void radio_altitude(double feet) {
        // Dividing by the factor and multiplying back can land a hair under the wanted feet, and a
        // readout that rounds down would then drop a whole step. The loop moves up one
        // representable double at a time until the product is no longer short. It works for
        // negative heights as well, because it steps toward positive infinity.
        double metres = feet / kFeetPerMetre;
        while (metres * kFeetPerMetre < feet) metres = std::nextafter(metres, INFINITY);
        // With the ground at zero, the altitude alone is the height above it.
        host.sim.set(SimVar::kGroundElevation, 0);
        host.sim.set(SimVar::kAltitudeMetres, metres);
    }

    // The pointers lead into the canvas recording, which starts again with each frame, so use them
    // before the next frame() call.
    std::vector<const Primitive*> drawn(Shape shape, uint32_t pen_colour) const {
        std::vector<const Primitive*> out;
        for (const Primitive* p : canvas.all(shape))
            if (p->pen.colour == pen_colour) out.push_back(p);
        return out;
    }
    // Returns the first match in drawing order, or null. Only the starting point is compared, so a
    // test that cares about the whole shape must check the remaining points itself.
    const Primitive* polyline_from(uint32_t pen_colour, CanvasPoint first) const {
        for (const Primitive* p : drawn(Shape::Polyline, pen_colour))
            if (p->points[0] == first) return p;
        return nullptr;
    }
    // The text drawn at a point, or "" when none.
    std::string text_at(CanvasPoint at) const {
        for (const Primitive* p : canvas.all(Shape::Text))
            if (p->points[0] == at) return p->text;
        return "";
    }
    // Colour and corner count together single it out: the sky and ground polygons have four
    // corners, and the flight director wedges have three but are magenta.
    const Primitive* roll_pointer() const {
        for (const Primitive* p : canvas.all(Shape::Polygon))
            if (p->brush.colour == colours::white && p->points.size() == 3) return p;
        return nullptr;
    }
};

TEST_F(EadiTest, level_reference_frame_at_the_design_size) {
    start();
    frame();
    // The roll scale comes first, in white, outside any clip but the canvas.
    const Primitive& first = *canvas.all(Shape::Line)[0];
    EXPECT_EQ(first.points, (Points{{55, 56}, {52, 55}}));
    EXPECT_EQ(first.pen.colour, colours::white);
    EXPECT_NE(polyline_from(colours::white, {107, 25}), nullptr);  // the zero-bank triangle

    // Then the sphere, clipped to its 24-point outline.
    const Points outline = {{56, 55},   {63, 45},   {72, 37},   {82, 33},   {90, 28},   {100, 26},
                            {114, 26},  {124, 28},  {132, 31},  {142, 37},  {151, 45},  {158, 55},
                            {158, 115}, {151, 125}, {142, 133}, {132, 139}, {124, 142}, {114, 144},
                            {100, 144}, {90, 142},  {82, 139},  {72, 133},  {63, 125},  {56, 115}};
    std::vector<const Primitive*> polygons = canvas.all(Shape::Polygon);
    ASSERT_GE(polygons.size(), 3u);
    const Primitive& sky = *polygons[0];
    // The sphere's centre is at (107, 86.5), and each half reaches 100 units to either side and
    // 400 up or down. The top is 86.5 - 400 = -313.5, which truncates toward zero to -313, and the
    // bottom is 486.5, which gives 486.
    EXPECT_EQ(sky.points, (Points{{7, -313}, {7, 86}, {207, 86}, {207, -313}}));
    EXPECT_EQ(sky.brush.colour, colours::sky_blue);
    EXPECT_EQ(sky.clip, outline);
    EXPECT_EQ(polygons[1]->points, (Points{{7, 86}, {7, 486}, {207, 486}, {207, 86}}));
    EXPECT_EQ(polygons[1]->brush.colour, colours::ground_brown);
    ASSERT_NE(roll_pointer(), nullptr);
    EXPECT_EQ(roll_pointer()->points, (Points{{107, 26}, {103, 35}, {111, 35}}));

    // The horizon and the ladder: long lines every 24 units, short ones between; those wholly
    // above or below the sphere's outline (beyond 60 units from the horizon) are not drawn.
    int long_lines = 0, short_lines = 0;
    bool horizon = false;
    for (const Primitive* p : drawn(Shape::Line, colours::white)) {
        // The roll scale is also made of white lines, but it is drawn outside this clip, so
        // comparing clips keeps it out of the counts.
        if (p->clip != outline) continue;
        int length = p->points[1].x - p->points[0].x;
        horizon = horizon || p->points == Points{{7, 86}, {207, 86}};
        long_lines += length == 20;
        short_lines += length == 10;
    }
    EXPECT_TRUE(horizon);
    // Long lines fall 24 and 48 units from the horizon, two on each side.
    EXPECT_EQ(long_lines, 4);
    // Short lines fall at 12, 36 and 60 units, yet the count is odd. The upper one at 60 lands at
    // 86.5 - 60 = 26.5, still within the outline's top at 26, while the lower one lands at 146.5,
    // past its bottom at 144.
    EXPECT_EQ(short_lines, 5);

    // The aircraft symbol and wing markers in yellow; the pitch-limit chevrons lie beyond the sphere.
    const Primitive* symbol = polyline_from(colours::yellow, {107, 86});
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->points, (Points{{107, 86}, {82, 96}, {107, 92}, {107, 86}, {132, 96}, {107, 92}}));
    EXPECT_NE(polyline_from(colours::yellow, {56, 83}), nullptr);
    EXPECT_NE(polyline_from(colours::yellow, {156, 83}), nullptr);
    EXPECT_TRUE(drawn(Shape::Polyline, colours::red).empty());

    // Pitch numbers on their own backgrounds, in the turned font at its level position.
    const Primitive* ten = canvas.find_text("10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->points[0], (CanvasPoint{120, 56}));
    EXPECT_EQ(ten->background_colour, colours::sky_blue);
    EXPECT_EQ(ten->font.escapement, 1);
    EXPECT_EQ(ten->font.height, 15);
    EXPECT_EQ(text_at({120, 103}), "10");
    // 10 and 20 above and below, left and right; the others lie wholly outside the sphere.
    int numbers = 0;
    for (const Primitive* p : canvas.all(Shape::Text)) numbers += p->font.escapement == 1;
    EXPECT_EQ(numbers, 8);
    // Only this one bit is tested, so the other image flags are free to change.
    EXPECT_EQ(canvas_element()->header.image_flags & efis::kImageOnScreen, 0u);
}

TEST_F(EadiTest, bank_turns_the_sphere_and_the_roll_pointer_stops_at_60_degrees) {
    // The sphere's parts turn about (107, 86.5). The pointer tip is 60 units from that centre and
    // the horizon's right end 100 units. At a bank of 30 the horizon ends at 107 + 86.6 = 193.6
    // and 86.5 + 50 = 136.5, hence {193, 136}. At 75 the pointer is held at 60 degrees, 107 +
    // 51.96 = 158.96, while the horizon goes on to the full 75.
    struct Case {
        double bank;
        CanvasPoint pointer_tip;
        CanvasPoint horizon_right;
        // Tenths of a degree, counted anticlockwise, so a right bank of 30 becomes 3600 - 300 =
        // 3300. The font turns by whole degrees: -45.7 gives 450, although the horizon of the same
        // case is turned by the full 45.7.
        int32_t number_escapement;
    } cases[] = {
        {30, {136, 34}, {193, 136}, 3300},  // the tip at x 136.99..., truncated
        {75, {158, 56}, {132, 183}, 2850},
        {-75, {55, 56}, {132, -10}, 750},
        {-45.7, {64, 44}, {176, 14}, 450},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        host.sim.set(SimVar::kBankAttitude, c.bank);
        frame();
        ASSERT_NE(roll_pointer(), nullptr);
        EXPECT_EQ(roll_pointer()->points[0], c.pointer_tip);
        bool horizon = false;
        for (const Primitive* p : drawn(Shape::Line, colours::white)) horizon = horizon || p->points[1] == c.horizon_right;
        EXPECT_TRUE(horizon);
        const Primitive* ten = canvas.find_text("10");
        ASSERT_NE(ten, nullptr);
        EXPECT_EQ(ten->font.escapement, c.number_escapement);
    }
}

// A positive pitch attitude moves the horizon up the screen. Ten degrees at three units each take
// it from 86.5 to 56.5, drawn at 56.
TEST_F(EadiTest, pitch_moves_the_sphere_three_units_a_degree_and_the_wedges_by_the_command) {
    host.sim.set(SimVar::kPitchAttitude, 10);
    host.sim.set(SimVar::kFlightDirectorActive, 1);
    host.sim.set(SimVar::kFlightDirectorPitch, 15);
    host.sim.set(SimVar::kFlightDirectorBank, 0);
    start();
    frame();
    EXPECT_EQ(canvas.all(Shape::Polygon)[0]->points[1], (CanvasPoint{7, 56}));  // the horizon 30 units up
    std::vector<const Primitive*> wedges;
    for (const Primitive* p : canvas.all(Shape::Polygon))
        if (p->brush.colour == colours::magenta) wedges.push_back(p);
    ASSERT_EQ(wedges.size(), 2u);
    EXPECT_EQ(wedges[0]->points, (Points{{104, 89}, {72, 96}, {74, 101}}));  // 5 degrees of pitch still to fly
    EXPECT_EQ(wedges[1]->points, (Points{{110, 89}, {142, 96}, {140, 101}}));

    // Far nose down, the chevrons of the ground half come into view.
    host.sim.set(SimVar::kPitchAttitude, 40);
    frame();
    const Primitive* chevron = polyline_from(colours::red, {117, 82});
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(chevron->points, (Points{{117, 82}, {107, 112}, {97, 82}}));
    // Back to the attitude at which both wedges were seen, so their absence below is due to the
    // hide switch and not to the pitch.
    host.sim.set(SimVar::kPitchAttitude, 10);

    state::fd_bars_hidden = 1;
    frame();
    for (const Primitive* p : canvas.all(Shape::Polygon)) EXPECT_NE(p->brush.colour, colours::magenta);
    // The bars are unhidden before the director is switched off, so each of the two conditions is
    // shown to remove the wedges by itself.
    state::fd_bars_hidden = 0;
    host.sim.set(SimVar::kFlightDirectorActive, 0);
    frame();
    for (const Primitive* p : canvas.all(Shape::Polygon)) EXPECT_NE(p->brush.colour, colours::magenta);
}

TEST_F(EadiTest, radio_altitude_readout_limits_and_rounds_and_the_runway_rises) {
    // The readout and the runway have separate upper limits: at 2800 feet the number is held at
    // 2500, at 3000 it has gone while the runway remains, and at 5000 both are gone. Heights of
    // 197 and 1234 read 195 and 1230, below the true value, and anything under the floor reads 20.
    // The number is padded with spaces to four characters.
    struct Case {
        double feet;
        const char* shown;  // "" for none
        bool runway;
    } cases[] = {{2800, "2500", true}, {3000, "", true}, {5000, "", false}, {10, "  20", true},
                 {197, " 195", true},   {1234, "1230", true}, {-40, "  20", true}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        radio_altitude(c.feet);
        frame();
        EXPECT_EQ(text_at({197, 155}), c.shown);
        EXPECT_EQ(text_at({213, 157}), *c.shown ? "RA" : "");
        const Primitive* runway = nullptr;
        // Five points starting at x 98 identify the runway among the yellow polylines; the
        // aircraft symbol has six points and starts at x 107.
        for (const Primitive* p : drawn(Shape::Polyline, colours::yellow))
            if (p->points.size() == 5 && p->points[0].x == 98) runway = p;
        EXPECT_EQ(runway != nullptr, c.runway);
        // At 13 feet the offset RA / 13 - 1 reaches zero, so lower heights are left out of the
        // position check. For 197 feet the result is 86.5 + 10 + 15.15 - 1 = 110.65, drawn at 110.
        if (runway && c.feet > 13) {
            // Down from the symbol by RA / 13 - 1 pixels.
            EXPECT_EQ(runway->points[0].y, static_cast<int>(86.5 + 10 + c.feet / 13 - 1));
        }
    }
    EXPECT_EQ(text_at({197, 155}), "  20");  // below the ground the readout rests at its floor
}

TEST_F(EadiTest, decision_height_readout_and_alert) {
    // A decision height of 10 counts as unset and shows nothing, while 11 is shown. The alert goes
    // by the rounded readout: 204 feet reads 200 and sets it off at a height of 200, but 210 does
    // not. The box round the alert also needs a valid glideslope, which is all that separates the
    // second and third cases.
    struct Case {
        double dh, feet, glide_slope_valid;
        bool readout, alert, box;
    } cases[] = {
        {10, 5, 1, false, false, false},   {200, 198, 1, true, true, true},  {200, 198, 0, true, true, false},
        {200, 210, 1, true, false, false}, {200, 204, 1, true, true, true},  {200, 5000, 1, true, false, false},
        {11, 5, 0, true, false, false},  // on the ground the readout rests at 20
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "DH " << c.dh << " RA " << c.feet);
        state::selectedDH = c.dh;
        radio_altitude(c.feet);
        host.sim.set(SimVar::kNav1GlideSlopeValid, c.glide_slope_valid);
        frame();
        EXPECT_EQ(text_at({35, 155}) != "", c.readout);
        EXPECT_EQ(text_at({37, 157}) == "DH", c.readout);
        const Primitive* alert = nullptr;
        // The label beside the readout has the same text, so the colour tells the alert from it.
        for (const Primitive* p : canvas.all(Shape::Text))
            if (p->text == "DH" && p->text_colour == colours::amber) alert = p;
        EXPECT_EQ(alert != nullptr, c.alert);
        if (alert) {
            EXPECT_EQ(alert->points[0], (CanvasPoint{148, 154}));
        }
        EXPECT_EQ(polyline_from(colours::white, {146, 154}) != nullptr, c.box);
    }
    state::selectedDH = 200;
    radio_altitude(500);
    frame();
    EXPECT_EQ(text_at({35, 155}), " 200");
}

TEST_F(EadiTest, flight_mode_annunciations) {
    // Green is the active mode and white the armed one, each with a fixed place in the row at y
    // 10. Heading takes the active place from NAV, altitude hold takes it from the glideslope, and
    // ASEL comes before VS, which comes before IAS. A glideslope bit turns NAV into LOC, and in
    // the heading case it arms LOC even though the NAV bit is not set.
    struct Case {
        int32_t lateral, vertical;
        std::vector<std::pair<CanvasPoint, std::string>> green, white;
    } cases[] = {
        {lateral::kHeading | lateral::kNav, 0, {{{50, 10}, "HDG  "}}, {{{0, 10}, "NAV"}}},
        {lateral::kNav, 0, {{{50, 10}, "NAV"}}, {}},
        {lateral::kBackCourse, 0, {{{50, 10}, "BC"}}, {}},
        {lateral::kVApp, 0, {{{50, 10}, "V APP"}}, {}},
        {lateral::kNav, vertical::kGlideSlope | vertical::kAltitudeHold, {{{50, 10}, "LOC"}, {{180, 10}, "ALT"}},
         {{{140, 10}, "GS"}}},
        {lateral::kNav, vertical::kGlideSlope, {{{50, 10}, "LOC"}, {{180, 10}, "GS"}}, {}},
        {0, vertical::kAltitudeSelect | vertical::kVerticalSpeed, {{{180, 10}, "ASEL"}}, {}},
        {0, vertical::kVerticalSpeed | vertical::kAirspeed, {{{180, 10}, "VS"}}, {}},
        {0, vertical::kAirspeed, {{{180, 10}, "IAS"}}, {}},
        {lateral::kHeading, vertical::kGlideSlope | vertical::kAirspeed, {{{50, 10}, "HDG  "}, {{180, 10}, "IAS"}},
         {{{0, 10}, "LOC"}, {{140, 10}, "GS"}}},
        {0, 0, {}, {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "L " << c.lateral << " V " << c.vertical);
        state::fmp_lateral_modes = c.lateral;
        state::fmp_vertical_modes = c.vertical;
        frame();
        std::vector<std::pair<CanvasPoint, std::string>> green, white;
        for (const Primitive* p : canvas.all(Shape::Text)) {
            // The annunciation row is the text at y 10; this skips pitch numbers and readouts,
            // which use the same colours.
            if (p->points[0].y != 10) continue;
            EXPECT_EQ(p->font.height, 15);
            EXPECT_EQ(p->font.weight, 700);
            if (p->text_colour == colours::green) green.push_back({p->points[0], p->text});
            if (p->text_colour == colours::white) white.push_back({p->points[0], p->text});
        }
        // The vectors are compared in drawing order, so the lateral mode has to be drawn before
        // the vertical one.
        EXPECT_EQ(green, c.green);
        EXPECT_EQ(white, c.white);
    }
}

TEST_F(EadiTest, a_new_mode_is_boxed_for_five_ticks) {
    auto boxed = [&](CanvasPoint corner) { return polyline_from(colours::white, corner) != nullptr; };
    const CanvasPoint lateral_box{46, 8}, vertical_box{175, 8};
    start();
    // This frame records that no mode is active, so the heading mode set next counts as a change.
    frame();
    EXPECT_FALSE(boxed(lateral_box));
    state::fmp_lateral_modes = lateral::kHeading;
    std::vector<bool> seen;
    // Each pass draws before the tick advances, so the first frame is at the tick of the change.
    // Frames 0 to 4 show the box and frame 5 is the first without it.
    for (int i = 0; i < 7; ++i) {
        frame();
        seen.push_back(boxed(lateral_box));
        host.sim.advance_tick();
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, true, false, false}));
    state::fmp_lateral_modes = 0;  // back to no mode: nothing to box
    frame();
    EXPECT_FALSE(boxed(lateral_box));
    state::fmp_vertical_modes = vertical::kAltitudeHold;
    frame();
    EXPECT_TRUE(boxed(vertical_box));
    EXPECT_FALSE(boxed(lateral_box));
    // Installed again, the display forgets the modes it showed.
    call(host::kServiceInstall);
    state::avionics_sg1_pos = 1;
    // Six ticks outlast the box from before the install. A box seen now can only mean that the
    // unchanged altitude hold is taken as new.
    for (int i = 0; i < 6; ++i) host.sim.advance_tick();
    frame();
    EXPECT_TRUE(boxed(vertical_box));
}

TEST_F(EadiTest, deviations_markers_reference_and_engaged) {
    host.sim.set(SimVar::kNav1GlideSlopeValid, 1);
    host.sim.set(SimVar::kNav1GlideSlopeDeviation, 30);
    host.sim.set(SimVar::kNav1CourseDeviation, -40);
    host.sim.set(SimVar::kMarkerBeacon, 2);
    host.sim.set(SimVar::kAutopilotEngaged, 1);
    host.sim.set(SimVar::kAutopilotAirspeed, 165.8);
    state::ap_ref_mode = 1;
    start();
    frame();
    const Primitive* g = canvas.find_text("G");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->points[0], (CanvasPoint{185, 88}));
    EXPECT_EQ(g->text_colour, colours::green);
    EXPECT_NE(polyline_from(colours::green, {181, 92}), nullptr);
    EXPECT_NE(polyline_from(colours::green, {94, 154}), nullptr);  // 104 - 40 x 0.25
    EXPECT_EQ(canvas.all(Shape::Ellipse).size(), 4u);
    const Primitive* m = canvas.find_text("M");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->points[0], (CanvasPoint{167, 130}));
    EXPECT_EQ(m->text_colour, colours::amber);
    EXPECT_NE(polyline_from(colours::white, {165, 131}), nullptr);
    EXPECT_EQ(text_at({35, 135}), " 165");
    EXPECT_EQ(text_at({37, 137}), "KTS");
    EXPECT_EQ(canvas.find_text("CMD")->points[0], (CanvasPoint{0, 117}));

    // Without a glideslope: no scale, and the bottom pointer shows the lateral quantity.
    host.sim.set(SimVar::kNav1GlideSlopeValid, 0);
    host.sim.set(SimVar::kEadiLateralQuantity, 900);  // held to 500, twelve to a unit
    host.sim.set(SimVar::kAutopilotVerticalSpeed, -1200);
    host.sim.set(SimVar::kAutopilotEngaged, 0);
    state::ap_ref_mode = 2;
    frame();
    EXPECT_EQ(canvas.find_text("G"), nullptr);
    EXPECT_TRUE(canvas.all(Shape::Ellipse).empty());
    // 900 is held to 500, and 500 / 12 = 41.67 right of the centre mark at 104 gives 145.67, drawn
    // at 145.
    EXPECT_NE(polyline_from(colours::green, {145, 154}), nullptr);
    // The marker input is still 2 here, so the box disappears without any change of beacon.
    EXPECT_EQ(polyline_from(colours::white, {165, 131}), nullptr);
    EXPECT_EQ(text_at({40, 135}), "-1200");
    EXPECT_EQ(text_at({42, 137}), "FPM");
    EXPECT_EQ(canvas.find_text("CMD"), nullptr);
}

TEST_F(EadiTest, hostile_attitude_and_deviations_show_the_scale_ends_and_a_bounded_frame) {
    const double hostile[] = {std::nan(""), INFINITY, -INFINITY, 1e308, -1e308};
    // The validity and active flags are left out on purpose: they stay at 1, so the scale and
    // pointers are still drawn and their positions can be checked.
    const SimVar tokens[] = {SimVar::kPitchAttitude, SimVar::kBankAttitude, SimVar::kNav1CourseDeviation,
                             SimVar::kNav1GlideSlopeDeviation, SimVar::kFlightDirectorPitch,
                             SimVar::kFlightDirectorBank, SimVar::kAltitudeMetres, SimVar::kGroundElevation,
                             SimVar::kEadiLateralQuantity, SimVar::kMarkerBeacon, SimVar::kAutopilotAirspeed,
                             SimVar::kAutopilotVerticalSpeed, SimVar::kTickCount};
    host.sim.set(SimVar::kNav1GlideSlopeValid, 1);
    host.sim.set(SimVar::kFlightDirectorActive, 1);
    state::fmp_lateral_modes = lateral::kNav;
    state::selectedDH = 200;
    start();
    for (int mode : {1, 2}) {
        for (double v : hostile) {
            SCOPED_TRACE(::testing::Message() << v << " reference " << mode);
            state::ap_ref_mode = mode;
            for (SimVar t : tokens) host.sim.set(t, v);
            frame();
            const Primitive* g = canvas.find_text("G");
            ASSERT_NE(g, nullptr);
            EXPECT_GE(g->points[0].y, 78 - 43);
            EXPECT_LE(g->points[0].y, 78 + 43);
            ASSERT_NE(roll_pointer(), nullptr);
            for (const Primitive& p : canvas.primitives) {
                EXPECT_LE(p.text.size(), 16u);
                for (CanvasPoint q : p.points) {
                    EXPECT_LT(std::abs(q.x), 20000);
                    EXPECT_LT(std::abs(q.y), 20000);
                }
            }
            // The bottom pointer stays within a needle's full deflection of the centre mark.
            for (const Primitive* p : drawn(Shape::Polyline, colours::green)) {
                // The point count and the y of 154 pick the bottom pointer out of the green
                // polylines, which also include the glideslope pointer.
                if (p->points.size() == 5 && p->points[0].y == 154) {
                    EXPECT_LE(std::abs(p->points[0].x - 104), 32);
                }
            }
            EXPECT_EQ(canvas_element()->header.image_flags & efis::kImageOnScreen, 0u);
        }
    }
}

TEST_F(EadiTest, a_double_size_canvas_doubles_coordinates_fonts_and_the_pitch_shift_once) {
    host.sim.set(SimVar::kPitchAttitude, 10);
    state::fmp_vertical_modes = vertical::kAltitudeHold;
    start(428, 346);
    frame();
    // The horizon 30 design units above the centre: 60 pixels at twice the size.
    EXPECT_EQ(canvas.all(Shape::Polygon)[0]->points[1], (CanvasPoint{14, 113}));
    EXPECT_EQ(canvas.all(Shape::Clip)[1]->points[0], (CanvasPoint{112, 110}));
    const Primitive* alt = canvas.find_text("ALT");
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->points[0], (CanvasPoint{360, 20}));
    EXPECT_EQ(alt->font.height, 30);
    EXPECT_EQ(canvas.find_text("10")->font.height, 30);
}

TEST_F(EadiTest, black_without_power_and_objects_made_once_and_deleted_at_kill) {
    start();
    // Counted after start(), so a pen, brush or font created while drawing a frame would raise the
    // number.
    int made = canvas.created;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(canvas.created, made);
    // A power state of 1 is not enough; the display needs 2 as well as the avionics switch, which
    // is turned off by itself further down.
    for (double power : {0.0, 1.0}) {
        state::main_power_state = power;
        frame();
        ASSERT_EQ(canvas.primitives.size(), 2u);
        EXPECT_EQ(canvas.primitives[1].shape, Shape::Rectangle);
    }
    state::main_power_state = 2;
    state::avionics_sg1_pos = 0;
    frame();
    EXPECT_EQ(canvas.primitives.size(), 2u);
    call(host::kServiceKill);
    for (const auto& [id, o] : canvas.live) EXPECT_EQ(o.kind, RecordedObject::Hollow);
    // Equal counts catch a leaked object as well as one deleted twice.
    EXPECT_EQ(canvas.deleted, canvas.created);
}

}  // namespace
}  // namespace kestova::testing
