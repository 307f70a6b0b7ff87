// The EHSI on the recording canvas: what it draws, where, with which pen, font and clip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "module/registry.h"
#include "state/cockpit_state.h"
#include "tests/unit/display_fixture.h"

namespace kestova::testing {
namespace {

using efis::CanvasPoint;
using efis::TextAlign;
namespace colours = efis::colours;


// Simulator variables the display reads.
constexpr SimVar kVor1Radial = SimVar::kVor1Radial, kNav1Distance = SimVar::kNav1DmeDistance,
                 kNav1Speed = SimVar::kNav1DmeSpeed, kNav2Distance = SimVar::kNav2DmeDistance,
                 kNav2Speed = SimVar::kNav2DmeSpeed, kAdfBearing = SimVar::kAdfRelativeBearing,
                 kNav1Deviation = SimVar::kNav1CourseDeviation, kNav1Flags = SimVar::kNav1StationFlags,
                 kNav1ToFrom = SimVar::kNav1ToFrom, kNav1Course = SimVar::kNav1Obs,
                 kNav2Deviation = SimVar::kNav2CourseDeviation, kNav2Flags = SimVar::kNav2StationFlags,
                 kNav2ToFrom = SimVar::kNav2ToFrom, kNav2Course = SimVar::kNav2Obs,
                 kVor2Bearing = SimVar::kVor2RelativeBearing, kHeading = SimVar::kHeading,
                 kHeadingBug = SimVar::kHeadingBug;
// Station flags value that makes the legend read LOC and hides the TO/FROM triangle. A value of 1
// stands for a VOR in these tests.
constexpr int kLocaliser = 2;
constexpr int kTo = 1;

// Fixture for the EHSI gauge. SetUp leaves a powered display with quiet inputs. A test then
// changes globals or simulator variables, calls start() once, and calls frame() for every picture
// it wants to inspect. Inputs can also change between frames without a new start().
class EhsiTest : public DisplayTest {
protected:
    EhsiTest() : DisplayTest(&module::gauge_header_EHSI) {}

    void SetUp() override {
        DisplayTest::SetUp();
        state::reset_cockpit_state();
        // The control panel's selections as a first flight starts them: full rose, ground speed,
        // NAV 1.
        state::EFISCPEHSIMode = 1;
        // 1 puts ground speed in the lower right readout, 0 puts time to go there.
        state::speed_tts_mode = 1;
        state::selectedNAV = 1;
        // Both this value of 2 and the symbol generator switch below are needed for a picture.
        // With either one missing the gauge paints a black rectangle and nothing else.
        state::main_power_state = 2;
        state::avionics_sg1_pos = 1;
        for (SimVar t : {kVor1Radial, kAdfBearing, kNav1Deviation, kNav1Flags, kNav1ToFrom, kNav1Course,
                           kNav2Deviation, kNav2Flags, kNav2ToFrom, kNav2Course, kVor2Bearing, kHeading,
                           kHeadingBug})
            host.sim.set(t, 0);
        // A negative distance or speed means no reading, which the display shows as dashes. Zero
        // would not do as a default here, because a distance of 0 is a real value.
        for (SimVar t : {kNav1Distance, kNav1Speed, kNav2Distance, kNav2Speed}) host.sim.set(t, -1);
    }

    // Install and initialize, then the first pre-draw that finds the canvas.
    void start(int32_t width = 214, int32_t height = 173) {
        // The surface has to exist before the pre-draw below, which is the call that finds the
        // canvas. That call paints nothing, so a test must still call frame() before it looks at
        // primitives.
        give_surface(width, height);
        call(host::kServiceInstall);
        call(host::kServiceInitialize);
        call(host::kServicePreDraw);
    }

    // The polylines drawn with a pen of this colour and width.
    std::vector<const Primitive*> polylines(uint32_t colour, int32_t width) const {
        // The result points into the current recording, which the next frame replaces. Use the
        // pointers before calling frame() again, or copy the primitives.
        std::vector<const Primitive*> out;
        for (const Primitive* p : canvas.all(Shape::Polyline))
            if (p->pen.colour == colour && p->pen.width == width) out.push_back(p);
        return out;
    }
    // Identifies a symbol by its pen and its exact first vertex, so a change in the order of a
    // symbol's points makes this return false even if the picture looks the same.
    bool has_polyline_starting(uint32_t colour, int32_t width, CanvasPoint first) const {
        for (const Primitive* p : polylines(colour, width))
            if (!p->points.empty() && p->points[0] == first) return true;
        return false;
    }
};

TEST_F(EhsiTest, first_pre_draw_only_finds_the_canvas_then_every_pre_draw_repaints) {
    give_surface(214, 173);
    call(host::kServiceInstall);
    call(host::kServiceInitialize);
    // Baseline for the check after the pre-draw: at 214 by 173 the objects made at initialize
    // already fit, so the count must not move.
    int made_at_initialize = canvas.created;
    call(host::kServicePreDraw);
    EXPECT_TRUE(canvas.primitives.empty());
    EXPECT_EQ(canvas.created, made_at_initialize);  // the design size: nothing to make again
    frame();
    ASSERT_FALSE(canvas.primitives.empty());
    // The gauge clears this bit once it has drawn. The last part of the test relies on the
    // reverse: a frame that could not draw leaves the bit set.
    EXPECT_EQ(canvas_element()->header.image_flags & efis::kImageOnScreen, 0u);
    size_t first = canvas.primitives.size();
    frame();
    // An equal count shows that a frame starts a new recording and repaints everything, as
    // appended primitives would have doubled it.
    EXPECT_EQ(canvas.primitives.size(), first);

    // A canvas without a device context is not drawn on, and keeps the host's bit.
    canvas_element()->device_context = nullptr;
    frame();
    EXPECT_TRUE(canvas.primitives.empty());
    EXPECT_NE(canvas_element()->header.image_flags & efis::kImageOnScreen, 0u);
}

TEST_F(EhsiTest, screen_is_black_without_power_or_with_the_symbol_generator_off) {
    struct Case {
        double power, symbol_generator;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << c.power << " SG " << c.symbol_generator);
        state::main_power_state = c.power;
        state::avionics_sg1_pos = c.symbol_generator;
        frame();
        ASSERT_EQ(canvas.primitives.size(), 2u);
        EXPECT_EQ(canvas.primitives[0].shape, Shape::Clip);
        // The comparison is by order as well as by value: the clip runs from the top left corner
        // down, across the bottom and up the right side.
        EXPECT_EQ(canvas.primitives[0].points, (std::vector<CanvasPoint>{{0, 0}, {0, 173}, {214, 173}, {214, 0}}));
        const Primitive& fill = canvas.primitives[1];
        EXPECT_EQ(fill.shape, Shape::Rectangle);
        EXPECT_EQ(fill.points, (std::vector<CanvasPoint>{{0, 0}, {214, 173}}));
        // The pen is checked along with the brush because the rectangle's outline is drawn with
        // it, and another colour would leave a frame around the black screen.
        EXPECT_EQ(fill.pen.colour, colours::black);
        EXPECT_EQ(fill.brush.kind, RecordedObject::Brush);
        EXPECT_EQ(fill.brush.colour, colours::black);
        EXPECT_EQ(canvas_element()->header.image_flags & efis::kImageOnScreen, 0u);
    }
}

TEST_F(EhsiTest, heading_zero_full_rose_course_pointer_up_and_north_label_with_the_ten_degree_font) {
    start();
    frame();
    const Primitive* north = canvas.find_text("N");
    ASSERT_NE(north, nullptr);
    // The offset is (-3, -53) from the rose centre (107, 86.5). That gives y = 33.5, and the
    // fraction is cut off, not rounded.
    EXPECT_EQ(north->points[0], (CanvasPoint{104, 33}));  // design (104, 33.5)
    // Escapement counts tenths of a degree, so 100 is a label turned by 10 degrees even though the
    // heading is 0.
    EXPECT_EQ(north->font.escapement, 100);
    EXPECT_EQ(north->font.height, 15);
    EXPECT_EQ(north->font.weight, 400);
    EXPECT_EQ(north->text_colour, colours::white);
    EXPECT_EQ(north->align, TextAlign::Left);

    // The course pointer head: the yellow filled polygon whose tip is straight above the centre.
    const Primitive* head = nullptr;
    // Colour and vertex count together pick out the pointer head. Changing the number of its
    // corners means changing the 8 here too.
    for (const Primitive* p : canvas.all(Shape::Polygon))
        if (p->brush.colour == colours::yellow && p->points.size() == 8) head = p;
    ASSERT_NE(head, nullptr);
    // 86.5 - 51 = 35.5, cut to 35. The point below works the same way: 86.5 - 17 = 69.5 becomes
    // 69.
    EXPECT_EQ(head->points[0], (CanvasPoint{107, 35}));  // (0, -51) from (107, 86.5)
    EXPECT_EQ(head->points[3], (CanvasPoint{109, 69}));  // (2, -17)
    EXPECT_EQ(head->pen.colour, colours::yellow);
}

// The north label takes the first multiple of ten strictly above the heading: 5.5 gives 10, but 10
// itself gives 20. The east label is turned 270 degrees further, so heading 10 gives 200 for N and
// 200 + 2700 = 2900 for E. At 355 the next multiple is 360, which wraps to 0.
TEST_F(EhsiTest, card_labels_turn_in_ten_degree_steps_to_the_next_multiple_above_the_heading) {
    struct Case {
        double heading;
        int32_t north_escapement;
        int32_t east_escapement;
    } cases[] = {{0, 100, 2800}, {5.5, 100, 2800}, {10, 200, 2900}, {355, 0, 2700}, {359.9, 0, 2700}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        host.sim.set(kHeading, c.heading);
        frame();
        ASSERT_NE(canvas.find_text("N"), nullptr);
        // The upright card font carries an escapement of 1, a tenth of a degree, in place of 0.
        // The table keeps the plain angle and the expectation translates it.
        EXPECT_EQ(canvas.find_text("N")->font.escapement, c.north_escapement == 0 ? 1 : c.north_escapement);
        EXPECT_EQ(canvas.find_text("E")->font.escapement, c.east_escapement);
    }
}

TEST_F(EhsiTest, arc_format_centres_the_card_low_and_clips_it_but_not_the_corner_readouts) {
    // 0 selects the arc format, 1 the full rose.
    state::EFISCPEHSIMode = 0;
    start();
    frame();
    // Six corners that cut away the lower left and lower right of the card. Primitives record the
    // clip in force when they were drawn, so comparing it shows which parts are confined to the
    // arc.
    const std::vector<CanvasPoint> arc_clip = {{18, 0}, {196, 0}, {196, 62}, {150, 172}, {64, 172}, {18, 62}};
    const Primitive* north = canvas.find_text("N");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->points[0], (CanvasPoint{104, 32}));  // (-3, -108) from (107, 140.5)
    EXPECT_EQ(north->clip, arc_clip);
    // The 0 degree tick: (0,-108)-(0,-118) from the arc centre.
    bool found_tick = false;
    // The arc centre is (107, 140.5), so the tick ends at 140.5 - 108 = 32.5 and 140.5 - 118 =
    // 22.5, cut to 32 and 22.
    for (const Primitive* p : canvas.all(Shape::Line))
        if (p->points[0] == CanvasPoint{107, 32} && p->points[1] == CanvasPoint{107, 22}) {
            found_tick = true;
            EXPECT_EQ(p->clip, arc_clip);
        }
    EXPECT_TRUE(found_tick);
    const std::vector<CanvasPoint> full = {{0, 0}, {0, 173}, {214, 173}, {214, 0}};
    // These legends must carry the full canvas clip, so the arc clip may not be in force when they
    // are drawn. A legend that is not on this frame is passed over, since some of them depend on
    // the selected mode or source.
    for (const char* corner : {"CRS", "HDG", "VOR1", "NM", "TTG", "GSPD"}) {
        const Primitive* p = canvas.find_text(corner);
        if (p) {
            EXPECT_EQ(p->clip, full) << corner;
        }
    }
    // The arc's heading readout, beside the course and heading-bug readouts that also read 000.
    int heading_readouts = 0;
    // Several texts read 000 at heading, course and bug 0, so position and font height are needed
    // to single out the heading readout. Its y of -3 is expected: the text box starts slightly
    // above the canvas.
    for (const Primitive* p : canvas.all(Shape::Text))
        if (p->text == "000" && p->points[0] == CanvasPoint{97, -3} && p->font.height == 18) ++heading_readouts;
    EXPECT_EQ(heading_readouts, 1);
    // The lubber box is drawn in the arc format only.
    EXPECT_TRUE(has_polyline_starting(colours::white, 1, {92, 4}));
}

// The bug's offset from the heading is taken round the circle. Up to 47 degrees either side there
// is no arrow; above 47 and below 180 it points right, from 180 to just below 313 (360 - 47) it
// points left. An offset of -100 is the same as 260, hence left.
TEST_F(EhsiTest, heading_bug_beyond_the_arc_shows_an_arrow_toward_its_side) {
    enum Arrow { None, Left, Right };
    struct Case {
        double bug_offset;
        Arrow arrow;
    } cases[] = {{100, Right}, {47, None}, {47.5, Right}, {179.9, Right}, {180, Left}, {200, Left},
                 {312.9, Left}, {313, None}, {-100, Left}, {0, None}};
    state::EFISCPEHSIMode = 0;
    host.sim.set(kHeading, 30);
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bug_offset);
        // The heading is 30, so the table holds offsets and not bug headings. Offset 200 sets the
        // bug to 230, and offset -100 sets it to -70, which the gauge must wrap itself.
        host.sim.set(kHeadingBug, 30 + c.bug_offset);
        frame();
        // The two arrows mirror each other about the centre line x = 107: 107 - 78 = 29 and 107 +
        // 78 = 185.
        bool left = has_polyline_starting(colours::cyan, 1, {29, 45});
        bool right = has_polyline_starting(colours::cyan, 1, {185, 45});
        EXPECT_EQ(left, c.arrow == Left);
        EXPECT_EQ(right, c.arrow == Right);
    }
}

TEST_F(EhsiTest, localiser_on_nav2_reads_loc2_and_hides_to_from) {
    state::selectedNAV = 2;
    // NAV 2 reports TO while NAV 1 reports nothing. The triangle seen later can therefore come
    // from the selected receiver only, and its absence under a localiser is not due to a missing
    // TO signal.
    host.sim.set(kNav2ToFrom, kTo);
    host.sim.set(kNav1ToFrom, 0);
    start();
    host.sim.set(kNav2Flags, kLocaliser);
    frame();
    const Primitive* legend = canvas.find_text("LOC2");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->points[0], (CanvasPoint{196, 0}));
    EXPECT_EQ(legend->align, TextAlign::Right);
    EXPECT_FALSE(has_polyline_starting(colours::white, 1, {102, 73}));

    host.sim.set(kNav2Flags, 1);  // a VOR on NAV 2: the TO triangle shows
    frame();
    EXPECT_NE(canvas.find_text("VOR2"), nullptr);
    EXPECT_TRUE(has_polyline_starting(colours::white, 1, {102, 73}));
}

// Time to go is distance over speed: 12.3 / 200 of an hour is 221.4 seconds, shown as 03:41. A
// speed of 0 gives dashes, as does a negative speed or distance. Ground speed ignores the
// distance, stops at 999.0, and shows dashes when negative.
TEST_F(EhsiTest, lower_right_readout_shows_speed_or_time_to_go) {
    struct Case {
        int32_t mode;
        double distance, speed;
        const char* text;
        const char* label;
    } cases[] = {
        {0, 12.3, 200, "03:41", "TTG"}, {0, 12.3, -1, "--:--", "TTG"}, {0, 12.3, 0, "--:--", "TTG"},
        {0, -1, 200, "--:--", "TTG"},   {1, 12.3, 200, "200.0", "GSPD"}, {1, 0, 1500, "999.0", "GSPD"},
        {1, 0, -1, "---.-", "GSPD"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        state::speed_tts_mode = c.mode;
        host.sim.set(kNav1Distance, c.distance);
        host.sim.set(kNav1Speed, c.speed);
        frame();
        const Primitive* t = canvas.find_text(c.text);
        ASSERT_NE(t, nullptr);
        // The text is right aligned, so x = 190 is its right edge and stays put whatever the width
        // of the text.
        EXPECT_EQ(t->points[0], (CanvasPoint{190, 156}));
        EXPECT_EQ(t->align, TextAlign::Right);
        EXPECT_EQ(t->text_colour, colours::cyan);
        EXPECT_EQ(t->background_colour, colours::black);
        EXPECT_EQ(t->font.height, 18);
        EXPECT_NE(canvas.find_text(c.label), nullptr);
    }
}

// Source 1 is the VOR and needs station flags above 0, so both 0 and -1 hide the pointer. Source 2
// is the ADF, drawn even with flags 0. Source 0 and the unknown value 7 draw nothing.
TEST_F(EhsiTest, bearing_pointer_1_shows_only_for_a_vor_with_a_station_or_the_adf) {
    struct Case {
        uint32_t source;
        int32_t nav1_flags;
        bool drawn;
    } cases[] = {{0, 1, false}, {1, 0, false}, {1, -1, false}, {1, 1, true}, {2, 0, true}, {7, 1, false}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "source " << c.source << " flags " << c.nav1_flags);
        state::EFISCPNeedle1 = c.source;
        host.sim.set(kNav1Flags, c.nav1_flags);
        frame();
        // The pointer is recognised by its one ellipse in a cyan pen of width 2. Width and shape
        // both matter, because other cyan symbols such as the bug arrows use a pen of width 1.
        int wide_cyan = 0;
        for (const Primitive& p : canvas.primitives)
            if (p.pen.colour == colours::cyan && p.pen.width == 2 && p.shape == Shape::Ellipse) ++wide_cyan;
        EXPECT_EQ(wide_cyan, c.drawn ? 1 : 0);
    }
}

TEST_F(EhsiTest, vor1_pointer_points_along_the_radial_seen_from_the_station) {
    state::EFISCPNeedle1 = 1;
    host.sim.set(kNav1Flags, 1);
    // The variable divides the circle into 65536 parts, so an eighth of that is 45 degrees.
    host.sim.set(kVor1Radial, 65536.0 / 8);  // radial 045: the station lies 225 degrees from the aircraft
    host.sim.set(kHeading, 0);
    start();
    frame();
    const Primitive* head = nullptr;
    // The first wide cyan line is taken as the one that starts at the pointer's tip, so this test
    // depends on the order in which the pointer is drawn.
    for (const Primitive* p : canvas.all(Shape::Line))
        if (p->pen.colour == colours::cyan && p->pen.width == 2) {
            head = p;
            break;
        }
    ASSERT_NE(head, nullptr);
    // (0,-53) turned by 225 degrees clockwise: down and to the left of the centre.
    double t = 225 * M_PI / 180;
    // Expected near x = 69.5 and y = 124.0. The tolerance of one pixel covers the fraction that is
    // cut off.
    EXPECT_NEAR(head->points[0].x, 107 + 53 * std::sin(t), 1.0);
    EXPECT_NEAR(head->points[0].y, 86.5 - 53 * std::cos(t), 1.0);
}

TEST_F(EhsiTest, a_double_size_canvas_doubles_every_coordinate_and_font_height) {
    state::EFISCPNeedle1 = 2;
    state::EFISCPNeedle2 = 1;
    host.sim.set(kHeading, 37.3);
    host.sim.set(kHeadingBug, 80);
    host.sim.set(kNav1Course, 120);
    host.sim.set(kNav1ToFrom, kTo);
    host.sim.set(kNav1Deviation, 20);
    start();
    frame();
    // Copied by value, because the second run below replaces the recording.
    std::vector<Primitive> small = canvas.primitives;
    // The second size gets a fresh fixture, run by hand. SetUp resets the globals and simulator
    // variables, so the same inputs have to be set again before start(). Keep both blocks
    // identical, or the two recordings cannot be compared.
    TearDown();
    SetUp();
    state::EFISCPNeedle1 = 2;
    state::EFISCPNeedle2 = 1;
    host.sim.set(kHeading, 37.3);
    host.sim.set(kHeadingBug, 80);
    host.sim.set(kNav1Course, 120);
    host.sim.set(kNav1ToFrom, kTo);
    host.sim.set(kNav1Deviation, 20);
    start(428, 346);
    frame();
    const std::vector<Primitive>& large = canvas.primitives;
    // A fatal check, since the loop below indexes both recordings by the same i.
    ASSERT_EQ(large.size(), small.size());
    for (size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(large[i].shape, small[i].shape);
        ASSERT_EQ(large[i].points.size(), small[i].points.size());
        // Truncation happens after scaling, so a doubled point may land a pixel off twice the
        // small one. The bearing legend marks keep their fixed 4-pixel size.
        bool legend_mark = large[i].brush.kind == RecordedObject::Brush &&
                           (large[i].brush.colour == colours::green || large[i].brush.colour == colours::cyan) &&
                           large[i].pen.width == 1;
        for (size_t k = 0; k < small[i].points.size() && !legend_mark; ++k) {
            EXPECT_NEAR(large[i].points[k].x, 2 * small[i].points[k].x, 2);
            EXPECT_NEAR(large[i].points[k].y, 2 * small[i].points[k].y, 2);
        }
        if (large[i].shape == Shape::Text) {
            EXPECT_EQ(large[i].font.height, 2 * small[i].font.height) << large[i].text;
            // A design x of 10.5 gives 10 at single size and 21 at double size, one more than
            // twice 10. That is why 1 is allowed as well as 0.
            int dx = large[i].points[0].x - 2 * small[i].points[0].x;
            EXPECT_TRUE(dx == 0 || dx == 1) << large[i].text;
        }
    }
    EXPECT_EQ(canvas.find_text("CRS")->points[0], (CanvasPoint{0, 0}));
    EXPECT_EQ(canvas.find_text("HDG")->points[0], (CanvasPoint{0, 286}));
    EXPECT_EQ(canvas.find_text("NM")->points[0], (CanvasPoint{428, 34}));
    EXPECT_EQ(canvas.all(Shape::Clip)[0]->points, (std::vector<CanvasPoint>{{0, 0}, {0, 346}, {428, 346}, {428, 0}}));
}

TEST_F(EhsiTest, small_font_set_with_the_font_size_option) {
    // Set before start(), because the fonts are made at initialize and not while drawing.
    state::pfd_font_size = 1;
    host.sim.set(kNav1Distance, 5);
    start();
    frame();
    EXPECT_EQ(canvas.find_text("CRS")->font.height, 15);
    EXPECT_EQ(canvas.find_text("000")->font.height, 18);   // course, large font
    EXPECT_EQ(canvas.find_text("  5.0")->font.height, 15);  // DME, readout font
}

TEST_F(EhsiTest, objects_are_made_at_initialize_not_per_frame_and_all_deleted_at_kill) {
    start();
    int after_initialize = canvas.created;
    int card_fonts = 0;
    // Counts the turned card fonts. The upright one is included because its escapement is 1, while
    // ordinary upright fonts of the same size, with escapement 0, are left out.
    for (const auto& [id, o] : canvas.live)
        if (o.kind == RecordedObject::Font && o.weight == 400 && o.height == 15 && o.escapement > 0) ++card_fonts;
    EXPECT_EQ(card_fonts, 360);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(canvas.created, after_initialize);
    call(host::kServiceKill);
    // After the kill just Hollow entries may remain live. Equal counts of created and deleted
    // objects show that everything the gauge made was given back.
    for (const auto& [id, o] : canvas.live) EXPECT_EQ(o.kind, RecordedObject::Hollow);
    EXPECT_EQ(canvas.deleted, canvas.created);
}

TEST_F(EhsiTest, hostile_simulator_values_draw_a_bounded_frame_in_both_formats) {
    // Besides not-a-number, infinities and huge values, the list holds 2^32 and one below the
    // smallest 32-bit signed integer, where a direct conversion to an integer would overflow.
    const double hostile[] = {std::nan(""), INFINITY, -INFINITY, 1e308, -1e308, 4294967296.0, -2147483649.0};
    const SimVar tokens[] = {kVor1Radial, kNav1Distance, kNav1Speed, kNav2Distance, kNav2Speed, kAdfBearing,
                               kNav1Deviation, kNav1Flags, kNav1ToFrom, kNav1Course, kNav2Deviation, kNav2Flags,
                               kNav2ToFrom, kNav2Course, kVor2Bearing, kHeading, kHeadingBug};
    // Both pointers are switched on so that their angles are computed from the extreme values too.
    state::EFISCPNeedle1 = 1;
    state::EFISCPNeedle2 = 1;
    start();
    for (int32_t format : {1, 0}) {
        for (int32_t mode : {0, 1}) {
            for (double v : hostile) {
                SCOPED_TRACE(::testing::Message() << "format " << format << " mode " << mode << " value " << v);
                state::EFISCPEHSIMode = format;
                state::speed_tts_mode = mode;
                // Every input takes the same extreme value at once, giving 2 formats x 2 modes x 7
                // values = 28 frames. The checks below ask for a complete card and short texts,
                // not for particular numbers.
                for (SimVar t : tokens) host.sim.set(t, v);
                frame();
                EXPECT_EQ(canvas.all(Shape::Text).size() >= 8, true);
                EXPECT_EQ(canvas.find_text("N") != nullptr, true);
                for (const Primitive* p : canvas.all(Shape::Text)) EXPECT_LE(p->text.size(), 16u);
                EXPECT_EQ(canvas_element()->header.image_flags & efis::kImageOnScreen, 0u);
            }
        }
    }
}

TEST_F(EhsiTest, card_label_fonts_for_headings_outside_the_circle) {
    struct Case {
        // The heading is brought into the circle first and the next multiple of ten taken
        // afterwards: 725 is 5, giving 10 and so 100; -5 is 355, giving 360 and so 0.
        double heading;
        int32_t north_escapement;
    } cases[] = {{360, 100}, {725, 100}, {-5, 0}, {-355, 100}, {-360, 100}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        host.sim.set(kHeading, c.heading);
        frame();
        ASSERT_NE(canvas.find_text("N"), nullptr);
        int32_t e = canvas.find_text("N")->font.escapement;
        EXPECT_EQ(e == 1 ? 0 : e, c.north_escapement);
    }
    // Far beyond the circle the label still takes one of the 360 card fonts.
    for (double heading : {1e12, -1e12}) {
        host.sim.set(kHeading, heading);
        frame();
        int32_t e = canvas.find_text("N")->font.escapement;
        // Which font is chosen at such sizes is left open. It must be the upright one (1) or a
        // whole ten degree step below 3600.
        EXPECT_TRUE(e == 1 || (e % 100 == 0 && e > 0 && e < 3600)) << heading;
    }
}

}  // namespace
}  // namespace kestova::testing
